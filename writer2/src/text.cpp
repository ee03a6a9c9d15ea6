// Labels and text-run objects of the second-version writer.
#include "kvr/writer2/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/text.h"
#include "kvr/drawmodel/text_runs.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/writer2/state.h"

namespace kvr::writer2 {

namespace {

// Turns labels and text-run objects into colour, alignment, font and text records. WriteLabel
// fills the shared gFontRecord, works out the label's box and start point, and then writes its
// records in one pass. WriteText reads a header and sends each run's stream through RunStrings,
// whose callbacks change the font and colour until a string comes and is written with them. Both
// start by clearing gFontRecord, so nothing of the font before leaks in, and both use up the text
// they write.
constexpr int16_t kMinimumCharSize = 8;

}  // namespace

// Touches only the weight and the three effect flags, 400 being normal and 700 bold; height, angle
// and face keep what the caller set.
void SetFontStyle(LogFont& font, uint8_t style) {
    font.weight = static_cast<int16_t>(400 + ((style & LABEL_BOLD) ? 300 : 0));
    font.italic = (style & LABEL_ITALIC) ? 1 : 0;
    font.underline = (style & LABEL_UNDERLINE) ? 1 : 0;
    font.strikeOut = (style & LABEL_STRIKEOUT) ? 1 : 0;
}

void SetFontFace(LogFont& font, const std::optional<std::string>& faceName, int trueType, FaceTable withoutTrueType) {
    uint16_t family = 0x30;
    // This face stands when the object names none; otherwise MapFaceNameIn is given it together
    // with the family.
    std::string face = trueType ? "Arial" : "system";
    if (faceName) MapFaceNameIn(*faceName, family, face, trueType, withoutTrueType);
    font.SetFaceName(face);
    // The option alone is enough for the TrueType field values, so a family of 0x30 goes out as
    // 0x34, but the default face above depends on the argument only.
    const bool trueTypeText = trueType || (gOptions && (gOptions->flags & OPT_TRUETYPE_TEXT));
    font.charSet = trueTypeText ? 0 : 255;
    font.pitchAndFamily = static_cast<uint8_t>(trueTypeText ? family + 4 : family);
    font.outPrecision = trueTypeText ? 4 : 0;
}

// The result is the shared record itself, so the next label or text object overwrites it; copy it
// to keep it. Unlike WriteLabel, this takes the object's width and its height as they are, zero
// included.
LogFont& SetLabelFontRecord(const ShapeObject& object, int trueType, FaceTable withoutTrueType) {
    LogFont& font = gFontRecord;
    font = LogFont{};
    font.height = object.charHeight;
    font.width = object.charWidth;
    font.escapement = font.orientation = object.rotation;
    SetFontStyle(font, object.penStyle);
    font.clipPrecision = 0x10;
    font.quality = 1;
    SetFontFace(font, object.faceName, trueType, withoutTrueType);
    return font;
}

namespace {

// The text extents: the width counts every character at least 8 units wide,
// in 64 bits (a long label neither wraps nor overflows the box arithmetic);
// a rotation turns both.
TextExtent LabelExtent(const ShapeObject& object) {
    // Twelve characters of width 5 count as 12 times 8, or 96 units. The height has the same
    // floor, so a negative one also counts as 8.
    const int64_t w = int64_t{std::max<int16_t>(object.charWidth, kMinimumCharSize)} * object.textLength();
    const int64_t h = std::max<int16_t>(object.charHeight, kMinimumCharSize);
    return object.rotation != 0 ? TurnTextExtent({w, h}, object.rotation) : TextExtent{w, h};
}

// Takes its two ends in either order, because a turned extent can be negative: 50 and 20 are
// stored as 20 and 50. Clamping comes last, after the 64-bit arithmetic of the callers.
void StoreRange(int16_t& low, int16_t& high, int64_t a, int64_t b) {
    low = ClampToInt16(std::min(a, b));
    high = ClampToInt16(std::max(a, b));
}

}  // namespace

// The angle is in tenths of a degree, 1800 being half a turn. The results keep their signs, which
// tell the direction from the text point: 100 by 20 turned by 900 gives about 20 by -100.
TextExtent TurnTextExtent(TextExtent e, int16_t rotation) {
    const float a = static_cast<float>(rotation) * (1.0f / 1800.0f) * 3.14159f;
    const float c = std::cos(a), s = std::sin(a);
    const float fw = static_cast<float>(e.w), fh = static_cast<float>(e.h);
    return {TruncToInt32(fw * c + fh * s), TruncToInt32(fh * c - fw * s)};
}

void AlignTextBox(ShapeObject& object, TextExtent e) {
    const uint8_t code = object.alignment;
    // The low two bits place the text across and the next two up and down. The codes 0 to 2, 4 to
    // 6 and 8 to 10 pass; any other leaves the box untouched.
    if (code > 10 || (code & 3) == 3) return;
    const int64_t x = object.originX, y = object.originY;
    Box16& box = object.box;
    switch (code & 3) {
        case 0: StoreRange(box.x0, box.x1, x, x + e.w); break;
        // The half is a whole number, so a width of 7 reaches 3 units to each side and the box is
        // 6 wide.
        case 1: StoreRange(box.x0, box.x1, x - e.w / 2, x + e.w / 2); break;
        default: StoreRange(box.x0, box.x1, x - e.w, x); break;
    }
    switch (code & 12) {
        case 0: {
            const int64_t top = y + e.h;
            // Only this case keeps the y range the box already had and stretches it to take in y +
            // e.h. A box from 10 to 40 with y 20 and height 30 becomes 10 to 50; the other two
            // cases replace the range.
            StoreRange(box.y0, box.y1, std::min<int64_t>(top, box.y0), std::max<int64_t>(top, box.y1));
            break;
        }
        case 4: StoreRange(box.y0, box.y1, y - e.h / 2, y + e.h / 2); break;
        default: StoreRange(box.y0, box.y1, y - e.h, y); break;
    }
}

namespace {

// A rotated label that is not left-aligned is written left-aligned from
// the corner of its box where its text starts.
void PlaceRotatedLabel(ShapeObject& object) {
    const int16_t r = object.rotation;
    // Zero and negative angles leave the label alone. Left alignment goes with the new origin:
    // with the old code the text would be shifted from that corner once more.
    if (r < 1 || object.alignment == 0) return;
    object.alignment = 0;
    const Box16& b = object.box;
    // An angle of 900 starts at x1, y1, one of 2000 at x1, y0 and one of 3000 at x0, y0. From 3600
    // up the origin keeps its value.
    if (r <= 1800) {
        object.originX = b.x1;
        object.originY = b.y1;
    } else if (r <= 2700) {
        object.originX = b.x1;
        object.originY = b.y0;
    } else if (r <= 3599) {
        object.originX = b.x0;
        object.originY = b.y0;
    }
}

}  // namespace

FilterStatus CreateLabelFont(const LogFont& created) {
    if (FilterStatus status = RecycleObjectSlot(SLOT_FONT, SLOT_ALTERNATE)) return status;
    // The callback is given the face name in gFontRecord before the font is written. WriteLabel
    // and RunStrings pass that same record as the created font, so whatever name the callback
    // leaves there is the one written.
    if (gOptions && gOptions->fontProc) gOptions->fontProc(FONTPROC_FACE_NAME, 0, gFontRecord.faceName);
    return EmitCreateFontIndirect(created, SLOT_FONT);
}

namespace {

// The face of a run's face number: 0 the default face, n the runs' face
// n - 1; a face the object does not hold cannot be had.
FilterStatus SetRunFace(LogFont& font, const TextRuns& runs, uint8_t faceNumber) {
    // With two faces held, 0, 1 and 2 pass and 3 is refused. The test must come before the lookup
    // of face n - 1.
    if (faceNumber > runs.faces.size()) return STATUS_NO_MEMORY;
    SetFontFace(font, faceNumber == 0 ? std::nullopt : std::optional<std::string>(runs.faces[faceNumber - 1]),
                IsTrueTypeEnabled());
    return STATUS_OK;
}

// The strings of one run, each with the font and colour in force.
class RunStrings : public RunVisitor {
public:
    // The references must outlive the visitor. The colour belongs to WriteText, so a colour set in
    // one run stays in force for the runs after it.
    RunStrings(const ShapeObject& object, const TextRunHeader& header, const TextRunRecord& run, uint32_t& color,
               uint8_t alignment)
        : object_(object), header_(header), run_(run), color_(color), alignment_(alignment) {}

