#include "parameters.h"

#include "commands.h"
#include "plotter_state.h"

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
// its length and never leaves the bounded range.
class NumberValue {
public:
    void Add(int c) {
        ++count_;
        if (c == '.') {
            if (point_) stopped_ = true;
            point_ = true;
            return;
        }
        if (stopped_) return;
        const int digit = c - '0';
        if (!point_) {
            if (value_ < HPGL_NUMBER_LIMIT) value_ = value_ * 10 + digit;
        } else if (scale_ > 1e-12) {
            scale_ /= 10;
            value_ += digit * scale_;
        }
    }
    bool empty() const { return count_ == 0; }
    float Result(bool negative) const {
        const double bounded = value_ > HPGL_NUMBER_LIMIT ? HPGL_NUMBER_LIMIT : value_;
        return static_cast<float>(negative ? -bounded : bounded);
    }

private:
    double value_ = 0;
    double scale_ = 1;
    uint32_t count_ = 0;
    bool point_ = false;
    bool stopped_ = false;
};

// The end of a number at byte c (or the end of the input): separators are
// consumed, anything else is given back and ends the list.
void EndNumber(int c, const NumberValue& number) {
    if (c == ' ' || c == ',') return;
    if (c >= 0) gReader.input.Unget();
    gReader.parameterListEnded = true;
    gReader.noNumber = number.empty();
}

}  // namespace

float ReadHpglNumber(FilterStatus* status) {
    gReader.parameterListEnded = gReader.noNumber = false;
    NumberValue number;
    bool negative = false, afterLineEnd = false;
    int c;
    for (;;) {
        c = gReader.input.Get();
        if (c == INPUT_ERROR) *status = STATUS_READ;
        if (c < 0) break;
        if (c == CR || c == LF) {
            afterLineEnd = !number.empty();
            continue;
        }
        if (c == '-') {
            negative = true;
            continue;
        }
        if ((c == ' ' || c == ',') && number.empty()) continue;
        // A digit group on the next line is the next parameter list's.
        if (IsDigit(c) && afterLineEnd) break;
        if (IsDigit(c) || c == '.') {
            number.Add(c);
            continue;
        }
        break;
    }
    EndNumber(c, number);
    return number.Result(negative);
}

float ReadFirstHpglNumber(FilterStatus* status) {
    gReader.parameterListEnded = gReader.noNumber = false;
    NumberValue number;
    bool negative = false;
    int c;
    for (;;) {
        c = gReader.input.Get();
        if (c == INPUT_ERROR) *status = STATUS_READ;
        if (c < 0) break;
        if (c == '-') {
            negative = true;
            continue;
        }
        if (c == ' ' && number.empty()) continue;
        if (c == ',' && number.empty()) return 0;  // an empty first parameter
        if (IsDigit(c) || c == '.') {
            number.Add(c);
            continue;
        }
        break;
    }
    EndNumber(c, number);
    return number.Result(negative);
}

Parameter ReadParameter(FilterStatus* status, NumberForm form) {
    if (gReader.parameterListEnded) return {};
    const float value = form == NumberForm::FIRST ? ReadFirstHpglNumber(status) : ReadHpglNumber(status);
    if (gReader.noNumber) return {};
    return {value, true};
}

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
    for (;;) {
        const int c = gReader.input.Get();
        if (c < 0) return STATUS_READ;
        if (c == ';') return STATUS_OK;
    }
}

FilterStatus IgnoreCommand() { return STATUS_OK; }

}  // namespace kvr::hpgl
