// Bitmap records of the first metafile reader. The record's fixed head gives
// the boxes; the DIB follows in the record and is kept as a complete bitmap
// file image, in memory or (24 bits per pixel) in a temporary bitmap file
// that the node owns.
#include <algorithm>
#include <cstring>

#include "kvr/exportmodel/dib_reader.h"
#include "kvr/frame/dos_file.h"
#include "kvr/metafile/pattern_blt.h"
#include "kvr/platform/temp_file.h"
#include "wmf_reader_state.h"

namespace kvr::wmf {

namespace {

constexpr uint32_t TRANSFER_BUFFER_SIZE = 32768;
constexpr uint32_t BITMAP_HEADERS_SIZE = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE;

// The file header and information header of the bitmap file image.
std::array<uint8_t, BITMAP_HEADERS_SIZE> FileHeaders(const DibLayout& layout) {
    std::array<uint8_t, BITMAP_HEADERS_SIZE> bytes{};
    WriteBitmapFileHeader(layout.FileHeader(), bytes.data());
    WriteBitmapInfoHeader(layout.info, bytes.data() + BITMAP_FILE_HEADER_SIZE);
    return bytes;
}

FilterStatus ReadDibToMemory(RecordBodyDibSource& source, const DibLayout& layout, BitmapData& bitmap) {
    std::vector<uint8_t> image(layout.fileSize());
    auto headers = FileHeaders(layout);
    std::copy(headers.begin(), headers.end(), image.begin());
    std::copy(layout.palette.begin(), layout.palette.end(), image.begin() + BITMAP_HEADERS_SIZE);
    FilterStatus status = source.Read(image.data() + layout.bitsOffset(), layout.info.imageSize);
    if (status != STATUS_OK) return status;
    bitmap.fileImage = std::move(image);
    bitmap.storage = BITMAP_IN_MEMORY;
    return STATUS_OK;
}

// Closes a temporary file's descriptor on every path.
class DosFileCloser {
public:
    explicit DosFileCloser(int handle) : handle_(handle) {}
    ~DosFileCloser() {
        if (handle_ >= 0) CloseDosFile(handle_);
    }
    // Closes now and tells whether the file reached the disk whole.
    bool Close() {
        int result = CloseDosFile(handle_);
        handle_ = -1;
        return result == 0;
    }

private:
    int handle_;
};

FilterStatus WriteAll(int handle, const void* bytes, uint32_t count) {
    return WriteDosFileHuge(handle, bytes, count) == count ? STATUS_OK : STATUS_TEMP_WRITE;
}

// The temporary file goes to the options' aux path when one is given, else
// to the system's temporary directory. The node owns the file from its
// creation on, so releasing the model removes it whatever happens next.
FilterStatus WriteDibTempFile(const Reader& reader, RecordBodyDibSource& source, const DibLayout& layout,
                              BitmapData& bitmap) {
    std::string auxPath;
    if (reader.options) auxPath.assign(reader.options->auxPath, strnlen(reader.options->auxPath, FILTER_AUX_PATH_SIZE));
    platform::TempFile file = platform::CreateTempFile(auxPath.c_str(), "KVR");
    if (file.fd < 0) return STATUS_OPEN_INPUT;
    DosFileCloser closer(file.fd);
    bitmap.tempFile = TempBitmapFile(std::move(file.path));
    bitmap.storage = BITMAP_IN_TEMP_FILE;

    auto headers = FileHeaders(layout);
    FilterStatus status = WriteAll(file.fd, headers.data(), BITMAP_HEADERS_SIZE);
    if (status == STATUS_OK) {
        status = WriteAll(file.fd, layout.palette.data(), static_cast<uint32_t>(layout.palette.size()));
    }
    std::vector<uint8_t> buffer(std::min(TRANSFER_BUFFER_SIZE, std::max<uint32_t>(layout.info.imageSize, 1)));
    for (uint32_t left = layout.info.imageSize; status == STATUS_OK && left > 0;) {
        uint32_t piece = std::min<uint32_t>(left, static_cast<uint32_t>(buffer.size()));
        status = source.Read(buffer.data(), piece);
        if (status == STATUS_OK) status = WriteAll(file.fd, buffer.data(), piece);
        left -= piece;
    }
    if (!closer.Close() && status == STATUS_OK) status = STATUS_TEMP_WRITE;
    return status;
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
    Box16 destination;
    bool mapDestination = false;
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
    if (placement.mapDestination) reader.MapBox(placement.destination);
    BitmapData data;
    data.sourceBox = FixedBoxFromShorts(placement.source);
    data.destBox = FixedBoxFromShorts(placement.destination);
    data.rasterOp = placement.rasterOp;
    ExportNode& node = reader.AppendNode(ExportKind::BITMAP, std::move(data), {});
    return StoreDib(reader, source, layout, std::get<BitmapData>(node.data));
}

// The stretched records: source height, width, y, x, then destination
// height, width, y, x.
BitmapPlacement ReadStretchPlacement(ParameterCursor& p, uint32_t rasterOp) {
    RecordArea source = ReadArea(p);
    RecordArea dest = ReadArea(p);
    BitmapPlacement placement;
    placement.source = Box16{source.x, source.y, Sum16(source.x, source.width), Sum16(source.y, source.height)};
    placement.destination = Box16{dest.x, dest.y, Sum16(dest.x, dest.width - 1), Sum16(dest.y, dest.height - 1)};
    placement.mapDestination = true;
    placement.rasterOp = rasterOp;
    return placement;
}

}  // namespace

FilterStatus ReadOldBitBltRecord(Reader&) { return STATUS_BAD_FORMAT; }

FilterStatus ReadDibBitBltRecord(Reader& reader) {
    const RecordHead& record = reader.input.record();
    if (CarriesNoBitmap(record.function, record.parameterBytes())) return ReadPatBltRecord(reader);
    ParameterCursor& p = reader.params();
    p.U32();  // the raster operation is not kept
    int16_t ySource = p.S16();
    int16_t xSource = p.S16();
    int16_t height = p.S16();
    int16_t width = p.S16();
    int16_t yDest = p.S16();
    int16_t xDest = p.S16();
    BitmapPlacement placement;
    placement.source = Box16{xSource, ySource, Sum16(xSource, width), Sum16(ySource, height)};
    placement.destination = Box16{xDest, yDest, Sum16(xDest, width), Sum16(yDest, height)};  // not mapped
    return MakeBitmapNode(reader, placement, DibRowRule::DIB_BITBLT);
}

FilterStatus ReadSetDibitsToDeviceRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    p.U16();  // usage
    p.U16();  // scan count
    int16_t startScan = p.S16();
    int16_t yDib = p.S16();
    int16_t xDib = p.S16();
    int16_t height = p.S16();
    int16_t width = p.S16();
    int16_t yDest = p.S16();
    int16_t xDest = p.S16();
    BitmapPlacement placement;
    int16_t ySource = Sum16(startScan, yDib);
    placement.source = Box16{xDib, ySource, Sum16(xDib, width), Sum16(ySource, height)};
    placement.destination = Box16{xDest, yDest, Sum16(xDest, width - 1), Sum16(yDest, height - 1)};
    placement.mapDestination = true;
    return MakeBitmapNode(reader, placement, DibRowRule::STANDARD);
}

FilterStatus ReadDibStretchBltRecord(Reader& reader) {
    const RecordHead& record = reader.input.record();
    if (CarriesNoBitmap(record.function, record.parameterBytes())) return ReadPatBltRecord(reader);
    uint32_t rasterOp = reader.params().U32();
    return MakeBitmapNode(reader, ReadStretchPlacement(reader.params(), rasterOp), DibRowRule::STANDARD);
}

FilterStatus ReadStretchDibitsRecord(Reader& reader) {
    uint32_t rasterOp = reader.params().U32();
    reader.params().U16();  // usage
    return MakeBitmapNode(reader, ReadStretchPlacement(reader.params(), rasterOp), DibRowRule::STANDARD);
}

}  // namespace kvr::wmf
