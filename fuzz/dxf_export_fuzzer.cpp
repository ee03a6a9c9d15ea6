// The metafile reader through the DXF export: whole conversions by KVRODXF's
// entry.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVREXPORTFILTER, ".wmf", ".dxf")
