#include "parser.h"

#include "command_table.h"
#include "kvr/frame/options.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/writer.h"
#include "parameters.h"
#include "plotter_state.h"

namespace kvr::hpgl {

int16_t gCurrentCommand = -1;
ProgressStep gParseProgress;

namespace {

constexpr int CR = '\r';
constexpr int LF = '\n';

// Moves the input to the first known command. 0 with the command ahead, 0
// at the end of the input with nothing ahead, or 8.
FilterStatus FindFirstCommand(bool& found) {
    found = false;
    InputCursor& input = gReader.input;
    int a = input.Get();
    for (;;) {
        if (a == INPUT_ERROR) return STATUS_READ;
        if (a == INPUT_END) return STATUS_OK;
        const int b = input.Get();
        if (b == INPUT_ERROR) return STATUS_READ;
        if (b == INPUT_END) return STATUS_OK;
        if (IsAsciiLetter(a) && IsAsciiLetter(b)) {
            const char pair[2] = {UpperAscii(static_cast<char>(a)), UpperAscii(static_cast<char>(b))};
            FilterStatus lookup;
            if (FindHpglCommand(pair, &lookup) >= 0) {
                if (!input.Unget(2)) return STATUS_SEEK_OUTPUT;
                found = true;
                return STATUS_OK;
            }
        }
        a = b;  // the two-byte window moves on by one byte
    }
}

// The next mnemonic: letters a and b, or false at the end of the input
// (status 0) or on a failed read (8). Bytes that are not letters between
// commands are skipped; a letter followed by a non-letter is dropped.
bool NextMnemonic(char pair[2], FilterStatus& status) {
    InputCursor& input = gReader.input;
    for (;;) {
        const int a = input.Get();
        if (a < 0) {
            status = a == INPUT_ERROR ? STATUS_READ : status;
            return false;
        }
        if (!IsAsciiLetter(a)) continue;
        int b;
        do b = input.Get();
        while (b == CR || b == LF);
        if (b < 0) {
            status = b == INPUT_ERROR ? STATUS_READ : status;
            return false;
        }
        if (!IsAsciiLetter(b)) continue;
        pair[0] = UpperAscii(static_cast<char>(a));
        pair[1] = UpperAscii(static_cast<char>(b));
        return true;
    }
}

FilterStatus RunCommands() {
    FilterStatus status = STATUS_OK;
    char pair[2];
    while (NextMnemonic(pair, status)) {
        FilterStatus lookup;
        gCurrentCommand = FindHpglCommand(pair, &lookup);
        if (lookup != STATUS_OK || gCurrentCommand < 0) return STATUS_BAD_FORMAT;
        status = HpglCommandTable[static_cast<size_t>(gCurrentCommand)].handler();
        gReader.parameterListEnded = gReader.noNumber = false;
        if (status != STATUS_OK) return status;
        status = ReportProgress(gParseProgress, gOptions, gReader.input.position(), gReader.input.size());
        if (status != STATUS_OK) return status;
    }
    return status;
}

}  // namespace

FilterStatus ParseHpgl(PagedFile* stream) {
    writer2::gYUp = true;
    writer2::gScaleText = false;
    gReader = ReaderState{};
    gReader.input.Attach(stream);
    BuildLetterIndex();
    bool found = false;
    FilterStatus status = FindFirstCommand(found);
    if (status == STATUS_OK && found) status = RunCommands();
    gPlotter.polygonBuffer.clear();
    gPlotter.polygonBuffer.shrink_to_fit();
    gReader.input.Detach();
    return status;
}

}  // namespace kvr::hpgl
