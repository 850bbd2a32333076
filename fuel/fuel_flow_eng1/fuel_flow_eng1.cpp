// The engine 1 fuel-flow indicator, with the fuel-used totaliser of both engines.
#include "host/host_ids.h"

#define FLOW_TOKEN TOKEN_ENGINE1_FUEL_FLOW
#define FLOW_SOUND_FORM SOUND_NONE
#define FLOW_CLEARS_SIM_PAUSE 0
#define FLOW_GAUGE_NAME "fuel_flow_eng1"

#include "fuel/shared/fuel_flow.h"
