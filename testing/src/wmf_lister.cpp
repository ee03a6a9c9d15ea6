/*
 * Decodes metafile bytes into a listing of headers and records for tests to examine. Faults in the
 * data are gathered as text in the listing's problems instead of being thrown, so a damaged file
 * still yields whatever could be read before the damage. ListWmf reads the optional placeable
 * header, then the metafile header, walks the records and finally compares the header's totals
 * with what the walk found. One table of function names and numbers serves the lookups in both
 * directions, which the dump and the name-based queries rely on.
 */
#include "kvr/testing/wmf_lister.h"

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/byte_builder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cstdio>
#include <stdexcept>

namespace kvr::testing {

namespace {

// One row of the table that is searched from the top both by name and by number.
struct FunctionRow {
    const char* name;
    uint16_t function;
};

// The records the system's metafile writers emit, and EOF.
constexpr std::array<FunctionRow, 44> kFunctionTable{{
    {"EOF", META_EOF},
    {"SetWindowOrg", META_SET_WINDOW_ORG},
    {"SetWindowExt", META_SET_WINDOW_EXT},
    {"SetBkMode", META_SET_BK_MODE},
    {"SetMapMode", META_SET_MAP_MODE},
    {"SetROP2", META_SET_ROP2},
    {"SetPolyFillMode", META_SET_POLY_FILL_MODE},
    {"SetTextColor", META_SET_TEXT_COLOR},
    {"SetBkColor", META_SET_BK_COLOR},
    {"SetTextAlign", META_SET_TEXT_ALIGN},
    {"SelectObject", META_SELECT_OBJECT},
    {"DeleteObject", META_DELETE_OBJECT},
    {"CreatePenIndirect", META_CREATE_PEN_INDIRECT},
    {"CreateBrushIndirect", META_CREATE_BRUSH_INDIRECT},
    {"CreateFontIndirect", META_CREATE_FONT_INDIRECT},
    {"CreatePalette", META_CREATE_PALETTE},
    {"SelectPalette", META_SELECT_PALETTE},
    {"RealizePalette", META_REALIZE_PALETTE},
    {"MoveTo", META_MOVE_TO},
    {"LineTo", META_LINE_TO},
    {"Polyline", META_POLYLINE},
    {"Polygon", META_POLYGON},
    {"PolyPolygon", META_POLY_POLYGON},
    {"Rectangle", META_RECTANGLE},
    {"RoundRect", META_ROUND_RECT},
    {"Ellipse", META_ELLIPSE},
    {"Arc", META_ARC},
    {"Pie", META_PIE},
    {"Chord", META_CHORD},
    {"TextOut", META_TEXT_OUT},
    {"ExtTextOut", META_EXT_TEXT_OUT},
    {"StretchDIBits", META_STRETCH_DIB},
    {"DIBStretchBlt", META_DIB_STRETCH_BLT},
    {"DIBBitBlt", META_DIB_BIT_BLT},
    {"CreatePatternBrush", META_CREATE_PATTERN_BRUSH},
    {"DIBCreatePatternBrush", META_DIB_CREATE_PATTERN_BRUSH},
    {"Escape", META_ESCAPE},
    {"SaveDC", META_SAVE_DC},
    {"RestoreDC", META_RESTORE_DC},
    {"IntersectClipRect", META_INTERSECT_CLIP_RECT},
    {"SetStretchBltMode", META_SET_STRETCH_BLT_MODE},
    {"SetPixel", META_SET_PIXEL},
    {"ScaleWindowExt", META_SCALE_WINDOW_EXT},
    {"OffsetWindowOrg", META_OFFSET_WINDOW_ORG},
}};

// Takes printf arguments, so strings have to be passed as char pointers. Results beyond 255
// characters are cut off, which is why Dump adds parameters one at a time instead of formatting a
// whole record at once.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

std::string FunctionLabel(uint16_t function) {
    const char* name = WmfFunctionName(function);
    // Gives, for example, "Rectangle (0x041B)", or "?" and the number for a function the table
    // lacks.
    return Format("%s (0x%04X)", name ? name : "?", function);
}

void CheckHeaderFields(const WmfHeader& h, std::vector<std::string>& problems) {
    // Each field is checked on its own, so one bad header can add several problems, and the record
    // walk goes ahead regardless.
    if (h.type != 1 && h.type != 2) problems.push_back(Format("header type %u, expected 1 or 2", h.type));
    if (h.headerSize != METAFILE_HEADER_SIZE / 2)
        problems.push_back(Format("header size %u words, expected 9", h.headerSize));
    if (h.version != 0x0100 && h.version != 0x0300)
        problems.push_back(Format("header version 0x%04X, expected 0x0100 or 0x0300", h.version));
}

// Walks the records from offset at; stops after EOF or at the first record
// that cannot be framed. Returns the offset after the last whole record.
size_t ListRecords(const std::vector<uint8_t>& bytes, size_t at, WmfListing& listing) {
    while (at < bytes.size()) {
        size_t left = bytes.size() - at;
        // Six bytes hold the 32-bit size and the function number, which are both read before the
        // size can be judged.
        if (left < 6) {
            listing.problems.push_back(Format("record at offset %zu: %zu bytes left, a record needs 6", at, left));
            return at;
        }
        uint32_t sizeWords = ReadLE32(bytes, at);
        uint16_t function = ReadLE16(bytes, at + 4);
        // The size includes these three words. Accepting 0 would leave the offset where it is and
        // the loop would never end.
        if (sizeWords < 3) {
            listing.problems.push_back(Format("record at offset %zu (%s): size %u words, below 3", at,
                                              FunctionLabel(function).c_str(), sizeWords));
            return at;
        }
        // Widened before doubling: 0x80000000 words would wrap to 0 in 32 bits and pass the check
        // below.
        uint64_t sizeBytes = uint64_t{sizeWords} * 2;
        if (sizeBytes > left) {
            listing.problems.push_back(Format("record at offset %zu (%s): %u words run past the end (%zu bytes left)",
                                              at, FunctionLabel(function).c_str(), sizeWords, left));
            return at;
        }
        WmfRecord record;
        record.offset = at;
        record.sizeWords = sizeWords;
        record.function = function;
        // Bitmap records run to tens of megabytes: the words are copied in
        // one block (the size was checked against the bytes left above).
        record.params.resize(sizeWords - 3);
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!record.params.empty())
            std::memcpy(record.params.data(), bytes.data() + at + 6, record.params.size() * 2);
        // The file stores words low byte first, so a big-endian machine has to swap them after the
        // block copy.
        if constexpr (std::endian::native == std::endian::big)
            for (uint16_t& word : record.params) word = static_cast<uint16_t>((word >> 8) | (word << 8));
        listing.records.push_back(std::move(record));
        at += static_cast<size_t>(sizeBytes);
        // The EOF record is already in the list here, and the offset is past it, so CheckTotals
        // can count the bytes that follow.
        if (function == META_EOF) break;
    }
    return at;
}

void CheckTotals(const std::vector<uint8_t>& bytes, size_t metafileStart, size_t end, WmfListing& listing) {
    // Leftover bytes are reported only after an EOF. Without one, the walk either used up the data
    // or has already named the record that stopped it.
    if (!listing.HasEof()) {
        listing.problems.push_back("no EOF record");
    } else if (end < bytes.size()) {
        listing.problems.push_back(Format("%zu bytes after the EOF record", bytes.size() - end));
    }
    // Counted from the metafile header, so a placeable header in front is left out, just as in the
    // header's own size field.
    uint64_t walkedWords = (end - metafileStart) / 2;
    if (listing.header.fileSizeWords != walkedWords)
        listing.problems.push_back(Format("header file size %u words, the metafile has %llu",
                                          listing.header.fileSizeWords, static_cast<unsigned long long>(walkedWords)));
    uint32_t largest = 0;
    for (const WmfRecord& r : listing.records) largest = std::max(largest, r.sizeWords);
    if (listing.header.largestRecordWords != largest)
        listing.problems.push_back(
            Format("header largest record %u words, the largest is %u", listing.header.largestRecordWords, largest));
}

}  // namespace

