// The progress display of kvrconv: a bar on standard error, drawn from the
// values the filters report. The filters' callback carries no context, so
// the display is one object for the whole process.
#pragma once

#include <cstdint>
#include <string>

namespace kvr::host {

// Starts the display of a conversion whose values run from start to end; it
// draws only when show is set (standard error is a terminal, no --quiet).
void StartProgressBar(bool show, uint16_t start, uint16_t end);

// The ProgressProc of every conversion: redraws the bar when the shown
// percentage changes. Returns 0: the conversion goes on.
int16_t ShowProgress(uint16_t value);

// Ends the bar's line, so that another line can be printed; the next value
// draws the bar again below it.
void BreakProgressLine();

// Ends the display after a conversion.
void FinishProgressBar();

// The bar for a value: "[##########----------]  50%". Values outside
// start..end count as its ends.
std::string ProgressBarText(uint16_t value, uint16_t start, uint16_t end);

}  // namespace kvr::host
