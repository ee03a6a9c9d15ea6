// Temporary bitmap files the metafile readers spool bitmaps to: created
// exclusively, with the prefix "KVR", in the options' auxPath or else the
// system's temporary directory. The reader hands the name to the object that
// owns the file as soon as it exists, so the file is removed on every path.
#pragma once

#include <cstdint>
#include <string>

#include "kvr/metafile/dib_reader.h"
#include "kvrfilter.h"

namespace kvr {

class DibTempFile {
public:
    DibTempFile() = default;
    ~DibTempFile();
    DibTempFile(const DibTempFile&) = delete;
    DibTempFile& operator=(const DibTempFile&) = delete;

    // 0, or STATUS_OPEN_INPUT when no file can be created.
    FilterStatus Create(const FilterOptions* options);
    const std::string& path() const { return path_; }

    // Each write: 0, or STATUS_TEMP_WRITE when the file stored less.
    FilterStatus Write(const void* bytes, uint32_t count);
    // The file header, the information header and the palette of layout.
    FilterStatus WriteHeaders(const DibLayout& layout);
    // count bytes from source, through a bounded transfer buffer.
    FilterStatus CopyFrom(DibSource& source, uint32_t count);
    // Closes the file: 0, or STATUS_TEMP_WRITE when it did not reach the disk whole.
    FilterStatus Close();

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace kvr
