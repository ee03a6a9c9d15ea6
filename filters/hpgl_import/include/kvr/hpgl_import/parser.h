// The command reader's loop: finds the first command, then runs one
// command's handler after another until the input ends or a status stops it.
#pragma once

#include "kvr/frame/paged_file.h"
#include "kvr/frame/progress.h"
#include "kvrfilter.h"

namespace kvr::hpgl {

// The row of the running command (its flag tells RP from RA).
extern int16_t gCurrentCommand;
// The parse's progress reports; kept from one conversion to the next.
extern ProgressStep gParseProgress;

// Parses the stream from its current position into gPlotter.objects (the
// state reset beforehand by ResetPlotterState); the polygon buffer is
// released at the end. 0, or 8 (read), 11 (seek), 64, 350, or a progress
// callback's nonzero result; the objects made so far stay in the list.
FilterStatus ParseHpgl(PagedFile* stream);

}  // namespace kvr::hpgl
