// The EPS import: whole conversions by KVRIEPS's entry, the section framing,
// the tokenizer and the PostScript interpreter, then the metafile writer.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVRIMPORTFILTER, ".eps", ".wmf")
