// The handlers of the operator table, grouped by the modules that hold them.
// Each takes its operands from the operand stack and returns 0 or a status.
#pragma once

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// stack_operators.cpp
PsStatus OpDup();
// Operand and Drop do no check of their own, so RequireOperands has to come first: on an empty
// stack Drop(1) would ask for a size of 0 - 1, which wraps to a huge one.
PsStatus OpPop();
PsStatus OpExch();
PsStatus OpClear();
PsStatus OpCount();
PsStatus OpIndex();
PsStatus OpRoll();
PsStatus OpCopy();
PsStatus OpNull();
PsStatus OpReadonly();

// control_operators.cpp
PsStatus OpExec();
// An exit travels up as a status; one that no loop has taken by the end of the run becomes 354 in
// MapInterpreterStatus.
PsStatus OpExit();
PsStatus OpIf();
PsStatus OpIfelse();
PsStatus OpRepeat();
PsStatus OpLoop();
PsStatus OpFor();
PsStatus OpStopped();

// name_operators.cpp
PsStatus OpLoad();
PsStatus OpStore();
PsStatus OpBind();

// dictionary_operators.cpp
PsStatus OpDef();
PsStatus OpDict();
// Pushing moves LookupEpoch on, so a name remembered as not found is searched for again: the new
// top dictionary may define it.
PsStatus OpBegin();
PsStatus OpEnd();
PsStatus OpCurrentdict();
PsStatus OpCountdictstack();
PsStatus OpUserdict();
PsStatus OpErrordict();
PsStatus OpStatusdict();
PsStatus OpSystemdict();
PsStatus OpKnown();
PsStatus OpWhere();

// type_operators.cpp
PsStatus OpType();
PsStatus OpXcheck();
PsStatus OpCvx();
PsStatus OpCvlit();
PsStatus OpCvn();
PsStatus OpCvi();
PsStatus OpCvr();
PsStatus OpCvs();
PsStatus OpTrue();
PsStatus OpFalse();

// job_operators.cpp
PsStatus OpVersion();
PsStatus OpShowpage();
PsStatus OpSetjobtimeout();
PsStatus OpJobtimeout();
PsStatus OpJobname();

// arithmetic_operators.cpp
PsStatus OpAdd();
PsStatus OpSub();
PsStatus OpMul();
PsStatus OpDiv();
PsStatus OpIdiv();
PsStatus OpMod();
PsStatus OpAbs();
PsStatus OpNeg();
PsStatus OpRound();
PsStatus OpCeiling();
PsStatus OpFloor();
PsStatus OpTruncate();
PsStatus OpSqrt();
PsStatus OpLn();
PsStatus OpLog();
PsStatus OpSin();
PsStatus OpCos();
PsStatus OpExp();
PsStatus OpAtan();

// relational_operators.cpp
PsStatus OpEq();
PsStatus OpNe();
PsStatus OpLt();
PsStatus OpLe();
PsStatus OpGt();
PsStatus OpGe();

// bitwise_operators.cpp
PsStatus OpAnd();
PsStatus OpOr();
PsStatus OpXor();
PsStatus OpNot();
PsStatus OpBitshift();

// mark_operators.cpp
PsStatus OpMark();
// The elements pass through text (EncodeElement), so a real keeps three decimals: 1.0625 is stored
// as 1.062.
PsStatus OpArrayEnd();
PsStatus OpCounttomark();
PsStatus OpCleartomark();

// image_file_operators.cpp
PsStatus OpColorimage();
PsStatus OpImagemask();
PsStatus OpCurrentfile();
PsStatus OpReadhexstring();

// array_string_operators.cpp
PsStatus OpArray();
PsStatus OpAload();
PsStatus OpAstore();
PsStatus OpGet();
PsStatus OpPut();
PsStatus OpGetinterval();
PsStatus OpPutinterval();
PsStatus OpLength();
PsStatus OpMaxlength();
// A dictionary's entries come by bucket, not in the order defined: with 10 buckets, ab hashes to
// 97 * 256 + 98 = 24930 and lands in bucket 0, ba to 25185 and bucket 5.
PsStatus OpForall();
PsStatus OpAnchorsearch();
PsStatus OpString();

// font_operators.cpp; StandardEncoding is also the font key Encoding.
PsStatus OpFindfont();
PsStatus OpScalefont();
PsStatus OpMakefont();
PsStatus OpSetfont();
PsStatus OpSelectfont();
PsStatus OpGlyphshow();
PsStatus OpDictionaryEnd();
PsStatus OpMakepattern();
PsStatus OpFilter();
PsStatus OpReadstring();
PsStatus OpEexec();
PsStatus OpRectclip();
PsStatus OpDefinefont();
PsStatus OpCurrentfont();
PsStatus OpFontDirectory();
PsStatus OpStandardEncoding();
PsStatus OpStringwidth();

// text_operators.cpp
PsStatus OpShow();
// Text operators work from deviceX and deviceY, which gsave does not save, so code that moves the
// model current point has to bring them up to date through UpdateDevicePoint.
PsStatus OpAshow();
PsStatus OpAwidthshow();

// font_keys.cpp: the handlers of the font keys.
PsStatus FontKeyNoEffect();

}  // namespace kvr::ps
