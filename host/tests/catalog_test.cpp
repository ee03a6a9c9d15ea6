// The catalog of deliverables, the search for filter libraries and the
// choice of a filter by name or extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "host_test_support.h"
#include "kvr/host/catalog.h"
#include "kvr/host/filter_search.h"
#include "kvr/testing/fixtures.h"

using namespace kvr::host;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// A folder with an empty file for every catalogued library: the catalog
// describes them, so the search never loads them.
void FillWithCatalogNames(const ScratchDir& folder) {
    for (const CatalogEntry& entry : Catalog()) WriteFileText(folder.File(std::string(entry.name) + ".so"), "");
}

std::vector<std::string> Names(const std::vector<FilterInfo>& filters) {
    std::vector<std::string> names;
    for (const FilterInfo& filter : filters) names.push_back(filter.name);
    return names;
}

}  // namespace

TEST(Catalog, NamesEveryDeliverableOnceWithItsDirection) {
    std::set<std::string_view> names;
    int imports = 0;
    for (const CatalogEntry& entry : Catalog()) {
        // The second member is false when the name was already in the set, so a duplicate fails
        // here.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        // KVRI... imports, KVRO... exports.
        ASSERT_GE(entry.name.size(), 4u);
        EXPECT_EQ(entry.direction, entry.name[3] == 'I' ? FilterDirection::Import : FilterDirection::Export)
            << entry.name;
        // The comparison adds 1 for an import and 0 for an export.
        imports += entry.direction == FilterDirection::Import;
        EXPECT_FALSE(entry.format.empty()) << entry.name;
        // The first extension is required; later slots of the array may be empty and are skipped
        // below.
        ASSERT_FALSE(entry.extensions[0].empty()) << entry.name;
        for (std::string_view extension : entry.extensions) {
            if (extension.empty()) continue;
            // ExtensionOf returns lower case with the dot, so an entry must be written that way to
            // come back unchanged. An entry ".MET" would come back as ".met", and "MET" without
            // its dot as an empty text.
            EXPECT_EQ(extension, ExtensionOf("x" + std::string(extension))) << entry.name;
        }
    }
    // Fifteen names with seven imports leave eight exports. A new catalog entry changes these
    // counts and the 15 that the search tests below expect.
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(imports, 7);
}

TEST(Catalog, RecognitionFormsOfTheFiltersThatTakeABlock) {
    for (const CatalogEntry& entry : Catalog()) {
        // Two imports are recognised from a block of the file. Every other entry, exports
        // included, must have the form NameOnly.
        RecognitionForm expected = entry.name == "KVRIMET"   ? RecognitionForm::Block512
                                   : entry.name == "KVRIPIF" ? RecognitionForm::Block256
                                                             : RecognitionForm::NameOnly;
        EXPECT_EQ(entry.recognition, expected) << entry.name;
    }
}

TEST(Catalog, TheHpglRuleIsTriedAfterEveryOtherImport) {
    // A lower rank is tried earlier, so the other imports must all rank below this one.
    const size_t hpgl = RecognitionRank("KVRIHGL");
    for (const CatalogEntry& entry : Catalog()) {
        // KVRIHGL is left out because its rank cannot be less than itself.
        if (entry.direction == FilterDirection::Import && entry.name != "KVRIHGL") {
            EXPECT_LT(RecognitionRank(entry.name), hpgl) << entry.name;
        }
        // Only the two imports that are chosen by extension alone make no test.
        EXPECT_EQ(entry.makesNoTest, entry.name == "KVRIMET" || entry.name == "KVRIPIF") << entry.name;
    }
    // The rank must not depend on letter case, as names may be typed in any case.
    EXPECT_EQ(RecognitionRank("kvripict"), RecognitionRank("KVRIPICT"));
    EXPECT_GT(RecognitionRank("KVRITEST"), hpgl);  // outside the catalog
}

TEST(Catalog, FindsDeliverablesInAnyLetterCase) {
    ASSERT_NE(FindCatalogEntry("kvrimet"), nullptr);
    EXPECT_EQ(FindCatalogEntry("kvrimet")->name, "KVRIMET");
    EXPECT_EQ(FindCatalogEntry("KvrOdxf")->format, "AutoCAD DXF");
    // One letter too few and one too many: neither a prefix of a name nor a name with a tail may
    // match.
    EXPECT_EQ(FindCatalogEntry("KVRIME"), nullptr);
    EXPECT_EQ(FindCatalogEntry("KVRIMETX"), nullptr);
    EXPECT_EQ(FindCatalogEntry(""), nullptr);
}

