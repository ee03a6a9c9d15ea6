/*
 * Turns an export model into a text listing, one line for each model, page, attribute row and
 * node. DumpExportModel writes a page's attribute table before its nodes, so the row numbers in a
 * node's attributes can be looked up in the lines above it. Attribute and Data choose the text by
 * the type a variant holds, and DumpNodes calls itself for the members of a group. Strings go
 * through ListingText, which keeps control characters out of the listing.
 */
#include "kvr/exportmodel/model_dump.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <type_traits>

namespace kvr {

namespace {

// The digits are a minimum, not a limit: 0x1234 with 3 digits still prints as 0x1234. The longest
// result, 0x and eight digits, fits the buffer with its terminating zero.
std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// The fraction is printed exactly, in 65536ths, and only when there is one: 12 and a half reads
// 12+32768/65536, a whole 12 just 12.
std::string Coord(FixedCoord c) {
    std::string text = std::to_string(c.integer);
    if (c.fraction) text += "+" + std::to_string(c.fraction) + "/65536";
    return text;
}

std::string Size(Fixed16 v) {
    std::string text = std::to_string(v.integer);
    if (v.fraction) text += "+" + std::to_string(v.fraction) + "/65536";
    return text;
}

// Gives both box types one name, so that the generic lambda in Data can call Box on either.
std::string Box(const Box16& b) { return ListingBox(b); }

std::string Box(const FixedBox& b) {
    return "(" + Coord(b.x0) + "," + Coord(b.y0) + ")-(" + Coord(b.x1) + "," + Coord(b.y1) + ")";
}

std::string Color(const ColorAttribute& c) {
    return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}

// Each text begins with a blank, since the caller puts it straight after the type name. A row
// without data adds nothing.
std::string Attribute(const AttributeData& data) {
    return std::visit(
        [](const auto& record) -> std::string {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, FontAttribute>) {
                // The length is bounded by the buffer, as a name that fills it has no terminating
                // zero. Bytes after the zero are not shown, though they count when rows are
                // compared, so two font rows can look alike here.
                std::string face(record.faceName.data(), strnlen(record.faceName.data(), record.faceName.size()));
                return " face=" + ListingText(face) + " height=" + Size(record.height) +
                       " width=" + Size(record.width) + " style=" + Hex(record.styleBits, 1) +
                       " escapement=" + std::to_string(record.escapement) +
                       " orientation=" + std::to_string(record.orientation) +
                       " family=" + Hex(record.pitchAndFamily, 2) + " charset=" + std::to_string(record.charSet);
            } else if constexpr (std::is_same_v<Record, PenAttribute>) {
                return " style=" + std::to_string(record.style) + " color=" + Hex(record.color, 6) +
                       " width=" + Size(record.widthX) + "," + Size(record.widthY);
            } else if constexpr (std::is_same_v<Record, BrushAttribute>) {
                std::string text = " code=" + std::to_string(record.styleCode);
                // The colour is listed only for a brush without a pattern; one with a pattern
                // shows its size and bits instead.
                if (!record.pattern) return text + " color=" + Hex(record.color, 6);
                const PatternRecord& p = *record.pattern;
                text += " pattern=" + std::to_string(p.width) + "x" + std::to_string(p.height) + " bits=";
                // The 0x is cut off each byte, so the bytes 0F and A0 run together as 0FA0.
                for (uint8_t b : p.patternBits) text += Hex(b, 2).substr(2);
                return text;
            } else if constexpr (std::is_same_v<Record, ColorAttribute>) {
                return " " + Color(record);
            } else if constexpr (std::is_same_v<Record, WordAttribute> || std::is_same_v<Record, RasterOpAttribute>) {
                return " value=" + std::to_string(record.value);
            } else if constexpr (std::is_same_v<Record, CharSpacingAttribute>) {
                std::string text = " widths=[";
                for (size_t i = 0; i < record.widths.size(); ++i) {
                    text += (i ? "," : "") + std::to_string(record.widths[i]);
                }
                return text + "]";
            } else if constexpr (std::is_same_v<Record, RotationAttribute>) {
                return " angle=" + Size(record.angle) + " centre=" + Coord(record.centerX) + "," +
                       Coord(record.centerY);
            } else if constexpr (std::is_same_v<Record, RawAttribute>) {
                // The content of a raw record is not shown: two rows with the same byte count can
                // still differ.
                return " bytes=" + std::to_string(record.bytes.size());
            } else {
                return "";
            }
        },
        data);
}

// The data held decides the text, not the node's kind, so a node whose kind and data disagree
// shows both.
std::string Data(const NodeData& data) {
    return std::visit(
        [](const auto& d) -> std::string {
            using Data = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<Data, ArcData>) {
                return " closure=" + std::to_string(d.closure) + " box=" + Box(d.box) + " start=(" +
                       std::to_string(d.startX) + "," + std::to_string(d.startY) + ") end=(" + std::to_string(d.endX) +
                       "," + std::to_string(d.endY) + ") ellipse=" + Box(d.ellipseBox);
            } else if constexpr (std::is_same_v<Data, LineData>) {
                // Start and end are printed as a box but not put in order, so the direction of the
                // line stays visible.
                return " " + Box(Box16{d.startX, d.startY, d.endX, d.endY});
            } else if constexpr (std::is_same_v<Data, RectangleData>) {
                std::string text = " box=" + Box(d.box);
                if (d.rounded) {
                    // Only the first corner is listed, height before width; the others do not show
                    // even if they differ.
                    text += " rounded corner=" + std::to_string(d.cornerSizes[0].height) + "," +
                            std::to_string(d.cornerSizes[0].width);
                }
                return text;
            } else if constexpr (std::is_same_v<Data, PolyPointsData>) {
                std::string text = std::string(d.flags & POLY_CLOSED ? " closed" : " open") +
                                   (d.flags & POLY_SEAMED ? " seamed" : "") + (d.flags & POLY_WINDING ? " winding" : "") +
                                   " box=" + Box(d.box) +
                                   " points=" + std::to_string(d.points.size()) + " [";
                for (size_t i = 0; i < d.points.size(); ++i) {
                    text += (i ? " " : "") + std::to_string(d.points[i].x) + "," + std::to_string(d.points[i].y);
                }
                return text + "]";
            } else if constexpr (std::is_same_v<Data, TextData>) {
                return " box=" + Box(d.box) + " text=" + ListingText(d.text);
            } else if constexpr (std::is_same_v<Data, BitmapData>) {
                std::string text = " storage=" + std::to_string(d.storage) + " dest=" + Box(d.destBox) +
                                   " source=" + Box(d.sourceBox) + " rop=" + Hex(d.rasterOp, 8);
                if (d.storage == BITMAP_IN_MEMORY) text += " bytes=" + std::to_string(d.fileImage.size());
                // The path is left out, so the listing does not change with the name of the
                // temporary file.
                if (d.storage == BITMAP_IN_TEMP_FILE) text += " file";
                return text;
            } else if constexpr (std::is_same_v<Data, CommentData>) {
                // The tag appears only when there is one; the bytes are just counted.
                return " bytes=" + std::to_string(d.bytes.size()) + (d.tag.empty() ? "" : " tag=" + ListingText(d.tag));
            } else if constexpr (std::is_same_v<Data, GroupData>) {
                return " subkind=" + std::to_string(d.subKind) + " box=" + Box(d.box) +
                       " members=" + std::to_string(d.members.size());
            } else {
                return " no data";
            }
        },
        data);
}

