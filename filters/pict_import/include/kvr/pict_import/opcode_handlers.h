// The opcode handlers of the PICT reader, by the module that holds them.
// Each reads its data from the input and works on gPict; handlers that
// serve several opcodes tell them apart by gPict.currentOpcode.
#pragma once

#include "kvrfilter.h"

namespace kvr::pict_import {

// ---- opcode_loop.cpp: data passed over, format bookkeeping
FilterStatus SkipFixed();       // the row's fixed length
FilterStatus SkipWordLength();  // u16 length, then the data
FilterStatus SkipLongLength();  // u32 length, then the data
FilterStatus SkipRegion();      // a Region
FilterStatus SkipHighByte();    // 2 * (opcode >> 8) bytes
FilterStatus VersionOp();
FilterStatus HeaderOp();
FilterStatus PixelPattern();  // BkPixPat, PnPixPat, FillPixPat
FilterStatus EndOfPicture();  // never called: the loop stops at it

// ---- drawing_state.cpp
FilterStatus PnSize();
FilterStatus PnMode();
FilterStatus PnPattern();
FilterStatus FillPattern();
FilterStatus OvalSize();
FilterStatus Origin();
FilterStatus FgColor();
FilterStatus BkColor();
FilterStatus RgbFgColor();
FilterStatus RgbBkColor();
FilterStatus HiliteMode();
FilterStatus HiliteColor();
FilterStatus DefHilite();
FilterStatus OpColor();

// ---- shape_opcodes.cpp
FilterStatus ClipRegion();
FilterStatus FrameRect();
FilterStatus PaintRect();
FilterStatus EraseRect();
FilterStatus InvertRect();
FilterStatus FillRect();
FilterStatus FrameSameRect();  // also InvertSameRect
FilterStatus PaintSameRect();
FilterStatus FillSameRect();
FilterStatus FrameRoundRect();
FilterStatus PaintRoundRect();
FilterStatus FillRoundRect();
FilterStatus FrameSameRRect();
FilterStatus PaintSameRRect();
FilterStatus FillSameRRect();
FilterStatus FrameOval();  // also eraseOval, invertOval
FilterStatus PaintOval();
FilterStatus FillOval();
FilterStatus FrameSameOval();
FilterStatus PaintSameOval();
FilterStatus FillSameOval();
FilterStatus ArcOpcode();      // frameArc .. fillArc
FilterStatus SameArcOpcode();  // frameSameArc .. fillSameArc
FilterStatus PolygonOpcode();  // framePoly .. fillPoly
FilterStatus PaintRegion();    // paintRgn, fillRgn
FilterStatus Line();
FilterStatus LineFrom();
FilterStatus ShortLine();
FilterStatus ShortLineFrom();

// ---- text_opcodes.cpp
FilterStatus TxFont();
FilterStatus TxFace();
FilterStatus TxMode();
FilterStatus TxSize();
FilterStatus LongText();
FilterStatus DhText();
FilterStatus DvText();
FilterStatus DhDvText();
FilterStatus FontName();

// ---- bitmap_opcodes.cpp
FilterStatus BitsOpcode();  // BitsRect, BitsRgn, PackBitsRect, PackBitsRgn
FilterStatus DirectBits();  // DirectBitsRect, DirectBitsRgn

// ---- comment_opcodes.cpp
FilterStatus ShortComment();
FilterStatus LongComment();

}  // namespace kvr::pict_import
