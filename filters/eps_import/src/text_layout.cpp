/*
 * Works out how a shown string looks as a label: rotation, character size, reference point,
 * characters, face name and advance. The matrix is first split into a rotation in tenths of a
 * degree, scales and shears. Those factors size the text, and size and rotation then shift the
 * baseline point to the text's top. The functions share no state, so the caller hands each result
 * on to the next.
 */
#include "kvr/eps_import/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kvr/eps_import/font_tables.h"

namespace kvr::ps {

namespace {

// The interpreter's pi and its reciprocal.
constexpr double kPi = 3.141596;
constexpr double kInversePi = 0.31830954712190873;
// The part of a text's height above its baseline.
constexpr double kAscent = 0.8;

// The result is in tenths of a degree. kPi lies a little above pi and the fraction is cut off, so
// atan(1) gives 449, not 450.
int16_t Degrees(double theta) { return static_cast<int16_t>(std::trunc(theta * 1800.0 * kInversePi)); }
// The remainder of a negative angle is negative, hence the added turn: -449 becomes 3151.
int16_t Normalised(int32_t tenths) { return static_cast<int16_t>((tenths % 3600 + 3600) % 3600); }

int16_t Trunc16(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int16_t>(static_cast<int32_t>(std::clamp(std::trunc(value), -32768.0, 32767.0)));
}

// Shear of the two cases whose x and y scales are one.
void Shear(TextMatrix& m, double theta, double a, double b) {
    // Solves a = sx * (cos + shy * sin) and b = sx * (sin + shx * cos) for the shears. One whose
    // divisor is zero becomes 0, which ComputeTextSize takes as no factor.
    const double cosine = std::cos(theta), sine = std::sin(theta);
    m.shx = cosine != 0.0 && m.sx != 0.0f ? ToFloat((b - m.sx * sine) / (m.sx * cosine)) : 0.0f;
    m.shy = sine != 0.0 && m.sx != 0.0f ? ToFloat((a - m.sx * cosine) / (m.sx * sine)) : 0.0f;
}

// A character a metafile's text can show: printable ASCII and the upper
// half of the Windows set; a control character becomes a space.
char ShownCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F ? ' ' : c;
}

// The words of an encoding array's text, a glyph name each ("/name" or
// "(name)" as programs store them).
std::vector<std::string_view> EncodingWords(std::string_view encoding) {
    std::vector<std::string_view> words;
    size_t at = 0;
    // A word's index is the character code it names, and a code is one byte, so words past 256
    // could not be reached. An empty word left by a bare slash still keeps its place.
    while (at < encoding.size() && words.size() < 256) {
        while (at < encoding.size() && encoding[at] == ' ') ++at;
        const size_t end = std::min(encoding.find(' ', at), encoding.size());
        if (end > at) {
            std::string_view word = encoding.substr(at, end - at);
            if (word.starts_with('/') || word.starts_with('(')) word.remove_prefix(1);
            if (word.ends_with(')')) word.remove_suffix(1);
            words.push_back(word);
        }
        at = end;
    }
    return words;
}

}  // namespace

TextMatrix DecomposeTextMatrix(float a, float b, float c, float d) {
    TextMatrix m;
    const auto byCosine = [&](double theta) {
        // The angles passed here come from atan, so the cosine is positive and sx and sy keep the
        // signs of a and d.
        m.sx = ToFloat(a / std::cos(theta));
        m.sy = ToFloat(d / std::cos(theta));
    };
    if (b != 0.0f && c != 0.0f && a == 0.0f) {
        m.rotation = c < 0.0f ? 2700 : 900;
        m.sx = b;
        m.sy = c;
    } else if (b != 0.0f && c != 0.0f) {
        // Zero when the images of the two axes stand at right angles. The matrix 1 1 -1 1 passes
        // this exact test and gives rotation 3151 and both scales about 1.414.
        const bool scaled = double{d} * b + double{c} * a == 0.0;
        const bool sheared = double{d} * c + double{b} * a == 0.0;
        if (scaled) {
            const double theta = std::atan(double{b} / a);
            m.rotation = Normalised(-Degrees(theta));
            byCosine(theta);
        } else {
            // b is not zero here, but d may be: 1 1 1 0 gives theta 0, rotation 2700, both scales
            // 1, shx 1 and shy 0.
            const double theta = std::atan(double{d} / b);
            const int32_t turn = sheared ? (b < 0.0f ? 1800 : 0) : (b < 0.0f ? 900 : 2700);
            m.rotation = Normalised(Degrees(theta) + turn);
            m.sx = ToFloat(std::sin(theta) * c + std::cos(theta) * a);
            m.sy = m.sx;
            Shear(m, theta, a, b);
        }
    } else if (b != 0.0f && a != 0.0f) {
        const double theta = std::atan(double{b} / a);
        m.rotation = Normalised(a > 0.0f ? -Degrees(theta) : Degrees(theta));
        byCosine(theta);
    } else if (b == 0.0f && c != 0.0f && d != 0.0f) {
        const double theta = std::atan(double{c} / d);
        m.rotation = Normalised(d > 0.0f ? -Degrees(theta) : Degrees(theta));
        byCosine(theta);
    } else if (a < 0.0f && d < 0.0f) {
        m.rotation = 1800;
        m.sx = -a;
        m.sy = -d;
    } else {
        m.sx = a;
        m.sy = d;
    }
    return m;
}

