// The ENG 1 fuel lever: engine 1's host fuel valve.
#include "host/host_ids.h"

#define LEVER_VALVE_TOKEN TOKEN_ENGINE1_FUEL_VALVE
#define LEVER_TOGGLE_EVENT EVENT_ENGINE1_FUEL_VALVE_TOGGLE
#define LEVER_SOUND_FORM SOUND_NONE
#define LEVER_GAUGE_NAME "fuel_lever_eng1"

#include "fuel/shared/fuel_lever.h"
