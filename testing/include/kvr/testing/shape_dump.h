// A readable listing of an integer shape list, one line per object (members
// of groups indented under them) with the fields its kind uses, for tests
// that keep the listing of a real file beside it.
#pragma once

#include <string>

#include "kvr/shapes2/shape_object.h"

namespace kvr::testing {

std::string DumpShapeList(const shapes2::ShapeObject* first);

}  // namespace kvr::testing
