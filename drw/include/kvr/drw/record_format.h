// The Micrografx drawing (DRW) record stream: record types, object kinds and
// the byte layouts of the blocks the records carry, for the DRW import that
// reads them and the Micrografx export that writes them.
//
// A drawing is a BOF record, header records, one Symbol record per object
// with the data records that belong to it, and an EofFile record. Every
// record is framed as a length (one byte, or FF and a word for 255 and
// above), a type byte and a body run-length coded to `length` bytes
// (run_length.h). Every number is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvr::drw {

enum class RecordType : uint8_t {
    BackGroundCol = 1,
    FontName = 2,
    Version = 3,
    SymbolID = 4,
    OverlayHeader = 5,
    Polygon = 6,
    Symbol = 7,
    Text = 8,
    OverlayColor = 9,
    ColorFlag = 10,
    InitialView = 14,
    GridSettings = 15,
    CurrentOverlay = 16,
    VisibileOverlay = 17,
    Comment = 18,
    FileAnnotation = 19,
    Bitmap = 20,
    Font = 21,
    GridSetting = 22,
    OverlayName = 23,
    Dimensions = 24,
    Resolution = 25,
    Ruler = 26,
    Page = 27,
    Pattern = 28,
    LockedOverlay = 29,
    Gradient = 30,
    TextHdr = 31,
    Band = 32,
    Symblversion = 33,
    TextPara = 34,
    Palette = 35,
    TextExtra = 36,
    MAXLINKID = 37,
    ChartSymbols = 44,
    EofFile = 254,
    BOF = 255,
};

// Types outside the record table in this range carry bodies stored as they
// are: a reader moves over `length` stored bytes. Other unknown types are
// decoded and dropped.
constexpr uint8_t kRawSkipFirstType = 96;
constexpr uint8_t kRawSkipLastType = 160;

// The kind byte that opens a Symbol block.
enum class DrwKind : uint8_t {
    Arc = 0,
    ClosedPolygon = 1,
    Composite = 2,
    Ellipse = 3,
    Null4 = 4,
    Label = 5,
    Line = 6,
    Null7 = 7,
    OpenPolygon = 8,
    Pie = 9,
    Rectangle = 10,
    RoundRect = 11,
    Null12 = 12,
    Chord = 13,
    ClockwiseArc = 14,
    ClosedParabola = 15,
    ClosedSpline = 16,
    ClosedPath = 17,
    OpenParabola = 18,
    OpenSpline = 19,
    OpenPath = 20,
    Null21 = 21,
    Bitmap = 22,
    OpenBezier = 23,
    ClosedBezier = 24,
    Text = 25,
    Vbm = 26,
    ClipPath = 27,
    TiledPath = 28,
    CurveText = 29,
};
// A kind byte of this or more makes a file unreadable.
constexpr uint8_t kKindCount = 30;

// Kinds whose points follow in Polygon or Band records.
bool IsPointKind(uint8_t kind);
// Composite and the four path kinds: the objects after them are members.
bool IsGroupKind(uint8_t kind);
bool IsPathKind(uint8_t kind);
bool IsBitmapKind(uint8_t kind);

// The first bytes of every drawing: a BOF record (length 1, body 2) and the
// head of a Version record (length 4, type 3).
constexpr uint8_t kDrwSignature[5] = {0x01, 0xFF, 0x02, 0x04, 0x03};
bool HasDrwSignature(const uint8_t* bytes, size_t count);

// Colours are COLORREF values: red, green, blue, 0.
constexpr uint32_t kWhite = 0x00FFFFFF;

}  // namespace kvr::drw
