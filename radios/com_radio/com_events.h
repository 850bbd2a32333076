// The key events of one VHF COM head: the host steps the standby frequency and exchanges it
// with the active one.
#pragma once

#include "common/gauge.h"

struct com_events {
    ID mhz_down;
    ID mhz_up;
    ID fraction_down;
    ID fraction_up;
    ID swap;
};
