#include "kvr/eps_import/dsc_comments.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

constexpr std::string_view kBoundingBox = "BoundingBox:";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The box when a value is not a number, as for "(atend)": what pathbbox
// answers; the drawing's scale and size wait for a box of numbers.
constexpr float kFallbackBox[4] = {0.0f, 0.0f, 100.0f, 100.0f};

}  // namespace

void ChooseDrawingScale(const float (&box)[4]) {
    if (gRun.scaleFixed) return;
    // The box's farthest corner from the origin goes to half the 16-bit
    // range: what a program draws just beyond its box (a background, half
    // a stroke) keeps its place, and a point keeps a fraction of itself.
    double reach = 0.0;
    for (float edge : box) reach = std::max(reach, std::fabs(static_cast<double>(edge)));
    if (!std::isfinite(reach) || reach < 1.0) reach = 1.0;
    const double units = std::clamp(std::floor(72.0 * kHalfCoordinateRange / reach), 1.0, 32767.0);
    gRun.unitsPerInch = static_cast<uint16_t>(units);
    gRun.drawingScale = static_cast<float>(units / 72.0);
}

namespace {

void SetBoundingBox(const float (&box)[4], bool numbers) {
    std::copy(std::begin(box), std::end(box), gRun.boundingBox);
    if (!numbers) return;
    const bool spansArea = box[2] > box[0] && box[3] > box[1];
    // A later box (an embedded file's) changes neither.
    if (gRun.fileBoxSeen || !spansArea) return;
    gRun.fileBoxSeen = true;
    std::copy(std::begin(box), std::end(box), gRun.fileBox);
    ChooseDrawingScale(box);
}

// The values after "%%BoundingBox:", read on the comment's own line. Four
// numbers set the box; a value that is not a number sets the fallback box
// (so "(atend)" does); a line with fewer values leaves the box as it was.
void ReadBoundingBox(std::string_view text, size_t pos) {
    float box[4];
    for (float& value : box) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (pos >= text.size() || IsLineEnd(text[pos])) return;
        const size_t length = TokenLength(text.substr(pos));
        const NumberToken number = ClassifyNumber(text.substr(pos, length));
        if (number.kind == NumberToken::None) {
            SetBoundingBox(kFallbackBox, false);
            return;
        }
        value = number.kind == NumberToken::Integer ? static_cast<float>(number.integer) : number.real;
        if (!std::isfinite(value)) return;
        pos += length;
    }
    SetBoundingBox(box, true);
}

}  // namespace

bool SkipCommentLine(std::string_view text, size_t& pos) {
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    return pos < text.size();
}

bool ReadDscComment(std::string_view text, size_t& pos) {
    if (pos < text.size() && text[pos] == '%') {
        const size_t keyword = pos + 1;
        if (text.size() - keyword >= kBoundingBox.size() &&
            EqualsIgnoringCase(text.substr(keyword, kBoundingBox.size()), kBoundingBox)) {
            const std::string_view line = text.substr(keyword + kBoundingBox.size());
            ReadBoundingBox(line.substr(0, std::min(line.size(), line.find_first_of("\r\n"))), 0);
        }
    }
    return SkipCommentLine(text, pos);
}

}  // namespace kvr::ps
