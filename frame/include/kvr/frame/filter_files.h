// The input and output streams of a conversion, opened from the host's names.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr {

// The streams of the current conversion; NULL while none is open.
extern PagedFile* gInputStream;
extern PagedFile* gOutputStream;

// Plain path "rb", memory descriptor "rbm": 0, 3 or 10.
FilterStatus OpenFilterInput(const char* name);
// Plain path "wb+", memory descriptor "wbm+": 0, 4 or 14. A file created by
// name is removed when the conversion fails before it is complete: closed
// whole, then the final progress report made (created_output.h).
FilterStatus OpenFilterOutput(const char* name);
// Both streams (output memory form "wbm"); on failure nothing stays open.
FilterStatus OpenFilterFiles(const char* input, const char* output);
// Closes the output: 0, or -1 when it did not reach its file whole; 0 when
// none is open.
int CloseFilterOutput();
// Closes the output on every way out of a save stage that opened it; Close
// makes the close early and reports STATUS_WRITE when the output did not
// reach its file whole.
class FilterOutputCloser {
public:
    FilterOutputCloser() = default;
    FilterOutputCloser(const FilterOutputCloser&) = delete;
    FilterOutputCloser& operator=(const FilterOutputCloser&) = delete;
    ~FilterOutputCloser() { Close(); }
    FilterStatus Close() { return CloseFilterOutput() == 0 ? STATUS_OK : STATUS_WRITE; }
};
// Closes the input, then the output: the result of the last close (0 or -1),
// 0 when neither was open. A -1 means the output did not reach its file
// whole: callers that wrote it report STATUS_WRITE.
int CloseFilterFiles();

// Reads size * count bytes in pieces of at most 32768; returns bytes read.
uint32_t ReadHuge(void* buffer, uint16_t size, uint32_t count, PagedFile* stream);
// Writes in the same pieces; size * count, or 0 when a piece stored nothing.
uint32_t WriteHuge(const void* buffer, uint16_t size, uint32_t count, PagedFile* stream);

// The input's length from the current position on, the position left where
// it was: 0, or STATUS_SEEK_INPUT when the position cannot be told or moved.
FilterStatus MeasureInput(PagedFile* stream, uint32_t& length);

}  // namespace kvr
