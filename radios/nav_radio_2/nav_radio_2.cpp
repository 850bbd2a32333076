// nav_radio_2: the VHF NAV 2 control head on the pedestal.
#include "host/host_ids.h"
#include "radios/nav_radio/nav_events.h"

static constexpr ID FREQUENCY_TOKEN = TOKEN_NAV2_FREQUENCY;
static constexpr nav_events EVENTS = {
    .mhz_down = EVENT_NAV2_MHZ_DOWN,
    .mhz_up = EVENT_NAV2_MHZ_UP,
    .fraction_down = EVENT_NAV2_FRACTION_DOWN,
    .fraction_up = EVENT_NAV2_FRACTION_UP,
};
static constexpr const char* GAUGE_NAME = "nav_radio_2";

#include "radios/nav_radio/nav_head.inc"