// The low word comes first: the words 0x0020, 0x00CC give 0x00CC0020.
uint32_t WmfRecord::U32(size_t index) const { return U16(index) | (static_cast<uint32_t>(U16(index + 1)) << 16); }

std::vector<uint8_t> WmfRecord::Bytes(size_t byteOffset, size_t count) const {
    // The offset is tested first so that the subtraction cannot wrap, and count is compared with
    // the remainder because byteOffset + count could overflow.
    if (byteOffset > params.size() * 2 || count > params.size() * 2 - byteOffset)
        throw std::out_of_range("WmfRecord::Bytes past the record's parameters");
    std::vector<uint8_t> out;
    out.reserve(count);
    for (size_t i = byteOffset; i < byteOffset + count; ++i)
        out.push_back(static_cast<uint8_t>(params[i / 2] >> (8 * (i % 2))));
    return out;
}

std::string WmfRecord::Name() const {
    const char* name = WmfFunctionName(function);
    return name ? name : Format("0x%04X", function);
}

// The pointers refer to this listing's own records, so they last only as long as the listing lives
// and its records are not changed.
std::vector<const WmfRecord*> WmfListing::RecordsWith(uint16_t function) const {
    std::vector<const WmfRecord*> found;
    for (const WmfRecord& r : records)
        if (r.function == function) found.push_back(&r);
    return found;
}

