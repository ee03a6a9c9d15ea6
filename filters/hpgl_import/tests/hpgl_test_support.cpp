/*
 * Feeds HP-GL text through a scratch file to the parser, gathers the objects it leaves in the
 * global plotter, and finds the kept plot files.
 */
#include "hpgl_test_support.h"

#include <algorithm>
#include <filesystem>

#include "kvr/frame/options.h"
#include "kvr/hpgl_import/parser.h"
#include "kvr/testing/fixtures.h"

namespace kvr::hpgl::testing {

Parsed Parse(const std::string& text) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("plot.plt");
    kvr::testing::WriteFileText(path, text);
    // Options and plotter are globals, so what an earlier parse left must go before this one
    // starts.
    gOptions = nullptr;
    ResetPlotterState();
    Parsed parsed;
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    parsed.status = ParseHpgl(stream);
    ClosePagedFile(stream);
    // Walked whatever the status, so a failed parse still shows the objects linked before it
    // stopped.
    for (const shapes2::ShapeObject* o = gPlotter.objects.first.get(); o; o = o->next.get())
        parsed.objects.push_back(o);
    return parsed;
}

std::string PlotFolder() { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata"; }

std::vector<std::string> PlotFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PlotFolder())) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".plt" || ext == ".hpgl" || ext == ".hgl") files.push_back(entry.path().string());
    }
    // A directory iterator promises no order.
    std::ranges::sort(files);
    return files;
}

}  // namespace kvr::hpgl::testing
