// The fuel pumps' PRESS lights, shared by both halves of the fuel panel: a flow bar that shows
// whether the pump is off, running dry (low pressure) or pumping.
#pragma once

#include <stdint.h>

enum pump_status : int32_t {
    PUMP_OFF = 0,           // crossline
    PUMP_LOW_PRESSURE = 1,  // amber
    PUMP_PUMPING = 2,       // in-line bar
};

// Switch positions of the three-position pumps (the inner and centre tanks).
enum : int32_t { PUMP_SWITCH_OFF = 0, PUMP_SWITCH_AUTO = 1, PUMP_SWITCH_ON = 2 };

// A three-position pump by its tank's level: in AUTO an empty tank stops the pump, ON keeps it
// running dry. A level below 0 (or no number) says nothing of the tank: the status stands.
inline void three_position_pump(int32_t position, double level, int32_t* status)
{
    if (position == PUMP_SWITCH_OFF)
        *status = PUMP_OFF;
    else if (level > 0.0)
        *status = PUMP_PUMPING;
    else if (level == 0.0)
        *status = position == PUMP_SWITCH_AUTO ? PUMP_OFF : PUMP_LOW_PRESSURE;
}

// A two-position pump (the outer tanks): ON pumps while its tank holds fuel, else runs dry.
inline void two_position_pump(int32_t position, bool tank_has_fuel, int32_t* status)
{
    if (position == 0)
        *status = PUMP_OFF;
    else
        *status = tank_has_fuel ? PUMP_PUMPING : PUMP_LOW_PRESSURE;
}
