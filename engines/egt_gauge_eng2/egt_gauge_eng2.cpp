// egt_gauge_eng2: engine 2's exhaust gas temperature indicator on the centre instrument panel.
// Its pointer eases to the engine's EGT with its fraction, and climbs from 0 after loading.
#include "host/host_ids.h"

static constexpr ID ENGINE_EGT_TOKEN = TOKEN_ENGINE2_EGT;
static constexpr bool WHOLE_DEGREE_TARGET = false;
static constexpr bool STARTS_AT_ENGINE = false;
static constexpr const char* GAUGE_NAME = "egt_gauge_eng2";

#include "engines/egt_gauge/egt_gauge.inc"