TEST(Catalog, ExtensionsOfPaths) {
    struct Case {
        const char* path;
        const char* extension;
    };
    // The last dot of the last path component decides, so "a/b.tar.EPSI" gives ".epsi" and the dot
    // in "dir.d/noext" does not count. A leading dot marks a hidden file and starts no extension,
    // while a trailing dot is returned as a lone ".".
    for (Case c : {Case{"plan.met", ".met"}, Case{"Plans/SITE.MET", ".met"}, Case{"a/b.tar.EPSI", ".epsi"},
                   Case{"noext", ""}, Case{"dir.d/noext", ""}, Case{".hidden", ""}, Case{"dir/.hidden", ""},
                   Case{"trailing.", "."}, Case{"", ""}}) {
        EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
    }
    EXPECT_TRUE(IsMetafileName("out/Plan.WMF"));
    // The last extension counts, so a name with .wmf in the middle is no metafile, and neither is
    // a bare "wmf" without a dot.
    EXPECT_FALSE(IsMetafileName("plan.wmf.eps"));
    EXPECT_FALSE(IsMetafileName("wmf"));
}

TEST(FilterSearch, FoldersComeFromThePathThenBesideTheExecutable) {
    // The empty item between the two colons is dropped and the slash after "third" removed. The
    // program in /opt/kvr/bin then adds its own folder and, beside it, lib and lib/kvr.
    EXPECT_EQ(
        FilterFolders("first:second::third/", "/opt/kvr/bin/kvrconv"),
        (std::vector<std::string>{"first", "second", "third", "/opt/kvr/bin", "/opt/kvr/lib", "/opt/kvr/lib/kvr"}));
    // A folder named twice is searched once, where it comes first.
    EXPECT_EQ(FilterFolders("/opt/kvr/lib", "/opt/kvr/bin/kvrconv"),
              (std::vector<std::string>{"/opt/kvr/lib", "/opt/kvr/bin", "/opt/kvr/lib/kvr"}));
    // A null search path and an unknown executable give no folders at all. An empty item does not
    // stand for the current folder either, as the next line shows.
    EXPECT_EQ(FilterFolders(nullptr, ""), std::vector<std::string>{});
    EXPECT_EQ(FilterFolders(":", ""), std::vector<std::string>{});
}

TEST(FilterSearch, ExecutablePathIsTheRunningProgram) {
    // This depends on the name of the test program: renaming the host_tests binary breaks it.
    EXPECT_EQ(fs::path(ExecutablePath()).filename(), "host_tests");
}

TEST(FilterSearch, CatalogedLibrariesAreDescribedFromTheCatalog) {
    ScratchDir folder;
    FillWithCatalogNames(folder);
    LibraryCache libraries;
    FilterSearch search = FindFilters({folder.path().string()}, libraries);
    // Loading one of these empty files would fail and leave a warning, as KVRJUNK.so does in a
    // later test. No warnings therefore means that the catalog was enough.
    EXPECT_TRUE(search.warnings.empty());
    ASSERT_EQ(search.filters.size(), 15u);
    const FilterInfo* eps = FindFilterByName(search.filters, FilterDirection::Import, "KVRIEPS");
    ASSERT_NE(eps, nullptr);
    EXPECT_EQ(eps->format, "Encapsulated PostScript");
    // The list holds the used extensions and no empty slots from the catalog's array.
    EXPECT_EQ(eps->extensions, (std::vector<std::string>{".eps", ".epsf", ".epsi"}));
    EXPECT_EQ(eps->path, folder.File("KVRIEPS.so"));
}

TEST(FilterSearch, OnlyKvrLibraryFilesCount) {
    ScratchDir folder;
    // Each name misses the pattern in one way: a prefix, a version after .so, lower case, nothing
    // after KVR, an upper-case suffix, or no suffix.
    for (const char* name : {"libKVRIMET.so", "KVRIMET.so.1", "kvrimet.so", "KVR.so", "KVRIMET.SO", "KVRIMET"})
        WriteFileText(folder.File(name), "");
    // A folder is passed over even when its name fits the pattern.
    fs::create_directory(folder.path() / "KVRIEPS.so");
    LibraryCache libraries;
    FilterSearch search = FindFilters({folder.path().string()}, libraries);
    // The message is evaluated when the check has failed, and then the vector has a front element
    // to name.
    EXPECT_TRUE(search.filters.empty()) << search.filters.front().path;
    EXPECT_TRUE(search.warnings.empty());
}

