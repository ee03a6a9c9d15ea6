// The file frame, the colour map and the attribute records of the WPG writer.
#include "kvr/wpg_export/wpg_output.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kvr/frame/filter_files.h"
#include "kvr/metafile/unit_scale.h"
#include "kvr/shapes2/drawing_units.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::wpg_export {

// One state for the whole process, so only one WPG file can be written at a time.
WpgWriterState gWpg;

namespace {

constexpr uint16_t kColorCount = 256;
// The Start record's size before the patch.
constexpr uint16_t kPlaceholderWidth = 14916;
constexpr uint16_t kPlaceholderHeight = 14500;

// In EGA index order. IndexOf searches from the front, so a drawing colour equal to one of these
// reuses its index.
constexpr wpg::WpgRgb kEgaColors[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},     {0, 170, 170},   {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},    {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// The record being written, reused from record to record.
std::vector<uint8_t> gRecordBytes;

// Empty input succeeds without touching the output. A short write counts as a failure, with no
// retry.
FilterStatus WriteBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return STATUS_OK;
    const uint32_t written = WriteHuge(bytes.data(), 1, static_cast<uint32_t>(bytes.size()), gWpg.output);
    return written == bytes.size() ? STATUS_OK : STATUS_WRITE;
}

// SeekPaged takes a 32-bit offset, so a position beyond that range is refused here instead of
// being cut by the cast.
FilterStatus SeekTo(int64_t position) {
    if (position < 0 || position > std::numeric_limits<int32_t>::max()) return STATUS_SEEK_OUTPUT;
    return SeekPaged(gWpg.output, static_cast<int32_t>(position), 0) == 0 ? STATUS_OK : STATUS_SEEK_OUTPUT;
}

// Widened to 32 bits before subtracting: from -32768 to 32767 the span is 65535, which still fits
// the unsigned result.
uint16_t Span(int16_t a, int16_t b) { return static_cast<uint16_t>(a > b ? int32_t{a} - b : int32_t{b} - a); }

// Halves round away from zero: 201 units at a scale of 0.5 give 100.5, written as 101. The clamp
// comes before the cast, as converting an out-of-range double to an integer is undefined.
int16_t ScaledShort(double value) {
    const double rounded = std::round(value * gWpg.scale);
    return static_cast<int16_t>(std::clamp(rounded, double{INT16_MIN}, double{INT16_MAX}));
}

}  // namespace

WpgColorMap::WpgColorMap() {
    for (uint16_t i = 0; i < 16; ++i) entries_[i] = kEgaColors[i];
    inUse_ = 16;
}