TextSize ComputeTextSize(SizeRule rule, int16_t hs, const TextMatrix& m, float yScale, float drawingScale) {
    TextSize size;
    if (rule == SizeRule::Ashow) {
        double f = m.shy != 0.0f ? std::fabs(m.shy) : 1.0;
        if (m.sy != 0.0f) f *= std::fabs(m.sy);
        size.height = Trunc16(hs * f);
        double g = m.shx != 0.0f ? std::fabs(m.shx) : 1.0;
        if (m.sx != 0.0f) g *= std::fabs(m.sx);
        int32_t width = Trunc16(hs * g);
        // With hs 100, sy 1 and no shear, sx 1 gives width 100 and in the end 40; sx 2 gives 200,
        // which is over 110, so it is halved and ends at 40 too.
        if (Trunc16(size.height * 1.1) < width) width /= 2;
        size.width = static_cast<int16_t>(width * 2 / 5);
    } else {
        int32_t height = hs;
        if (m.shy != 0.0f) height = Trunc16(height * std::fabs(double{m.shy}));
        if (m.sy != 0.0f) height = Trunc16(height * std::fabs(double{m.sy}));
        int32_t width = hs / 2;
        if (m.shx != 0.0f) width = Trunc16(width * std::fabs(double{m.shx}));
        if (m.sx != 0.0f) width = Trunc16(width * std::fabs(double{m.sx}));
        if (height < width) width = std::abs(height / 2);
        size.height = static_cast<int16_t>(height);
        size.width = static_cast<int16_t>(width);
    }
    // Text whose height truncates to nothing takes it from yScale, whose own fraction is cut
    // first: 12.7 at a drawing scale of 20 gives 12 * 20 = 240.
    if (size.height == 0) {
        size.height = Trunc16(static_cast<double>(Trunc16(yScale)) * drawingScale);
        if (rule != SizeRule::Awidthshow) size.width = static_cast<int16_t>(size.height / 2);
    }
    return size;
}

// Moves the baseline point to the text's top, along the turned upright. For height 100 that is 80
// up at rotation 0, 100 along x at 900 and 80 back along x at 2700.
PointF TextOrigin(const TextPlacement& placement, float drawingScale, int16_t height, int16_t rotation) {
    const int16_t r = Normalised(rotation);
    const double phi = r * 0.1 * kPi / 180.0;
    PointF p{placement.deviceX * drawingScale, placement.deviceY * drawingScale};
    if (r == 0) {
        p.y = ToFloat(p.y + kAscent * height);
    } else {
        // Upright text a quarter turn round takes the whole height.
        const double rise = r == 900 ? height : kAscent * height;
        p.x = ToFloat(p.x + rise * std::sin(phi));
        p.y = ToFloat(p.y + rise * std::cos(phi));
    }
    return p;
}

// Starts from the model point, and leaves it unmoved for rotations from 900 up to 2699.
PointF TextOriginFromUser(const TextPlacement& placement, int16_t height, int16_t rotation) {
    const int16_t r = Normalised(rotation);
    const double phi = r * 0.1 * kPi / 180.0;
    PointF p{placement.modelX, placement.modelY};
    if (r == 0) {
        p.y = ToFloat(p.y + kAscent * height);
    } else if (r < 900 || r >= 2700) {
        p.x = ToFloat(p.x + kAscent * height * std::sin(phi));
        p.y = ToFloat(p.y + kAscent * height * std::cos(phi));
    }
    return p;
}

// The division truncates for each character: at width 40, three narrow letters and a space give 13
// + 13 + 13 + 10 = 49.
int32_t AdvanceByText(std::string_view text, int32_t width) {
    int32_t advance = 0;
    for (char c : text) {
        if (c == '\0') break;
        if (c == ' ')
            advance += width / 4;
        else if (c == 'I' || c == 'i' || c == 'l')
            advance += width / 3;
        else if (c == 'j')
            advance += width / 2;
        else
            advance += width;
    }
    return advance;
}

// Bits are added to style, so the caller clears it first. "_Helvetica-BoldOblique" returns
// "HELVETICA" with style 3: BOLD goes together with its hyphen, then OBLIQUE.
std::string StyleFromFaceName(std::string_view face, uint8_t& style) {
    if (face.starts_with('_')) face.remove_prefix(1);
    std::string work(face);
    for (char& c : work)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    struct StyleWord {
        std::string_view word;
        uint8_t bit;
    };
    for (const StyleWord& s : {StyleWord{"BOLD", 1}, StyleWord{"ITALIC", 2}, StyleWord{"OBLIQUE", 2},
                               StyleWord{"UNDERLINE", 8}, StyleWord{"STRIKE", 4}}) {
        size_t at = work.find(s.word);
        if (at == std::string::npos) continue;
        style |= s.bit;
        size_t length = s.word.size();
        if (at > 0 && work[at - 1] == '-') {
            --at;
            ++length;
        }
        work.erase(at, length);
    }
    return work;
}

std::string ShownText(std::string_view characters) {
    std::string shown(characters);
    for (char& c : shown) c = ShownCharacter(c);
    return shown;
}

std::string ShownTextWithEncoding(std::string_view characters, std::string_view encoding) {
    // ASCII's printable characters are themselves; the others take the
    // character of the glyph the encoding names for their code, or stand
    // for themselves where it names none this set has.
    const std::vector<std::string_view> words = EncodingWords(encoding);
    std::string shown(characters);
    for (char& c : shown) {
        const auto n = static_cast<unsigned char>(c);
        if (n >= 0x20 && n < 0x7F) continue;
        // A space from the lookup, or a code past the last word, counts as no glyph: the byte then
        // stays as it is, or becomes a space if it is a control character.
        const uint8_t code = n < words.size() ? GlyphNameToCode(words[n]) : ' ';
        c = code == ' ' ? ShownCharacter(c) : static_cast<char>(code);
    }
    return shown;
}

}  // namespace kvr::ps
