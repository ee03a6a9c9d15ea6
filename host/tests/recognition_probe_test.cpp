// The recognition entries of every built import, probed as the host calls
// them: an entry that makes no test claims nothing; one that makes a test
// claims its own format's fixtures and refuses its negative cases, and, when
// its rule is selective, claims no random buffer either.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kvr/host/catalog.h"
#include "kvr/host/filter_library.h"
#include "kvr/testing/fixtures.h"

using namespace kvr::host;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

struct NegativeCase {
    std::string_view name;
    std::vector<uint8_t> bytes;
};

enum class Rule {
    None,        // KVRISMYFILE returns 0 whatever it is given
    Permissive,  // claims some inputs of other formats: negative cases only
    Selective,   // claims only its format: no random buffer either
};

// One row per import of the catalog; each new import adds its row.
struct ProbeRow {
    std::string_view filter;
    Rule rule;
    std::vector<std::string_view> fixtureFolders;  // in the source tree: the files with the filter's extensions
    std::vector<NegativeCase> negatives;
};

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Version 1 picture header with the frame top, left, bottom, right, at 512.
std::vector<uint8_t> PictAt512(std::vector<uint8_t> header) {
    std::vector<uint8_t> file(512, 0);
    file.insert(file.end(), header.begin(), header.end());
    file.resize(600, 0xFF);
    return file;
}

std::vector<NegativeCase> PictNegatives() {
    return {
        {"version 1 with an empty frame", PictAt512({0, 30, 0, 0, 0, 0, 0, 9, 0, 0, 0x11, 0x01})},
        {"version 1 with a frame upside down", PictAt512({0, 30, 0, 9, 0, 0, 0, 0, 0, 9, 0x11, 0x01})},
        {"version 2 bytes at offset 0",
         [] {
             std::vector<uint8_t> file = {0, 30, 0, 0, 0, 0, 0, 9, 0, 9, 0x00, 0x11, 0x02, 0xFF};
             file.resize(800, 0);
             return file;
         }()},
        {"version 2 cut off at its version word", PictAt512({0, 30, 0, 0, 0, 0, 0, 9, 0, 9, 0x00, 0x11})},
    };
}