TEST(FilterSearch, EarlierFoldersHideLaterLibrariesOfTheSameName) {
    ScratchDir first, second;
    WriteFileText(first.File("KVRIMET.so"), "");
    FillWithCatalogNames(second);
    LibraryCache libraries;
    FilterSearch search =
        FindFilters({first.path().string(), (first.path() / "missing").string(), second.path().string()}, libraries);
    // One filter comes from the first folder and fourteen from the second, whose own KVRIMET is
    // hidden. The missing folder between them does not stop the search.
    ASSERT_EQ(search.filters.size(), 15u);
    EXPECT_EQ(search.filters.front().name, "KVRIMET");
    EXPECT_EQ(search.filters.front().path, first.File("KVRIMET.so"));
    // Each folder's libraries come in name order.
    std::vector<std::string> rest = Names(search.filters);
    // KVRIMET comes from another folder, so it is taken out before the order within the second
    // folder is checked.
    rest.erase(rest.begin());
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
}

TEST(FilterSearch, LibrariesOutsideTheCatalogAreClassifiedByTheirExports) {
    ScratchDir folder;
    // The new name fits the pattern but is not in the catalog, so the search has to load the
    // library to learn its direction.
    fs::copy_file(test_support::TestFilterPath(), folder.path() / "KVRITEST.so");
    // A file that cannot be loaded costs one warning and gives no filter; the search goes on with
    // the others.
    WriteFileText(folder.File("KVRJUNK.so"), "not a library");
    LibraryCache libraries;
    FilterSearch search = FindFilters({folder.path().string()}, libraries);
    ASSERT_EQ(search.filters.size(), 1u);
    const FilterInfo& test = search.filters[0];
    EXPECT_EQ(test.name, "KVRITEST");
    EXPECT_EQ(test.direction, FilterDirection::Import);
    EXPECT_EQ(test.recognition, RecognitionForm::NameOnly);
    // The exports tell nothing about format or extensions, so both stay empty and a lookup by
    // extension has nothing to match.
    EXPECT_TRUE(test.format.empty());
    EXPECT_TRUE(test.extensions.empty());
    ASSERT_EQ(search.warnings.size(), 1u);
    // Compared as a part of the warning, so that further words around it are allowed.
    EXPECT_NE(search.warnings[0].find("cannot load a filter: " + folder.File("KVRJUNK.so")), std::string::npos)
        << search.warnings[0];
}

TEST(FilterLookup, ByExtensionAndDirection) {
    ScratchDir folder;
    FillWithCatalogNames(folder);
    LibraryCache libraries;
    std::vector<FilterInfo> filters = FindFilters({folder.path().string()}, libraries).filters;
    struct Case {
        FilterDirection direction;
        const char* extension;
        const char* filter;  // nullptr: none takes it
    };
    using enum FilterDirection;
    // The direction matters as much as the extension: ".eps" gives KVRIEPS for import and KVROEPS
    // for export, while ".dxf" has an export filter alone. Letter case is ignored, and an empty
    // extension must not match the empty slots of the catalog.
    for (Case c : {Case{Import, ".eps", "KVRIEPS"}, Case{Export, ".eps", "KVROEPS"}, Case{Import, ".EPSI", "KVRIEPS"},
                   Case{Import, ".hpg", "KVRIHGL"}, Case{Export, ".hpg", nullptr}, Case{Import, ".pic", "KVRIPICT"},
                   Case{Export, ".pic", nullptr}, Case{Export, ".drw", "KVROMGX"}, Case{Import, ".drw", "KVRIDRW"},
                   Case{Import, ".dxf", nullptr}, Case{Export, ".dxf", "KVRODXF"}, Case{Import, ".met", "KVRIMET"},
                   Case{Import, ".wmf", nullptr}, Case{Import, "", nullptr}}) {
        const FilterInfo* found = FindFilterByExtension(filters, c.direction, c.extension);
        // Both sides use the same word for a missing filter, so a null result compares equal to an
        // expected nullptr and prints readably.
        EXPECT_EQ(found ? found->name : "(none)", c.filter ? c.filter : "(none)")
            << DirectionName(c.direction) << " " << c.extension;
    }
}

TEST(FilterLookup, ForcedNamesInAnyCaseAndOnlyInTheirDirection) {
    ScratchDir folder;
    FillWithCatalogNames(folder);
    LibraryCache libraries;
    std::vector<FilterInfo> filters = FindFilters({folder.path().string()}, libraries).filters;
    const FilterInfo* met = FindFilterByName(filters, FilterDirection::Import, "kvrimet");
    ASSERT_NE(met, nullptr);
    EXPECT_EQ(met->name, "KVRIMET");
    // The name exists, but in the other direction, so a forced export cannot pick an import
    // filter.
    EXPECT_EQ(FindFilterByName(filters, FilterDirection::Export, "KVRIMET"), nullptr);
    EXPECT_EQ(FindFilterByName(filters, FilterDirection::Import, "KVROEPS"), nullptr);
    EXPECT_NE(FindFilterByName(filters, FilterDirection::Export, "KVROEPS"), nullptr);
}
