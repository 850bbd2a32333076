// The host check, first stage of every update.
#include "systems_core.h"

// Sent every update for as long as the host's check token reads 0.0.
void host_check(void)
{
    if (token_value(&token_host_check) == 0.0)
        send_key_event(EVENT_HOST_CHECK, 0);
}
