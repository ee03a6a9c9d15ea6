// The PICT opcode walker of the tests.
#include "kvr/testing/pict_walker.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "kvr/pict/pict_format.h"

namespace kvr::testing {

using namespace pict;

// Reads a big-endian word at a byte offset into the operand data, which starts after the opcode
// word. Bytes 0x01 0x2C give 300. An offset whose second byte lies past the data throws
// std::out_of_range to the test.
uint16_t PictOpcodeRecord::Word(size_t at) const {
    if (at + 2 > data.size()) throw std::out_of_range("PICT record word past its data");
    return static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
}

std::vector<uint16_t> PictWalk::Opcodes() const {
    std::vector<uint16_t> opcodes;
    for (const PictOpcodeRecord& r : records) opcodes.push_back(r.opcode);
    return opcodes;
}

// The pointers refer to elements of this walk's own records, so they hold as long as the walk
// lives and its records are not changed. Calling this on a temporary walk leaves them dangling.
std::vector<const PictOpcodeRecord*> PictWalk::All(uint16_t opcode) const {
    std::vector<const PictOpcodeRecord*> found;
    for (const PictOpcodeRecord& r : records)
        if (r.opcode == opcode) found.push_back(&r);
    return found;
}

namespace {

// Separates a malformed picture from other errors: WalkPict catches this type alone and turns it
// into an error text, while anything else thrown passes through to the caller.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads big-endian values in sequence from bytes it refers to but does not own, so the vector must
// outlive it. Its reads go through Need before they advance, which keeps at_ at or below the size;
// left() is unsigned and would wrap otherwise.
class Cursor {
public:
    Cursor(const std::vector<uint8_t>& bytes, size_t at) : bytes_(bytes), at_(at) {}
    size_t at() const { return at_; }
    size_t left() const { return bytes_.size() - at_; }
    void Need(size_t count, const char* what) const {
        // Comparing with what is left, instead of adding count to at_, cannot overflow however
        // large count is.
        if (count > left()) throw Broken(std::string(what) + " runs past the end at " + std::to_string(at_));
    }
    uint8_t Byte(const char* what) {
        Need(1, what);
        return bytes_[at_++];
    }
    uint16_t Word(const char* what) {
        Need(2, what);
        const uint16_t w = static_cast<uint16_t>(bytes_[at_] << 8 | bytes_[at_ + 1]);
        at_ += 2;
        return w;
    }
    uint32_t Long(const char* what) {
        // The high half is read in its own statement because the operands of | have no fixed order
        // of evaluation, and each Word moves the cursor. Words 0x0048 and 0x0000 give 0x00480000.
        const uint32_t high = Word(what);
        return high << 16 | Word(what);
    }
    std::vector<uint8_t> Take(size_t count, const char* what) {
        Need(count, what);
        std::vector<uint8_t> taken(bytes_.begin() + at_, bytes_.begin() + at_ + count);
        at_ += count;
        return taken;
    }
    void Skip(size_t count, const char* what) {
        Need(count, what);
        at_ += count;
    }
    // Fills top, left, bottom, right in that order, as the height and width sums in ReadPixMap
    // rely on. The words are signed, so 0xFFFF is -1.
    void Rect(int16_t (&rect)[4], const char* what) {
        for (int16_t& edge : rect) edge = static_cast<int16_t>(Word(what));
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_;
};

// The message is built by the caller even when the condition holds, so the expressions in it must
// be valid in both cases.
void Expect(bool condition, const std::string& what) {
    if (!condition) throw Broken(what);
}

// PackBits rows unpacked to exactly length bytes, or a failure.
std::vector<uint8_t> Unpack(const std::vector<uint8_t>& packed, size_t length) {
    std::vector<uint8_t> row;
    size_t i = 0;
    while (i < packed.size()) {
        // The flag byte is signed. 0 to 127 copies the next n + 1 bytes, -1 to -127 repeats the
        // next byte 1 - n times, and -128 does nothing. Packed 02 AA BB CC FE 11 gives AA BB CC,
        // then 11 three times: six bytes.
        const int8_t n = static_cast<int8_t>(packed[i++]);
        if (n >= 0) {
            Expect(i + n + 1 <= packed.size(), "a literal packet runs past its row");
            row.insert(row.end(), packed.begin() + i, packed.begin() + i + n + 1);
            i += n + 1;
        } else if (n != -128) {
            Expect(i < packed.size(), "a repeat packet without its byte");
            row.insert(row.end(), size_t(1 - n), packed[i++]);
        }
    }
    // A row that comes out short fails as well as one that is too long.
    Expect(row.size() == length,
           "a packed row unpacks to " + std::to_string(row.size()) + " bytes, not " + std::to_string(length));
    return row;
}

// Reads the pixel map header, the colour table if there is one, the two rectangles, the mode and
// the rows, and leaves the cursor after the pad byte. The order of reads is the file layout, so
// fields that are not kept must still be read.
PictPixMap ReadPixMap(Cursor& c, uint16_t opcode) {
    PictPixMap map;
    const size_t start = c.at();
    // The direct form alone starts with a base address; the other opcodes begin at rowBytes.
    if (opcode == OP_DIRECT_BITS_RECT) Expect(c.Long("baseAddr") == kDirectBaseAddr, "baseAddr of DirectBitsRect");
    const uint16_t rowWord = c.Word("rowBytes");
    Expect((rowWord & kPixMapFlag) != 0, "a bit map where a pixel map was expected");
    // The top bit marks a pixel map and is not part of the size: 0x8010 means 16 bytes a row.
    map.rowBytes = rowWord & 0x7FFF;
    Expect((map.rowBytes & 1) == 0, "an odd rowBytes");
    c.Rect(map.bounds, "bounds");
    c.Word("pmVersion");
    map.packType = c.Word("packType");
    c.Long("packSize");
    c.Long("hRes");
    c.Long("vRes");
    const uint16_t pixelType = c.Word("pixelType");
    map.pixelSize = c.Word("pixelSize");
    map.cmpCount = c.Word("cmpCount");
    c.Word("cmpSize");
    c.Skip(12, "planeBytes, pmTable, pmReserved");
    if (pixelType < kPixelTypeDirect) {
        c.Long("ctSeed");
        c.Word("ctFlags");
        // The file stores the number of entries less one, so 255 means 256 colours. The sum is 32
        // bits wide, so 0xFFFF becomes 65536 and not 0.
        const uint32_t entries = uint32_t{c.Word("ctSize")} + 1;
        // 8-bit pixels allow at most 256 entries. Capping the depth at 16 keeps the shift within
        // range for a broken pixelSize.
        Expect(entries <= (1u << std::min<uint16_t>(map.pixelSize, 16)), "more colours than the pixels can index");
        for (uint32_t i = 0; i < entries; ++i) {
            c.Word("colour value");
            // Colours are stored flat, three words an entry, so entry i starts at 3 * i. The value
            // word before them is dropped.
            for (int k = 0; k < 3; ++k) map.colors.push_back(c.Word("colour"));
        }
    }
    c.Rect(map.source, "srcRect");
    c.Rect(map.destination, "dstRect");
    map.mode = c.Word("mode");
    // Computed in 32 bits, since edges of -32768 and 32767 are 65535 apart, more than 16 signed
    // bits hold.
    const int32_t rowCount = int32_t{map.bounds[2]} - map.bounds[0];
    Expect(rowCount >= 0, "bounds with a negative height");
    const bool direct = opcode == OP_DIRECT_BITS_RECT;
    // Readers take a 32-bit pixel map's rows as 4 bytes a pixel of its bounds.
    if (direct && map.pixelSize == 32) {
        Expect(map.rowBytes == 4 * (int32_t{map.bounds[3]} - map.bounds[1]), "rowBytes of a direct pixel map not 4 x its width");
    }
    // With the rows packed by planes, a row unpacks to one byte a pixel for each component. A
    // width of 100 has rowBytes 400, and with 3 components the row must unpack to 100 * 3 = 300
    // bytes.
    const size_t rowLength =
        direct && map.packType == kPackTypePlanes ? size_t{map.rowBytes} / 4 * map.cmpCount : map.rowBytes;
    const size_t pixelsStart = c.at();
    for (int32_t r = 0; r < rowCount; ++r) {
        if (!RowsArePacked(map.rowBytes)) {
            map.rows.push_back(c.Take(map.rowBytes, "an unpacked row"));
            continue;
        }
        // Wide rows carry a word count and narrow ones a byte count. The choice follows rowBytes,
        // not the packed length, so reading the wrong size would shift every later row.
        const size_t count = RowCountIsWord(map.rowBytes) ? c.Word("a row count") : c.Byte("a row count");
        map.rows.push_back(Unpack(c.Take(count, "a packed row"), rowLength));
    }
    // The row counts belong to the measured length. Rows and counts of 37 bytes in total are
    // followed by one zero byte, which puts the next opcode at an even offset.
    if ((c.at() - pixelsStart) & 1) Expect(c.Byte("the pixel data pad") == 0, "a pad byte that is not zero");
    (void)start;
    return map;
}

// The data of one opcode, the cursor after the opcode word; checks its layout.
void ReadOpcodeData(Cursor& c, uint16_t opcode, PictWalk& walk) {
    // Walk takes a record's data from how far the cursor moves here, so each case must consume its
    // operands exactly, with any pad byte.
    switch (opcode) {
        case OP_NOP:
        case OP_DEF_HILITE:
        case OP_FRAME_SAME_RECT:
        case OP_FRAME_SAME_RRECT:
        case OP_FRAME_SAME_OVAL:
        case OP_END_OF_PICTURE: return;
        case OP_CLIP: {
            const uint16_t size = c.Word("region size");
            Expect(size >= kRectRegionSize && (size & 1) == 0, "a region size of " + std::to_string(size));
            // The region size counts its own word, which is already read: a plain rectangle of
            // size 10 has 8 bytes left.
            c.Skip(size - 2, "a region");
            return;
        }
        case OP_TX_FONT:
        case OP_PN_MODE:
        case OP_TX_SIZE:
        case OP_TX_MODE:
        case OP_SHORT_COMMENT: c.Skip(2, "a word operand"); return;
        case OP_TX_FACE: c.Skip(2, "TxFace and its pad"); return;
        case OP_PN_SIZE:
        case OP_OVAL_SIZE: c.Skip(kPointSize, "a point"); return;
        case OP_PN_PAT:
        case OP_FILL_PAT: c.Skip(kPatternSize, "a pattern"); return;
        case OP_RGB_FG_COLOR:
        case OP_RGB_BK_COLOR: c.Skip(kRgbColorSize, "an RGB colour"); return;
        case OP_LINE: c.Skip(2 * kPointSize, "Line"); return;
        case OP_LONG_TEXT: {
            c.Skip(kPointSize, "LongText's point");
            const uint8_t count = c.Byte("a text count");
            // The count byte makes the text one byte longer, so an even count needs the pad: 4
            // characters take 1 + 4 + 1 bytes, 5 take 1 + 5.
            c.Skip(count + ((count & 1) ? 0 : 1), "LongText's characters and pad");
            return;
        }
        case OP_DH_TEXT: {
            c.Byte("DHText's dh");
            const uint8_t count = c.Byte("a text count");
            // Here dh and the count fill a whole word, so the pad follows an odd count, the
            // reverse of LongText.
            c.Skip(count + (count & 1), "DHText's characters and pad");
            return;
        }
        case OP_FONT_NAME: {
            const uint16_t length = c.Word("FontName's length");
            c.Word("FontName's number");
            const uint8_t nameLength = c.Byte("FontName's name length");
            Expect(length == nameLength + kFontNameFixedSize, "a FontName length that does not count its name");
            // The parity of the length word settles the pad, since that word covers the font
            // number and the name with its count.
            c.Skip(nameLength + ((length & 1) ? 1 : 0), "FontName's name and pad");
            return;
        }
        case OP_FRAME_RECT:
        case OP_PAINT_RECT:
        case OP_FRAME_RRECT:
        case OP_PAINT_RRECT:
        case OP_FRAME_OVAL:
        case OP_PAINT_OVAL: c.Skip(kRectSize, "a rectangle"); return;
        case OP_FRAME_ARC:
        case OP_PAINT_ARC: c.Skip(kRectSize + 4, "an arc"); return;
        case OP_FRAME_SAME_ARC: c.Skip(4, "the angles"); return;
        case OP_FRAME_POLY:
        case OP_PAINT_POLY: {
            const uint16_t size = c.Word("polySize");
            Expect(size >= kPolygonHeaderSize && (size - kPolygonHeaderSize) % kPointSize == 0,
                   "a polygon size of " + std::to_string(size));
            // Like a region, a polygon counts its own size word; the header must be followed by
            // whole points.
            c.Skip(size - 2, "a polygon");
            return;
        }
        case OP_BITS_RECT:
        case OP_PACK_BITS_RECT:
        // A bits record adds one pixel map, so pixMaps runs in the same order as the bits records
        // of the walk.
        case OP_DIRECT_BITS_RECT: walk.pixMaps.push_back(ReadPixMap(c, opcode)); return;
        case OP_LONG_COMMENT: {
            c.Word("comment kind");
            const uint16_t size = c.Word("comment size");
            Expect((size & 1) == 0, "an odd long comment size");
            // Unlike region and polygon sizes, this one does not count itself, so it is skipped in
            // full.
            c.Skip(size, "comment data");
            return;
        }
        // The length of an unknown opcode's data cannot be told, so the walk cannot go on past it.
        default: throw Broken("an opcode the walker does not know: " + std::to_string(opcode));
    }
}

// Checks the fixed opening of the picture and then collects opcodes up to the end opcode. It fills
// walk as it goes, so what was read before a failure stays there.
void Walk(const std::vector<uint8_t>& file, bool macHeader, PictWalk& walk) {
    const size_t start = macHeader ? kMacHeaderSize : 0;
    // The opening, through the first Clip, takes 54 bytes, and the end opcode 2 more. Passing this
    // also means start lies within the file, so the size subtraction below cannot wrap.
    Expect(file.size() >= start + 54 + 2, "shorter than the fixed region");
    Cursor c(file, start);
    walk.picSize = c.Word("picSize");
    // picSize holds the low 16 bits of the length without the Mac header: a picture of 70000 bytes
    // stores 4464.
    Expect(walk.picSize == ((file.size() - start) & 0xFFFF),
           "picSize " + std::to_string(walk.picSize) + " for a picture of " + std::to_string(file.size() - start));
    c.Rect(walk.frame, "picFrame");
    Expect(c.Word("Version") == OP_VERSION && c.Word("version") == kVersion2Word, "no version 2 opcode");
    Expect(c.Word("HeaderOp") == OP_HEADER_OP, "no HeaderOp");
    walk.headerVersion = static_cast<int16_t>(c.Word("header version"));
    // Version -2 carries resolutions and a source rectangle, version -1 carries fixed-point
    // bounds. Both fill the same number of bytes, so the reads after the branch are shared.
    if (walk.headerVersion == -2) {
        c.Word("reserved");
        // The resolution is 16.16 fixed point: 0x00480000 / 65536 is 72.0.
        walk.hRes = c.Long("hRes") / 65536.0;
        walk.vRes = c.Long("vRes") / 65536.0;
        Expect(walk.hRes > 0 && walk.vRes > 0, "a resolution of 0");
        c.Rect(walk.srcRect, "srcRect");
    } else {
        Expect(walk.headerVersion == -1 && c.Word("header version") == 0xFFFF, "header version");
        int16_t fixed[4];
        for (int16_t& v : fixed) {
            v = static_cast<int16_t>(c.Word("bounds"));
            Expect(c.Word("fraction") == 0, "a bounds fraction");
        }
        // The header bounds run left, top, right, bottom while picFrame runs top, left, bottom,
        // right, hence the crossed indices.
        Expect(fixed[0] == walk.frame[1] && fixed[1] == walk.frame[0] && fixed[2] == walk.frame[3] &&
                   fixed[3] == walk.frame[2],
               "HeaderOp bounds differ from picFrame");
        // Gives srcRect a value in this form too, because the first Clip is compared with srcRect
        // below.
        std::copy(walk.frame, walk.frame + 4, walk.srcRect);
    }
    c.Long("reserved");
    Expect(c.Word("DefHilite") == OP_DEF_HILITE, "no DefHilite");
    Expect(c.Word("Clip") == OP_CLIP && c.Word("clip size") == kRectRegionSize, "no Clip of the frame");
    int16_t clip[4];
    c.Rect(clip, "clip");
    Expect(std::equal(clip, clip + 4, walk.srcRect), "the first Clip differs from the frame");
    // The records start here: the version, header, DefHilite and first Clip checked above are not
    // among them.
    for (;;) {
        // Offsets are even relative to the picture, not the file. A missing or surplus pad byte in
        // the previous opcode shows up here.
        Expect((c.at() - start) % 2 == 0, "an opcode at an odd offset " + std::to_string(c.at()));
        PictOpcodeRecord record;
        record.offset = c.at();
        record.opcode = c.Word("an opcode");
        const size_t dataStart = c.at();
        ReadOpcodeData(c, record.opcode, walk);
        record.data.assign(file.begin() + dataStart, file.begin() + c.at());
        walk.records.push_back(std::move(record));
        // Asks the stored record, since the local one has been moved from.
        if (walk.records.back().opcode == OP_END_OF_PICTURE) break;
    }
    Expect(c.left() == 0, std::to_string(c.left()) + " bytes after the end opcode");
}

}  // namespace

// Reports a malformed picture through error instead of throwing. ok is set after the whole walk
// has passed, so records may hold entries while ok is not set; tests should look at ok first.
PictWalk WalkPict(const std::vector<uint8_t>& file, bool macHeader) {
    PictWalk walk;
    walk.macHeader = macHeader;
    try {
        Walk(file, macHeader, walk);
        walk.ok = true;
    } catch (const Broken& broken) {
        walk.error = broken.what();
    }
    return walk;
}

}  // namespace kvr::testing
