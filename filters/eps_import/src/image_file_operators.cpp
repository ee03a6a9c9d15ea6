// Images and the current file. Images draw nothing; imagemask reads its
// data, and readhexstring the hexadecimal data it is given, from the
// section, so that the data is not run as names.
#include <cstdint>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

namespace {

// Bytes of data readhexstring has read; imagemask looks at what each run
// of its procedure adds.
uint64_t gHexBytesRead = 0;

}  // namespace

PsStatus OpColorimage() { return STATUS_BAD_FORMAT; }

// width height polarity matrix proc: the data procedure runs, as a printer
// would run it, until it has read the mask's bytes, stopping at the first
// run that reads nothing; what each run leaves is taken away.
PsStatus OpImagemask() {
    if (PsStatus status = RequireOperands(5)) return status;
    const PsObject procedure = Operand(0);
    const PsObject width = Operand(4), height = Operand(3);
    Drop(5);
    if (procedure.type != PS_PROCEDURE || width.type != PS_INTEGER || height.type != PS_INTEGER) return 0;
    const int64_t rowBytes = (static_cast<int64_t>(width.Low16()) + 7) / 8;
    const int64_t wanted = rowBytes * height.Low16();
    for (int64_t read = 0; read < wanted;) {
        const int depth = OperandCount();
        const uint64_t before = gHexBytesRead;
        if (PsStatus status = ExecuteProcedure(procedure.block)) return status;
        if (OperandCount() > depth) Drop(OperandCount() - depth);
        if (gHexBytesRead == before) break;
        read += static_cast<int64_t>(gHexBytesRead - before);
    }
    return 0;
}

PsStatus OpCurrentfile() {
    gRun.currentFile = true;
    return 0;
}

// string: after currentfile, as many bytes of hexadecimal data as the
// string holds characters are read from the section; the string becomes
// that data, and true is pushed.
PsStatus OpReadhexstring() {
    if (!gRun.currentFile) return STATUS_BAD_FORMAT;
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& target = Operand();
    if (target.type != PS_STRING && target.type != PS_HEX_DATA) return PS_ERR_TYPE;
    if (!target.block) return STATUS_NO_MEMORY;
    if (PsStatus status = CheckPushRoom(1)) return status;
    std::string digits;
    if (PsStatus status = ReadHexFromSource(target.text().size(), digits)) return status;
    gHexBytesRead += digits.size() / 2;
    target = PsObject::Text(PS_HEX_DATA, target.attribute, MakeBlock(digits));
    Push(PsObject::Boolean(true));
    return 0;
}

}  // namespace kvr::ps
