// The font keys that a font dictionary's prolog names as operators.
#include "operators.h"

namespace kvr::ps {

PsStatus FontKeyNoEffect() { return 0; }

}  // namespace kvr::ps
