// Objects written as elements of an array's text, as ] stores them.
#pragma once

#include <string>

#include "ps_objects.h"

namespace kvr::ps {

// An integer as its number, a boolean as true or false, a real with three
// decimals, an array as [text], a procedure as {text}, every other object
// (string, name, matrix, mark, ...) as (text).
std::string EncodeElement(const PsObject& object);

}  // namespace kvr::ps
