// com_radio_2: the VHF COM 2 control head on the pedestal. Its ACTIVE lamp stays lit over the
// active window with the windows dark; it does not load the sound module.
#include "host/host_ids.h"
#include "radios/com_radio/com_events.h"

static constexpr ID ACTIVE_TOKEN = TOKEN_COM2_ACTIVE_FREQUENCY;
static constexpr ID STANDBY_TOKEN = TOKEN_COM2_STANDBY_FREQUENCY;
static constexpr com_events EVENTS = {
    .mhz_down = EVENT_COM2_STANDBY_MHZ_DOWN,
    .mhz_up = EVENT_COM2_STANDBY_MHZ_UP,
    .fraction_down = EVENT_COM2_STANDBY_FRACTION_DOWN,
    .fraction_up = EVENT_COM2_STANDBY_FRACTION_UP,
    .swap = EVENT_COM2_SWAP,
};
static constexpr bool LAMPS_NEED_SUPPLY = false;
static constexpr auto SOUND_FORM = SOUND_NONE;
static constexpr const char* GAUGE_NAME = "com_radio_2";

#include "radios/com_radio/com_head.inc"
