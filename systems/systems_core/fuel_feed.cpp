// Fuel feed and the host's tank selection, driven with key events.
// Not modelled yet: this stage does nothing, and no fuel key event is sent from the update.
#include "systems_core.h"

void fuel_feed_and_tank_selection(void) {}

void fuel_feed_reset(void) {}
