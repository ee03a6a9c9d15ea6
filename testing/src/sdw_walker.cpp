/*
 * Walks an SDW drawing strictly, checking lengths and reserved bytes, and lists its figures for
 * tests. A drawing is a header followed by records; a group record contains a further drawing, so
 * the two walking methods call each other, passing along the position where the next item starts.
 * Figures land in one flat list, a group just before its members, with the depth telling them
 * apart. The first violation ends the walk by an exception that the entry point turns into an
 * error text with the byte offset.
 */
#include "kvr/testing/sdw_walker.h"

#include <cstring>

namespace kvr::testing {

namespace {

constexpr size_t kHeaderSize = 22;
constexpr size_t kHeadSize = 16;
// Limits the recursion, so a file of endlessly nested groups fails with a message before it can
// exhaust the stack. The outermost drawing has depth 0.
constexpr int kDeepestGroup = 256;

struct BrokenFile {
    std::string what;
};

// Refers to the file without owning it, so the file must outlive the walker. The small readers at
// the end do not check bounds; a Need that covers the bytes has to come first.
class Walker {
public:
    explicit Walker(const std::vector<uint8_t>& file) : file_(file) {}

    // Walks the drawing whose header is at `at`; returns where it ends.
    size_t Drawing(size_t at, int depth, SdwWalk& walk, uint16_t& count, Box16& box, uint16_t& length) {
        if (depth > kDeepestGroup) Fail(at, "groups nested deeper than " + std::to_string(kDeepestGroup));
        Need(at, kHeaderSize, "a drawing header");
        // Values are little-endian, so 0x4D53 is the bytes 'S', 'M' in file order.
        if (U16(at) != 0x4D53) Fail(at, "no \"SM\" signature");
        if (U16(at + 2) != 0x0102) Fail(at + 2, "version " + std::to_string(U16(at + 2)) + ", not 0x0102");
        if (U16(at + 4) != 0 || U16(at + 6) != 0 || U16(at + 10) != 0) Fail(at, "nonzero reserved header bytes");
        count = U16(at + 8);
        box = BoxAt(at + 12);
        length = U16(at + 20);
        size_t pos = at + kHeaderSize;
        // count covers the direct records of this drawing. A group is one of them, and its Record
        // call returns the end of the nested drawing, so members are not counted here.
        for (uint16_t i = 0; i < count; ++i) pos = Record(pos, depth, walk);
        const size_t size = pos - at;
        // An outermost drawing without records may state length 0 as well as 22. A nested empty
        // drawing must state its 22 bytes.
        const bool emptyFile = depth == 0 && count == 0 && length == 0;
        // The field keeps the low 16 bits of the size, header and nested groups included: 70000
        // bytes are stored as 4464.
        if (!emptyFile && length != static_cast<uint16_t>(size)) {
            Fail(at + 20, "length field " + std::to_string(length) + ", the drawing holds " + std::to_string(size) +
                              " bytes");
        }
        return pos;
    }

