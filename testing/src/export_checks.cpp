#include "kvr/testing/export_checks.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr::testing {

namespace {

std::vector<uint8_t> CurvesCutTo(size_t length) {
    std::vector<uint8_t> bytes = CurvedShapesMetafile();
    bytes.resize(length);
    return bytes;
}

// StretchDIBits: raster op, usage, source h, w, y, x, destination h, w, y, x.
std::vector<uint8_t> SceneWithBitmap() {
    return Metafile(
        {{META_SET_WINDOW_EXT, {100, 100}},
         {META_STRETCH_DIB, WithDib({0x0020, 0x00CC, 0, 4, 4, 0, 0, 40, 40, 10, 10}, PackedDib(4, 4, 24))}});
}

}  // namespace

const std::vector<BrokenMetafile>& BrokenMetafiles() {
    static const std::vector<BrokenMetafile> cases = {
        {"empty file", [] { return std::vector<uint8_t>(); }, STATUS_READ},
        {"no metafile header", [] { return std::vector<uint8_t>(64, 'x'); }, STATUS_NOT_METAFILE},
        {"header cut short", [] { return CurvesCutTo(30); }, STATUS_READ},
        {"record longer than the file", [] { return CurvesCutTo(CurvedShapesMetafile().size() - 40); }, STATUS_READ},
        {"bitmap record cut inside its rows",
         [] {
             std::vector<uint8_t> bytes = SceneWithBitmap();
             bytes.resize(bytes.size() - 30);
             return bytes;
         },
         STATUS_BAD_FORMAT},
        {"font record cut short",
         [] {
             return Metafile({{META_SET_WINDOW_EXT, {100, 100}}, {META_CREATE_FONT_INDIRECT, {-12, 0}}});
         },
         STATUS_BAD_FORMAT},
    };
    return cases;
}

std::vector<std::vector<uint8_t>> CorruptedMetafiles(const std::vector<uint8_t>& good, int count) {
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    std::vector<std::vector<uint8_t>> copies;
    for (int round = 0; round < count; ++round) {
        std::vector<uint8_t> bytes = good;
        for (int k = 0; k < 4; ++k) bytes[(next() >> 8) % bytes.size()] = static_cast<uint8_t>(next() >> 16);
        copies.push_back(std::move(bytes));
    }
    return copies;
}

void ExpectBrokenMetafileFails(const FilterLibrary& library, const BrokenMetafile& broken,
                               const std::string& extension) {
    ScratchDir dir;
    const std::string input = dir.File("broken.wmf");
    WriteFileBytes(input, broken.bytes());
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    const std::string output = dir.File("broken" + extension);
    EXPECT_EQ(library.Convert(input, output, &options), broken.status);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(aux.Entries().empty());
}

void ExpectCorruptionsFailCleanly(const FilterLibrary& library, const std::vector<uint8_t>& good, int count,
                                  const std::string& extension,
                                  const std::function<std::string(const std::string& output)>& wellFormed) {
    ScratchDir dir;
    int round = 0;
    for (const std::vector<uint8_t>& bytes : CorruptedMetafiles(good, count)) {
        SCOPED_TRACE("corrupted copy " + std::to_string(round++));
        const std::string input = dir.File("r.wmf");
        WriteFileBytes(input, bytes);
        const std::string output = dir.File("r" + extension);
        if (library.Convert(input, output) == STATUS_OK) {
            EXPECT_EQ(wellFormed(output), "");
            std::filesystem::remove(output);
        } else {
            EXPECT_FALSE(std::filesystem::exists(output));
        }
    }
}

namespace {

std::vector<uint16_t> gReported;

}  // namespace

ProgressRun ConvertReportingProgress(const FilterLibrary& library, const std::string& input, const std::string& output,
                                     uint16_t start, uint16_t end) {
    gReported.clear();
    FilterOptions options{};
    options.progressProc = [](uint16_t value) -> int16_t {
        gReported.push_back(value);
        return 0;
    };
    options.progressStart = start;
    options.progressEnd = end;
    ProgressRun run;
    run.status = library.Convert(input, output, &options);
    run.values = gReported;
    return run;
}

