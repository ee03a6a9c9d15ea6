// Labels and text-run objects as PostScript text.
#include "kvr/eps_export/eps_text.h"

#include <strings.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "kvr/drawmodel/text_runs.h"
#include "kvr/eps_export/eps_state.h"
#include "kvr/eps_export/ps_primitives.h"
#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::eps_export {

namespace {

struct FontAlias {
    std::string_view alias;
    std::string_view canonical;
};
// Rows are tried from the top and the first match wins, with only the shorter of the two names
// compared. A face cut down to "s" therefore finds "system" before it can reach "symbol". A new
// row whose start is shared with another must be placed with that in mind.
constexpr std::array<FontAlias, 8> kFontAliases{{
    {"systemFont", "system"},
    {"system", "system"},
    {"times", "tms rmn"},
    {"tms rmn", "tms rmn"},
    {"helvetica", "helv"},
    {"helv", "helv"},
    {"courier", "courier"},
    {"symbol", "symbol"},
}};

// The four faces of a family by style & 3: plain, bold, italic, both.
struct FontFamily {
    // Must be spelled as in the canonical column of kFontAliases, because PsFontName compares the
    // two exactly, case included.
    std::string_view canonical;
    std::array<std::string_view, 4> faces;
};
// kDefaultFamily is an index into this table, so a row added or moved above "helv" changes the
// fallback family.
constexpr std::array<FontFamily, 4> kFontFamilies{{
    {"tms rmn", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}},
    {"helv", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {"courier", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
    {"symbol", {"Symbol", "Symbol", "Symbol", "Symbol"}},
}};

// Every family that names no other ("system") is Helvetica.
constexpr size_t kDefaultFamily = 1;

// A line of a long string ends after this many bytes of it.
constexpr size_t kStringLineBytes = 200;

// The point (0, 0) of an object carried through its and the open levels'
// transforms: the text point of a label.
Point16 TextPoint(const ShapeObject& object, Point16 at = {}) {
    shapes2::TransformPointList(std::span<Point16>(&at, 1), object);
    return at;
}

// A text size in model units, divided by the divisor.
int16_t PageSize(int32_t size) { return ClampToInt16(size / gEps.scaleDivisor); }

// The share of the extended length that the original length makes up, from 0 to 1. A box side from
// 0 to 300 with an extension of 100 gives 300 / 400 = 0.75, and an extension of -100 gives the
// same.
float AxisScale(int16_t low, int16_t high, int16_t extension) {
    if (extension == 0) return 1.0f;
    const float w = std::fabs(static_cast<float>(int32_t{high} - low));
    const float sum = w + std::fabs(static_cast<float>(extension));
    return sum == 0.0f ? 1.0f : w / sum;
}

}  // namespace

// The match ignores case and runs over the common length, so "Times New Roman" matches "times" and
// yields "tms rmn", while "Courier New" yields "courier". An empty face compares zero characters
// and so takes the first row, "system".
std::string_view LookupFontAlias(std::string_view face) {
    for (const FontAlias& row : kFontAliases) {
        const size_t n = std::min(face.size(), row.alias.size());
        if (strncasecmp(face.data(), row.alias.data(), n) == 0) return row.canonical;
    }
    return "system";
}

// The two low style bits index the faces: "Times New Roman" with style 3 gives Times-BoldItalic.
// Without a face the name is "system", which has no family row and leaves the default in place.
// The returned view points at a literal in the table, so callers may keep it.
std::string_view PsFontName(const std::optional<std::string>& face, uint8_t style) {
    const std::string_view canonical = face ? LookupFontAlias(*face) : std::string_view("system");
    size_t family = kDefaultFamily;
    for (size_t i = 0; i < kFontFamilies.size(); ++i) {
        if (kFontFamilies[i].canonical == canonical) family = i;
    }
    // Strike-out and underline do not change the face.
    return kFontFamilies[family].faces[style & 3];
}

// Leaves the name and the size on the PostScript stack for the prolog's "z", which finds, scales
// and sets the font. The font stays current until the next "z".
FilterStatus SelectPsFont(const std::optional<std::string>& face, uint8_t style, int16_t size) {
    return EpsPrintf("/%s %d z\r\n", {PsFontName(face, style), size});
}

// Writes the text's matrix for "e", which stores the current matrix in kvr_ctm before it
// concatenates. There is just one such store, so each call needs the "T" of WritePsString before
// the next one. The angle is in tenths of a degree: 900 becomes 0.5 * 3.14159, which gives about
// [0 1 -1 0 x y], a quarter turn counter-clockwise.
FilterStatus WritePsTextMatrix(int16_t angle, Point16 point) {
    const std::string x = FormatPsNumber(PageX(point.x));
    const std::string y = FormatPsNumber(PageY(point.y));
    if (angle == 0) return EpsPrintf("[1 0 0 1 %s %s] e\r\n", {x, y});
    const float a = static_cast<float>(static_cast<float>(angle) * (1.0f / 1800.0f) * 3.14159);
    const float u = std::cos(a);
    const float v = std::sin(a);
    const std::string cu = FormatPsNumber(u), sv = FormatPsNumber(v), nv = FormatPsNumber(-v);
    EpsPrintf("[%s %s ", {cu, sv});
    EpsPrintf("%s %s ", {nv, cu});
    return EpsPrintf("%s %s] e\r\n", {x, y});
}

std::string PsStringLiteral(std::string_view text) {
    std::string literal = "(";
    size_t onLine = 0;
    for (const char c : text) {
        // PostScript drops a backslash together with the line end after it, so the break adds
        // nothing to the text. The test comes before the byte is added: 200 bytes stay on one
        // line, and the 201st starts a second. Source bytes are counted, so a line of octal
        // escapes can reach 800 characters.
        if (onLine == kStringLineBytes) {
            literal += "\\\r\n";
            onLine = 0;
        }
        // Where char is signed, a byte above 0x7F would be negative and the shifts below would
        // give wrong digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '(' || c == ')') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            // Always three digits, so that a digit following in the text is not read as part of
            // the escape. Byte 0xE9 gives 3, 5 and 1, written as \351.
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                  static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
            literal.append(octal, sizeof octal);
        } else {
            literal += c;
        }
        ++onLine;
    }
    literal += ')';
    return literal;
}