    size_t Record(size_t at, int depth, SdwWalk& walk) {
        Need(at, kHeadSize, "a record head");
        SdwFigure f;
        f.type = file_[at];
        f.length = U16(at + 2);
        f.offset = at;
        f.depth = depth;
        if (file_[at + 1] != 0) Fail(at + 1, "nonzero byte after the record type");
        if (f.length < kHeadSize) Fail(at + 2, "record length " + std::to_string(f.length) + " below the head");
        // From here the whole stated length is inside the file. The cases below then need just
        // their own length check before reading fixed offsets.
        Need(at, f.length, "the record's length");
        f.box = BoxAt(at + 4);
        if (U16(at + 12) != 0 || U16(at + 14) != 0) Fail(at + 12, "nonzero bytes at the end of the head");
        const size_t n = f.length;
        switch (f.type) {
            case 2:
                // 16 bytes of head, two points of 4 and an open pen of 7 make 31.
                Expect(f, n == 31, "31");
                f.points = {PointAt(at + 16), PointAt(at + 20)};
                Pen(f, at + 24, true);
                break;
            case 4:
            case 5: {
                const bool closed = f.type == 5;
                // The fixed part ends with the point count. Open: 16 + pen 7 + count 2 = 25.
                // Closed: 16 + pen 6 + fill 18 + count 2 = 42. An open line of 3 points is thus 25
                // + 12 = 37 bytes long.
                const size_t fixed = closed ? 42 : 25;
                Expect(f, n >= fixed && (n - fixed) % 4 == 0, closed ? "42 + 4 x points" : "25 + 4 x points");
                Pen(f, at + 16, !closed);
                if (closed) Fill(f, at + 22);
                const uint16_t points = U16(at + fixed - 2);
                if (points != (n - fixed) / 4) {
                    Fail(at + fixed - 2, "point count " + std::to_string(points) + " in a record of " +
                                             std::to_string(n) + " bytes");
                }
                for (size_t i = 0; i < points; ++i) f.points.push_back(PointAt(at + fixed + 4 * i));
                break;
            }
            case 6:
            case 8: {
                const bool rounded = f.type == 8;
                // Head 16, box 8, pen 6 and fill 18 reach 48. Four points more make 64; the
                // rounded form adds two corner words and sixteen points, 48 + 4 + 64 = 116.
                Expect(f, n == (rounded ? 116u : 64u), rounded ? "116" : "64");
                f.bodyBox = BoxAt(at + 16);
                Pen(f, at + 24, false);
                Fill(f, at + 30);
                if (rounded) {
                    f.cornerWidth = S16(at + 48);
                    f.cornerHeight = S16(at + 50);
                }
                const size_t first = rounded ? 52 : 48;
                for (size_t i = 0; i < (rounded ? 16u : 4u); ++i) f.points.push_back(PointAt(at + first + 4 * i));
                break;
            }
            case 13: {
                Expect(f, n >= 73, "73 + characters");
                // The text starts at 71 and two zero bytes follow it, so a record of 78 bytes
                // holds 5 characters.
                const size_t characters = n - 73;
                SdwText& t = f.text;
                t.x = S16(at + 16), t.y = S16(at + 18), t.width = S16(at + 20), t.height = S16(at + 22);
                const char* face = reinterpret_cast<const char*>(&file_[at + 24]);
                // The face field is 32 bytes and a name that fills it has no terminator, hence the
                // bounded length.
                t.face.assign(face, strnlen(face, 32));
                t.family = file_[at + 56];
                t.fontHeight = S16(at + 57);
                std::memcpy(t.color, &file_[at + 59], 4);
                t.style = U16(at + 63);
                if (U16(at + 65) != 0) Fail(at + 65, "nonzero word after the text style");
                t.escapement = S16(at + 67);
                t.charExtra = S16(at + 69);
                t.characters.assign(reinterpret_cast<const char*>(&file_[at + 71]), characters);
                if (file_[at + 71 + characters] != 0 || file_[at + 72 + characters] != 0) {
                    Fail(at + 71 + characters, "the characters are not followed by two zero bytes");
                }
                break;
            }
            case 14: {
                Expect(f, n == 18, "18");
                if (U16(at + 16) != 0) Fail(at + 16, "nonzero word in a group record");
                // Keeps an index, not a reference, because the nested walk appends to figures and
                // may move them. Pushing the group first puts it ahead of its members.
                const size_t index = walk.figures.size();
                walk.figures.push_back(f);
                uint16_t count = 0, length = 0;
                Box16 box;
                const size_t end = Drawing(at + 18, depth + 1, walk, count, box, length);
                SdwFigure& group = walk.figures[index];
                group.nestedCount = count;
                group.nestedBox = box;
                group.nestedLength = length;
                // The record length of 18 leaves out the nested drawing, so the next record starts
                // where that drawing ends and not at at + n.
                return end;
            }
            case 17:
                Expect(f, n >= 24, "24 + metafile bytes");
                f.bodyBox = BoxAt(at + 16);
                f.payload.assign(file_.begin() + at + 24, file_.begin() + at + n);
                break;
            case 18: {
                Expect(f, n >= 20, "20 + bitmap file bytes");
                f.bitmapLength = S16(at + 16);
                if (U16(at + 18) != 0) Fail(at + 18, "nonzero word before the bitmap");
                f.payload.assign(file_.begin() + at + 20, file_.begin() + at + n);
                const std::vector<uint8_t>& image = f.payload;
                // 54 bytes are the file header of 14 and the info header of 40.
                if (image.size() < 54 || image[0] != 'B' || image[1] != 'M') Fail(at + 20, "no bitmap file");
                // The bitmap's own size field must match the payload. The top byte is widened to
                // unsigned before the shift, as 0x80 or more would reach the sign bit of an int.
                const uint32_t size = image[2] | image[3] << 8 | image[4] << 16 | static_cast<uint32_t>(image[5]) << 24;
                if (size != image.size()) {
                    Fail(at + 20, "bitmap file of " + std::to_string(size) + " bytes in " +
                                      std::to_string(image.size()));
                }
                break;
            }
            default:
                Fail(at, "unknown record type " + std::to_string(f.type));
        }
        walk.figures.push_back(std::move(f));
        return at + n;
    }

private:
    [[noreturn]] void Fail(size_t at, const std::string& what) {
        throw BrokenFile{"at byte " + std::to_string(at) + ": " + what};
    }
    void Need(size_t at, size_t count, const char* what) {
        // Testing at first keeps the subtraction from wrapping, and no sum is formed that could
        // overflow.
        if (at > file_.size() || file_.size() - at < count) Fail(at, std::string("the file ends inside ") + what);
    }
    void Expect(const SdwFigure& f, bool holds, const char* formula) {
        if (!holds) {
            Fail(f.offset, "type " + std::to_string(f.type) + " of length " + std::to_string(f.length) + ", not " +
                               formula);
        }
    }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(file_[at] | file_[at + 1] << 8); }
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    Point16 PointAt(size_t at) const { return Point16{S16(at), S16(at + 2)}; }
    Box16 BoxAt(size_t at) const { return Box16{S16(at), S16(at + 2), S16(at + 4), S16(at + 6)}; }
    // An open line has an extra byte for its line ends after the width, so its pen takes 7 bytes
    // and a closed figure's 6. lineEnds is left untouched for closed figures.
    void Pen(SdwFigure& f, size_t at, bool open) {
        f.hasPen = true;
        f.pen.width = file_[at];
        if (open) f.pen.lineEnds = file_[at + 1];
        const size_t rest = at + (open ? 2 : 1);
        f.pen.style = file_[rest];
        std::memcpy(f.pen.color, &file_[rest + 1], 4);
    }
    // Takes 18 bytes: two colours of 4, a code word and an 8-byte pattern.
    void Fill(SdwFigure& f, size_t at) {
        f.hasFill = true;
        std::memcpy(f.fill.color1, &file_[at], 4);
        std::memcpy(f.fill.color2, &file_[at + 4], 4);
        f.fill.code = U16(at + 8);
        std::memcpy(f.fill.pattern, &file_[at + 10], 8);
    }

