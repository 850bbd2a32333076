// Hydraulic pressures, valve indications, reservoir levels, warnings and the yellow brake accumulator.
// Not modelled yet: this stage does nothing, and the variables it owns keep their values.
#include "systems_core.h"

void hydraulics_and_brake_accumulator(void) {}
