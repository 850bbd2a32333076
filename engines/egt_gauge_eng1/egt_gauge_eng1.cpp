// egt_gauge_eng1: engine 1's exhaust gas temperature indicator on the centre instrument panel.
// Its pointer eases to the engine's EGT in whole degrees, and starts where the engine is.
#include "host/host_ids.h"

static constexpr ID ENGINE_EGT_TOKEN = TOKEN_ENGINE1_EGT;
static constexpr bool WHOLE_DEGREE_TARGET = true;
static constexpr bool STARTS_AT_ENGINE = true;
static constexpr const char* GAUGE_NAME = "egt_gauge_eng1";

#include "engines/egt_gauge/egt_gauge.inc"
