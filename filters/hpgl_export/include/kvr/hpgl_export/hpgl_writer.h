// The HP-GL export (KVROHGL): a Windows metafile read into a ShapeObject
// list by the second-version reader under the HP-GL export's policy, and
// written as an HP-GL plot file for letter-size paper: the page set-up that
// fits the frame onto the paper with the plotter's user scaling, the objects
// through the shared walker and this writer's kind table (hpgl_shapes.h,
// hpgl_labels.h), and the trailer. Lines end in CR LF; numbers are written
// by the writer's own formatting, never through the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::hpgl_export {

using shapes2::Box16;
using shapes2::Point16;
using shapes2::ShapeObject;

// The reader's frame, corners as stored (the first window's origin and
// opposite corner, else the placeable box, else the drawn bounds).
struct HpglFrame {
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The plotter's input window (IP): P1 and P2 in plotter units.
struct InputWindow {
    int32_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    bool operator==(const InputWindow&) const = default;
};

// The letter-size paper's P1 and P2 moved 15 units inward and its width cut
// or its height cut to the frame's aspect, P1 at the bottom left and P2 at
// the top right (SC turns the frame onto it). A frame of no width or height
// fills the whole inset paper.
InputWindow FitInputWindow(const HpglFrame& frame);

// The whole conversion of KVRSAVEHPGL: 0, or the status of the reader, the
// output or the writer. A failed conversion removes the output it created.
FilterStatus SaveHpgl(const char* input, const char* output, FilterOptions* options);

// Writes the set-up, the objects in list order and the trailer: 0, 13, 64
// or the status of the progress callback (options may be null).
FilterStatus WriteHpglFile(PagedFile* output, ShapeObject* first, const HpglFrame& frame, const FilterOptions* options);

// ---- Text of the plot file

// A piece of plot-file text built up from its parts.
class HpglText {
public:
    HpglText& Add(std::string_view text) {
        text_.append(text);
        return *this;
    }
    HpglText& Int(int32_t value);
    // A number with two decimals, truncated (FormatHpglNumber).
    HpglText& Number(double value);
    HpglText& Point(int32_t x, int32_t y) { return Int(x).Add(",").Int(y); }
    // The line end of the plot file.
    HpglText& End() { return Add("\r\n"); }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// "-" for a negative value, the integer part truncated toward zero, "." and
// two decimals, each the remaining fraction times ten truncated: 0.3639
// gives "0.36", -0.5 "-0.50".
std::string FormatHpglNumber(double value);

// Writes the text to the output of the running file: 0 or 13.
FilterStatus Emit(const HpglText& text);
FilterStatus Emit(std::string_view text);

}  // namespace kvr::hpgl_export
