// The plot file around the objects: the page set-up that fits the frame onto
// letter-size paper, the walk of the objects and the trailer.
#include <cmath>

#include "kvr/hpgl_export/hpgl_shapes.h"
#include "kvr/hpgl_export/hpgl_writer.h"
#include "kvr/shapes2/group_stacks.h"

namespace kvr::hpgl_export {

namespace {

// Row "A(8.5x11 in.)" of the paper table (HP 7550A), plotter units.
constexpr int32_t PAPER_P1X = 80, PAPER_P1Y = 320, PAPER_P2X = 10080, PAPER_P2Y = 7520;
constexpr int32_t PAPER_INSET = 15;

FilterStatus WritePageSetup(const HpglFrame& frame) {
    // Initialise, page feed, alternate character set 7, pen 1.
    FilterStatus status = Emit("IN;PG;CA7;SP1;");
    if (status != STATUS_OK) return status;
    const InputWindow window = FitInputWindow(frame);
    status =
        Emit(HpglText().Add("IP").Point(window.p1x, window.p1y).Add(",").Point(window.p2x, window.p2y).Add(";").End());
    if (status != STATUS_OK) return status;
    // The frame's first corner is the top left of the picture, whichever way
    // its axes grow: SC maps it to the top left of the paper (the second y
    // value to P1 at the bottom, the first to P2 at the top), so the plot is
    // neither mirrored nor upside down. P1 stays at the paper's bottom left,
    // where plotters (and hp2xx's fills) expect it.
    return Emit(HpglText().Add("SC").Point(frame.x0, frame.x1).Add(",").Point(frame.y1, frame.y0).Add(";").End());
}

}  // namespace

InputWindow FitInputWindow(const HpglFrame& frame) {
    InputWindow window{PAPER_P1X + PAPER_INSET, PAPER_P1Y + PAPER_INSET, PAPER_P2X - PAPER_INSET,
                       PAPER_P2Y - PAPER_INSET};
    const int32_t w = window.p2x - window.p1x;
    const int32_t h = window.p2y - window.p1y;
    const int32_t width = frame.x1 - frame.x0;
    const int32_t height = frame.y1 - frame.y0;
    // A frame without width or height has no aspect: it takes the whole paper.
    if (width != 0 && height != 0) {
        const float r = std::fabs(static_cast<float>(width) / static_cast<float>(height));
        if (static_cast<float>(h) * r > static_cast<float>(w)) {
            window.p2y = window.p1y + static_cast<int32_t>(static_cast<float>(w) / r);
        } else {
            window.p2x = window.p1x + static_cast<int32_t>(static_cast<float>(h) * r);
        }
    }
    return window;
}

FilterStatus WriteHpglFile(PagedFile* output, ShapeObject* first, const HpglFrame& frame,
                           const FilterOptions* options) {
    ResetHpglWriter(output, frame);
    shapes2::ResetWalkState();
    if (options && options->progressProc) shapes2::CountObjects(first);
    FilterStatus status = WritePageSetup(frame);
    if (status == STATUS_OK) status = shapes2::WriteObjectList(first, HpglWalk(), options);
    // Plot absolute, put the pen away, page feed.
    if (status == STATUS_OK) status = Emit("PASPPG;");
    return status;
}

}  // namespace kvr::hpgl_export
