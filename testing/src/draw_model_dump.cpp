#include "kvr/testing/draw_model_dump.h"

#include <sstream>

namespace kvr::testing {

namespace {

std::string BoxText(const BoxF& box) {
    std::ostringstream out;
    out << "(" << box.x1 << "," << box.y1 << ")-(" << box.x2 << "," << box.y2 << ")";
    return out.str();
}

std::string Hex(uint32_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

void DumpKindData(std::ostringstream& out, const DrawObject& o) {
    switch (o.kind) {
        case KIND_ARC:
        case KIND_CHORD:
        case KIND_PIE:
            out << " start=" << o.startX << "," << o.startY << " end=" << o.endX << "," << o.endY
                << " rect=" << BoxText(o.arcRect);
            break;
        case KIND_LINE: out << " start=" << o.startX << "," << o.startY << " end=" << o.endX << "," << o.endY; break;
        case KIND_ELLIPSE:
        case KIND_RECTANGLE:
        case KIND_ROUND_RECT: out << " corners=" << BoxText(o.corners) << " rounding=" << o.rounding; break;
        case KIND_POLYGON:
        case KIND_POLYLINE:
            out << " points=" << o.pointCount() << " [";
            for (size_t i = 0; i < o.points.size(); ++i) out << (i ? " " : "") << o.points[i].x << "," << o.points[i].y;
            out << "]";
            break;
        case KIND_LABEL: {
            const ObjectExtras& e = o.extra();
            out << " text=\"" << e.text << "\" face=" << (e.faceName ? *e.faceName : "none") << " size=" << e.charWidth
                << "x" << e.charHeight << " escapement=" << e.escapement << " extra=" << e.charExtra
                << " align=" << int{e.alignment};
            break;
        }
        case KIND_BITMAP: {
            const ObjectExtras& e = o.extra();
            out << " storage=" << int{o.penStyle} << " bits=" << e.bitCount << " pixels=" << e.pixelWidth << "x"
                << e.pixelHeight << " source=" << BoxText(e.sourceRect) << " rop=" << Hex(e.rasterOp)
                << " dib=" << e.dib.size() << " file=" << (e.dibFile.empty() ? "no" : "yes");
            break;
        }
        default: break;
    }
}

}  // namespace

std::string DumpDrawObjects(const DrawObject* first) {
    std::ostringstream out;
    for (const DrawObject* o = first; o; o = o->next.get()) {
        out << "kind " << int{o->kind} << " origin=" << o->originX << "," << o->originY << " box=" << BoxText(o->box)
            << " pen=" << int{o->penStyle} << "/" << Hex(o->penColor) << "/" << o->penWidth << "," << o->penWidthY
            << " fill=" << Hex(o->fillStyle) << "/" << Hex(o->fillColor) << " mix=" << o->mix;
        DumpKindData(out, *o);
        out << "\n";
    }
    return out.str();
}

}  // namespace kvr::testing
