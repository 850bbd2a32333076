// The key events of one VHF NAV head: the host steps its receiver's frequency.
#pragma once

#include "common/gauge.h"

struct nav_events {
    ID mhz_down;
    ID mhz_up;
    ID fraction_down;
    ID fraction_up;
};
