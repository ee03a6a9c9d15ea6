/*
 * Runs the export on a shape list or on metafile bytes, through files in a scratch directory, and
 * reads the plot back as text. Body then cuts that text down to the part the expectations compare.
 */
#include "hpgl_test_support.h"

#include <filesystem>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/library.h"
#include "kvr/frame/paged_file.h"

namespace kvr::testing {

std::string PlotOfList(std::unique_ptr<ShapeObject> first, HpglFrame frame) {
    ScratchDir dir;
    const std::string path = dir.File("out.hpgl");
    PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
    if (!output) return "(no output)";
    FilterStatus status = hpgl_export::WriteHpglFile(output, first.get(), frame, nullptr);
    // Closed before the path is read back below, and on failure too, since the status is only
    // looked at afterwards.
    ClosePagedFile(output);
    shapes2::FreeModelObjects(first);
    // A failure comes back as text, so a comparison with plot text fails and shows the status.
    if (status != STATUS_OK) return "(status " + std::to_string(status) + ")";
    return ReadFileText(path);
}

PlotResult PlotOfMetafile(const std::vector<uint8_t>& bytes, FilterOptions* options) {
    ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.hpgl");
    WriteFileBytes(input, bytes);
    PlotResult result;
    // As the entry runs it: a failed conversion removes the output it made.
    result.status = GuardExport([&] { return hpgl_export::SaveHpgl(input.c_str(), output.c_str(), options); });
    result.outputExists = std::filesystem::exists(output);
    if (result.outputExists) result.plot = ReadFileText(output);
    return result;
}

std::string Body(const std::string& plot) {
    const size_t sc = plot.find("SC");
    // The 2 steps over CR and LF; without an SC the body starts at 0.
    const size_t start = sc == std::string::npos ? 0 : plot.find("\r\n", sc) + 2;
    const size_t end = plot.rfind("PASPPG;");
    return plot.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace kvr::testing
