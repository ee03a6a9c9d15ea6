/*
 * Copies the preview picture of a DOS EPS file unchanged from gInputStream to gOutputStream. The
 * header at the start of the input locates the pictures, and a TIFF is preferred to a metafile.
 * The format name is stored in the options before the copy begins, so it stays set even when the
 * copy fails.
 */
#include "kvr/eps_import/preview.h"

#include <array>
#include <cstring>

#include "kvr/eps_import/eps_header.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/global_memory.h"

namespace kvr::eps {

namespace {

// format must supply as many bytes as resultFormat holds, because the destination sets the length
// of the copy.
void SetResultFormat(FilterOptions* options, const char* format) {
    if (options) std::memcpy(options->resultFormat, format, sizeof options->resultFormat);
}

// The input's size, the stream left where it was.
int64_t InputSize() {
    const int64_t here = TellPaged(gInputStream);
    if (here < 0 || SeekPaged(gInputStream, 0, 2) != 0) return -1;
    const int64_t size = TellPaged(gInputStream);
    if (SeekPaged(gInputStream, static_cast<int32_t>(here), 0) != 0) return -1;
    return size;
}

FilterStatus CopyPreview(uint32_t offset, uint32_t length) {
    const int64_t size = InputSize();
    // SeekPaged gets a signed 32-bit position, so a larger offset is refused before the cast
    // below.
    if (size < 0 || offset > INT32_MAX) return STATUS_SEEK_INPUT;
    // Checked first, so that nothing is written of a preview that is cut off.
    if (static_cast<int64_t>(offset) + length > size) return STATUS_READ;
    if (SeekPaged(gInputStream, static_cast<int32_t>(offset), 0) != 0) return STATUS_SEEK_INPUT;
    uint32_t bufferSize = 0;
    uint8_t* buffer = AllocLargestBuffer(&bufferSize);
    if (!buffer) return STATUS_NO_MEMORY;
    FilterStatus status = STATUS_OK;
    // A failure ends the loop through status, not a return, so that the buffer is still freed.
    // With a 64000-byte buffer, 150000 bytes go as 64000, 64000 and 22000.
    for (uint32_t left = length; left > 0 && status == STATUS_OK;) {
        const uint32_t piece = left < bufferSize ? left : bufferSize;
        if (ReadHuge(buffer, 1, piece, gInputStream) != piece)
            status = STATUS_READ;
        else if (WriteHuge(buffer, 1, piece, gOutputStream) != piece)
            status = STATUS_WRITE;
        left -= piece;
    }
    FreeGlobalHandle(buffer);
    return status;
}

}  // namespace

FilterStatus ExtractEpsPreview(FilterOptions* options) {
    std::array<uint8_t, ps::kDosEpsHeaderSize> bytes{};
    if (SeekPaged(gInputStream, 0, 0) != 0) return STATUS_SEEK_INPUT;
    const uint32_t got = ReadHuge(bytes.data(), 1, ps::kDosEpsHeaderSize, gInputStream);
    // Tested before the short read: a short file without the magic has no preview, while one with
    // it is cut off.
    if (!ps::HasDosEpsMagic(bytes.data(), got)) return STATUS_NO_PREVIEW;
    if (got != ps::kDosEpsHeaderSize) return STATUS_READ;
    const ps::DosEpsHeader header = ps::ParseDosEpsHeader(bytes);
    if (header.tiffLength != 0) {
        SetResultFormat(options, "TIF");
        return CopyPreview(header.tiffOffset, header.tiffLength);
    }
    if (header.metafileLength != 0) {
        SetResultFormat(options, "WMF");
        return CopyPreview(header.metafileOffset, header.metafileLength);
    }
    return STATUS_NO_PREVIEW;
}

}  // namespace kvr::eps
