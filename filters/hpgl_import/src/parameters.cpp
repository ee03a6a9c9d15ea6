#include "kvr/hpgl_import/parameters.h"

#include <cstring>
#include <span>

#include "kvr/hpgl_import/commands.h"
#include "kvr/hpgl_import/plotter_state.h"

namespace kvr::hpgl {

ReaderState gReader;

namespace {

constexpr int CR = '\r';
constexpr int LF = '\n';

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The decimal value of a number's characters, built as they arrive: the
// integer part saturates at the limit, fraction digits stop counting once
// they no longer change the value, and a second point ends the reading (as
// a decimal conversion of the text would). So a number of any length costs
// its length and never leaves the bounded range. The integer part is
// counted in an integer, which holds every value the saturating sum can
// reach exactly, as a double would, at a fraction of the cost per digit.
class NumberValue {
public:
    void Add(int c) {
        any_ = true;
        if (c == '.') {
            if (point_) stopped_ = true;
            if (!point_) value_ = static_cast<double>(whole_);
            point_ = true;
            return;
        }
        if (stopped_) return;
        const int digit = c - '0';
        if (!point_) {
            AddWholeDigit(digit);
        } else if (scale_ > 1e-12) {
            scale_ /= 10;
            value_ += digit * scale_;
        }
    }
    bool inWholePart() const { return !point_; }
    // Takes the digits of the integer part from bytes[at] on; the index of
    // the first byte that is not a digit.
    size_t AddWholeDigits(std::span<const uint8_t> bytes, size_t at) {
        for (; at < bytes.size() && IsDigit(bytes[at]); ++at) AddWholeDigit(bytes[at] - '0');
        any_ = true;
        return at;
    }
    bool empty() const { return !any_; }
    float Result(bool negative) const {
        const double value = point_ ? value_ : static_cast<double>(whole_);
        const double bounded = value > HPGL_NUMBER_LIMIT ? HPGL_NUMBER_LIMIT : value;
        return static_cast<float>(negative ? -bounded : bounded);
    }

private:
    void AddWholeDigit(int digit) {
        if (whole_ < kWholeLimit) whole_ = whole_ * 10 + static_cast<uint64_t>(digit);
    }
    static constexpr uint64_t kWholeLimit = static_cast<uint64_t>(HPGL_NUMBER_LIMIT);

    uint64_t whole_ = 0;  // the integer part, until the point
    double value_ = 0;    // the value, from the point on
    double scale_ = 1;
    bool any_ = false;  // a character of the number came
    bool point_ = false;
    bool stopped_ = false;
};

// A number's characters as the two readers take them, byte by byte: Take
// says whether the byte belongs to the number (and takes it), or ends it.
// The general form drops CR and LF inside a number and skips leading blanks
// and commas; the first-parameter form ends at CR or LF and takes a leading
// comma as an empty number.
template <NumberForm kForm>
class NumberScan {
public:
    // Whether a run of digits here is the integer part's: scanned at once.
    bool TakesWholeDigits() const {
        return number_.inWholePart() && !(kForm == NumberForm::GENERAL && afterLineEnd_);
    }
    size_t TakeWholeDigits(std::span<const uint8_t> bytes, size_t at) { return number_.AddWholeDigits(bytes, at); }

    bool Take(uint8_t c) {
        if (kForm == NumberForm::GENERAL && (c == CR || c == LF)) {
            afterLineEnd_ = !number_.empty();
            return true;
        }
        if (c == '-') {
            negative_ = true;
            return true;
        }
        if (number_.empty()) {
            if (c == ' ') return true;
            if (c == ',') {
                if (kForm == NumberForm::FIRST) {
                    emptyFirst_ = true;
                    return false;
                }
                return true;
            }
        }
        if (IsDigit(c)) {
            // A digit group on the next line is the next parameter list's.
            if (kForm == NumberForm::GENERAL && afterLineEnd_) return false;
            number_.Add(c);
            return true;
        }
        if (c == '.') {
            number_.Add(c);
            return true;
        }
        return false;
    }
    // A leading comma of the first-parameter form: the number is 0.
    bool emptyFirst() const { return emptyFirst_; }
    bool empty() const { return number_.empty(); }
    float Result() const { return number_.Result(negative_); }

private:
    NumberValue number_;
    bool negative_ = false;
    bool afterLineEnd_ = false;
    bool emptyFirst_ = false;
};

// Reads one number from the spans of the input at hand. The byte that ends
// it is taken when it is a separator; anything else stays for the next
// reader and ends the parameter list, as does the end of the input.
template <NumberForm kForm>
float ReadNumber(FilterStatus* status) {
    gReader.parameterListEnded = gReader.noNumber = false;
    InputCursor& input = gReader.input;
    NumberScan<kForm> scan;
    for (std::span<const uint8_t> ahead = input.Ahead(); !ahead.empty(); ahead = input.Ahead()) {
        size_t used = 0;
        while (used < ahead.size()) {
            if (IsDigit(ahead[used]) && scan.TakesWholeDigits()) {
                used = scan.TakeWholeDigits(ahead, used);
                continue;
            }
            if (!scan.Take(ahead[used])) break;
            ++used;
        }
        input.Consume(used);
        if (used == ahead.size()) continue;
        const uint8_t end = ahead[used];
        if (scan.emptyFirst()) {
            input.Consume(1);
            return 0;
        }
        if (end == ' ' || end == ',') {
            input.Consume(1);
            return scan.Result();
        }
        gReader.parameterListEnded = true;
        gReader.noNumber = scan.empty();
        return scan.Result();
    }
    if (input.failed()) *status = STATUS_READ;
    gReader.parameterListEnded = true;
    gReader.noNumber = scan.empty();
    return scan.Result();
}

}  // namespace

float ReadHpglNumber(FilterStatus* status) { return ReadNumber<NumberForm::GENERAL>(status); }

float ReadFirstHpglNumber(FilterStatus* status) { return ReadNumber<NumberForm::FIRST>(status); }

FilterStatus SkipRemainingParameters() {
    FilterStatus status = STATUS_OK;
    while (!gReader.parameterListEnded && status == STATUS_OK) ReadHpglNumber(&status);
    return status;
}

bool NextLabelCharacter(char& c, FilterStatus& status) {
    gReader.parameterListEnded = gReader.noNumber = false;
    const int next = gReader.input.Get();
    status = next < 0 ? STATUS_READ : STATUS_OK;
    if (next < 0 || next == gPlotter.labelTerminator) return false;
    c = static_cast<char>(next);
    return true;
}

FilterStatus SkipHpglParameters() { return SkipRemainingParameters(); }

FilterStatus SkipHpglText() {
    FilterStatus status = STATUS_OK;
    char c;
    while (NextLabelCharacter(c, status)) {
    }
    return status;
}

FilterStatus SkipToSemicolon() {
    InputCursor& input = gReader.input;
    for (std::span<const uint8_t> ahead = input.Ahead(); !ahead.empty(); ahead = input.Ahead()) {
        const void* semicolon = std::memchr(ahead.data(), ';', ahead.size());
        if (semicolon) {
            input.Consume(static_cast<size_t>(static_cast<const uint8_t*>(semicolon) - ahead.data()) + 1);
            return STATUS_OK;
        }
        input.Consume(ahead.size());
    }
    return STATUS_READ;
}

FilterStatus IgnoreCommand() { return STATUS_OK; }

}  // namespace kvr::hpgl
