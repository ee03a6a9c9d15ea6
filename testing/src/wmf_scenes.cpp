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

std::vector<uint8_t> GeneratedMetafile(int records) {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 14400, 10800, 1440).ObjectCount(3);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {10800, 14400});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0xFF00, 0x0000, 0}).Record("SelectObject", {1});
    wmf.Record("CreateFontIndirect", {-240, 0, 0, 0, 400, 0, 0, 0, 0x2000, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'});
    wmf.Record("SelectObject", {2});
    for (int i = 8; i < records; ++i) {
        const int x = (i * 37) % 14000, y = (i * 53) % 10400;
        switch (i % 6) {
            case 0: wmf.Record("Polyline", {4, x, y, x + 200, y + 50, x + 100, y + 300, x + 380, y + 390}); break;
            case 1: wmf.Record("Polygon", {5, x, y, x + 300, y, x + 390, y + 200, x + 150, y + 390, x, y + 200}); break;
            case 2: wmf.Record("Rectangle", {y + 300, x + 350, y, x}); break;
            case 3: wmf.Record("Ellipse", {y + 250, x + 380, y, x}); break;
            case 4:
                wmf.Record("MoveTo", {y, x}).Record("LineTo", {y + 300, x + 300});
                ++i;
                break;
            default: wmf.Record("TextOut", {4, 'K' | ('V' << 8), 'R' | ('!' << 8), y, x}); break;
        }
    }
    return wmf.Finish();
}

}  // namespace kvr::testing
