/*
 * Spools a bitmap into a temporary file: headers and palette first, then pixel bytes copied in
 * pieces from a source. Create must succeed before anything is written, because the writes go to
 * the descriptor it stores. Each step returns a status, and a short write ends the copy.
 */
#include "kvr/metafile/dib_temp_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kvr/frame/dos_file.h"
#include "kvr/platform/temp_file.h"

namespace kvr {

namespace {

constexpr uint32_t TRANSFER_BUFFER_SIZE = 32768;

}  // namespace

DibTempFile::~DibTempFile() {
    // Close sets fd_ to -1, so a file closed explicitly is not closed a second time here.
    if (fd_ >= 0) CloseDosFile(fd_);
}

FilterStatus DibTempFile::Create(const FilterOptions* options) {
    std::string folder;
    // strnlen stops at the field size, so an auxPath that fills its field without a terminator is
    // not read past its end.
    if (options) folder.assign(options->auxPath, strnlen(options->auxPath, FILTER_AUX_PATH_SIZE));
    platform::TempFile file = platform::CreateTempFile(folder.c_str(), "KVR");
    if (file.fd < 0) return STATUS_OPEN_INPUT;
    fd_ = file.fd;
    path_ = std::move(file.path);
    return STATUS_OK;
}

FilterStatus DibTempFile::Write(const void* bytes, uint32_t count) {
    return WriteDosFileHuge(fd_, bytes, count) == count ? STATUS_OK : STATUS_TEMP_WRITE;
}

FilterStatus DibTempFile::WriteHeaders(const DibLayout& layout) {
    const auto headers = layout.FileHeaders();
    FilterStatus status = Write(headers.data(), BITMAP_HEADERS_SIZE);
    if (status != STATUS_OK) return status;
    return Write(layout.palette.data(), static_cast<uint32_t>(layout.palette.size()));
}

FilterStatus DibTempFile::CopyFrom(DibSource& source, uint32_t count) {
    // The buffer is no larger than the job needs: 70000 bytes go through as 32768, 32768 and 4464.
    std::vector<uint8_t> buffer(std::min(TRANSFER_BUFFER_SIZE, std::max<uint32_t>(count, 1)));
    for (uint32_t left = count; left > 0;) {
        uint32_t piece = std::min<uint32_t>(left, static_cast<uint32_t>(buffer.size()));
        FilterStatus status = source.Read(buffer.data(), piece);
        if (status == STATUS_OK) status = Write(buffer.data(), piece);
        if (status != STATUS_OK) return status;
        left -= piece;
    }
    return STATUS_OK;
}

FilterStatus DibTempFile::Close() {
    int result = CloseDosFile(fd_);
    // Cleared even when closing fails, so the destructor does not try again.
    fd_ = -1;
    return result == 0 ? STATUS_OK : STATUS_TEMP_WRITE;
}

}  // namespace kvr