void ExpectProgressOverTheRange(const ProgressRun& run, uint16_t start, uint16_t end) {
    ASSERT_FALSE(run.values.empty());
    EXPECT_EQ(run.values.back(), end);
    for (size_t i = 1; i < run.values.size(); ++i) EXPECT_LE(run.values[i - 1], run.values[i]);
    for (uint16_t value : run.values) EXPECT_GE(value, start);
}

void ExpectUnusableNamesRefused(const FilterLibrary& library, const char* saveEntry, const std::string& input,
                                const std::string& extension) {
    const auto save = library.Entry<KvrExportFilterProc>(saveEntry);
    ASSERT_NE(save, nullptr);
    ScratchDir dir;
    const std::string output = dir.File("out" + extension);
    const char badDescriptor[4] = {0, 'x', 0, 0};
    EXPECT_EQ(save(nullptr, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), nullptr, nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(save(badDescriptor, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), badDescriptor, nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(save(dir.File("missing.wmf").c_str(), output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), dir.File("no/such/folder" + extension).c_str(), nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_FALSE(std::filesystem::exists(output));
}

namespace {

KvrExportFilterProc gInner;
std::string gInnerInput, gInnerOutput;
FilterStatus gInnerStatus;

struct NestedConversions {
    FilterStatus alone = STATUS_BAD_FORMAT;
    FilterStatus outer = STATUS_BAD_FORMAT;
    FilterStatus inner = STATUS_BAD_FORMAT;
    bool innerRan = false;
};

NestedConversions ConvertWithACopyInside(const std::string& library, const std::string& input, const std::string& alone,
                                         const std::string& outer, const std::string& inner) {
    NestedConversions result;
    ScratchDir dir;
    const std::string copy = dir.File(library + "2.so");
    std::filesystem::copy_file(FilterLibrary::Path(library), copy);
    FilterLibrary first(library);
    if (!first.loaded()) return result;
    result.alone = first.Convert(input, alone);
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return result;
    gInner = reinterpret_cast<KvrExportFilterProc>(dlsym(handle, "KVREXPORTFILTER"));
    gInnerInput = input;
    gInnerOutput = inner;
    gInnerStatus = STATUS_BAD_FORMAT;
    FilterOptions options{};
    options.progressEnd = 100;
    options.progressProc = [](uint16_t value) -> int16_t {
        if (value > 50 && gInner) {
            const KvrExportFilterProc convert = gInner;
            gInner = nullptr;
            gInnerStatus = convert(gInnerInput.c_str(), gInnerOutput.c_str(), nullptr);
        }
        return 0;
    };
    result.outer = first.Convert(input, outer, &options);
    result.innerRan = gInner == nullptr;
    result.inner = gInnerStatus;
    gInner = nullptr;
    dlclose(handle);
    return result;
}

}  // namespace

void ExpectCopiesKeepTheirOwnState(const std::string& library, const std::string& extension,
                                   const std::function<std::string(const std::string&)>& contents) {
    ScratchDir dir;
    const std::string input = dir.File("curves.wmf");
    WriteFileBytes(input, CurvedShapesMetafile());
    const std::string alone = dir.File("alone" + extension), outer = dir.File("outer" + extension),
                      inner = dir.File("inner" + extension);
    const NestedConversions run = ConvertWithACopyInside(library, input, alone, outer, inner);
    ASSERT_EQ(run.alone, STATUS_OK);
    ASSERT_EQ(run.outer, STATUS_OK);
    ASSERT_TRUE(run.innerRan) << "the inner conversion did not run";
    ASSERT_EQ(run.inner, STATUS_OK);
    EXPECT_EQ(contents(outer), contents(alone));
    EXPECT_EQ(contents(inner), contents(alone));
}

}  // namespace kvr::testing
