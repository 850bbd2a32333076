// Cabin altitude and the cabin altitude warning.
// Not modelled yet: this stage does nothing, and the variables it owns keep their values.
#include "systems_core.h"

void cabin_altitude(void) {}
