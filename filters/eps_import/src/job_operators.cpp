// The job and device operators that EPS files probe.
#include "operators.h"

namespace kvr::ps {

// The page is the drawing: there is nothing to print.
PsStatus OpShowpage() { return 0; }

}  // namespace kvr::ps
