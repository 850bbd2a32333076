// A test module for the host's key-event delivery: a handler that, on AP_ON, unregisters a
// second handler of its module, registers a third, and sends AP_OFF nested. A delivery calls the
// handlers registered when it began, so the second still hears the AP_ON that removed it, the
// third does not, and the nested AP_OFF (begun after the removal) reaches the third alone.
#include "common/panel_module.h"
#include "host/host_ids.h"

static int32_t first_heard = 0;   // every event the registering handler hears
static int32_t second_heard = 0;  // every event the handler it removes hears
static int32_t third_heard = 0;   // every event the handler it adds hears

static const var_registration owned[] = {
    {"keyprobe_first", &first_heard},
    {"keyprobe_second", &second_heard},
    {"keyprobe_third", &third_heard},
};

static void PANEL_CALL second(ID, uint32_t, void*) { ++second_heard; }
static void PANEL_CALL third(ID, uint32_t, void*) { ++third_heard; }

static void PANEL_CALL first(ID event, uint32_t, void*)
{
    ++first_heard;
    if (event != EVENT_AP_ON)
        return;
    host()->unregister_key_event_handler(second, 0);
    host()->register_key_event_handler(third, 0);
    host()->trigger_key_event(EVENT_AP_OFF, 0);
}

// The second handler comes after the first in the host's list.
static void pre_initialize(void) { host()->register_key_event_handler(second, 0); }

static gauge_state state;
static ELEMENT_STATIC_IMAGE background = static_image(0x0100, {0, 0});
static constinit auto elements_list = element_list({{&background.header}});

static const gauge_def key_probe = {
    .state = &state,
    .owned = table(owned),
    .key_handler = first,
    .pre_initialize = pre_initialize,
};

PANEL_MODULE(key_probe, "key_handler_probe", elements_list, 0);
