#include "dsc_comments.h"

#include <algorithm>
#include <cctype>

#include "kvr/metafile/numeric.h"
#include "run_state.h"
#include "tokens.h"

namespace kvr::ps {

namespace {

constexpr std::string_view kBoundingBox = "BoundingBox:";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The box when a value is not a number, as for "(atend)".
constexpr float kFallbackBox[4] = {0.0f, 0.0f, 100.0f, 100.0f};

void SetBoundingBox(const float (&box)[4]) {
    std::copy(std::begin(box), std::end(box), gRun.boundingBox);
    const int16_t width = ClampToInt16(TruncToInt32(static_cast<double>(box[2]) - box[0]));
    const int16_t height = ClampToInt16(TruncToInt32(static_cast<double>(box[3]) - box[1]));
    // A small box is drawn larger, so that its coordinates keep precision
    // as integers.
    if (width < 300 && height < 300) {
        const int16_t largest = std::max(width, height);
        gRun.drawingScale = largest == 0 ? 1 : static_cast<int16_t>(1000 / largest);
    }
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
            SetBoundingBox(kFallbackBox);
            return;
        }
        value = number.kind == NumberToken::Integer ? static_cast<float>(number.integer) : number.real;
        pos += length;
    }
    SetBoundingBox(box);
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
