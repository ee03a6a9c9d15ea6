// Record handlers that are the same in every reader version: the records
// that create objects (each takes the lowest free slot of the reader's
// object table), DeleteObject, MoveTo and SetMapMode.
// A reader provides params(), objects (a GdiObjectTable<GdiRecord>),
// window (a WindowMapping),
// position (a Point16, unmapped) and MonochromePatternColors(), the two colours a monochrome pattern
// brush takes for its first two palette entries.
#pragma once

#include <utility>

#include "kvr/metafile/gdi_records.h"
#include "kvr/metafile/gdi_state.h"
#include "kvrfilter.h"

namespace kvr {

template <typename Reader>
void CreateGdiObject(Reader& reader, uint16_t type, GdiRecord record) {
    uint32_t slot = reader.objects.Allocate();
    reader.objects.Fill(slot, type, std::move(record));
}

template <typename Reader>
FilterStatus ReadCreatePenIndirectRecord(Reader& reader) {
    CreateGdiObject(reader, GDI_PEN, ReadPenRecord(reader.params()));
    return STATUS_OK;
}

template <typename Reader>
FilterStatus ReadCreateBrushIndirectRecord(Reader& reader) {
    CreateGdiObject(reader, GDI_BRUSH, ReadBrushRecord(reader.params()));
    return STATUS_OK;
}

template <typename Reader>
FilterStatus ReadCreateFontIndirectRecord(Reader& reader) {
    FontObject font;
    FilterStatus status = ReadFontRecord(reader.params(), font);
    if (status == STATUS_OK) CreateGdiObject(reader, GDI_FONT, font);
    return status;
}

template <typename Reader>
FilterStatus ReadCreatePaletteRecord(Reader& reader) {
    PaletteObject palette;
    FilterStatus status = ReadPaletteRecord(reader.params(), palette);
    if (status == STATUS_OK) CreateGdiObject(reader, GDI_PALETTE, std::move(palette));
    return status;
}

template <typename Reader>
FilterStatus ReadCreatePatternBrushRecord(Reader& reader) {
    const auto [color0, color1] = reader.MonochromePatternColors();
    CreateGdiObject(reader, GDI_BRUSH, ReadPatternBrushRecord(reader.params(), color0, color1));
    return STATUS_OK;
}

template <typename Reader>
FilterStatus ReadCreateDibPatternBrushRecord(Reader& reader) {
    BrushObject brush;
    FilterStatus status = ReadDibPatternBrushRecord(reader.params(), brush);
    if (status == STATUS_OK) CreateGdiObject(reader, GDI_BRUSH, std::move(brush));
    return status;
}

template <typename Reader>
FilterStatus ReadDeleteObjectRecord(Reader& reader) {
    reader.objects.Delete(reader.params().U16());
    return STATUS_OK;
}

// The current position; no object.
template <typename Reader>
FilterStatus ReadMoveToRecord(Reader& reader) {
    reader.position.y = reader.params().S16();
    reader.position.x = reader.params().S16();
    return STATUS_OK;
}

// The map mode; only its unit is kept (the frame's units per inch).
template <typename Reader>
FilterStatus ReadSetMapModeRecord(Reader& reader) {
    reader.window.SetMapMode(reader.params().U16());
    return STATUS_OK;
}

}  // namespace kvr
