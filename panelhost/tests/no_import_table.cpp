// A library that looks like a module but exports no ImportTable: the host must refuse it with
// a message, never call into it.
#include "host/panel.h"

MODULE_EXPORT GAUGESLINKAGE Linkage;
GAUGESLINKAGE Linkage = {MODULE_ID, 0, 0, 0, 0, LINKAGE_VERSION, {0}};