// Numbering starts again at 0 inside each group, and the members follow their group's line,
// indented two more blanks for each level.
void DumpNodes(std::ostringstream& out, const std::vector<ExportNode>& nodes, const std::string& indent) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ExportNode& node = nodes[i];
        out << indent << "node " << i << " " << ExportKindName(node.kind) << " flags=" << Hex(node.flags, 3)
            << Data(node.data) << " attributes=[";
        // These are row indexes into the page's attribute table, in the order the node holds them.
        for (size_t a = 0; a < node.attributes.size(); ++a) out << (a ? "," : "") << node.attributes[a];
        out << "]\n";
        if (const auto* group = std::get_if<GroupData>(&node.data)) DumpNodes(out, group->members, indent + "  ");
    }
}

}  // namespace

// Lists every page, while CountExportObjects looks at the first alone.
std::string DumpExportModel(const ExportModel& model) {
    std::ostringstream out;
    out << "model flags=" << Hex(model.flags, 3) << " frame=" << Box(model.frame) << " pages=" << model.pages.size()
        << "\n";
    for (const ExportPage& page : model.pages) {
        out << "page flags=" << Hex(page.flags, 3) << " frame=" << Box(page.frame)
            << " attributes=" << page.attributeTable.size() << " nodes=" << page.nodes.size() << "\n";
        for (size_t row = 0; row < page.attributeTable.size(); ++row) {
            const AttributeEntry& entry = page.attributeTable[row];
            // The index printed is the one FindOrAdd returned for the row. The link to the next
            // row of the same type is not listed.
            out << "attribute " << row << " " << AttributeTypeName(entry.type) << Attribute(entry.data) << "\n";
        }
        DumpNodes(out, page.nodes, "");
    }
    return out.str();
}

// The corners stay in stored order, so a box with swapped corners shows as such: (10,20)-(5,8).
std::string ListingBox(const Box16& b) {
    return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," +
           std::to_string(b.y1) + ")";
}

// Quotes the text and writes each byte outside printable ASCII, and each quote or backslash, as \x
// and two hex digits. The letter A, a quote and a line feed become "A\x22\x0A", so the text stays
// on one line and its end is unmistakable.
std::string ListingText(const std::string& text) {
    std::string out = "\"";
    // The bytes must be read as unsigned: where char is signed, 0xE9 would turn negative and print
    // as FFFFFFE9, cut short by the small buffer.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace kvr
