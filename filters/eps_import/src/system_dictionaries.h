// statusdict and systemdict, built when first needed.
#pragma once

#include "ps_objects.h"

namespace kvr::ps {

// Builds statusdict (when it does not exist) and defines /product in it.
PsStatus DefineProduct();
// statusdict (10 buckets) and systemdict (100 buckets, empty: the built-in
// operators are not its entries), each made once per run.
PsStatus BuildStatusDict();
PsStatus BuildSystemDict();

}  // namespace kvr::ps