// The low byte is red: 0x000055AA splits into 170, 85, 0 and finds EGA entry 6. The index given
// out stays valid for the whole file, because entries are only ever appended.
uint8_t WpgColorMap::IndexOf(uint32_t colorRef) {
    const wpg::WpgRgb rgb{static_cast<uint8_t>(colorRef), static_cast<uint8_t>(colorRef >> 8),
                          static_cast<uint8_t>(colorRef >> 16)};
    for (uint16_t i = 0; i < inUse_; ++i) {
        const wpg::WpgRgb& e = entries_[i];
        if (e.red == rgb.red && e.green == rgb.green && e.blue == rgb.blue) return static_cast<uint8_t>(i);
    }
    if (inUse_ < kColorCount) {
        // The last free slot is 255, so the index still fits a byte; inUse_ then becomes 256 and
        // later new colours take the nearest entry.
        entries_[inUse_] = rgb;
        return static_cast<uint8_t>(inUse_++);
    }
    // Every entry is taken: the nearest one, by the squared distance.
    uint16_t best = 0;
    uint32_t bestDistance = std::numeric_limits<uint32_t>::max();
    for (uint16_t i = 0; i < kColorCount; ++i) {
        const int32_t dr = int32_t{entries_[i].red} - rgb.red;
        const int32_t dg = int32_t{entries_[i].green} - rgb.green;
        const int32_t db = int32_t{entries_[i].blue} - rgb.blue;
        const uint32_t distance = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
        // Strictly less, so the lowest index wins a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

// Data the codec refuses gives STATUS_LIMIT before anything reaches the output. The data must not
// be a view of gRecordBytes, which is cleared first.
FilterStatus WriteWpgRecord(uint8_t type, std::span<const uint8_t> data) {
    gRecordBytes.clear();
    if (data.size() > 0x7FFFFFFFu || !wpg::AppendWpgRecord(type, data, gRecordBytes)) return STATUS_LIMIT;
    return WriteBytes(gRecordBytes);
}

double WpgScale(uint16_t unitsPerInch, uint32_t spanX, uint32_t spanY) {
    return FittedUnitScale(wpg::WPG_UNITS_PER_INCH, unitsPerInch, std::max(spanX, spanY));
}

// gMirrorBox must already hold the drawing's frame, since the scale is fixed here for all later
// coordinates. Resetting the state also restores the 0xFF styles, so the first attributes of each
// file are written even if they equal the last file's.
FilterStatus BeginWpgFile(PagedFile* output) {
    gWpg = WpgWriterState{};
    gWpg.output = output;
    const MirrorBox& frame = shapes2::gMirrorBox;
    gWpg.scale = WpgScale(shapes2::DrawingUnitsPerInch(), Span(frame.minX, frame.maxX), Span(frame.minY, frame.maxY));
    std::vector<uint8_t> bytes;
    wpg::EncodeWpgHeader(wpg::WpgFileHeader{}, bytes);
    if (FilterStatus status = WriteBytes(bytes)) return status;

    bytes.clear();
    wpg::Encode(wpg::WpgStart{1, 0, kPlaceholderWidth, kPlaceholderHeight}, bytes);
    if (FilterStatus status = WriteWpgRecord(wpg::WPG_START, bytes)) return status;
    // The width is the third data byte, behind the type and length bytes.
    gWpg.startSizePos = TellPaged(output) - 4;

    // The map's head now, its triples at the end; they are written as zeros
    // here, so the file is whole up to the End record at any time.
    bytes.clear();
    wpg::Encode(wpg::WpgColorMapHead{0, kColorCount}, bytes);
    const size_t head = bytes.size();
    bytes.resize(head + 3 * kColorCount, 0);
    if (FilterStatus status = WriteWpgRecord(wpg::WPG_COLOR_MAP, bytes)) return status;
    // The triples are the record's last 768 bytes, so their start is found by counting back from
    // its end.
    gWpg.colorMapPos = TellPaged(output) - 3 * kColorCount;
    return STATUS_OK;
}

FilterStatus FinishWpgFile() {
    // The End record has to be written first, while the output still stands at its end; the two
    // seeks below move back into the file.
    if (FilterStatus status = WriteWpgRecord(wpg::WPG_END, {})) return status;
    const MirrorBox& frame = shapes2::gMirrorBox;
    std::vector<uint8_t> bytes;
    // Uses the same scale as the coordinates, so size and figures agree. Low byte first, as the
    // loop below splits each value.
    const auto size = {WpgLength(Span(frame.minX, frame.maxX)), WpgLength(Span(frame.minY, frame.maxY))};
    for (const int16_t value : size) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    if (FilterStatus status = SeekTo(gWpg.startSizePos)) return status;
    if (FilterStatus status = WriteBytes(bytes)) return status;

    bytes.clear();
    // All 256 entries go out, matching the count in the map's head; those the drawing never
    // claimed remain zero.
    for (const wpg::WpgRgb& rgb : gWpg.colors.entries()) wpg::Encode(rgb, bytes);
    if (FilterStatus status = SeekTo(gWpg.colorMapPos)) return status;
    return WriteBytes(bytes);
}

int16_t FrameX(int16_t x) { return ScaledShort(int32_t{x} - shapes2::gMirrorBox.minX); }
int16_t FrameY(int16_t y) { return ScaledShort(int32_t{y} - shapes2::gMirrorBox.minY); }
int16_t WpgLength(int32_t length) { return ScaledShort(length); }

// Only the high four bits choose the group; the low four are ignored.
uint8_t WpgFillStyle(uint8_t fillStyle) {
    const uint8_t group = fillStyle & 0xF0;
    return group == FILL_PATTERN || group == FILL_SOLID ? 1 : 0;
}

uint8_t WpgLineStyle(uint8_t penStyle) {
    switch (penStyle & 0x0F) {
        case 1: return 7;
        case 2: return 3;
        case 3: return 4;
        case 4: return 6;
        case 5: return 0;
        default: return 1;
    }
}

FilterStatus WriteWpgFillAttributes(uint8_t fillStyle, uint32_t fillColor) {
    const uint8_t style = WpgFillStyle(fillStyle);
    // The colour is looked up even for a hollow fill, so it can claim a map entry that no visible
    // area uses.
    const uint8_t index = gWpg.colors.IndexOf(fillColor);
    if (style == gWpg.lastFillStyle && index == gWpg.lastFillColor) return STATUS_OK;
    std::vector<uint8_t> bytes;
    wpg::Encode(wpg::WpgFillAttributes{style, index}, bytes);
    if (FilterStatus status = WriteWpgRecord(wpg::WPG_FILL_ATTRIBUTES, bytes)) return status;
    // Remembered only after the record was written, so a failed write does not suppress the next
    // attempt.
    gWpg.lastFillStyle = style;
    gWpg.lastFillColor = index;
    return STATUS_OK;
}

FilterStatus WriteWpgLineAttributes(const ShapeObject& object) {
    const uint8_t style = WpgLineStyle(object.penStyle);
    const uint8_t index = gWpg.colors.IndexOf(object.penColor);
    // A pen of width 0, or one thinner than a WPG unit, draws one unit wide.
    const uint16_t width = static_cast<uint16_t>(std::max<int16_t>(WpgLength(object.penWidthX), 1));
    // Compares the values as WPG states them, so two pens that differ only below one unit or share
    // a nearest colour need no new record.
    if (style == gWpg.lastLineStyle && index == gWpg.lastLineColor && width == gWpg.lastLineWidth) return STATUS_OK;
    std::vector<uint8_t> bytes;
    wpg::Encode(wpg::WpgLineAttributes{style, index, width}, bytes);
    if (FilterStatus status = WriteWpgRecord(wpg::WPG_LINE_ATTRIBUTES, bytes)) return status;
    gWpg.lastLineStyle = style;
    gWpg.lastLineColor = index;
    gWpg.lastLineWidth = width;
    return STATUS_OK;
}

}  // namespace kvr::wpg_export
