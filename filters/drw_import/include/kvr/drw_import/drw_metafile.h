// The metafile the DRW import writes: the shared record emitters and frame
// under this filter's policies.
//
// - Records: colours go out as the drawing gives them (no palette-relative
//   bit, no guard on the top byte); an alignment code without a metafile
//   counterpart is written as 0.
// - Frame: a placeable header only when the options' flags are exactly
//   OPT_PLACEABLE_HEADER, first as a 200 x 200 placeholder at 72 units per
//   inch, finished with the picture box in order and the options' units per
//   inch (else 1440); the window from the picture box; the slot objects
//   start as a zero pen and brush and an 8 x 8 font of weight 400 with no
//   face; a failed seek gives STATUS_SEEK_OUTPUT.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/records.h"
#include "kvr/drw/symbol_block.h"
#include "kvr/writer2/frame.h"
#include "kvr/writer2/state.h"
#include "kvrfilter.h"

namespace kvr::drw_import {

// The objects last written; the frame's slot objects start from them.
inline PenCache& gCurrentPen = writer2::gPenCache;
inline BrushCache& gCurrentBrush = writer2::gBrushCache;
inline LogFont& gCurrentFont = writer2::gFontRecord;

// The drawing's extent (x0, y0 smallest, x1, y1 largest), collected by the
// walk from the boxes of the top-level symbols; empty as (32767, 32767, 0, 0).
extern Box16 gPictureBox;
void ResetPictureBox();
void WidenPictureBox(const drw::DrwBox& box);

// The alignment code of a Label or text line as SetTextAlign writes it:
// 1, 5 -> 6; 2, 6 -> 2; 8 -> 8; 9 -> 14; 10 -> 10; every other code -> 0.
uint16_t DrwTextAlign(uint16_t code);

extern const EmitterPolicy kDrwEmitters;
extern const writer2::FramePolicy kDrwFrame;

// Selects the policies, resets the picture box and the largest record, and
// writes the prolog (with the window records): the first failure.
FilterStatus WriteDrwProlog();
// One SetBkColor for each background colour, in order.
FilterStatus WriteBackgroundColours(const std::vector<uint32_t>& colours);
// The slot objects deleted, the end record and the patches.
FilterStatus FinishDrwMetafile();

}  // namespace kvr::drw_import
