/*
 * Turns a linked list of shape objects into plain text, one line per object, so that two lists can
 * be compared as strings. The list function walks the top-level siblings, and the object dumper
 * calls itself for children, indenting them two spaces deeper. Each line opens with fields common
 * to all kinds and goes on with those the object's kind uses.
 */
#include "kvr/testing/shape_dump.h"

#include <cstdio>
#include <sstream>

#include "kvr/exportmodel/model_dump.h"

namespace kvr::testing {

namespace {

using shapes2::ShapeObject;

std::string Hex(uint32_t value) {
    // Six digits are a minimum, not a limit: 255 gives 0x0000FF, while a value above 0xFFFFFF
    // prints up to eight digits, which still fits the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

std::string BoxText(const Box16& b) { return ListingBox(b); }

void DumpFill(std::ostream& out, const ShapeObject& o) {
    out << " fill=" << Hex(o.fillStyle) << "/" << Hex(o.fillColor);
    // Only the pattern's byte count is printed, so two patterns of equal size look the same here.
    // The background mode appears only along with a pattern.
    if (!o.pattern.empty()) out << " pattern=" << o.pattern.size() << " bkMode=" << int{o.bkMode};
}

void DumpObject(std::ostream& out, const ShapeObject& o, int depth) {
    // The int{} conversions make byte-sized fields print as numbers; a stream would write a
    // uint8_t as a character.
    out << std::string(2 * depth, ' ') << "kind " << int{o.kind} << " box=" << BoxText(o.box)
        << " pen=" << int{o.penStyle} << "/" << Hex(o.penColor) << "/" << o.penWidthX << "," << o.penWidthY
        << " bk=" << Hex(o.bkColor) << " rop2=" << o.rop2;
    switch (o.kind) {
        case KIND_ARC:
        case KIND_PIE:
        case KIND_CHORD:
            out << " start=" << o.startX << "," << o.startY << " end=" << o.endX << "," << o.endY
                << " rect=" << BoxText(o.arcRect);
            DumpFill(out, o);
            break;
        case KIND_LINE: out << " start=" << o.startX << "," << o.startY << " end=" << o.endX << "," << o.endY; break;
        case KIND_ELLIPSE:
        case KIND_RECTANGLE:
        case KIND_ROUND_RECT:
            out << " corners=" << BoxText(o.corners);
            if (o.kind == KIND_ROUND_RECT) out << " rounding=" << o.rounding;
            DumpFill(out, o);
            break;
        case KIND_POLYGON:
        case KIND_POLYLINE:
            out << " points=" << o.pointCount() << " [";
            for (size_t i = 0; i < o.points.size(); ++i) {
                out << (i ? " " : "") << o.points[i].x << "," << o.points[i].y;
            }
            out << "]";
            // Ring counts are listed only when present, so a shape without them shows just its
            // points.
            if (!o.ringCounts.empty()) {
                out << " subpaths=[";
                for (size_t i = 0; i < o.ringCounts.size(); ++i) out << (i ? " " : "") << o.ringCounts[i];
                out << "]";
            }
            DumpFill(out, o);
            break;
        case KIND_LABEL:
            out << " text=" << ListingText(o.text) << " face=" << (o.faceName ? ListingText(*o.faceName) : "none")
                << " origin=" << o.originX << "," << o.originY << " size=" << o.charWidth << "x" << o.charHeight
                << " escapement=" << o.escapement << " extra=" << o.charExtra << " align=" << int{o.alignment};
            break;
        case KIND_BITMAP:
            out << " source=" << BoxText(o.sourceRect) << " bits=" << o.bitCount << " planes=" << o.planes
                << " pixels=" << o.pixelWidth << "x" << o.pixelHeight << " rowBytes=" << o.rowBytes
                << " colors=" << o.colorCount << " rop=" << Hex(o.rasterOp);
            if (!o.dib.empty()) out << " dib=" << o.dib.size();
            // Only the presence of a file is noted, not its path, so the text does not depend on
            // where the file lies.
            if (!o.dibFile.empty()) out << " file";
            break;
        case KIND_COMMENT: out << " bytes=" << o.comment.size(); break;
        // Other kinds, such as KIND_CLIP, show the common fields alone.
        default: break;
    }
    out << "\n";
    // Children follow once the parent's line has ended. This runs for every kind, so children are
    // shown wherever they hang.
    for (const ShapeObject* member = o.firstChild.get(); member; member = member->next.get()) {
        DumpObject(out, *member, depth + 1);
    }
}

}  // namespace

std::string DumpShapeList(const ShapeObject* first) {
    std::ostringstream out;
    // A null first object gives an empty string.
    for (const ShapeObject* o = first; o; o = o->next.get()) DumpObject(out, *o, 0);
    return out.str();
}

}  // namespace kvr::testing
