// The eight wheel-brake temperatures and the brakes-hot caution. Each side's brake group heats
// with its brake input band times the ground-speed band while on the ground, and cools every
// other update once the brake is released (faster with the brake fans). Brakes 1, 2, 5 and 6
// follow the left group, brakes 3, 4, 7 and 8 the right.
#include "systems_core.h"

enum {
    COLD = 60,
    HOTTEST = 13800,   // the highest modelled temperature
    BEYOND = 15000,    // above this a value is no temperature at all and reads cold
    BRAKES_HOT = 3700,
};

static const double BRAKE_APPLIED = 2000.0;  // wheel brake input above this heats the brakes
static const double BRAKE_HARD = 16000.0;

static const double HIGH_THRUST_N1 = 95.0;

// ----- Stage state ----------------------------------------------------------------------------

struct brake_group {
    const MODULE_VAR* input;   // the host's wheel brake input of the side
    int32_t* base;             // the group's base temperature
    int32_t* others[3];        // the group's other three brakes
    int32_t offsets[3];        // how much hotter each of them reads
    int32_t band;              // 0 released, 1 applied, 2 applied hard
};

static brake_group groups[] = {
    {&token_left_brake, &brake_t1, {&brake_t2, &brake_t5, &brake_t6}, {50, 30, 60}, 0},
    {&token_right_brake, &brake_t3, {&brake_t4, &brake_t7, &brake_t8}, {20, 80, 50}, 0},
};

static int32_t speed_band;       // 0, 3, 7, 13
static int32_t cooling_toggle;   // 0, 1: the brakes cool on every other update

// ----- The steps, in order --------------------------------------------------------------------

// A released brake cools on the toggle's updates; an applied one sets its band. Between the
// two (an input of exactly 2000, or released off the toggle) the band stays as it was.
static void brake_band(brake_group& g)
{
    const double input = host_number(g.input);
    if (input < BRAKE_APPLIED && cooling_toggle == 1) {
        g.band = 0;
        *g.base = saturate_int32((int64_t)*g.base - 1 - brake_fan_exp);
    }
    if (input > BRAKE_APPLIED)
        g.band = input < BRAKE_HARD ? 1 : 2;
}

// Ground speed in feet per second; exactly 2 keeps the band.
static void ground_speed_band(void)
{
    const double speed = host_number(&token_ground_speed);
    if (speed < 2.0)
        speed_band = 0;
    else if (speed > 2.0 && speed < 30.0)
        speed_band = 3;
    else if (speed >= 30.0 && speed < 60.0)
        speed_band = 7;
    else if (speed >= 60.0)
        speed_band = 13;
}

static int32_t temperature_limits(int32_t t)
{
    if (t < COLD + 1)
        return COLD;
    if (t > BEYOND)
        return COLD;
    if (t > HOTTEST)
        return HOTTEST;
    return t;
}

static void group_temperatures(brake_group& g)
{
    const double heating = (double)speed_band * g.band * host_number(&token_on_ground);
    *g.base = temperature_limits(trunc_to_int32(*g.base + heating));
    for (int i = 0; i < 3; ++i)
        *g.others[i] = *g.base + g.offsets[i];
}

static void next_cooling_toggle(void)
{
    if (++cooling_toggle > 1)
        cooling_toggle = 0;
}

// Only at high thrust: hot brakes matter on a take-off run.
static void brakes_hot_caution(void)
{
    const bool high_thrust = host_number(&token_engine1_n1) > HIGH_THRUST_N1 ||
                             host_number(&token_engine2_n1) > HIGH_THRUST_N1;
    brakes_hot_exp = high_thrust && (brake_t7 > BRAKES_HOT || brake_t6 > BRAKES_HOT);
}

void brake_temperatures(void)
{
    brake_band(groups[0]);
    brake_band(groups[1]);
    ground_speed_band();
    group_temperatures(groups[0]);
    group_temperatures(groups[1]);
    next_cooling_toggle();
    brakes_hot_caution();
}
