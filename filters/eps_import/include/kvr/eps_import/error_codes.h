// The interpreter's own error codes and their filter statuses.
#pragma once

#include "kvr/eps_import/ps_objects.h"
#include "kvrfilter.h"

namespace kvr::ps {

constexpr PsStatus PS_ERR_DICTSTACK_OVERFLOW = 1001;
constexpr PsStatus PS_ERR_DICTSTACK_EMPTY = 1002;
constexpr PsStatus PS_ERR_DICTSTACK_UNDERFLOW = 1003;
constexpr PsStatus PS_ERR_EXECSTACK_OVERFLOW = 1004;  // names or procedures nested too deep
constexpr PsStatus PS_ERR_UNDEFINED_RESULT = 1007;
constexpr PsStatus PS_ERR_INVALID_FONT = 1010;
constexpr PsStatus PS_ERR_LINE_TOO_LONG = 1013;
constexpr PsStatus PS_ERR_NO_CURRENT_POINT = 1014;
constexpr PsStatus PS_ERR_RANGE = 1015;
constexpr PsStatus PS_ERR_STACK_OVERFLOW = 1016;
constexpr PsStatus PS_ERR_STACK_UNDERFLOW = 1017;
// A string, procedure or hexadecimal literal that does not close before
// the PostScript section ends.
constexpr PsStatus PS_ERR_SYNTAX = 1018;
constexpr PsStatus PS_ERR_TYPE = 1020;
constexpr PsStatus PS_ERR_UNDEFINED = 1021;
// The run used up its operation budget.
constexpr PsStatus PS_ERR_LIMIT = 1022;

// The filter status of a run's final status: 1004 gives 353; 1007, 1008,
// 1010, 1011, 1017, 1020 to 1023, and an exit outside any loop, give 354;
// the other codes from 1001 to 1025 give 36; every other status is its own.
FilterStatus MapInterpreterStatus(PsStatus status);

}  // namespace kvr::ps
