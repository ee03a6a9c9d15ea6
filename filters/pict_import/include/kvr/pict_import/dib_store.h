// Where a picture's bitmap goes while its rows are read: a DIB in memory,
// or a temporary bitmap file for one whose file would pass 0xFFFE bytes.
// Either holds the information header, the palette and the rows bottom-up
// (in memory the shape model's packed DIB; the file a bitmap file, its file
// header first), and rows are given top row first, as PICT stores them.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/pict_import/pict_reader.h"

namespace kvr::pict_import {

class DibStore {
public:
    // The bitmap object's storage: its dib block, or a temporary file in
    // the options' auxPath (else the system's folder) with the prefix "DD",
    // which the object owns from its creation on.
    DibStore(ShapeObject& bitmap, uint32_t headerBytes, uint32_t stride, uint32_t height);
    ~DibStore();
    DibStore(const DibStore&) = delete;
    DibStore& operator=(const DibStore&) = delete;

    // 0, or STATUS_OPEN_PREVIEW when the temporary file cannot be created.
    FilterStatus Open();
    // The information header and palette; 0 or STATUS_WRITE.
    FilterStatus WriteHeader(const std::vector<uint8_t>& header);
    // The next picture row (top row first), stride bytes; 0 or STATUS_WRITE.
    FilterStatus WriteRow(const uint8_t* row);
    // Writes what is gathered and closes the file; 0 or STATUS_WRITE.
    FilterStatus Finish();
    // Drops what was stored: the block, or the file, which is removed.
    void Discard();

private:
    FilterStatus FlushRows();

    ShapeObject& bitmap_;
    uint32_t headerBytes_, stride_, height_;
    uint32_t rowsWritten_ = 0;
    int fd_ = -1;
    uint32_t fileOffset_ = 0;  // of the information header: after the file header of a file
    // File path: rows gathered from the buffer's end, the rows of a stretch
    // of the file, written in one piece when the buffer is full.
    std::vector<uint8_t> buffer_;
    uint32_t bufferRows_ = 0, gathered_ = 0;
};

// The largest bitmap file kept in memory.
constexpr uint32_t kLargestMemoryBitmap = 0xFFFE;

}  // namespace kvr::pict_import
