// The eight exports read metafiles through two readers; a broken metafile
// gets one status whichever export reads it, and leaves no output.
#include <gtest/gtest.h>

#include <string>

#include "kvr/testing/export_checks.h"
#include "kvr/testing/filter_library.h"

namespace kvr::testing {
namespace {

struct Export {
    const char* library;
    const char* extension;
};

const Export kExports[] = {{"KVRODXF", ".dxf"}, {"KVROSDW", ".sdw"}, {"KVROMGX", ".drw"}, {"KVROPICT", ".pct"},
                           {"KVROHGL", ".hpgl"}, {"KVROEPS", ".eps"}, {"KVROWPV", ".wpg"}, {"KVROMET", ".met"}};

TEST(BrokenInput, EveryExportAnswersABrokenMetafileWithOneStatus) {
    for (const Export& e : kExports) {
        FilterLibrary library(e.library);
        ASSERT_TRUE(library.loaded()) << e.library;
        for (const BrokenMetafile& broken : BrokenMetafiles()) {
            SCOPED_TRACE(std::string(e.library) + ": " + broken.what);
            ExpectBrokenMetafileFails(library, broken, e.extension);
        }
    }
}

}  // namespace
}  // namespace kvr::testing
