// A radio panel's tuning area that sends one host key event, value 0, a click (and a repeat
// while held), whatever mouse event called it.
#pragma once

#include "common/gauge.h"

template <ID event>
int32_t PANEL_CALL send_on_click(PIXPOINT*, FLAGS32)
{
    send_key_event(event, 0);
    return 0;
}