    FilterStatus Font(uint8_t face, uint8_t style, int16_t width, int16_t height) override {
        gFontRecord.width = width;
        gFontRecord.height = height;
        // From the first font change on, the angle comes from the header; until then the object's
        // rotation set by WriteText holds.
        gFontRecord.escapement = gFontRecord.orientation = header_.angle;
        SetFontStyle(gFontRecord, style);
        return SetRunFace(gFontRecord, object_.runs, face);
    }
    void Color(uint32_t colorRef) override { color_ = colorRef; }
    FilterStatus String(int k, int16_t dx, int16_t dy, const uint8_t* text, uint16_t count) override {
        // Colour, alignment and font are asked for again before each string, since Font and Color
        // only note the change and write no record themselves.
        if (FilterStatus status = EmitSetTextColor(color_)) return status;
        if (FilterStatus status = EmitSetTextAlign(alignment_)) return status;
        if (FilterStatus status = CreateLabelFont(gFontRecord)) return status;
        int16_t x = static_cast<int16_t>(object_.originX + run_.x + dx);
        int16_t y = static_cast<int16_t>(object_.originY + run_.y + dy);
        const Box16& box = object_.box;
        // The sides are taken in 32 bits and clamped, as two 16-bit edges can lie 65535 apart. The
        // placing within the run's box is done before the open groups map the point.
        PlaceRunString(object_.rotation, ClampToInt16(int32_t{box.x1} - box.x0), ClampToInt16(int32_t{box.y1} - box.y0),
                       header_.width, k, x, y);
        TransformTextPoint(x, y);
        return EmitTextOut(text, count, x, y);
    }

private:
    const ShapeObject& object_;
    const TextRunHeader& header_;
    const TextRunRecord& run_;
    uint32_t& color_;
    uint8_t alignment_;
};

}  // namespace

FilterStatus WriteLabel(ShapeObject& object, const WalkVariant&) {
    LogFont& font = gFontRecord;
    font = LogFont{};
    // A zero height becomes 8. The width stays 0, which leaves it to GDI to choose one that fits
    // the height.
    font.height = object.charHeight != 0 ? object.charHeight : kMinimumCharSize;
    font.escapement = font.orientation = object.rotation;
    SetFontStyle(font, object.penStyle);
    font.quality = 1;
    SetFontFace(font, object.faceName, IsTrueTypeEnabled());
    if (FilterStatus status = EmitSetTextColor(object.penColor)) return status;
    // The order of the next steps is fixed: the box is laid out from the label's own point, then
    // mapped through the groups, and only then can a rotated label take a corner of it as origin.
    // The alignment record has to wait, because PlaceRotatedLabel may set the code to 0.
    AlignTextBox(object, LabelExtent(object));
    TransformTextBox(object.box);
    PlaceRotatedLabel(object);
    if (FilterStatus status = EmitSetTextAlign(object.alignment)) return status;
    if (FilterStatus status = CreateLabelFont(gFontRecord)) return status;
    return WriteLabelText(object);
}

// If the text cannot be written the box keeps its extents. A y0 of 200 with a height of -24
// becomes 176; a height of 0 leaves it, although the font itself was given 8.
FilterStatus WriteLabelText(ShapeObject& object) {
    if (FilterStatus status = EmitLabelTextOut(object)) return status;
    // The extents take in the ascent above the text point.
    object.box.y0 = ClampToInt16(int32_t{object.box.y0} - std::abs(int32_t{object.charHeight}));
    return STATUS_OK;
}

FilterStatus EmitLabelTextOut(ShapeObject& object) {
    // The record's count is one word: a longer text is cut there.
    const uint16_t count = static_cast<uint16_t>(std::min<size_t>(object.text.size(), 0xFFFF));
    // The text is taken out of the object, so a label can be written once only. The count above
    // must be read before this move.
    const std::string text = std::move(object.text);
    object.text = std::string();
    int16_t x = object.originX, y = object.originY;
    // A rotated label may already have its origin from the mapped box; mapping it here as well
    // would scale it twice.
    if (object.rotation == 0) TransformTextPoint(x, y);
    return EmitTextOut(reinterpret_cast<const uint8_t*>(text.data()), count, x, y);
}

FilterStatus WriteText(ShapeObject& object, const WalkVariant&) {
    TextRuns& runs = object.runs;
    TextRunHeader header;
    if (FilterStatus status = ReadTextRunHeader(runs.block, header)) return status;
    LogFont& font = gFontRecord;
    font = LogFont{};
    // The division comes first and drops the remainder: a width of 10 gives 2 times 3, which is 6,
    // not 7.
    font.width = static_cast<int16_t>(header.width / 4 * 3);
    int16_t height = static_cast<int16_t>(header.height / 4 * 3);
    // Every open composite but the innermost scales the height.
    for (int32_t level = 0; level < shapes2::gCompDepth; ++level) {
        height = ClampToInt16(TruncToInt32(static_cast<double>(height) * shapes2::gComp[size_t(level)].yScale));
    }
    font.height = height;
    font.escapement = font.orientation = object.rotation;
    SetFontStyle(font, header.style);
    font.quality = 1;
    // This font serves the strings that come before the first font change in a stream.
    if (FilterStatus status = SetRunFace(font, runs, header.face)) return status;
    // The model keeps the strings' alignment code in the pen-style byte.
    uint32_t color = object.penColor;
    const uint8_t alignment = object.penStyle;
    for (uint16_t i = 0; i < header.runCount; ++i) {
        const TextRunRecord run = ReadTextRunRecord(runs.block, i);
        // Streams are numbered from 1, so 0 is as wrong as a number past the end. Runs before the
        // bad one have already been written by then.
        if (run.stream == 0 || run.stream > runs.streams.size()) return STATUS_BAD_FORMAT;
        RunStrings strings(object, header, run, color, alignment);
        if (FilterStatus status = ReadRunStream(runs.streams[run.stream - 1], strings)) return status;
        // Each stream is freed as soon as it is written, so a later run naming the same number
        // would find it empty.
        std::vector<uint8_t>().swap(runs.streams[run.stream - 1]);
    }
    runs = TextRuns{};
    return STATUS_OK;
}

}  // namespace kvr::writer2
