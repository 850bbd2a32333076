// The eight wheel-brake temperatures and the brakes-hot caution.
// Not modelled yet: this stage does nothing, and the variables it owns keep their values.
#include "systems_core.h"

void brake_temperatures(void) {}
