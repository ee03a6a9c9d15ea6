// Labels and Text objects of the WPG writer: the text attributes of each
// label, its graphics text record, and the runs of a Text object written
// label by label.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "kvr/drawmodel/text_runs.h"
#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/wpg_export/wpg_output.h"
#include "kvr/wpg_export/wpg_text.h"
#include "kvr/wpg_export/wpg_writer.h"

namespace kvr::wpg_export {

using shapes2::WalkVariant;

namespace {

// The text attribute record of a Label.
FilterStatus WriteTextAttributes(const ShapeObject& label) {
    // The magnitude is taken after scaling, so a negative character size counts like a positive
    // one, and a tiny one can round to 0.
    uint16_t width = static_cast<uint16_t>(std::abs(WpgLength(label.charWidth)));
    uint16_t height = static_cast<uint16_t>(std::abs(WpgLength(label.charHeight)));
    // A missing dimension takes the other's value: width 0 and height 20 become 20 by 20. With
    // both missing, 8 WPG units are used.
    if (width == 0 || height == 0) {
        const uint16_t size = width == 0 && height == 0 ? 8 : std::max(width, height);
        width = size;
        height = size;
    }
    static constexpr uint8_t kVertical[4] = {4, 1, 3, 12};
    wpg::WpgTextAttributes attributes;
    // The recorded width is the mean of both: 10 wide and 20 high gives 15. The sum is formed in
    // 32 bits so that it cannot wrap.
    attributes.charWidth = static_cast<uint16_t>((uint32_t{width} + height) / 2);
    attributes.charHeight = height;
    attributes.fontCode = WpgFontCode(label.faceName ? label.faceName->c_str() : "");
    // Bits 0-1 of alignment are the horizontal code, bits 2-3 index kVertical: 0x09 gives
    // horizontal 1 and vertical 3.
    attributes.hAlign = label.alignment & 3;
    attributes.vAlign = kVertical[(label.alignment & 0x0C) >> 2];
    attributes.colorIndex = gWpg.colors.IndexOf(label.penColor);
    // Rotation is in tenths of a degree and its sense is reversed for WPG: 900 gives 90 and is
    // written as 270, while -900 gives -90 + 360 = 270 and is written as 90. Fractions of a degree
    // are dropped.
    const int32_t degrees = label.rotation / 10 + (label.rotation < 0 ? 360 : 0);
    attributes.angle = static_cast<int16_t>(360 - degrees);
    std::vector<uint8_t> data;
    wpg::Encode(attributes, data);
    return WriteWpgRecord(wpg::WPG_TEXT_ATTRIBUTES, data);
}

}  // namespace

FilterStatus WriteLabel(ShapeObject& label, const WalkVariant&) {
    // The text head holds the length in 16 bits. Checking first means that an overlong label
    // writes no attributes either.
    if (label.text.size() > 0xFFFF) return STATUS_LIMIT;
    if (FilterStatus status = WriteWpgLineAttributes(label)) return status;
    // Written for every label, unlike the line attributes, as no last text state is kept.
    if (FilterStatus status = WriteTextAttributes(label)) return status;
    // The point starts at zero because the label's own origin places it; FrameX and FrameY may
    // only be applied to the transformed result.
    Point16 at{0, 0};
    shapes2::TransformPoint(at, label);
    std::vector<uint8_t> data;
    wpg::Encode(wpg::WpgTextHead{static_cast<uint16_t>(label.text.size()), FrameX(at.x), FrameY(at.y)}, data);
    // The characters follow the head directly, with no terminator; the count in the head delimits
    // them.
    data.insert(data.end(), label.text.begin(), label.text.end());
    return WriteWpgRecord(wpg::WPG_TEXT, data);
}

namespace {

// The strings of one run of a Text object, each written as a Label in the
// font and colour the run's stream has set.
class WpgRunStrings : public RunVisitor {
public:
    // Holds references to the text, header, run and walk, so all four must outlive the visitor.
    // The label starts from the header's font and the object's colour, which stand until the
    // stream changes them.
    WpgRunStrings(const ShapeObject& text, const TextRunHeader& header, const TextRunRecord& run,
                  const WalkVariant& walk)
        : text_(text), header_(header), run_(run), walk_(walk) {
        label_.kind = KIND_LABEL;
        label_.penStyle = header.style;
        label_.penColor = text.penColor;
        label_.penWidthX = text.penWidthX;
        label_.charWidth = header.width;
        label_.charHeight = header.height;
        label_.rotation = header.angle;
        label_.centreX = text.centreX;
        label_.centreY = text.centreY;
        label_.alignment = text.alignment;
        SetFace(header.face);
    }

