// The conversion of a WPG file's records.
#include "kvr/wpg_import/record_conversion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kvr/frame/progress.h"
#include "kvr/metafile/numeric.h"
#include "kvr/metafile/record_fields.h"
#include "kvr/wpg/record_walker.h"
#include "kvr/wpg/text_codes.h"
#include "kvr/wpg_import/attributes.h"
#include "kvr/wpg_import/palette.h"
#include "kvr/writer3/writer.h"

namespace kvr::wpg {

using shapes2::ShapeObject;

// Has external linkage because the loader compares its final progress report with this value.
uint16_t gLastWpgProgress = 0;

namespace {

// False until the first object's box is taken; up to then writer3::gDrawingBounds may hold
// anything left from before.
bool gHaveBounds = false;

constexpr double kRadiansPerDegree = 3.1415926 / 180.0;

// A new object with the current pen.
std::unique_ptr<ShapeObject> NewWpgObject(uint8_t kind) {
    auto object = std::make_unique<ShapeObject>(kind);
    object->penStyle = gAttributes.penStyle;
    object->penColor = gAttributes.penColor;
    object->penWidthX = static_cast<int16_t>(gAttributes.penWidth);
    return object;
}

// Separate from NewWpgObject because lines and labels have no fill to take.
void TakeFill(ShapeObject& object) {
    object.fillStyle = gAttributes.fillStyle;
    object.fillColor = gAttributes.fillColor;
}

FilterStatus ReadLine(std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    WpgLine line;
    if (!Decode(data, line)) return STATUS_BAD_RECORD;
    // A line whose ends meet leaves the object null, so the main loop neither widens the bounds
    // nor writes anything for it.
    if (line.x1 == line.x2 && line.y1 == line.y2) return STATUS_OK;
    object = NewWpgObject(KIND_LINE);
    object->startX = line.x1;
    object->startY = line.y1;
    object->endX = line.x2;
    object->endY = line.y2;
    object->box = SpannedBox(line.x1, line.y1, line.x2, line.y2);
    return STATUS_OK;
}

// The top byte of a colour is ignored; red, green and blue must all be 255.
bool IsWhite(uint32_t color) { return (color & 0x00FFFFFF) == 0x00FFFFFF; }

FilterStatus ReadPolyline(uint8_t type, std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    WpgPointList list;
    if (!Decode(data, list)) return STATUS_BAD_RECORD;
    // A list without points draws nothing (and would put (0, 0) in the bounds).
    if (list.points.empty()) return STATUS_OK;
    const bool polygon = type == WPG_POLYGON;
    object = NewWpgObject(polygon ? KIND_POLYGON : KIND_POLYLINE);
    object->points.reserve(list.points.size());
    for (const WpgPoint& p : list.points) object->points.push_back({p.x, p.y});
    object->box = BoundsOf(object->points);
    // A polyline takes the fill too, but the rule for white below is for polygons alone.
    TakeFill(*object);
    // The format fills a polygon drawn in white whatever its fill style.
    if (polygon && IsWhite(gAttributes.fillColor)) object->fillStyle = 0x40;
    return STATUS_OK;
}

// Sorts before clamping, so the first corner is the lower one in both directions.
// WidenDrawingBounds depends on that order, as it compares first corners for the minimum and
// second corners for the maximum.
Box16 Normalised(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {ClampToInt16(std::min(x1, x2)), ClampToInt16(std::min(y1, y2)), ClampToInt16(std::max(x1, x2)),
            ClampToInt16(std::max(y1, y2))};
}

FilterStatus ReadRectangle(std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    WpgRectangle r;
    if (!Decode(data, r)) return STATUS_BAD_RECORD;
    object = NewWpgObject(KIND_RECTANGLE);
    TakeFill(*object);
    // Added in 32 bits, since the far corner can pass 16: x 30000 with a width of 10000 is 40000,
    // which is then clamped to 32767. The corners keep the record's order, while the box is
    // sorted.
    const int32_t x2 = int32_t{r.x} + r.width, y2 = int32_t{r.y} + r.height;
    object->corners = {r.x, r.y, ClampToInt16(x2), ClampToInt16(y2)};
    object->box = Normalised(r.x, r.y, x2, y2);
    return STATUS_OK;
}

// The point of the unrotated ellipse at an angle: with centre (200, 900) and radii 200 and 100, 0
// degrees is (400, 900). The offset is cut toward zero, so a point may lie up to a unit nearer the
// centre. The sum is made in 64 bits and then clamped.
Point16 PointAtAngle(const WpgEllipse& e, int16_t degrees) {
    const double a = degrees * kRadiansPerDegree;
    return {ClampToInt16(int64_t{TruncToInt32(e.radiusX * std::cos(a))} + e.centreX),
            ClampToInt16(int64_t{TruncToInt32(e.radiusY * std::sin(a))} + e.centreY)};
}

// The kind of an Ellipse record: the chord and pie flags say so; without
// them a whole sweep is an ellipse, and a partial one an arc, or, when a
// fill is set, the filled sector Dia draws (it writes a rounded corner as
// a filled quarter and an outlined one, both without flags).
uint8_t EllipseKind(const WpgEllipse& e) {
    // Tested first, so a record with both flags set becomes a chord.
    if (e.flags & WPG_ELLIPSE_CHORD) return KIND_CHORD;
    if (e.flags & WPG_ELLIPSE_PIE) return KIND_PIE;
    // Only the exact pair 0 and 360 counts as whole; a sweep from 90 to 450 goes on to the arc or
    // pie below.
    if (e.startAngle == 0 && e.endAngle == 360) return KIND_ELLIPSE;
    return gAttributes.fillStyle == FILL_HOLLOW ? KIND_ARC : KIND_PIE;
}

FilterStatus ReadEllipse(std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    WpgEllipse e;
    if (!Decode(data, e)) return STATUS_BAD_RECORD;
    // The kind depends on the current fill style as well as on the record, so the same bytes can
    // give an arc or a pie after different fill attributes.
    const uint8_t kind = EllipseKind(e);
    object = NewWpgObject(kind);
    object->centreX = e.centreX;
    object->centreY = e.centreY;
    object->rotation = RotationOf(e.rotation);
    TakeFill(*object);
    const Point16 start = PointAtAngle(e, e.startAngle), end = PointAtAngle(e, e.endAngle);
    object->startX = start.x;
    object->startY = start.y;
    object->endX = end.x;
    object->endY = end.y;
    // The rectangle around the centre is computed in 32 bits and clamped afterwards, as centre and
    // radius together can pass the 16-bit range. The ellipse's rotation is not taken into the box.
    const int32_t x1 = int32_t{e.centreX} - e.radiusX, y1 = int32_t{e.centreY} - e.radiusY;
    const int32_t x2 = int32_t{e.centreX} + e.radiusX, y2 = int32_t{e.centreY} + e.radiusY;
    object->arcRect = {ClampToInt16(x1), ClampToInt16(y1), ClampToInt16(x2), ClampToInt16(y2)};
    object->box = Normalised(x1, y1, x2, y2);
    if (kind == KIND_ELLIPSE) object->corners = object->arcRect;
    return STATUS_OK;
}

FilterStatus ReadText(std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    WpgTextHead head;
    if (!Decode(data, head)) return STATUS_BAD_RECORD;
    object = NewWpgObject(KIND_LABEL);
    ShapeObject& o = *object;
    o.originX = head.x;
    o.originY = head.y;
    const std::span<const uint8_t> text = data.subspan(WPG_TEXT_HEAD_SIZE, head.count);
    o.text.assign(text.begin(), text.end());
    // On a label this field holds the text style (LABEL_BOLD and the like), so the pen style from
    // NewWpgObject has to be cleared for plain text.
    o.penStyle = 0;
    o.penColor = WpgColorToRgb(gAttributes.textColorIndex);
    o.rotation = gAttributes.textAngle;
    o.faceName = FaceName(gAttributes.fontCode);
    const uint16_t height = gAttributes.charHeight;
    // The width is held to half the height: a record with width 30 and height 40 gives 20.
    const uint16_t width = std::min<uint16_t>(gAttributes.charWidth, height / 2);
    o.charHeight = static_cast<int16_t>(height);
    o.charWidth = static_cast<int16_t>(width);
    o.alignment = static_cast<uint8_t>(gAttributes.vAlign | gAttributes.hAlign);
    // The text's extent as the format's writers take it: half the width of
    // its characters, in 16 bits.
    const uint16_t halfWidth = static_cast<uint16_t>(width * head.count) / 2;
    const int32_t h = o.charHeight;
    int32_t y1 = head.y, y2 = head.y + h;
    // The box follows the vertical alignment, with y pointing up. For a height of 40 at y 800,
    // code 4 spans 780 to 820, code 8 spans 760 to 800, and code 0 spans 800 to 840.
    if (gAttributes.vAlign == 4) {
        y1 = head.y - h / 2;
        y2 = head.y + h / 2;
    } else if (gAttributes.vAlign == 8) {
        y1 = head.y - h;
        y2 = head.y;
    }
    o.box = {head.x, ClampToInt16(y1), static_cast<int16_t>(head.x + halfWidth), ClampToInt16(y2)};
    return STATUS_OK;
}

// The second text form's codes onto its Label: style, face, colour and the
// last run of characters.
class Text2Label : public WpgTextVisitor {
public:
    explicit Text2Label(ShapeObject& label) : label_(label) {}
    void AttributeOn(uint8_t attribute) override {
        // An attribute replaces the one before it, so bold followed by italic leaves italic alone;
        // one without a case here returns the label to plain.
        switch (attribute) {
            case WPG_ATTRIBUTE_BOLD: label_.penStyle = LABEL_BOLD; break;
            case WPG_ATTRIBUTE_ITALIC: label_.penStyle = LABEL_ITALIC; break;
            case WPG_ATTRIBUTE_UNDERLINE: label_.penStyle = LABEL_UNDERLINE; break;
            default: label_.penStyle = 0; break;
        }
    }
    // The number goes into the shared state as read, without FaceOfFontCode, so 20 here is already
    // FACE_TIMES. ReadText2 turns it into a name when the walk is over.
    void FontChange(uint8_t font) override { gAttributes.fontCode = static_cast<int8_t>(font); }
    void ColorChange(uint8_t colorIndex) override { label_.penColor = WpgColorToRgb(colorIndex); }
    // Assigns and does not append: of several runs the last one stays.
    void Characters(std::span<const uint8_t> run) override { label_.text.assign(run.begin(), run.end()); }

private:
    ShapeObject& label_;
};

FilterStatus ReadText2(std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    WpgText2Head head;
    if (!Decode(data, head)) return STATUS_BAD_RECORD;
    // The subtraction relies on the Decode above having accepted the head, so that data is at
    // least that long. The check also keeps the subspan below within the record.
    if (head.byteCount > data.size() - WPG_TEXT2_HEAD_SIZE) return STATUS_BAD_RECORD;
    object = NewWpgObject(KIND_LABEL);
    ShapeObject& o = *object;
    o.penStyle = 0;
    o.rotation = RotationOf(head.angle);
    o.box = {head.x1, head.y1, head.x2, head.y2};
    o.charHeight = static_cast<int16_t>(head.charHeight);
    o.charWidth = 0;
    // The shared text state: later first-form texts take this face too.
    gAttributes.fontCode = 0;
    Text2Label label(o);
    // Has to run between the reset of the font code and the lookup of the face name. Text without
    // a font change keeps code 0 and becomes "helvetica".
    WalkWpgText(data.subspan(WPG_TEXT2_HEAD_SIZE, head.byteCount), label);
    o.faceName = FaceName(gAttributes.fontCode);
    // Set in from the box by a tenth of the character height: with a height of 40, 4 units right
    // of x1 and 4 below y2.
    o.originX = ClampToInt16(int32_t{head.x1} + o.charHeight / 10);
    o.originY = ClampToInt16(int32_t{head.y2} - o.charHeight / 10);
    return STATUS_OK;
}

FilterStatus ReadColorMap(std::span<const uint8_t> data) {
    WpgColorMapHead head;
    if (!Decode(data, head)) return STATUS_BAD_COLORMAP;
    const uint8_t* rgb = data.data() + WPG_COLOR_MAP_HEAD_SIZE;
    for (uint32_t i = 0; i < head.count; ++i, rgb += 3) {
        // Entries past the end of the palette are dropped while the data pointer still moves on:
        // first 250 with a count of 10 sets 250 to 255 and ignores four. The file has red first
        // and the entry blue first, hence the reversed indices.
        const uint32_t index = uint32_t{head.first} + i;
        if (index < gWpgPalette.size()) gWpgPalette[index] = {rgb[2], rgb[1], rgb[0], 0};
    }
    return STATUS_OK;
}

// Decodes into a local layout first, so a record that is too short returns its status without
// touching the attribute state.
template <typename Layout>
FilterStatus Apply(std::span<const uint8_t> data, void (*apply)(const Layout&)) {
    Layout fields;
    if (!Decode(data, fields)) return STATUS_BAD_RECORD;
    apply(fields);
    return STATUS_OK;
}

// The progress of the bytes consumed: reported only when it grows.
FilterStatus ReportWpgProgress(const FilterOptions* options, uint64_t consumed, uint64_t fileLength) {
    // A length of 0 leaves nothing to measure progress against, so it counts as success without a
    // report.
    if (!options || !options->progressProc || fileLength == 0) return STATUS_OK;
    // Both numbers are cut to 32 bits and consumed is held to total, so the share stays at or
    // below the whole even for a file of more than 4 GiB.
    const uint32_t total = static_cast<uint32_t>(std::min<uint64_t>(fileLength, UINT32_MAX));
    const uint16_t value = ProgressValue(*options, static_cast<uint32_t>(std::min<uint64_t>(consumed, total)), total);
    if (value <= gLastWpgProgress) return STATUS_OK;
    // Stored before the callback runs, so the same value is not reported twice. What the callback
    // returns becomes the status, and any value but 0 ends the conversion.
    gLastWpgProgress = value;
    return static_cast<FilterStatus>(options->progressProc(value));
}

}  // namespace

// The state lives in globals that outlast a conversion, so without this a second file would start
// with the first one's pen, palette and progress. The bounds themselves are not cleared; dropping
// the flag is enough, because the next box overwrites them.
void ResetConversionState() {
    gAttributes = WpgAttributes{};
    ResetWpgPalette();
    gHaveBounds = false;
    gLastWpgProgress = 0;
}

// The caller passes in a null object; it is set by drawing records alone, so null together with
// STATUS_OK means there is nothing to write. Attribute records work through gAttributes and the
// palette, which makes the order of calls matter.
FilterStatus ConvertRecord(uint8_t type, std::span<const uint8_t> data, std::unique_ptr<ShapeObject>& object) {
    switch (type) {
        case WPG_FILL_ATTRIBUTES: return Apply<WpgFillAttributes>(data, ApplyFillAttributes);
        case WPG_LINE_ATTRIBUTES: return Apply<WpgLineAttributes>(data, ApplyLineAttributes);
        case WPG_OUTPUT_ATTRIBUTES: return Apply<WpgOutputAttributes>(data, ApplyOutputAttributes);
        case WPG_TEXT_ATTRIBUTES: return Apply<WpgTextAttributes>(data, ApplyTextAttributes);
        case WPG_COLOR_MAP: return ReadColorMap(data);
        case WPG_LINE: return ReadLine(data, object);
        case WPG_POLYLINE:
        case WPG_POLYGON: return ReadPolyline(type, data, object);
        case WPG_RECTANGLE: return ReadRectangle(data, object);
        case WPG_ELLIPSE: return ReadEllipse(data, object);
        case WPG_TEXT: return ReadText(data, object);
        case WPG_TEXT2: return ReadText2(data, object);
        default: return STATUS_OK;
    }
}

void WidenDrawingBounds(const ShapeObject& object) {
    Box16& b = writer3::gDrawingBounds;
    const Box16& box = object.box;
    // The first box is copied and not united with what is there, as a leftover or zero box would
    // pull the frame toward it. After that, 10, 20, 30, 40 and 0, 25, 15, 50 unite to 0, 20, 30,
    // 50.
    if (!gHaveBounds) {
        b = box;
        gHaveBounds = true;
        return;
    }
    b = {std::min(b.x0, box.x0), std::min(b.y0, box.y0), std::max(b.x1, box.x1), std::max(b.y1, box.y1)};
}

namespace {

// The types whose data a conversion reads; the others are stepped over.
bool IsRead(uint8_t type) {
    switch (type) {
        case WPG_FILL_ATTRIBUTES:
        case WPG_LINE_ATTRIBUTES:
        case WPG_LINE:
        case WPG_POLYLINE:
        case WPG_RECTANGLE:
        case WPG_POLYGON:
        case WPG_ELLIPSE:
        case WPG_TEXT:
        case WPG_TEXT_ATTRIBUTES:
        case WPG_COLOR_MAP:
        case WPG_OUTPUT_ATTRIBUTES:
        case WPG_TEXT2: return true;
        default: return false;
    }
}

// The header and the Start record; the picture's size from the latter.
FilterStatus ReadHeaderAndStart(PagedFile* input, WpgStart& start) {
    uint8_t head[WPG_FIRST_RECORD_OFFSET];
    if (SeekPaged(input, 0, SEEK_SET) != 0) return STATUS_SEEK_INPUT;
    const int64_t got = ReadPagedBytes(input, head, sizeof head);
    if (got != static_cast<int64_t>(sizeof head)) return STATUS_READ;
    // The 2 bytes skipped behind the file header are the Start record's own type and length.
    Decode(std::span<const uint8_t>(head).subspan(WPG_HEADER_SIZE + 2), start);
    return STATUS_OK;
}

// The picture's frame is the Start record's page, as the format's readers
// take it (they clip to it, and place the drawing within it); a Start record
// without a size leaves the bounds of what is drawn. A drawing without
// objects still needs a frame of some size: readers refuse a picture of
// none.
void FrameOfPicture(const WpgStart& start) {
    // A page size replaces the union of the boxes altogether, even where objects lie outside the
    // page. A side over 32767 is clamped to it.
    if (start.width != 0 && start.height != 0) {
        writer3::gDrawingBounds = {0, 0, ClampToInt16(start.width), ClampToInt16(start.height)};
        return;
    }
    if (gHaveBounds) return;
    // Reached when nothing was drawn and at least one side is 0: a page of 500 x 0 becomes 500 x
    // 1.
    writer3::gDrawingBounds = {0, 0, ClampToInt16(std::max<int32_t>(start.width, 1)),
                               ClampToInt16(std::max<int32_t>(start.height, 1))};
}

}  // namespace

FilterStatus ConvertWpgRecords(PagedFile* input, PagedFile* output, FilterOptions* options) {
    // Comes first because every later step reads or adds to this state.
    ResetConversionState();
    writer3::BeginConversion(output, options);
    writer3::gSourceOrientation = 1;  // y up
    writer3::gScaleObjects = true;
    WpgStart start;
    // The Start record is read before the prolog is written, so an input that is too short fails
    // before any metafile record goes out.
    if (FilterStatus status = ReadHeaderAndStart(input, start)) return status;
    WpgRecordWalker walker(input);
    if (FilterStatus status = walker.Start()) return status;
    if (FilterStatus status = writer3::WriteMetafileProlog(true, 0)) return status;
    std::vector<uint8_t> data;
    for (;;) {
        WpgRecordHeader header;
        // The End record leaves the loop below, so any step but a record here means that the file
        // stopped early.
        if (walker.NextHeader(header) != WpgRecordWalker::Step::RECORD) return STATUS_READ;
        // Checked before the data are read, so a false length can neither size the buffer nor lead
        // past the end of the file.
        if (header.length > WPG_MAX_RECORD || header.length > walker.Remaining()) return STATUS_BAD_RECORD;
        if (header.type == WPG_END) break;
        std::unique_ptr<ShapeObject> object;
        if (IsRead(header.type)) {
            if (FilterStatus status = walker.ReadData(header.length, data)) return status;
            if (FilterStatus status = ConvertRecord(header.type, data, object)) return status;
        } else if (!walker.SkipData(header.length)) {
            return STATUS_SEEK_INPUT;
        }
        // Runs for skipped and attribute records as well, and before the object is written, so a
        // callback that stops the conversion leaves this object out.
        if (FilterStatus status = ReportWpgProgress(options, walker.Position(), walker.FileLength())) return status;
        if (!object) continue;
        WidenDrawingBounds(*object);
        if (FilterStatus status = writer3::DispatchShapeObject(*object)) return status;
        shapes2::FreeModelObjects(object);
    }
    // The union is complete only after the last object, and the frame has to be settled before
    // FinishMetafile completes the picture.
    FrameOfPicture(start);
    return writer3::FinishMetafile(true);
}

}  // namespace kvr::wpg
