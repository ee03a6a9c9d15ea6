/*
 * Turns a shape list into the pieces of EPS text that the tests compare: it writes a scratch file,
 * reads it back and cuts the lines into frame clip and drawing. Frame and orientation reach the
 * writer through the shapes2 globals, so they are set before WriteEpsFile. The writer only borrows
 * the list, which is freed after the file is closed.
 */
#include "eps_test_support.h"

#include "kvr/eps_export/eps_writer.h"
#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/fixtures.h"

namespace kvr::eps_export {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

WrittenEps WriteEps(std::unique_ptr<shapes2::ShapeObject> list, FrameBox frame, int16_t orientation,
                    const FilterOptions* options) {
    testing::ScratchDir dir;
    const std::string path = dir.File("out.eps");
    shapes2::gFrame = frame;
    shapes2::gPageOrientation = orientation;
    PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
    WrittenEps written;
    written.status = WriteEpsFile(output, list.get(), "OUT.EPS", options);
    ClosePagedFile(output);
    shapes2::FreeModelObjects(list);
    written.text = testing::ReadFileText(path);
    written.lines = SplitLines(written.text);
    // The parts are cut by position, so a header line gained or lost needs kHeaderLines changed as
    // well.
    size_t i = kHeaderLines;
    for (; i < written.lines.size() && i < kHeaderLines + kFrameClipLines; ++i) {
        written.frameClip.push_back(written.lines[i]);
    }
    for (; i < written.lines.size() && written.lines[i] != "end"; ++i) written.drawing.push_back(written.lines[i]);
    // The frame clip's "gr".
    if (!written.drawing.empty()) written.drawing.pop_back();
    return written;
}

}  // namespace kvr::eps_export
