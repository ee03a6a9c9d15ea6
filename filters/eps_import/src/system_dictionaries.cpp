/*
 * Makes statusdict and systemdict on first use and keeps their handles in gRun, where zero means
 * not yet made; a later call finds the handle set and leaves the dictionary as it is.
 */
#include "kvr/eps_import/system_dictionaries.h"

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/operator_table.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

PsStatus BuildStatusDict() {
    if (gRun.statusdict == 0) gRun.statusdict = NewDictionary(10);
    return 0;
}

PsStatus BuildSystemDict() {
    if (gRun.systemdict == 0) gRun.systemdict = NewDictionary(100);
    return 0;
}

bool SystemdictHoldsOperator(DictHandle dictionary, std::string_view name) {
    // Without the zero test, a null handle would match a systemdict not yet built.
    return dictionary != 0 && dictionary == gRun.systemdict && FindOperator(name) >= 0;
}

PsObject OperatorAsProcedure(std::string_view name) { return PsObject::Text(PS_PROCEDURE, 1, MakeBlock(name)); }

PsStatus DefineProduct() {
    if (PsStatus status = BuildStatusDict()) return status;
    DictInsert(*FindDictionary(gRun.statusdict), "product", PsObject::Name("product"));
    return 0;
}

}  // namespace kvr::ps
