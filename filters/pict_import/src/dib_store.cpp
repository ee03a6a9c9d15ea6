/*
 * Keeps a DIB whose rows arrive top row first, in the object's own memory or, past
 * kLargestMemoryBitmap, in a temporary bitmap file. Open picks the place, and from then on a
 * negative fd_ means memory to the other methods. The calls run Open, WriteHeader, WriteRow for
 * each row, then Finish; Discard drops the result after a failure. File rows are gathered from the
 * back of a buffer, so that a full buffer is already in file order and goes out as one block.
 */
#include "kvr/pict_import/dib_store.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/options.h"
#include "kvr/platform/temp_file.h"

namespace kvr::pict_import {

namespace {

constexpr uint32_t kFileHeaderSize = BITMAP_FILE_HEADER_SIZE;
// The transfer buffer of the file path; a row longer than it is written alone.
constexpr uint32_t kTransferBytes = 0x7FFF;

// Loops because pwrite may take fewer bytes than asked; a return of 0 counts as failure, or the
// loop might never end.
bool WriteAt(int fd, const uint8_t* bytes, size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t done = pwrite(fd, bytes, count, offset);
        if (done <= 0) return false;
        bytes += done;
        count -= static_cast<size_t>(done);
        offset += done;
    }
    return true;
}

}  // namespace

DibStore::DibStore(ShapeObject& bitmap, uint32_t headerBytes, uint32_t stride, uint32_t height)
    : bitmap_(bitmap), headerBytes_(headerBytes), stride_(stride), height_(height) {}

DibStore::~DibStore() {
    if (fd_ >= 0) close(fd_);
}

FilterStatus DibStore::Open() {
    const uint64_t total = uint64_t{headerBytes_} + uint64_t{stride_} * height_;
    if (total + kFileHeaderSize <= kLargestMemoryBitmap) {
        bitmap_.penStyle = shapes2::BITS_IN_MEMORY;
        bitmap_.dib.assign(static_cast<size_t>(total), 0);
        return STATUS_OK;
    }
    bitmap_.penStyle = shapes2::BITS_IN_TEMP_FILE;
    const char* folder = gOptions && gOptions->auxPath[0] ? gOptions->auxPath : nullptr;
    platform::TempFile file = platform::CreateTempFile(folder, "DD");
    if (file.fd < 0) return STATUS_OPEN_PREVIEW;
    fd_ = file.fd;
    bitmap_.dibFile.Reset(std::move(file.path));
    // A bitmap file: its file header first. It has its full length before
    // the rows arrive from its end.
    fileOffset_ = kFileHeaderSize;
    BitmapFileHeader header;
    header.type = BITMAP_TYPE_BM;
    header.fileSize = static_cast<uint32_t>(total + kFileHeaderSize);
    header.dataOffset = kFileHeaderSize + headerBytes_;
    uint8_t bytes[kFileHeaderSize];
    WriteBitmapFileHeader(header, bytes);
    if (ftruncate(fd_, static_cast<off_t>(total + kFileHeaderSize)) != 0 || !WriteAt(fd_, bytes, sizeof bytes, 0))
        return STATUS_WRITE;
    // A stride of 100 gives 327 rows a buffer; one of 40000 gives 1, so the division never leaves
    // zero rows.
    bufferRows_ = std::max<uint32_t>(1, kTransferBytes / stride_);
    buffer_.assign(size_t{bufferRows_} * stride_, 0);
    return STATUS_OK;
}

FilterStatus DibStore::WriteHeader(const std::vector<uint8_t>& header) {
    if (fd_ < 0) {
        std::copy(header.begin(), header.end(), bitmap_.dib.begin());
        return STATUS_OK;
    }
    return WriteAt(fd_, header.data(), header.size(), fileOffset_) ? STATUS_OK : STATUS_WRITE;
}

FilterStatus DibStore::WriteRow(const uint8_t* row) {
    // Surplus rows are dropped, which also keeps dibRow from wrapping below 0.
    if (rowsWritten_ >= height_) return STATUS_OK;
    // The first picture row is the last row of the DIB.
    const uint32_t dibRow = height_ - 1 - rowsWritten_;
    ++rowsWritten_;
    if (fd_ < 0) {
        std::memcpy(bitmap_.dib.data() + headerBytes_ + size_t{dibRow} * stride_, row, stride_);
        return STATUS_OK;
    }
    ++gathered_;
    // With 4 buffer rows the first row goes to slot 3, the next to slot 2.
    std::memcpy(buffer_.data() + size_t{bufferRows_ - gathered_} * stride_, row, stride_);
    return gathered_ == bufferRows_ ? FlushRows() : STATUS_OK;
}

FilterStatus DibStore::FlushRows() {
    if (gathered_ == 0) return STATUS_OK;
    // The gathered rows end at the buffer's end; the last of them has the
    // lowest place in the file.
    const uint32_t lowestRow = height_ - rowsWritten_;
    // With height 10, the first flush of 4 rows has lowestRow 6 and fills file rows 6 to 9.
    const size_t count = size_t{gathered_} * stride_;
    const uint8_t* from = buffer_.data() + buffer_.size() - count;
    const off_t offset = static_cast<off_t>(fileOffset_ + headerBytes_ + uint64_t{lowestRow} * stride_);
    gathered_ = 0;
    return WriteAt(fd_, from, count, offset) ? STATUS_OK : STATUS_WRITE;
}

FilterStatus DibStore::Finish() {
    FilterStatus status = fd_ >= 0 ? FlushRows() : STATUS_OK;
    // A failed close counts as a write error, but an earlier status wins.
    if (fd_ >= 0 && close(fd_) != 0 && status == STATUS_OK) status = STATUS_WRITE;
    fd_ = -1;
    return status;
}

void DibStore::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    // The swap frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(bitmap_.dib);
    bitmap_.dibFile.Reset();
}

}  // namespace kvr::pict_import
