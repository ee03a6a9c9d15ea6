#include "kvr/hpgl_import/parser.h"

#include "kvr/frame/options.h"
#include "kvr/hpgl_import/command_table.h"
#include "kvr/hpgl_import/parameters.h"
#include "kvr/hpgl_import/plotter_state.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/writer.h"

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

// Whether the command just run ended at its terminator: a ';' right after
// its parameters or as the last byte it read, or the next mnemonic's first
// letter directly after them, with no blank between (HP-GL lets a command
// end there; prose puts blanks between its words).
bool EndedAtTerminator() {
    InputCursor& input = gReader.input;
    const int next = input.Get();
    if (next >= 0 && !input.Unget()) return false;
    if (next == ';') return true;
    if (!input.Unget()) return false;
    const int last = input.Get();
    return last == ';' || (IsAsciiLetter(next) && last != ' ' && last != ',');
}

// Skips a command this reader does not draw, with its parameters: up to
// and including the next ';', or up to the next letter (a mnemonic), with
// quoted strings passed over whole. HP-GL/2's encoded polylines (PE) hold
// letters among their data and end only at ';'.
FilterStatus SkipUnknownCommand(const char pair[2]) {
    InputCursor& input = gReader.input;
    const bool toSemicolon = pair[0] == 'P' && pair[1] == 'E';
    bool quoted = false;
    for (;;) {
        const int c = input.Get();
        if (c == INPUT_ERROR) return STATUS_READ;
        if (c == INPUT_END) return STATUS_OK;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (c == ';') return STATUS_OK;
        if (!toSemicolon && IsAsciiLetter(c)) return input.Unget() ? STATUS_OK : STATUS_SEEK_OUTPUT;
    }
}

FilterStatus RunCommands() {
    FilterStatus status = STATUS_OK;
    // Until one command of the table has run to its terminator, the input
    // may be anything but HP-GL: an unknown mnemonic refuses it. After
    // that, unknown commands (HP-GL/2's among them) are skipped.
    bool shownHpgl = false;
    char pair[2];
    while (NextMnemonic(pair, status)) {
        FilterStatus lookup;
        gCurrentCommand = FindHpglCommand(pair, &lookup);
        if (lookup != STATUS_OK || gCurrentCommand < 0) {
            if (!shownHpgl) return STATUS_BAD_FORMAT;
            status = SkipUnknownCommand(pair);
        } else {
            status = HpglCommandTable[static_cast<size_t>(gCurrentCommand)].handler();
            gReader.parameterListEnded = gReader.noNumber = false;
            if (status == STATUS_OK && !shownHpgl) shownHpgl = EndedAtTerminator();
        }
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
    gPlotter.penRun.clear();
    gPlotter.penRun.shrink_to_fit();
    gReader.input.Detach();
    return status;
}

}  // namespace kvr::hpgl
