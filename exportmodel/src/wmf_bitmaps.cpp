// Bitmap records of the first metafile reader. The record's fixed head gives
// the boxes; the DIB follows in the record and is kept as a complete bitmap
// file image, in memory or (24 bits per pixel) in a temporary bitmap file
// that the node owns.
#include <algorithm>
#include <cstring>

#include "kvr/metafile/dib_reader.h"
#include "kvr/metafile/dib_temp_file.h"
#include "kvr/metafile/pattern_blt.h"
#include "wmf_reader_state.h"

namespace kvr::wmf {

namespace {

FilterStatus ReadDibToMemory(RecordBodyDibSource& source, const DibLayout& layout, BitmapData& bitmap) {
    std::vector<uint8_t> image(layout.fileSize());
    auto headers = layout.FileHeaders();
    std::copy(headers.begin(), headers.end(), image.begin());
    std::copy(layout.palette.begin(), layout.palette.end(), image.begin() + BITMAP_HEADERS_SIZE);
    FilterStatus status = source.Read(image.data() + layout.bitsOffset(), layout.info.imageSize);
    if (status != STATUS_OK) return status;
    bitmap.fileImage = std::move(image);
    bitmap.storage = BITMAP_IN_MEMORY;
    return STATUS_OK;
}

// The node owns the file from its creation on, so releasing the model
// removes it whatever happens next.
FilterStatus WriteDibTempFile(const Reader& reader, RecordBodyDibSource& source, const DibLayout& layout,
                              BitmapData& bitmap) {
    DibTempFile file;
    FilterStatus status = file.Create(reader.options);
    if (status != STATUS_OK) return status;
    bitmap.tempFile = platform::OwnedTempFile(file.path());
    bitmap.storage = BITMAP_IN_TEMP_FILE;

    status = file.WriteHeaders(layout);
    if (status == STATUS_OK) status = file.CopyFrom(source, layout.info.imageSize);
    FilterStatus closed = file.Close();
    return status != STATUS_OK ? status : closed;
}

// Reads the rows of the DIB whose header was read and stores the bitmap in
// the node: bitmaps of 24 bits per pixel go to a temporary file, the others
// to memory.
FilterStatus StoreDib(Reader& reader, RecordBodyDibSource& source, const DibLayout& layout, BitmapData& bitmap) {
    if (layout.info.bitCount != 24) return ReadDibToMemory(source, layout, bitmap);
    return WriteDibTempFile(reader, source, layout, bitmap);
}

struct BitmapPlacement {
    Box16 source;
    Box16 destination;  // mapped as every shape
    uint32_t rasterOp = 0;
};

// The DIB's header is read first: its sizes, checked against the record,
// decide whether the record is whole before anything is made of it. The node
// is appended before the rows are stored, so that a bitmap spooled before a
// failure is still owned by the model.
FilterStatus MakeBitmapNode(Reader& reader, BitmapPlacement placement, DibRowRule rule) {
    if (reader.params().overrun()) return STATUS_BAD_FORMAT;  // a record shorter than its head
    RecordBodyDibSource source(reader.input);
    DibLayout layout;
    FilterStatus status = ReadDibHeader(source, rule, layout);
    if (status != STATUS_OK) return status;
    reader.MapBox(placement.destination);
    BitmapData data;
    data.sourceBox = FixedBoxFromShorts(placement.source);
    data.destBox = FixedBoxFromShorts(placement.destination);
    data.rasterOp = placement.rasterOp;
    ExportNode& node = reader.AppendNode(ExportKind::BITMAP, std::move(data), {});
    return StoreDib(reader, source, layout, std::get<BitmapData>(node.data));
}

// The destination box of the DIB form of BitBlt reaches one pixel further
// than the others.
BitmapPlacement PlacementOf(const BitmapRecordHead& head, int16_t destinationInset) {
    BitmapPlacement placement;
    placement.source = AreaBox(head.source);
    placement.destination = AreaBox(head.destination, destinationInset);
    return placement;
}

}  // namespace

FilterStatus ReadDibBitBltRecord(Reader& reader) {
    if (CarriesNoBitmap(reader.input.record())) return ReadPatBltRecord(reader);
    // The raster operation is not kept.
    BitmapPlacement placement = PlacementOf(ReadBitBltHead(reader.params()), 0);
    return MakeBitmapNode(reader, placement, DibRowRule::DIB_BITBLT);
}

FilterStatus ReadSetDibitsToDeviceRecord(Reader& reader) {
    BitmapPlacement placement = PlacementOf(ReadSetDibitsHead(reader.params()), 1);
    return MakeBitmapNode(reader, placement, DibRowRule::STANDARD);
}

FilterStatus ReadDibStretchBltRecord(Reader& reader) {
    if (CarriesNoBitmap(reader.input.record())) return ReadPatBltRecord(reader);
    BitmapRecordHead head = ReadStretchHead(reader.params(), false);
    BitmapPlacement placement = PlacementOf(head, 1);
    placement.rasterOp = head.rasterOp;
    return MakeBitmapNode(reader, placement, DibRowRule::STANDARD);
}

FilterStatus ReadStretchDibitsRecord(Reader& reader) {
    BitmapRecordHead head = ReadStretchHead(reader.params(), true);
    BitmapPlacement placement = PlacementOf(head, 1);
    placement.rasterOp = head.rasterOp;
    return MakeBitmapNode(reader, placement, DibRowRule::STANDARD);
}

}  // namespace kvr::wmf