// "t" moves to 0 0, which is the text point only while the matrix from WritePsTextMatrix is in
// force. "T" then puts back the matrix saved by "e", so that later shapes are not shifted or
// turned.
FilterStatus WritePsString(std::string_view text) {
    EpsPrintf("%s t\r\n", {PsStringLiteral(text)});
    return EpsPrintf("T\r\n");
}

FilterStatus WriteEpsLabel(ShapeObject& o, const WalkVariant&) {
    // Inside an open path "n" would throw away the points already collected.
    if (shapes2::gPathDepth < 0) EpsPrintf("n\r\n");
    WritePsStrokeColor(o.penColor);
    EpsPrintf("u\r\n");
    EpsPrintf("U\r\n");
    // The larger of the two axis factors scales the font, since a PostScript font set by "z" has
    // one size for both directions.
    const float scale =
        std::max(AxisScale(o.box.x0, o.box.x1, o.scaleDeltaX), AxisScale(o.box.y0, o.box.y1, o.scaleDeltaY));
    const int32_t height = std::max(std::abs(int32_t{o.charHeight}), std::abs(int32_t{o.charWidth}));
    // A label keeps its face style bits in penStyle. With a charHeight of -120, a smaller
    // charWidth, a scale of 0.75 and a divisor of 2, the size is 120 * 0.75 / 2 = 45.
    SelectPsFont(o.faceName, o.penStyle, PageSize(TruncToInt32(static_cast<double>(height) * scale)));
    const Point16 at = TextPoint(o);
    WritePsTextMatrix(o.rotation, at);
    return WritePsString(o.text);
}

namespace {

// The strings of a run, each at its point from the run's offset.
class EpsRunStrings : public RunVisitor {
public:
    // Both arguments are held by reference and must outlive the visitor.
    EpsRunStrings(const ShapeObject& object, const TextRunRecord& run) : object_(object), run_(run) {}

    FilterStatus Font(uint8_t, uint8_t style, int16_t width, int16_t height) override {
        // Run sizes are in tenths; a face value names no face of the
        // object, so every run is in the system family.
        const int32_t size = std::max<int32_t>(std::max(width, height) / 10, 10);
        return SelectPsFont(std::nullopt, style, PageSize(size));
    }
    void Color(uint32_t colorRef) override { WritePsStrokeColor(colorRef); }
    FilterStatus String(int, int16_t dx, int16_t dy, const uint8_t* text, uint16_t count) override {
        // The offsets are added in model units before the transform, so the string's position
        // follows the rotation and scale of the object and its open levels.
        const Point16 at = TextPoint(object_, {static_cast<int16_t>(run_.x + dx), static_cast<int16_t>(run_.y + dy)});
        WritePsTextMatrix(0, at);
        // The count sets the length, so a zero byte does not end the string.
        return WritePsString(std::string_view(reinterpret_cast<const char*>(text), count));
    }

private:
    const ShapeObject& object_;
    const TextRunRecord& run_;
};

}  // namespace

FilterStatus WriteEpsText(ShapeObject& o, const WalkVariant&) {
    TextRuns& runs = o.runs;
    TextRunHeader header;
    if (FilterStatus status = ReadTextRunHeader(runs.block, header)) return status;
    // The header's font and the pen colour are what a run starts with if its stream sets none. A
    // font or colour set by one run remains current for the next.
    SelectPsFont(std::nullopt, header.style, PageSize(header.width));
    WritePsStrokeColor(o.penColor);
    for (uint16_t i = 0; i < header.runCount && gEps.status == STATUS_OK; ++i) {
        const TextRunRecord run = ReadTextRunRecord(runs.block, i);
        // Stream numbers start at 1: with two streams, 2 reads streams[1], while 0 and 3 are
        // refused.
        if (run.stream == 0 || run.stream > runs.streams.size()) return STATUS_BAD_FORMAT;
        EpsRunStrings strings(o, run);
        if (FilterStatus status = ReadRunStream(runs.streams[run.stream - 1], strings)) return status;
    }
    // Frees the block and the streams once they are written.
    runs = TextRuns{};
    return gEps.status;
}

}  // namespace kvr::eps_export
