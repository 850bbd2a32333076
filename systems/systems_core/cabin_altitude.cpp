// Cabin altitude and the cabin altitude warning. On the ground, or with a door open, the cabin
// is at the aircraft's altitude. In flight it moves 28 feet every 20 updates toward 5/24 of the
// aircraft altitude, never above the aircraft; an armed engine start master (packs off) lets it
// climb toward the aircraft altitude instead.
#include "systems_core.h"

#include "common/conversions.h"

enum {
    STEP = 28,       // feet per phase update
    DEAD_BAND = 15,  // feet either side of the goal
    WARNING_ABOVE = 9200,
};

// ----- Stage state ----------------------------------------------------------------------------

static int32_t cabin;  // feet

// ----- The steps, in order --------------------------------------------------------------------

static void cabin_open_or_on_ground(double altitude)
{
    cabin = trunc_to_int32(altitude);
}

// Worked out in 64 bits: the goal and the aircraft altitude come from the host and may sit at
// the ends of the integer range.
static void cabin_in_flight(double altitude)
{
    const int64_t goal = trunc_to_int32(altitude * CABIN_ALTITUDE_SHARE);
    if (cabin > altitude)
        cabin = trunc_to_int32(altitude);
    if (starter_arm == 0) {
        if (cabin > goal + DEAD_BAND)
            cabin = saturate_int32((int64_t)cabin - STEP);
        if (cabin < goal - DEAD_BAND)
            cabin = saturate_int32((int64_t)cabin + STEP);
    } else if (cabin < altitude) {
        cabin = saturate_int32((int64_t)cabin + STEP);
    }
}

static void cabin_altitude_warning(void) { cabin_exp = cabin > WARNING_ABOVE; }

void cabin_altitude(void)
{
    const double altitude = host_number(&token_altitude);
    if (host_number(&token_on_ground) == 1.0 || host_number(&token_doors) == 1.0)
        cabin_open_or_on_ground(altitude);
    else if (twenty_update_counter == TWENTY_UPDATE_PHASE)
        cabin_in_flight(altitude);
    cabin_altitude_warning();
}
