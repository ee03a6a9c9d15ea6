// Reading a command's parameters: numbers, label texts and the rest of a
// parameter list, from the input of the running parse.
#pragma once

#include <cstdint>

#include "kvr/hpgl_import/input_cursor.h"
#include "kvr/metafile/numeric.h"
#include "kvrfilter.h"

namespace kvr::hpgl {

struct ReaderState {
    InputCursor input;
    // Set by a number reader when the byte that ended its number was not a
    // separator: the parameter list has ended.
    bool parameterListEnded = false;
    // Set with parameterListEnded when not one character of a number came.
    bool noNumber = false;
};
extern ReaderState gReader;

// Numbers are bounded to this magnitude however many digits they have.
constexpr double HPGL_NUMBER_LIMIT = 2147483648.0;

// The two number readers. The general one drops CR and LF inside a number
// and skips leading blanks and commas; the first-parameter one ends at CR
// or LF and takes a leading comma as an empty number. Both set the flags
// above; a failed read sets *status to 8.
float ReadHpglNumber(FilterStatus* status);
float ReadFirstHpglNumber(FilterStatus* status);

// A parameter of the list, or none when the list has already ended or no
// number stands there.
struct Parameter {
    float value = 0;
    bool present = false;
};
enum class NumberForm { GENERAL, FIRST };
inline Parameter ReadParameter(FilterStatus* status, NumberForm form = NumberForm::GENERAL) {
    if (gReader.parameterListEnded) return {};
    const float value = form == NumberForm::FIRST ? ReadFirstHpglNumber(status) : ReadHpglNumber(status);
    if (gReader.noNumber) return {};
    return {value, true};
}

// Reads and drops the numbers left in the list.
FilterStatus SkipRemainingParameters();
// The next character of a label's text, of any length: false at the
// terminator (consumed, status 0), or with status 8 at the end of the input
// or on a failed read.
bool NextLabelCharacter(char& c, FilterStatus& status);

// A float parameter as an integer: truncated toward zero, saturating.
inline int32_t IntegerOf(float value) { return TruncToInt32(value); }

}  // namespace kvr::hpgl
