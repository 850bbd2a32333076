// nav_radio_1: the VHF NAV 1 control head on the pedestal.
#include "host/host_ids.h"
#include "radios/nav_radio/nav_events.h"

static constexpr ID FREQUENCY_TOKEN = TOKEN_NAV1_FREQUENCY;
static constexpr nav_events EVENTS = {
    .mhz_down = EVENT_NAV1_MHZ_DOWN,
    .mhz_up = EVENT_NAV1_MHZ_UP,
    .fraction_down = EVENT_NAV1_FRACTION_DOWN,
    .fraction_up = EVENT_NAV1_FRACTION_UP,
};
static constexpr const char* GAUGE_NAME = "nav_radio_1";

#include "radios/nav_radio/nav_head.inc"
