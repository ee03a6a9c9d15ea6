// KVRODXF loaded as a host loads it: its exports, its load and save entries
// against its conversion entry, and a conversion its host stops.
#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/stopping_host.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

std::string Fixture() { return testing::SourceDir() + "/exportmodel/tests/testdata/libreoffice_shapes.wmf"; }

TEST(DxfLibraryTest, ExportsItsEntriesOnly) {
    FilterLibrary dxf("KVRODXF");
    ASSERT_TRUE(dxf.loaded());
    for (const char* entry : {"KVREXPORTFILTER", "KVRLOADWMF", "KVRSAVEDXF", "WEP"}) {
        EXPECT_NE(dxf.Symbol(entry), nullptr) << entry;
    }
    for (const char* hidden : {"KVRIMPORTFILTER", "_ZN3kvr10gDxfWriterE", "_ZN3kvr13gOutputStreamE",
                               "_ZN3kvr12gCurveStatusE", "_ZN3kvr6SaveDxfEPKcPNS_11ExportModelEP13FilterOptions"}) {
        EXPECT_EQ(dxf.Symbol(hidden), nullptr) << hidden;
    }
    EXPECT_EQ(reinterpret_cast<KvrWepProc>(dxf.Symbol("WEP"))(0), 1);
}

TEST(DxfLibraryTest, LoadAndSaveEntriesMakeTheSameFile) {
    FilterLibrary dxf("KVRODXF");
    ASSERT_TRUE(dxf.loaded());
    using LoadProc = FilterStatus (*)(const char*, void**, FilterOptions*);
    using SaveProc = FilterStatus (*)(const char*, void*, FilterOptions*);
    auto load = reinterpret_cast<LoadProc>(dxf.Symbol("KVRLOADWMF"));
    auto save = reinterpret_cast<SaveProc>(dxf.Symbol("KVRSAVEDXF"));
    ScratchDir dir;
    void* model = nullptr;
    ASSERT_EQ(load(Fixture().c_str(), &model, nullptr), STATUS_OK);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(save(dir.File("two.dxf").c_str(), model, nullptr), STATUS_OK);  // releases the model
    ASSERT_EQ(dxf.Convert(Fixture(), dir.File("one.dxf")), STATUS_OK);
    EXPECT_EQ(testing::ReadFileBytes(dir.File("one.dxf")), testing::ReadFileBytes(dir.File("two.dxf")));
    // A metafile that is not one: the reader's status, and no model left over.
    testing::WriteFileText(dir.File("bad.wmf"), "not a metafile at all");
    EXPECT_NE(dxf.Convert(dir.File("bad.wmf"), dir.File("bad.dxf")), STATUS_OK);
}

// A conversion the host stops, in the load or in the writing, leaves no file.
TEST(DxfLibraryTest, AStoppedConversionLeavesNoOutput) {
    FilterLibrary dxf("KVRODXF");
    ASSERT_TRUE(dxf.loaded());
    ScratchDir dir;
    testing::ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return dxf.Convert(in, out, options);
    };
    for (uint16_t stopAt : {10, 60, 99}) {
        const std::string output = dir.File("stopped" + std::to_string(stopAt) + ".dxf");
        testing::StoppedConversion stopped = testing::StopConversionAt(convert, Fixture(), output, stopAt);
        EXPECT_EQ(stopped.status, testing::kHostStopStatus) << stopAt;
        EXPECT_FALSE(stopped.outputExists) << stopAt;
    }
}

}  // namespace
}  // namespace kvr
