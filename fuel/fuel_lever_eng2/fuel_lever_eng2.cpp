// The ENG 2 fuel lever: engine 2's host fuel valve.
#include "host/host_ids.h"

#define LEVER_VALVE_TOKEN TOKEN_ENGINE2_FUEL_VALVE
#define LEVER_TOGGLE_EVENT EVENT_ENGINE2_FUEL_VALVE_TOGGLE
#define LEVER_SOUND_FORM SOUND_LOAD
#define LEVER_GAUGE_NAME "fuel_lever_eng2"

#include "fuel/shared/fuel_lever.h"
