// The handlers of the operator table, grouped by the modules that hold them.
// Each takes its operands from the operand stack and returns 0 or a status.
#pragma once

#include "ps_objects.h"

namespace kvr::ps {

// An operator of the table that this build does not carry: it fails as an
// undefined name, so a program that needs it stops instead of going on
// without its effect.
PsStatus OpNotBuilt();

// stack_operators.cpp
PsStatus OpDup();
PsStatus OpPop();

// control_operators.cpp
PsStatus OpExec();
PsStatus OpExit();
PsStatus OpLoop();
PsStatus OpRepeat();

// dictionary_operators.cpp
PsStatus OpDef();
PsStatus OpDict();

// job_operators.cpp
PsStatus OpShowpage();

// arithmetic_operators.cpp
PsStatus OpAdd();

// font_keys.cpp: the handlers of the font keys.
PsStatus FontKeyNoEffect();

}  // namespace kvr::ps
