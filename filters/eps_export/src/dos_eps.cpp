// The DOS EPS header and the TIFF preview behind the PostScript section.
#include "kvr/eps_export/dos_eps.h"

#include <cstring>
#include <memory>

#include "kvr/eps_export/eps_state.h"
#include "kvr/eps_export/ps_primitives.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/global_memory.h"

namespace kvr::eps_export {

namespace {

// Positions from the start of the file, used to patch the header once the sizes are known.
constexpr int32_t kPostScriptLengthAt = 8;
constexpr int32_t kTiffOffsetAt = 20;

FilterStatus WriteU32(uint32_t value) {
    uint8_t bytes[4];
    PutU32(bytes, value);
    // The explicit size keeps zero bytes in the field from ending the text early.
    return WritePsBytes(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

// The transfer buffer and the preview stream, released on every path.
struct BufferRelease {
    void operator()(uint8_t* buffer) const { FreeGlobalHandle(buffer); }
};
struct StreamClose {
    void operator()(PagedFile* stream) const { ClosePagedFile(stream); }
};

// Copies length bytes of preview to the output's end in pieces of at most
// the buffer's size.
FilterStatus CopyPreview(PagedFile* preview, uint32_t length, uint8_t* buffer, uint32_t bufferSize) {
    // With a buffer of 32768 bytes, a length of 100000 takes three full pieces and one of 1696. A
    // short read returns its status without touching gEps.status; a short write sets it, which
    // stops later writes.
    for (uint32_t left = length; left > 0;) {
        const uint32_t piece = left < bufferSize ? left : bufferSize;
        if (ReadHuge(buffer, 1, piece, preview) != piece) return STATUS_NOT_METAFILE;
        if (WriteHuge(buffer, 1, piece, gEps.output) != piece) return gEps.status = STATUS_WRITE;
        left -= piece;
    }
    return STATUS_OK;
}

}  // namespace

bool PreviewRequested(const FilterOptions* options) {
    return options && (options->flags & OPT_PREVIEW) && options->auxPath[0] != 0;
}

std::string PreviewName(const FilterOptions& options) {
    // The bounded length matters when the name fills the whole field and no zero byte ends it.
    return std::string(options.auxPath, strnlen(options.auxPath, FILTER_AUX_PATH_SIZE));
}

FilterStatus WriteDosEpsHeader() {
    // Seven fields of 4 bytes and the 2 checksum bytes make the 30. Single results can be ignored
    // because gEps.status keeps the first failure and the last write returns it.
    for (uint32_t field : {DOS_EPS_SIGNATURE, DOS_EPS_HEADER_SIZE, 0u, 0u, 0u, 0u, 0u}) WriteU32(field);
    return WritePsBytes("\xFF\xFF");
}

FilterStatus AppendTiffPreview(const FilterOptions& options) {
    if (gEps.status != STATUS_OK) return gEps.status;
    uint32_t bufferSize = 0;
    const std::unique_ptr<uint8_t, BufferRelease> buffer(AllocTransferBuffer(&bufferSize));
    if (!buffer) return STATUS_NO_MEMORY;
    if (SeekPaged(gEps.output, 0, 2) != 0) return STATUS_SEEK_OUTPUT;
    const int64_t postScriptEnd = TellPaged(gEps.output);
    // Keeps the subtraction below from wrapping around.
    if (postScriptEnd < DOS_EPS_HEADER_SIZE) return STATUS_SEEK_OUTPUT;
    const auto end = static_cast<uint32_t>(postScriptEnd);
    if (SeekPaged(gEps.output, kPostScriptLengthAt, 0) != 0) return STATUS_SEEK_OUTPUT;
    // If the output ends at byte 5030, the length becomes 5000 and the TIFF offset 5030.
    if (WriteU32(end - DOS_EPS_HEADER_SIZE)) return gEps.status;
    if (SeekPaged(gEps.output, kTiffOffsetAt, 0) != 0) return STATUS_SEEK_AUX;
    if (WriteU32(end)) return gEps.status;

    const std::string name = PreviewName(options);
    const std::unique_ptr<PagedFile, StreamClose> preview(OpenPagedFile(name.c_str(), "rb"));
    if (!preview) return STATUS_OPEN_PREVIEW;
    if (SeekPaged(preview.get(), 0, 2) != 0) return STATUS_SEEK_AUX;
    const int64_t length = TellPaged(preview.get());
    // The preview's end, offset plus length, must still fit a 32-bit field.
    if (length < 0 || length > UINT32_MAX - end) return STATUS_SEEK_AUX;
    // Needs no seek: the output still stands at 24, right behind the offset just written, as only
    // the preview stream has moved since.
    if (WriteU32(static_cast<uint32_t>(length))) return gEps.status;
    if (SeekPaged(preview.get(), 0, 0) != 0) return STATUS_SEEK_AUX;
    // The patches left the output inside the header; copying from there would overwrite the
    // PostScript section.
    if (SeekPaged(gEps.output, 0, 2) != 0) return STATUS_SEEK_OUTPUT;
    return CopyPreview(preview.get(), static_cast<uint32_t>(length), buffer.get(), bufferSize);
}

}  // namespace kvr::eps_export
