// A readable listing of a float drawing model's object list, one line per
// object with the fields its kind uses, for tests that keep the listing of a
// real file beside it.
#pragma once

#include <string>

#include "kvr/drawmodel/model.h"

namespace kvr::testing {

std::string DumpDrawObjects(const DrawObject* first);

}  // namespace kvr::testing
