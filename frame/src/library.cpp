#include "kvr/frame/library.h"

namespace kvr {

uintptr_t gInstance = 0;

int InitLibrary(uintptr_t instance, uint16_t /*dataSegment*/, uint16_t /*heapSize*/, const char* /*commandLine*/) {
    gInstance = instance;
    return 1;
}

int16_t ExitLibrary(int16_t /*exitType*/) { return 1; }

}  // namespace kvr