    // Font and Color change only the pending label, so they apply to each later String of the same
    // run. The next run gets a new visitor and starts from the header again.
    FilterStatus Font(uint8_t face, uint8_t style, int16_t width, int16_t height) override {
        label_.penStyle = style;
        label_.charWidth = width;
        label_.charHeight = height;
        return SetFace(face);
    }
    void Color(uint32_t colorRef) override { label_.penColor = colorRef; }
    FilterStatus String(int k, int16_t dx, int16_t dy, const uint8_t* text, uint16_t count) override {
        // The position adds up three parts: the object's origin, the run's offset and the string's
        // offset. PlaceRunString may then adjust x and y for the rotation, using the box's size.
        int16_t x = static_cast<int16_t>(text_.originX + run_.x + dx);
        int16_t y = static_cast<int16_t>(text_.originY + run_.y + dy);
        const Box16& box = text_.box;
        PlaceRunString(text_.rotation, ClampToInt16(int32_t{box.x1} - box.x0), ClampToInt16(int32_t{box.y1} - box.y0),
                       header_.width, k, x, y);
        label_.originX = x;
        label_.originY = y;
        // Replaces the previous string's text; the one label is reused for the whole run.
        label_.text.assign(reinterpret_cast<const char*>(text), count);
        return WriteLabel(label_, walk_);
    }

private:
    // Face n is the object's face n - 1; 0 the default face.
    FilterStatus SetFace(uint8_t face) {
        // Equal to the count is still valid, because numbering starts at 1: with two faces, 2
        // selects faces[1] and 3 is refused.
        if (face > text_.runs.faces.size()) return STATUS_BAD_FORMAT;
        label_.faceName = face == 0 ? std::nullopt : std::optional<std::string>(text_.runs.faces[face - 1]);
        return STATUS_OK;
    }

    const ShapeObject& text_;
    const TextRunHeader& header_;
    const TextRunRecord& run_;
    const WalkVariant& walk_;
    ShapeObject label_;
};

}  // namespace

// A Text object: each string of each run as a Label.
FilterStatus WriteText(ShapeObject& text, const WalkVariant& walk) {
    TextRunHeader header;
    if (FilterStatus status = ReadTextRunHeader(text.runs.block, header)) return status;
    for (uint16_t i = 0; i < header.runCount; ++i) {
        const TextRunRecord run = ReadTextRunRecord(text.runs.block, i);
        // Stream numbers start at 1 too, so 0 is an error here and not a default. Labels of
        // earlier runs are already in the output when a later run fails.
        if (run.stream == 0 || run.stream > text.runs.streams.size()) return STATUS_BAD_FORMAT;
        WpgRunStrings strings(text, header, run, walk);
        if (FilterStatus status = ReadRunStream(text.runs.streams[run.stream - 1], strings)) return status;
    }
    // Releases the runs once written, so the object's text cannot be written a second time.
    text.runs = TextRuns{};
    return STATUS_OK;
}

namespace {

// Only text is folded, so word must be lower case. A text shorter than word fails at its
// terminator and is not read past it.
bool BeginsWithIgnoringCase(const char* text, const char* word) {
    for (; *word; ++text, ++word) {
        if (std::tolower(static_cast<unsigned char>(*text)) != *word) return false;
    }
    return true;
}

}  // namespace

// A prefix is enough: "Times New Roman" matches "time". The empty name passed for a label without
// a face matches neither and gets Courier.
uint16_t WpgFontCode(const char* face) {
    if (BeginsWithIgnoringCase(face, "helvetica")) return wpg::WPG_FONT_HELVETICA;
    if (BeginsWithIgnoringCase(face, "time")) return wpg::WPG_FONT_TIMES;
    return wpg::WPG_FONT_COURIER;
}

}  // namespace kvr::wpg_export
