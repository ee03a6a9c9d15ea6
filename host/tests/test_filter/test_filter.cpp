// KVRITEST: an import filter library built for the tests of the host alone.
//
// It converts a made-up format, a file that starts with "KVR0TST", through
// the frame's two-stage driver: the load stage reads the file in chunks and
// counts them, the save stage writes a Windows metafile with one rectangle a
// chunk. Both report progress through the frame, and the save stage offers
// the host's font and comment callbacks, so that tests see the whole entry
// protocol at work in a library loaded with dlopen.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kvr/frame/dos_file.h"
#include "kvr/frame/driver.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/platform/temp_file.h"
#include "kvr/testing/wmf_builder.h"

namespace {

// No two letters of it make an HP-GL mnemonic: the HP-GL import, which
// claims any text holding one, leaves the test files to this filter.
constexpr char kMagic[] = "KVR0TST";
constexpr uint32_t kMagicSize = sizeof kMagic - 1;
constexpr uint32_t kChunkSize = 1024;
constexpr uint32_t kWritePieceSize = 64;
constexpr char kComment[] = "KVRTEST comment";
constexpr uint16_t kEscapeComment = 15;

struct TestModel {
    uint32_t chunks = 0;
};

// Each step's last report survives from one conversion to the next.
kvr::ProgressStep gLoadProgress;
kvr::ProgressStep gSaveProgress;

// Closes the conversion's streams however a stage ends, an allocation
// failure included; Close() reports how the close went.
class OpenStreams {
public:
    ~OpenStreams() {
        if (!closed_) kvr::CloseFilterFiles();
    }
    int Close() {
        closed_ = true;
        return kvr::CloseFilterFiles();
    }

private:
    bool closed_ = false;
};

FilterStatus InputSize(uint32_t& size) {
    if (kvr::SeekPaged(kvr::gInputStream, 0, 2) != 0) return STATUS_SEEK_INPUT;
    int64_t end = kvr::TellPaged(kvr::gInputStream);
    if (end < 0 || kvr::SeekPaged(kvr::gInputStream, 0, 0) != 0) return STATUS_SEEK_INPUT;
    size = static_cast<uint32_t>(end);
    return STATUS_OK;
}

// Reads the open input chunk by chunk, reporting the bytes read before each
// chunk and once all are in.
FilterStatus ReadChunks(TestModel& model, const FilterOptions* options) {
    uint32_t size = 0;
    FilterStatus status = InputSize(size);
    if (status != STATUS_OK) return status;
    if (size < kMagicSize) return STATUS_BAD_FORMAT;
    std::vector<uint8_t> chunk(kChunkSize);
    for (uint32_t done = 0; done < size; ++model.chunks) {
        if ((status = kvr::ReportProgress(gLoadProgress, options, done, size)) != STATUS_OK) return status;
        uint32_t wanted = std::min(kChunkSize, size - done);
        if (kvr::ReadHuge(chunk.data(), 1, wanted, kvr::gInputStream) != wanted) return STATUS_READ;
        if (done == 0 && std::memcmp(chunk.data(), kMagic, kMagicSize) != 0) return STATUS_BAD_FORMAT;
        done += wanted;
    }
    return kvr::ReportProgress(gLoadProgress, options, size, size);
}

FilterStatus LoadTestFile(const char* input, TestModel** model, FilterOptions* options) {
    kvr::gOptions = options;
    kvr::ParseFilterSwitches(options);
    *model = new TestModel;
    FilterStatus status = kvr::OpenFilterInput(input);
    if (status != STATUS_OK) return status;
    OpenStreams streams;
    return ReadChunks(**model, options);
}

// Offers the comment when the host takes comments; a comment offered is not
// written, as the system's metafile writers do.
bool OfferComment(const FilterOptions* options) {
    if (!options || !options->commentProc) return false;
    uint8_t bytes[sizeof kComment];
    std::memcpy(bytes, kComment, sizeof kComment);
    uint8_t* data = bytes;
    uint16_t length = sizeof kComment - 1;
    uint16_t kind = 0;
    options->commentProc(&data, &length, &kind);
    return true;
}

std::vector<uint8_t> BuildMetafile(const TestModel& model, const FilterOptions* options, bool commentOffered) {
    kvr::testing::WmfBuilder metafile;
    if (options && (options->flags & OPT_PLACEABLE_HEADER))
        metafile.Placeable(0, 0, 1000, 1000, options->unitsPerInch ? options->unitsPerInch : 1440);
    metafile.Record(kvr::META_SET_WINDOW_ORG, {0, 0}).Record(kvr::META_SET_WINDOW_EXT, {1000, 1000});
    for (uint32_t i = 0; i < model.chunks; ++i) {
        int inset = static_cast<int>(i % 40) * 10;
        metafile.Record(kvr::META_RECTANGLE, {1000 - inset, 1000 - inset, inset, inset});
    }
    if (!commentOffered) {
        std::vector<uint16_t> words{kEscapeComment, sizeof kComment - 1};
        for (size_t i = 0; i + 1 < sizeof kComment; i += 2)
            words.push_back(static_cast<uint16_t>(kComment[i] | (kComment[i + 1] << 8)));
        metafile.Record(kvr::META_ESCAPE, words);
    }
    return metafile.Finish();
}

// With KVRITEST_WAIT_FILE set, the save creates that file once it has begun
// writing and then waits, up to a minute, for the test to interrupt the
// host: the host is caught in the middle of a conversion. Like the imports
// that keep bitmaps in temporary files, it holds one in TMPDIR meanwhile.
void WaitWhenAsked() {
    const char* marker = std::getenv("KVRITEST_WAIT_FILE");
    if (!marker || !marker[0]) return;
    const kvr::platform::TempFile scratch = kvr::platform::CreateTempFile(nullptr, "KT");
    if (scratch.fd >= 0) ::close(scratch.fd);
    int fd = ::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (int i = 0; i < 600; ++i) ::usleep(100000);
}

// Writes the metafile in pieces, reporting the pieces written before each.
FilterStatus SaveTestMetafile(const char* output, TestModel* model, FilterOptions* options) {
    if (options && options->fontProc) {
        char face[] = "Arial";
        options->fontProc(FONTPROC_FACE_NAME, 0, face);
    }
    std::vector<uint8_t> metafile = BuildMetafile(*model, options, OfferComment(options));
    FilterStatus status = kvr::OpenFilterOutput(output);
    if (status != STATUS_OK) return status;
    OpenStreams streams;
    auto size = static_cast<uint32_t>(metafile.size());
    uint32_t pieces = (size + kWritePieceSize - 1) / kWritePieceSize;
    for (uint32_t piece = 0; piece < pieces; ++piece) {
        if ((status = kvr::ReportProgress(gSaveProgress, options, piece, pieces)) != STATUS_OK) return status;
        uint32_t offset = piece * kWritePieceSize;
        uint32_t count = std::min(kWritePieceSize, size - offset);
        if (kvr::WriteHuge(metafile.data() + offset, 1, count, kvr::gOutputStream) != count) return STATUS_WRITE;
        if (piece == 0) WaitWhenAsked();
    }
    // The pages reach the file only now: a failed close is a failed write.
    if (streams.Close() != 0) return STATUS_WRITE;
    return kvr::ReportProgressEnd(options);
}

void ReleaseTestModel(TestModel* model) { delete model; }

constexpr kvr::ConversionStages<TestModel> kStages{LoadTestFile, SaveTestMetafile, ReleaseTestModel, false};

}  // namespace

KVR_DEFINE_LIBRARY_ENTRIES()

KVR_EXPORT FilterStatus KVRIMPORTFILTER(const char* input, const char* output, FilterOptions* options) {
    return kvr::GuardExport([&] { return kvr::RunConversion(kStages, input, output, options); });
}

// Allocates nothing, so it needs no guard; a guard's STATUS_NO_MEMORY would
// read as a claim anyway.
KVR_EXPORT int16_t KVRISMYFILE(const char* name) {
    if (!name || !name[0]) return 0;
    int handle = kvr::OpenDosFile(name, 0);
    if (handle < 0) return 0;
    char start[kMagicSize];
    uint32_t got = kvr::ReadDosFileHuge(handle, start, kMagicSize);
    kvr::CloseDosFile(handle);
    return got == kMagicSize && std::memcmp(start, kMagic, kMagicSize) == 0;
}
