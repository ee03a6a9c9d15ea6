// statusdict and systemdict, built when first needed.
#pragma once

#include <string_view>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// Builds statusdict (when it does not exist) and defines /product in it.
PsStatus DefineProduct();
// statusdict (10 buckets) and systemdict (100 buckets, empty: the built-in
// operators are not its entries), each made once per run.
PsStatus BuildStatusDict();
PsStatus BuildSystemDict();

// systemdict's entries are not the built-in operators, but get and known
// see them there as PostScript programs expect ("systemdict /cleartomark
// get"): whether dictionary is systemdict and name an operator.
bool SystemdictHoldsOperator(DictHandle dictionary, std::string_view name);
// An operator as a value: a procedure that runs it, as load gives it.
PsObject OperatorAsProcedure(std::string_view name);

}  // namespace kvr::ps
