// The electrical network: generators, ground power, transfer contactors, AC and DC buses,
// batteries, transformer-rectifiers, radio supplies, meters, loads, cautions and lighting.
#include "systems_core.h"

void electrical_network(void) {}
