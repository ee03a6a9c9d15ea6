// The handlers of the drawing operators: graphics state, matrices, path
// construction, painting, curves and arcs. Each takes its operands from the
// operand stack and returns 0 or a status.
#pragma once

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// graphics_state_operators.cpp
PsStatus OpGsave();
PsStatus OpGrestore();
PsStatus OpSave();
PsStatus OpRestore();
PsStatus OpSetlinewidth();
PsStatus OpCurrentlinewidth();
PsStatus OpSetlinecap();
PsStatus OpCurrentlinecap();
PsStatus OpSetlinejoin();
PsStatus OpCurrentlinejoin();
PsStatus OpSetmiterlimit();
PsStatus OpCurrentmiterlimit();
PsStatus OpSetdash();
PsStatus OpCurrentdash();
PsStatus OpSetflat();
PsStatus OpCurrentflat();
PsStatus OpSetgray();
PsStatus OpSetrgbcolor();
PsStatus OpSetcmykcolor();
PsStatus OpCurrentrgbcolor();  // also currenthsbcolor
PsStatus OpSetscreen();
PsStatus OpCurrentscreen();
PsStatus OpSettransfer();
PsStatus OpCurrenttransfer();

// matrix_operators.cpp
PsStatus OpMatrix();
PsStatus OpDefaultmatrix();
PsStatus OpCurrentmatrix();
PsStatus OpSetmatrix();
PsStatus OpConcat();
PsStatus OpConcatmatrix();
PsStatus OpTranslate();
PsStatus OpScale();
PsStatus OpRotate();
PsStatus OpTransform();
PsStatus OpDtransform();
PsStatus OpItransform();
PsStatus OpIdtransform();

// path_operators.cpp
PsStatus OpMoveto();
PsStatus OpRmoveto();
PsStatus OpLineto();
PsStatus OpRlineto();
PsStatus OpClosepath();
PsStatus OpNewpath();
PsStatus OpCurrentpoint();
PsStatus OpPathbbox();
PsStatus OpPathforall();
PsStatus OpFlattenpath();

// painting_operators.cpp
PsStatus OpFill();  // also eofill
PsStatus OpStroke();  // also strokepath
PsStatus OpClip();  // also eoclip
PsStatus OpClippath();
PsStatus OpCharpath();

// curve_operators.cpp
PsStatus OpCurveto();
PsStatus OpRcurveto();

// arc_operators.cpp
PsStatus OpArc();
PsStatus OpArcn();
PsStatus OpArcto();

}  // namespace kvr::ps