    const std::vector<uint8_t>& file_;
};

}  // namespace

std::vector<uint8_t> SdwWalk::Types() const {
    std::vector<uint8_t> types;
    for (const SdwFigure& f : figures) types.push_back(f.type);
    return types;
}

// Finds figures at any depth, group members included. The pointers refer into this walk's figures
// and hold while it lives unchanged.
std::vector<const SdwFigure*> SdwWalk::All(uint8_t type) const {
    std::vector<const SdwFigure*> found;
    for (const SdwFigure& f : figures)
        if (f.type == type) found.push_back(&f);
    return found;
}

SdwWalk WalkSdw(const std::vector<uint8_t>& file) {
    SdwWalk walk;
    try {
        Walker walker(file);
        const size_t end = walker.Drawing(0, 0, walk, walk.count, walk.box, walk.length);
        // Bytes after the last record count as an error too, so ok means that the file was used up
        // exactly. On failure the figures read so far remain.
        if (end != file.size()) {
            throw BrokenFile{"at byte " + std::to_string(end) + ": " + std::to_string(file.size() - end) +
                             " bytes after the last record"};
        }
        walk.ok = true;
    } catch (const BrokenFile& broken) {
        walk.error = broken.what;
    }
    return walk;
}

}  // namespace kvr::testing
