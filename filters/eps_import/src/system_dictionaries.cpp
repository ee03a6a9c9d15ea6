#include "system_dictionaries.h"

#include "dictionaries.h"
#include "run_state.h"

namespace kvr::ps {

PsStatus BuildStatusDict() {
    if (gRun.statusdict == 0) gRun.statusdict = NewDictionary(10);
    return 0;
}

PsStatus BuildSystemDict() {
    if (gRun.systemdict == 0) gRun.systemdict = NewDictionary(100);
    return 0;
}

PsStatus DefineProduct() {
    if (PsStatus status = BuildStatusDict()) return status;
    DictInsert(*FindDictionary(gRun.statusdict), "product", PsObject::Name("product"));
    return 0;
}

}  // namespace kvr::ps
