// The font keys that a font dictionary's prolog names as operators.
#include "kvr/eps_import/operators.h"

namespace kvr::ps {

PsStatus FontKeyNoEffect() { return 0; }

}  // namespace kvr::ps
