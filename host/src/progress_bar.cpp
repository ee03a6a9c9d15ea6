/*
 * Draws a progress bar on stderr, going over the same line again after a carriage return.
 * StartProgressBar stores the range in gDisplay, ShowProgress redraws when the whole percentage
 * changes, and BreakProgressLine ends the line so that other text can follow.
 */
#include "kvr/host/progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace kvr::host {

namespace {

constexpr int kBarWidth = 40;

struct ProgressDisplay {
    bool show = false;
    uint16_t start = 0;
    uint16_t end = 0;
    int shownPercent = -1;  // -1: nothing drawn on the current line
};

ProgressDisplay gDisplay;

int Percent(uint16_t value, uint16_t start, uint16_t end) {
    // An empty range counts as finished, which also avoids a division by zero below.
    if (end <= start) return 100;
    int clamped = std::clamp<int>(value, start, end);
    // In the range 40000 to 60000, 45000 gives 5000 * 100 / 20000 = 25.
    return (clamped - start) * 100 / (end - start);
}

}  // namespace

std::string ProgressBarText(uint16_t value, uint16_t start, uint16_t end) {
    int percent = Percent(value, start, end);
    int filled = percent * kBarWidth / 100;
    char number[16];
    std::snprintf(number, sizeof number, "%4d%%", percent);
    std::string text = "[";
    text.append(filled, '#');
    text.append(kBarWidth - filled, '-');
    text += ']';
    text += number;
    return text;
}

void StartProgressBar(bool show, uint16_t start, uint16_t end) { gDisplay = {show, start, end, -1}; }

int16_t ShowProgress(uint16_t value) {
    if (!gDisplay.show) return 0;
    int percent = Percent(value, gDisplay.start, gDisplay.end);
    if (percent == gDisplay.shownPercent) return 0;
    gDisplay.shownPercent = percent;
    std::fprintf(stderr, "\r%s", ProgressBarText(value, gDisplay.start, gDisplay.end).c_str());
    return 0;
}

void BreakProgressLine() {
    if (gDisplay.shownPercent < 0) return;
    std::fputc('\n', stderr);
    // The next report draws again, even at the same percentage.
    gDisplay.shownPercent = -1;
}

void FinishProgressBar() {
    BreakProgressLine();
    gDisplay.show = false;
}

}  // namespace kvr::host
