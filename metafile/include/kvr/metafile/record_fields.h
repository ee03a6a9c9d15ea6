// The 16-bit points and boxes of metafile records and the parameter layouts
// that several records share, read through a record's parameter cursor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kvr/metafile/metafile_stream.h"

namespace kvr {

struct Point16 {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const Point16&) const = default;
};

// Two corners x0, y0, x1, y1 (for the ellipse and rectangle boxes: left, top,
// right, bottom).
struct Box16 {
    int16_t x0 = 0;
    int16_t y0 = 0;
    int16_t x1 = 0;
    int16_t y1 = 0;
    bool operator==(const Box16&) const = default;
};

// 16-bit coordinate sums wrap as the records' word arithmetic does.
inline int16_t Sum16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

// Left, top, right, bottom as they stand in most records: bottom first.
inline Box16 ReadBottomRightTopLeft(ParameterCursor& p) {
    Box16 box;
    box.y1 = p.S16();
    box.x1 = p.S16();
    box.y0 = p.S16();
    box.x0 = p.S16();
    return box;
}

inline Box16 ReadLeftTopRightBottom(ParameterCursor& p) {
    Box16 box;
    box.x0 = p.S16();
    box.y0 = p.S16();
    box.x1 = p.S16();
    box.y1 = p.S16();
    return box;
}

// Smaller values first on each axis.
inline void NormaliseBox(Box16& box) {
    if (box.y0 > box.y1) std::swap(box.y0, box.y1);
    if (box.x0 > box.x1) std::swap(box.x0, box.x1);
}

inline Box16 SpannedBox(int16_t ax, int16_t ay, int16_t bx, int16_t by) {
    return Box16{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// The bounding box of points (smaller values first); 0, 0, 0, 0 for none.
inline Box16 BoundsOf(std::span<const Point16> points) {
    if (points.empty()) return Box16{};
    Box16 box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point16& point : points) {
        box.x0 = std::min(box.x0, point.x);
        box.y0 = std::min(box.y0, point.y);
        box.x1 = std::max(box.x1, point.x);
        box.y1 = std::max(box.y1, point.y);
    }
    return box;
}

// A size and a position as records store them: height, width, y, x.
struct RecordArea {
    int16_t height = 0, width = 0, y = 0, x = 0;
};
inline RecordArea ReadArea(ParameterCursor& p) {
    RecordArea area;
    area.height = p.S16();
    area.width = p.S16();
    area.y = p.S16();
    area.x = p.S16();
    return area;
}

// The box an area covers: from its position over its size, less inset on
// each axis (1 for boxes whose far edge is the last pixel inside).
inline Box16 AreaBox(const RecordArea& area, int16_t inset = 0) {
    return Box16{area.x, area.y, Sum16(area.x, area.width - inset), Sum16(area.y, area.height - inset)};
}

// The fixed head of a bitmap record: where the bitmap comes from and where
// it goes. SetDIBitsToDevice's source area starts at its start scan + yDib.
struct BitmapRecordHead {
    uint32_t rasterOp = 0;
    uint16_t usage = 0;
    RecordArea source;
    RecordArea destination;
};

// BitBlt (both forms): raster operation, ySrc, xSrc, height, width, yDst,
// xDst; source and destination share the size.
inline BitmapRecordHead ReadBitBltHead(ParameterCursor& p) {
    BitmapRecordHead head;
    head.rasterOp = p.U32();
    head.source.y = p.S16();
    head.source.x = p.S16();
    head.destination = ReadArea(p);
    head.source.height = head.destination.height;
    head.source.width = head.destination.width;
    return head;
}

// StretchBlt (DIB form) and StretchDIBits (with a usage word): raster
// operation, the source area, the destination area.
inline BitmapRecordHead ReadStretchHead(ParameterCursor& p, bool withUsage) {
    BitmapRecordHead head;
    head.rasterOp = p.U32();
    if (withUsage) head.usage = p.U16();
    head.source = ReadArea(p);
    head.destination = ReadArea(p);
    return head;
}

// SetDIBitsToDevice: usage, scan count (not used), start scan, yDib, xDib,
// height, width, yDst, xDst. No raster operation.
inline BitmapRecordHead ReadSetDibitsHead(ParameterCursor& p) {
    BitmapRecordHead head;
    head.usage = p.U16();
    p.U16();
    int16_t startScan = p.S16();
    head.source.y = p.S16();
    head.source.x = p.S16();
    head.destination = ReadArea(p);
    head.source.y = Sum16(startScan, head.source.y);
    head.source.height = head.destination.height;
    head.source.width = head.destination.width;
    return head;
}

// PolyPolygon's polygon count and point counts; false when the counts, or
// the points they announce, go beyond the record.
inline bool ReadPolygonCounts(ParameterCursor& p, std::vector<uint16_t>& counts) {
    uint16_t polygons = p.U16();
    if (!p.Fits(2ull * polygons)) return false;
    counts.resize(polygons);
    uint64_t totalPoints = 0;
    for (uint16_t& count : counts) {
        count = p.U16();
        totalPoints += count;
    }
    return p.Fits(4 * totalPoints);
}

// Copies count characters and steps over the fill byte of an odd count;
// false, with nothing copied, when the record holds fewer.
inline bool ReadCharacters(ParameterCursor& p, uint16_t count, std::string& text) {
    if (!p.Fits(count)) return false;
    text.resize(count);
    p.Bytes(text.data(), count);
    if ((count & 1) && p.remaining() > 0) p.Skip(1);
    return true;
}

// ExtTextOut carries its rectangle only when its options ask for opaquing or
// clipping; other option bits come without one.
constexpr uint16_t ETO_OPAQUE = 0x0002;
constexpr uint16_t ETO_CLIPPED = 0x0004;
inline bool ExtTextOutHasRectangle(uint16_t options) { return (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0; }

}  // namespace kvr
