#include "kvr/testing/wmf_scenes.h"

#include "kvr/testing/wmf_builder.h"

namespace kvr::testing {

std::vector<uint8_t> CurvedShapesMetafile() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 1000, 750, 1440).ObjectCount(3);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {750, 1000});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0x00FF, 0}).Record("SelectObject", {0});      // red
    wmf.Record("CreateBrushIndirect", {0, 0xFF00, 0x0000, 0}).Record("SelectObject", {1});  // green
    wmf.Record("Ellipse", {300, 300, 100, 100});
    wmf.Record("Arc", {100, 500, 200, 600, 300, 600, 100, 400});
    wmf.Record("Pie", {100, 800, 200, 900, 300, 900, 100, 700});
    wmf.Record("Chord", {500, 100, 500, 300, 600, 300, 400, 100});
    wmf.Record("RoundRect", {60, 100, 600, 700, 400, 400});
    wmf.Record("Rectangle", {700, 900, 650, 750});
    wmf.Record("CreateFontIndirect", {-40, 0, 0, 0, 700, 0, 0, 0, 0x1000, 'T' | ('i' << 8), 'm' | ('e' << 8), 's'});
    wmf.Record("SelectObject", {2});
    wmf.Record("SetTextColor", {0x00FF, 0});
    wmf.Record("TextOut", {5, 'H' | ('e' << 8), 'l' | ('l' << 8), 'o', 700, 100});
    return wmf.Finish();
}

}  // namespace kvr::testing
