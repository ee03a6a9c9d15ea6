// The WPG file as the export writes it: the header, a Start record whose
// picture size is patched at the end, a 256-entry colour map rewritten at
// the end with the colours the drawing used, records framed by the WPG
// codec, attribute records only when they change, and the End record.
//
// Coordinates reach these writers transformed (y up) in the metafile's
// units and leave them minus the frame origin, the first corner of
// gMirrorBox, in WPG's 1/1200 inch: scaled by 1200 over the metafile's units
// per inch, or less when the frame would pass the 16-bit range.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/wpg/wpg_format.h"
#include "kvrfilter.h"

namespace kvr::wpg_export {

using shapes2::ShapeObject;

// The colours of one file: the 16 EGA colours first, then each new colour
// in the order the drawing uses it.
class WpgColorMap {
public:
    WpgColorMap();
    // The index of a COLORREF (red in the low byte): the first entry that
    // holds it, else a new entry while fewer than 256 are in use, else the
    // nearest of the 256.
    uint8_t IndexOf(uint32_t colorRef);
    const std::array<wpg::WpgRgb, 256>& entries() const { return entries_; }
    uint16_t inUse() const { return inUse_; }

private:
    std::array<wpg::WpgRgb, 256> entries_{};
    uint16_t inUse_ = 0;
};

// The writer state of one file, set up by BeginWpgFile.
struct WpgWriterState {
    PagedFile* output = nullptr;
    int64_t startSizePos = 0;   // the Start record's width
    int64_t colorMapPos = 0;    // the colour map's first triple
    WpgColorMap colors;
    uint8_t lastFillStyle = 0xFF;  // 0xFF: nothing written yet
    uint8_t lastFillColor = 0;
    uint8_t lastLineStyle = 0xFF;
    uint8_t lastLineColor = 0;
    uint16_t lastLineWidth = 0;
    double scale = 1.0;  // WPG units per metafile unit
};
extern WpgWriterState gWpg;

// WPG units per metafile unit for a frame of the given spans: 1200 over the
// units per inch, made smaller when the larger span would pass 32767.
double WpgScale(uint16_t unitsPerInch, uint32_t spanX, uint32_t spanY);

// The header, the Start record with the placeholder size and the colour
// map's head, its triples left to FinishWpgFile. 0, or 13.
FilterStatus BeginWpgFile(PagedFile* output);
// The End record, then the picture size from gFlipBox and the colour map:
// 0, 13 for a failed write, 11 for a failed seek.
FilterStatus FinishWpgFile();

// One record through the codec: 0, or 13 when the output takes less.
FilterStatus WriteWpgRecord(uint8_t type, std::span<const uint8_t> data);

// The fill and line attribute records, each only when it differs from the
// last one written.
FilterStatus WriteWpgFillAttributes(uint8_t fillStyle, uint32_t fillColor);
FilterStatus WriteWpgLineAttributes(const ShapeObject& object);

// A coordinate relative to the frame origin, and a length, in WPG units,
// rounded and held inside 16 bits.
int16_t FrameX(int16_t x);
int16_t FrameY(int16_t y);
int16_t WpgLength(int32_t length);

// WPG's fill style of a FILL_* code: solid for solid and pattern brushes,
// hollow for everything else, hatches included.
uint8_t WpgFillStyle(uint8_t fillStyle);
// WPG's line style of a pen style.
uint8_t WpgLineStyle(uint8_t penStyle);

}  // namespace kvr::wpg_export
