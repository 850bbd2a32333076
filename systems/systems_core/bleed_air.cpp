// Bleed ducts, high-pressure valves, the APU bleed valve and the wing anti-ice indication.
// Not modelled yet: this stage does nothing, and the variables it owns keep their values.
#include "systems_core.h"

void bleed_air(void) {}
