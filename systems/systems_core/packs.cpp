// The two air-conditioning packs, their selectors' spring-back and the air-conditioning sound.
// Not modelled yet: this stage does nothing, and the variables it owns keep their values.
#include "systems_core.h"

void air_conditioning_packs(void) {}
