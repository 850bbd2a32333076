// A library with the import record but no linkage: the host must refuse it cleanly.
#include "common/gauge.h"

extern "C" int no_linkage_marker(void) { return host() != 0; }