const std::vector<ProbeRow>& ProbeTable() {
    using namespace std::string_view_literals;
    static const std::vector<ProbeRow> rows = {
        {"KVRIMET", Rule::None, {"examples"}, {}},
        // Any text holding a known mnemonic is HP-GL to it: negative cases only.
        {"KVRIHGL",
         Rule::Permissive,
         {"filters/hpgl_import/tests/testdata"},
         {
             {"leading NUL", Bytes("\0IN;SP1;PU0,0;PD100,100;PU;"sv)},
             {"NUL after a lone letter", Bytes("\x1b.X\0IN;SP1;PU0,0;PD100,100;"sv)},
             {"NUL after the mnemonic", Bytes("IN\0SP1;PU0,0;PD100,100;PU;"sv)},
             {"VS alone", Bytes("VS10;    1234,5678;  9012,3456;"sv)},
             {"WD alone", Bytes("WD 1234 5678 9012 3456 7890"sv)},
             {"fewer than 20 bytes", Bytes("IN;PA10,10;PD;"sv)},
         }},
        {"KVRIPIF", Rule::None, {"examples", "filters/pif_import/tests/testdata"}, {}},
        // A WPG header, then a record of the types that draw (5 to 13, 20).
        {"KVRIWPV",
         Rule::Selective,
         {"filters/wpg_import/tests/testdata"},
         {
             {"attributes and End only", Bytes("\xFFWPC\x10\0\0\0\x01\x16\x01\0\0\0\0\0\x0F\x06\x01\0\0\0\0\0"
                                               "\x01\x02\x01\x01\x02\x04\x01\x01\x01\0\x10\0"sv)},
             {"second-form text only", Bytes("\xFFWPC\x10\0\0\0\x01\x16\x01\0\0\0\0\0\x0F\x06\x01\0\0\0\0\0"
                                             "\x18\x16\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0a\x10\0"sv)},
             {"file type 21", Bytes("\xFFWPC\x10\0\0\0\x01\x15\x01\0\0\0\0\0\x0F\x06\x01\0\0\0\0\0"
                                    "\x05\x08\0\0\0\0\x10\0\x10\0\x10\0"sv)},
             {"fewer than 20 bytes", Bytes("\xFFWPC\x10\0\0\0\x01\x16\x01\0\0\0\0\0\x05"sv)},
         }},
        // A DOS EPS header or a "%!PS-Adobe" head: no random buffer has one.
        {"KVRIEPS",
         Rule::Selective,
         {"filters/eps_import/tests/testdata"},
         {
             {"fewer than 20 bytes", Bytes("%!PS-Adobe-3.0 EPS"sv)},
             {"plain PostScript", Bytes("%!\n/Helvetica findfont 12 scalefont setfont\n"sv)},
             {"head after a line", Bytes("\n%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n"sv)},
             {"magic cut short", Bytes("\xC5\xD0\xD3 and then something else"sv)},
         }},
        // A picture's version opcode behind the 512-byte header (or the
        // header and a MacBinary prefix), and a sound frame in version 1.
        {"KVRIPICT", Rule::Selective, {"filters/pict_import/tests/testdata"}, PictNegatives()},
        // The first five bytes 01 FF 02 04 03, in a file of 20 bytes or more.
        {"KVRIDRW",
         Rule::Selective,
         {"drw/tests/testdata"},
         {
             {"19 signed bytes", Bytes("\x01\xFF\x02\x04\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv)},
             {"empty", {}},
             {"signature one byte off", Bytes("\x01\xFF\x02\x04\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv)},
         }},
    };
    return rows;
}

// The filters this build makes, from the build system.
std::vector<std::string> BuiltFilters() {
    std::vector<std::string> names;
    std::stringstream list(KVR_BUILT_FILTERS);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

bool IsBuilt(std::string_view filter) { return std::ranges::count(BuiltFilters(), filter) > 0; }

const ProbeRow* FindRow(std::string_view filter) {
    for (const ProbeRow& row : ProbeTable())
        if (row.filter == filter) return &row;
    return nullptr;
}

// The files of a row's fixture folders that carry one of its filter's extensions.
std::vector<std::string> Fixtures(const ProbeRow& row) {
    const CatalogEntry* entry = FindCatalogEntry(row.filter);
    std::vector<std::string> files;
    for (std::string_view folder : row.fixtureFolders) {
        for (const fs::directory_entry& file : fs::directory_iterator(fs::path(SourceDir()) / folder)) {
            std::string extension = ExtensionOf(file.path().string());
            // The catalog's unused extension slots are empty: a file without one is no fixture.
            if (file.is_regular_file() && !extension.empty() && std::ranges::count(entry->extensions, extension) > 0)
                files.push_back(file.path().string());
        }
    }
    std::ranges::sort(files);
    return files;
}

// A built import's library and the way the host calls its recognition entry.
struct ProbedImport {
    const ProbeRow& row;
    RecognitionForm form;
    std::unique_ptr<FilterLibrary> library;

    bool Claims(const std::string& file) const { return library->Recognizes(form, file.c_str()); }
};

std::vector<ProbedImport> BuiltImports() {
    std::vector<ProbedImport> imports;
    for (const ProbeRow& row : ProbeTable()) {
        if (!IsBuilt(row.filter)) continue;
        std::string error;
        std::unique_ptr<FilterLibrary> library =
            FilterLibrary::Open(LibDir() + "/" + std::string(row.filter) + ".so", error);
        EXPECT_TRUE(library) << error;
        if (library) imports.push_back({row, FindCatalogEntry(row.filter)->recognition, std::move(library)});
    }
    return imports;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string text;
    char digits[4];
    for (size_t i = 0; i < bytes.size() && i < 32; ++i) {
        std::snprintf(digits, sizeof digits, "%02X ", bytes[i]);
        text += digits;
    }
    return text + (bytes.size() > 32 ? "..." : "");
}

// Writes 100,000 buffers of 1 to 1024 random bytes, always the same ones, to
// one file in turn and asks the entry about each; fails at the first claimed.
void ExpectNoRandomBufferClaimed(const ProbedImport& import) {
    ScratchDir scratch;
    const std::string file = scratch.File("probe");  // no extension any filter takes
    // One descriptor rewritten in place: reopening the file each round
    // would cost more than the entries being probed.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << file;
    std::mt19937 generator(0x4B5652);
    std::uniform_int_distribution<size_t> length(1, 1024);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> buffer;
    for (int round = 0; round < 100'000; ++round) {
        buffer.resize(length(generator));
        for (uint8_t& b : buffer) b = static_cast<uint8_t>(byte(generator));
        ASSERT_EQ(ftruncate(fd, 0), 0);
        ASSERT_EQ(pwrite(fd, buffer.data(), buffer.size(), 0), static_cast<ssize_t>(buffer.size()));
        if (import.Claims(file)) {
            ADD_FAILURE() << import.row.filter << " claims random buffer " << round << " of " << buffer.size()
                          << " bytes: " << Hex(buffer);
            break;
        }
    }
    close(fd);
}

void ExpectNegativesRefused(const ProbedImport& import, const std::vector<NegativeCase>& negatives) {
    ScratchDir scratch;
    for (const NegativeCase& negative : negatives) {
        std::string file = scratch.File("negative");
        WriteFileBytes(file, negative.bytes);
        EXPECT_FALSE(import.Claims(file)) << import.row.filter << " claims negative case " << negative.name;
    }
}

}  // namespace

TEST(RecognitionProbe, EveryBuiltImportHasARow) {
    for (const CatalogEntry& entry : Catalog()) {
        if (entry.direction == FilterDirection::Import && IsBuilt(entry.name)) {
            EXPECT_TRUE(FindRow(entry.name)) << entry.name << " is built but has no row in the probe table";
        }
    }
    for (const ProbeRow& row : ProbeTable()) {
        const CatalogEntry* entry = FindCatalogEntry(row.filter);
        ASSERT_TRUE(entry) << row.filter;
        EXPECT_EQ(entry->direction, FilterDirection::Import) << row.filter;
        if (row.rule != Rule::None && IsBuilt(row.filter)) {
            EXPECT_FALSE(Fixtures(row).empty()) << row.filter << " has no fixture of its format to claim";
        }
    }
}

TEST(RecognitionProbe, EntryWithoutATestClaimsNothing) {
    for (const ProbedImport& import : BuiltImports()) {
        if (import.row.rule != Rule::None) continue;
        SCOPED_TRACE(std::string(import.row.filter));
        // Every fixture of every import and every negative case, then random bytes.
        for (const ProbeRow& row : ProbeTable()) {
            for (const std::string& file : Fixtures(row)) EXPECT_FALSE(import.Claims(file)) << file;
            ExpectNegativesRefused(import, row.negatives);
        }
        ExpectNoRandomBufferClaimed(import);
    }
}

TEST(RecognitionProbe, EntryWithATestClaimsItsFixturesAndRefusesItsNegatives) {
    for (const ProbedImport& import : BuiltImports()) {
        if (import.row.rule == Rule::None) continue;
        SCOPED_TRACE(std::string(import.row.filter));
        for (const std::string& file : Fixtures(import.row)) EXPECT_TRUE(import.Claims(file)) << file;
        ExpectNegativesRefused(import, import.row.negatives);
    }
}

TEST(RecognitionProbe, SelectiveEntryClaimsNoRandomBuffer) {
    for (const ProbedImport& import : BuiltImports()) {
        if (import.row.rule != Rule::Selective) continue;
        SCOPED_TRACE(std::string(import.row.filter));
        ExpectNoRandomBufferClaimed(import);
    }
}
