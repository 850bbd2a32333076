// The engine 2 fuel-flow indicator, with the fuel-used totaliser of both engines.
#include "host/host_ids.h"

#define FLOW_TOKEN TOKEN_ENGINE2_FUEL_FLOW
#define FLOW_SOUND_FORM SOUND_LOAD
#define FLOW_CLEARS_SIM_PAUSE 1
#define FLOW_GAUGE_NAME "fuel_flow_eng2"

#include "fuel/shared/fuel_flow.h"
