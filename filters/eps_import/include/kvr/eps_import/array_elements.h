// The elements of an array's or procedure's text: where each one lies, and
// the object each one stands for.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// Where one element lies in the text: [begin, end).
struct ElementSpan {
    size_t begin = 0;
    size_t end = 0;
};

// The spans of the first limit elements of text (all of them when fewer).
// A bracketed element runs to its balanced closing bracket, any other one
// to the end of its token.
std::vector<ElementSpan> SplitElements(std::string_view text, size_t limit = SIZE_MAX);

// The object an element stands for: a bracketed item an array, procedure
// or string of its own (emptyCount: the count an empty item takes), a /name
// a name, a number a number, true and false booleans, null the null object,
// a dictionary element its dictionary, any other token a procedure that
// runs it.
PsObject DecodeElement(std::string_view element, uint16_t emptyCount);

// What putinterval writes into an array for its source: an array's or
// procedure's elements, any other object as one element.
std::string IntervalText(const PsObject& object);

}  // namespace kvr::ps
