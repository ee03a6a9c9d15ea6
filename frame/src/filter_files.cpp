#include "kvr/frame/filter_files.h"

#include <algorithm>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/created_output.h"

namespace kvr {

PagedFile* gInputStream = nullptr;
PagedFile* gOutputStream = nullptr;

namespace {

constexpr uint32_t kHugePiece = 32768;

// The mode texts of one side of a conversion and its two failure statuses.
struct StreamSide {
    const char* pathMode;
    const char* memoryMode;
    FilterStatus missing;  // NULL name or a descriptor the wrappers do not take
    FilterStatus failed;   // the open itself failed
};

constexpr StreamSide kInputSide{"rb", "rbm", STATUS_NO_INPUT, STATUS_OPEN_INPUT};
constexpr StreamSide kOutputSide{"wb+", "wbm+", STATUS_NO_OUTPUT, STATUS_CREATE_OUTPUT};
constexpr StreamSide kWriteOnlyOutputSide{"wb+", "wbm", STATUS_NO_OUTPUT, STATUS_CREATE_OUTPUT};

// A plain path of any length, or a memory descriptor; the 'p' form and every
// other descriptor form are refused.
FilterStatus OpenSide(const char* name, const StreamSide& side, PagedFile*& slot) {
    slot = nullptr;
    if (!name) return side.missing;
    if (name[0] != 0) {
        slot = OpenPagedFile(name, side.pathMode);
    } else if (static_cast<uint8_t>(name[1]) == NAME_FORM_MEMORY) {
        slot = OpenPagedFile(name, side.memoryMode);
    } else {
        return side.missing;
    }
    return slot ? STATUS_OK : side.failed;
}

// The output side; a plain path that was opened is remembered as created
// by this conversion. A new output starts a new budget of image data.
FilterStatus OpenOutputSide(const char* name, const StreamSide& side) {
    FilterStatus status = OpenSide(name, side, gOutputStream);
    if (status == STATUS_OK && name[0] != 0) RememberCreatedOutput(name);
    ResetImageOutput();
    return status;
}

// Moves total bytes in pieces of at most 32768 through the stream's element
// transfer; a piece that moves nothing ends the loop, a short one is
// followed by a request for the rest. Returns the bytes moved.
template <typename Byte, typename Transfer>
uint32_t TransferHuge(Byte* buffer, uint32_t total, PagedFile* stream, Transfer transfer) {
    uint32_t moved = 0;
    while (moved < total) {
        const uint32_t request = std::min(total - moved, kHugePiece);
        int32_t done = transfer(buffer + moved, request, stream);
        if (done <= 0) break;
        moved += static_cast<uint32_t>(done);
    }
    return moved;
}

}  // namespace

FilterStatus OpenFilterInput(const char* name) { return OpenSide(name, kInputSide, gInputStream); }

FilterStatus OpenFilterOutput(const char* name) { return OpenOutputSide(name, kOutputSide); }

FilterStatus OpenFilterFiles(const char* input, const char* output) {
    gInputStream = nullptr;
    gOutputStream = nullptr;
    FilterStatus status = OpenSide(input, kInputSide, gInputStream);
    if (status == STATUS_OK) status = OpenOutputSide(output, kWriteOnlyOutputSide);
    if (status != STATUS_OK && gInputStream) {
        ClosePagedFile(gInputStream);
        gInputStream = nullptr;
    }
    return status;
}

int CloseFilterOutput() {
    if (!gOutputStream) return 0;
    const int result = ClosePagedFile(gOutputStream);
    gOutputStream = nullptr;
    NoteCreatedOutputClosed(result == 0);
    return result;
}

int CloseFilterFiles() {
    int result = 0;
    if (gInputStream) {
        result = ClosePagedFile(gInputStream);
        gInputStream = nullptr;
    }
    if (gOutputStream) result = CloseFilterOutput();
    return result;
}

uint32_t ReadHuge(void* buffer, uint16_t size, uint32_t count, PagedFile* stream) {
    return TransferHuge(static_cast<uint8_t*>(buffer), uint32_t{size} * count, stream,
                        [](uint8_t* piece, uint32_t request, PagedFile* s) {
                            return ReadPaged(piece, 1, static_cast<uint16_t>(request), s);
                        });
}

uint32_t WriteHuge(const void* buffer, uint16_t size, uint32_t count, PagedFile* stream) {
    const uint32_t total = uint32_t{size} * count;
    const uint32_t written = TransferHuge(static_cast<const uint8_t*>(buffer), total, stream,
                                          [](const uint8_t* piece, uint32_t request, PagedFile* s) {
                                              return WritePaged(piece, 1, static_cast<uint16_t>(request), s);
                                          });
    return written == total ? total : 0;
}

FilterStatus MeasureInput(PagedFile* stream, uint32_t& length) {
    int64_t start = TellPaged(stream);
    if (start < 0 || SeekPaged(stream, 0, 2) != 0) return STATUS_SEEK_INPUT;
    int64_t end = TellPaged(stream);
    if (end < start || SeekPaged(stream, static_cast<int32_t>(start), 0) != 0) return STATUS_SEEK_INPUT;
    length = static_cast<uint32_t>(end - start);
    return STATUS_OK;
}

}  // namespace kvr
