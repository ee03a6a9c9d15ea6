// The job and device operators that EPS files probe.
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/system_dictionaries.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

const DictEntry* StatusEntry(std::string_view key) {
    PsDictionary* status = FindDictionary(gRun.statusdict);
    return status ? FindInDict(key, *status) : nullptr;
}

}  // namespace

PsStatus OpVersion() { return PushChecked(PsObject::Text(PS_STRING, 3, MakeBlock("1.0"))); }

// The page is the drawing: there is nothing to print.
PsStatus OpShowpage() { return 0; }

// Each call adds an entry, so jobtimeout keeps finding the first. A real is
// truncated.
PsStatus OpSetjobtimeout() {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject& timeout = Operand();
    if (!timeout.IsNumber()) return PS_ERR_TYPE;
    const int32_t seconds = timeout.type == PS_REAL ? TruncToInt32(timeout.real()) : timeout.value;
    if (PsStatus status = BuildStatusDict()) return status;
    const PsObject value = PsObject::Integer(static_cast<int16_t>(static_cast<uint16_t>(seconds)));
    DictInsert(*FindDictionary(gRun.statusdict), "jobtimeout", value);
    Drop();
    return 0;
}

PsStatus OpJobtimeout() {
    const DictEntry* entry = StatusEntry("jobtimeout");
    return entry ? PushChecked(PsObject::Integer(entry->value.Low16())) : 0;
}

PsStatus OpJobname() {
    const DictEntry* entry = StatusEntry("jobname");
    return entry ? PushChecked(PsObject::Text(PS_STRING, entry->value.attribute, entry->value.block)) : 0;
}

}  // namespace kvr::ps