std::vector<const WmfRecord*> WmfListing::RecordsWith(std::string_view functionName) const {
    // A name missing from the table throws here instead of giving an empty result, so a misspelt
    // name is not taken for an absent record.
    return RecordsWith(WmfFunctionNumber(functionName));
}

std::vector<uint16_t> WmfListing::Functions() const {
    std::vector<uint16_t> functions;
    functions.reserve(records.size());
    for (const WmfRecord& r : records) functions.push_back(r.function);
    return functions;
}

std::string WmfListing::Dump() const {
    std::string text;
    if (placeable) {
        const WmfPlaceableHeader& p = *placeable;
        text += Format("placeable: box (%d,%d)-(%d,%d), %u units per inch, checksum 0x%04X\n", p.left, p.top, p.right,
                       p.bottom, p.unitsPerInch, p.checksum);
    }
    const WmfHeader& h = header;
    text += Format(
        "header: type %u, %u words, version 0x%04X, file %u words, %u objects, largest record %u words, "
        "%u parameters\n",
        h.type, h.headerSize, h.version, h.fileSizeWords, h.objectCount, h.largestRecordWords, h.parameterCount);
    for (const WmfRecord& r : records) {
        text += Format("@%zu %s, %u words:", r.offset, FunctionLabel(r.function).c_str(), r.sizeWords);
        // Parameters are shown as signed words, so 0xFFD8 reads as -40; colours and flags above
        // 0x7FFF also appear negative.
        for (uint16_t p : r.params) text += Format(" %d", static_cast<int16_t>(p));
        text += '\n';
    }
    for (const std::string& problem : problems) text += "problem: " + problem + '\n';
    return text;
}

WmfListing ListWmf(const std::vector<uint8_t>& bytes) {
    WmfListing listing;
    size_t at = 0;
    // The length test comes first so that the key is read only from data long enough to hold it.
    // Without the key, the metafile header is expected at offset 0.
    if (bytes.size() >= 4 && ReadLE32(bytes, 0) == PLACEABLE_KEY) {
        if (bytes.size() < PLACEABLE_HEADER_SIZE) {
            listing.problems.push_back(Format("placeable header cut short: %zu of 22 bytes", bytes.size()));
            return listing;
        }
        listing.placeable = DecodePlaceableHeader(bytes.data());  // size checked above
        uint16_t expected = PlaceableChecksum(bytes);
        // A wrong checksum is noted but does not stop the listing.
        if (listing.placeable->checksum != expected)
            listing.problems.push_back(
                Format("placeable checksum 0x%04X, expected 0x%04X", listing.placeable->checksum, expected));
        at = PLACEABLE_HEADER_SIZE;
    }
    // The subtraction cannot wrap: at is either 0 or the placeable header's size, which was
    // checked against the data above.
    if (bytes.size() - at < METAFILE_HEADER_SIZE) {
        listing.problems.push_back(Format("metafile header cut short: %zu of 18 bytes", bytes.size() - at));
        return listing;
    }
    listing.header = DecodeMetafileHeader(bytes.data() + at);  // size checked above
    CheckHeaderFields(listing.header, listing.problems);
    size_t end = ListRecords(bytes, at + METAFILE_HEADER_SIZE, listing);
    CheckTotals(bytes, at, end, listing);
    return listing;
}

uint16_t PlaceableChecksum(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 20) throw std::invalid_argument("PlaceableChecksum needs the header's first 20 bytes");
    // The kvr:: prefix reaches the overload that takes a pointer; without it, lookup would stop at
    // this function.
    return kvr::PlaceableChecksum(bytes.data());
}

const char* WmfFunctionName(uint16_t function) {
    for (const FunctionRow& row : kFunctionTable)
        if (row.function == function) return row.name;
    return nullptr;
}

uint16_t WmfFunctionNumber(std::string_view name) {
    for (const FunctionRow& row : kFunctionTable)
        if (name == row.name) return row.function;
    throw std::invalid_argument("no metafile function named " + std::string(name));
}

// Returns copies of the records between the prolog and EOF. The prolog runs through the first
// SetROP2, which is itself left out; later ones are kept as drawing. With no SetROP2 the result is
// empty.
std::vector<WmfRecord> WrittenWmf::Drawing() const {
    std::vector<WmfRecord> drawing;
    bool inProlog = true;
    for (const WmfRecord& record : listing.records) {
        if (inProlog) {
            if (record.function == META_SET_ROP2) inProlog = false;
            continue;
        }
        if (record.function == META_EOF) break;
        drawing.push_back(record);
    }
    return drawing;
}

std::vector<uint16_t> WrittenWmf::DrawingFunctions() const {
    std::vector<uint16_t> functions;
    for (const WmfRecord& record : Drawing()) functions.push_back(record.function);
    return functions;
}

}  // namespace kvr::testing
