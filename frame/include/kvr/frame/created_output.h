// The output file a conversion created by its name, and its removal when the
// conversion fails before that file is complete: a half-written file handed
// to a caller is worse than none. An output given as a memory file is never
// recorded; its caller has the status and decides. Only a regular file is
// removed, and only while its name still leads to the file that was opened.
#pragma once

#include "kvrfilter.h"

namespace kvr {

// Called by the open wrapper once it has created the output file by name.
void RememberCreatedOutput(const char* path);

// Called by the close wrapper: whether the output reached its file whole.
// A failing save closes its output too, so a whole close alone does not make
// the file complete.
void NoteCreatedOutputClosed(bool whole);

// Called by the end-of-stage progress report, which a save stage makes only
// once it has succeeded: an output closed whole before it is complete, and
// a host that stops at this report leaves it in place.
void NoteFinalProgressReport();

// Spans one export call. The outermost scope of a call owns the record: it
// starts empty, and when the call ends with a nonzero status, or unwinds,
// an output created by name and not complete is removed. Scopes of entries
// that call each other inside one library leave the record to the outer one.
class CreatedOutputScope {
public:
    CreatedOutputScope();
    ~CreatedOutputScope();
    CreatedOutputScope(const CreatedOutputScope&) = delete;
    CreatedOutputScope& operator=(const CreatedOutputScope&) = delete;

    // The call's status: removes an incomplete output when it is nonzero.
    // Returns the status.
    FilterStatus Finish(FilterStatus status);

private:
    bool outermost_;
    bool finished_ = false;
};

}  // namespace kvr
