// com_radio_1: the VHF COM 1 control head on the pedestal. Its ACTIVE lamps go dark with the
// windows when the essential radio supply is lost; it loads the sound module and plays nothing.
#include "host/host_ids.h"
#include "radios/com_radio/com_events.h"

static constexpr ID ACTIVE_TOKEN = TOKEN_COM1_ACTIVE_FREQUENCY;
static constexpr ID STANDBY_TOKEN = TOKEN_COM1_STANDBY_FREQUENCY;
static constexpr com_events EVENTS = {
    .mhz_down = EVENT_COM1_STANDBY_MHZ_DOWN,
    .mhz_up = EVENT_COM1_STANDBY_MHZ_UP,
    .fraction_down = EVENT_COM1_STANDBY_FRACTION_DOWN,
    .fraction_up = EVENT_COM1_STANDBY_FRACTION_UP,
    .swap = EVENT_COM1_SWAP,
};
static constexpr bool LAMPS_NEED_SUPPLY = true;
static constexpr auto SOUND_FORM = SOUND_LOAD;
static constexpr const char* GAUGE_NAME = "com_radio_1";

#include "radios/com_radio/com_head.inc"
