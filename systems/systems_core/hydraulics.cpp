// The three hydraulic systems (blue, green, yellow): pressures from the four engine pumps, the
// green electric pumps and the two power transfer units, the hydraulic panel's valve
// indications, the slow loss of reservoir fluid, the low-pressure lights, the pump low-output
// arrow and the hydraulic caution; then the yellow brake accumulator, which leaks one psi every
// 20 updates and releases a set parking brake once it has run down.
#include "common/steps.h"
#include "systems_core.h"

enum {
    NO_PRESSURE = 24,       // what a system shows with nothing driving it
    MAX_PRESSURE = 3100,
    ELECTRIC_PUMP_PRESSURE = 3000,
    PUMP_LOW_OUTPUT = 1800,  // psi; below this an engine pump's output is low
    LOW_PRESSURE_ON = 1450,
    LOW_PRESSURE_OFF = 1740,
    AT_PRESSURE = 10,       // above this a system loses reservoir fluid
    LOSS_PERIOD = 30000,    // updates per loss step
    LEVEL_FLOOR = 3,
    LOW_LEVEL = 500,
    ACCUMULATOR_FLOOR = 10,  // below this the accumulator reads 5
    ACCUMULATOR_EMPTY = 5,
    ACCUMULATOR_HOLDS_PARKING_BRAKE = 1000,
};

// Valve indication values.
enum { VALVE_DARK = 0, VALVE_SHUT = 1, VALVE_OPEN = 2 };

// An engine pump switch pumps at 2.
enum { PUMPING = 2 };

// ----- Stage state ----------------------------------------------------------------------------

struct reservoir {
    int32_t* level;
    const int32_t* pressure;
    int32_t loss_per_step;
    int32_t counter;  // updates at pressure since the last loss step
};

// In the order the losses are worked out: green, yellow, blue.
static reservoir reservoirs[] = {
    {&green_level_exp, &green_accu_exp, 3, 0},
    {&yellow_level_exp, &yellow_accu_exp, 4, 0},
    {&blue_level_exp, &blue_accu_exp, 3, 0},
};

// ----- Helpers --------------------------------------------------------------------------------

static bool any_ac_bus_powered(void)
{
    return acbus1_exp != 0 || acbus2_exp != 0 || acemerbus_exp != 0;
}

// What an engine pump delivers, psi: the host's engine hydraulic token / 113.
static double engine_pump_delivery(const MODULE_VAR* token) { return host_number(token) / 113.0; }

// 0.85 of the green pressure, what a power transfer unit gives its system.
static int32_t transfer_unit_pressure(void) { return trunc_to_int32(0.85 * green_accu_exp); }

// ----- The steps, in order --------------------------------------------------------------------

static void green_pressure(void)
{
    green_accu_exp = NO_PRESSURE;
    if (pump2_exp == PUMPING)
        green_accu_exp = trunc_to_int32(engine_pump_delivery(&token_engine1_hydraulic_pressure));
    if (pump3_exp == PUMPING &&
        host_number(&token_engine1_hydraulic_pressure) < host_number(&token_engine2_hydraulic_pressure))
        green_accu_exp = trunc_to_int32(engine_pump_delivery(&token_engine2_hydraulic_pressure));
}

static void green_electric_pumps(void)
{
    if (green_accu_exp < ELECTRIC_PUMP_PRESSURE && (elecpump1_exp == 1 || elecpump2_exp == 1) &&
        any_ac_bus_powered())
        green_accu_exp = ELECTRIC_PUMP_PRESSURE;
}

// Blue and yellow: their engine pump, or 0.85 of green through the transfer unit when that is
// more.
static void engine_pump_system(int32_t* pressure, int32_t pump, const MODULE_VAR* engine,
                               int32_t transfer_unit)
{
    *pressure = pump == PUMPING ? trunc_to_int32(engine_pump_delivery(engine)) : NO_PRESSURE;
    if (transfer_unit == 1 && *pressure < 0.85 * green_accu_exp)
        *pressure = transfer_unit_pressure();
}

// Green needs both engine pumps, or an electric pump with AC power. The transfer units above
// have already taken the green pressure from before this loss.
static void green_loss(void)
{
    if ((pump2_exp < PUMPING || pump3_exp < PUMPING) &&
        ((elecpump1_exp == 0 && elecpump2_exp == 0) || !any_ac_bus_powered()))
        green_accu_exp = NO_PRESSURE;
}

static void valve_indications(void)
{
    int32_t* const valves[9] = {&hyvalve1_exp, &hyvalve2_exp, &hyvalve3_exp,
                                &hyvalve4_exp, &hyvalve5_exp, &hyvalve6_exp,
                                &hyvalve7_exp, &hyvalve8_exp, &hyvalve9_exp};
    if (!any_ac_bus_powered()) {
        for (int i = 0; i < 9; ++i)
            *valves[i] = VALVE_DARK;
        return;
    }
    const double low_output = PUMP_LOW_OUTPUT;
    const int32_t engine1 =
        engine_pump_delivery(&token_engine1_hydraulic_pressure) < low_output ? VALVE_DARK : VALVE_OPEN;
    const int32_t engine2 =
        engine_pump_delivery(&token_engine2_hydraulic_pressure) < low_output ? VALVE_DARK : VALVE_OPEN;
    hyvalve1_exp = hyvalve2_exp = engine1;
    hyvalve4_exp = hyvalve5_exp = engine2;
    hyvalve3_exp = (int64_t)elecpump1_exp + elecpump2_exp != 0 ? VALVE_OPEN : VALVE_SHUT;
    hyvalve6_exp = pump1_exp != 0 ? VALVE_OPEN : VALVE_SHUT;
    hyvalve7_exp = pump2_exp != 0 ? VALVE_OPEN : VALVE_SHUT;
    hyvalve8_exp = pump3_exp != 0 ? VALVE_OPEN : VALVE_SHUT;
    hyvalve9_exp = pump4_exp != 0 ? VALVE_OPEN : VALVE_SHUT;
}

// A level never stays below the floor, whatever wrote it (a settings file value that was not a
// number reads 0 and is raised here at the next update).
static void reservoir_loss(void)
{
    for (reservoir& r : reservoirs) {
        if (*r.pressure > AT_PRESSURE && ++r.counter >= LOSS_PERIOD) {
            r.counter = 0;
            *r.level = saturate_int32((int64_t)*r.level - r.loss_per_step);
        }
        if (*r.level < LEVEL_FLOOR)
            *r.level = LEVEL_FLOOR;
    }
}

static void warnings(void)
{
    hy_warn_exp = 0;
    hy_arrow_exp = 0;
    if (blue_level_exp <= LOW_LEVEL || green_level_exp <= LOW_LEVEL || yellow_level_exp <= LOW_LEVEL)
        hy_warn_exp = 1;
    if ((blue_accu_exp < PUMP_LOW_OUTPUT && pump1_exp == PUMPING) ||
        (green_accu_exp < PUMP_LOW_OUTPUT && (pump2_exp == PUMPING || pump3_exp == PUMPING)) ||
        (yellow_accu_exp < PUMP_LOW_OUTPUT && pump4_exp == PUMPING))
        hy_arrow_exp = 1;
}

static void pressure_limits(void)
{
    blue_accu_exp = clamp_to(blue_accu_exp, NO_PRESSURE, MAX_PRESSURE);
    green_accu_exp = clamp_to(green_accu_exp, NO_PRESSURE, MAX_PRESSURE);
    yellow_accu_exp = clamp_to(yellow_accu_exp, NO_PRESSURE, MAX_PRESSURE);
}

// Lit below 1450, dark above 1740, as it was in between.
static void low_pressure_light(int32_t* light, int32_t pressure)
{
    if (pressure < LOW_PRESSURE_ON)
        *light = 1;
    else if (pressure > LOW_PRESSURE_OFF)
        *light = 0;
}

static void low_pressure_lights(void)
{
    low_pressure_light(&press_lo1, blue_accu_exp);
    low_pressure_light(&press_lo2, green_accu_exp);
    low_pressure_light(&press_lo3, yellow_accu_exp);
}

static void hydraulic_caution(void)
{
    if (press_lo1 == 1 || press_lo2 == 1 || press_lo3 == 1 || hy_arrow_exp == 1)
        hy_warn_exp = 1;
}

// ----- Yellow brake accumulator ---------------------------------------------------------------

static void accumulator_charge(void)
{
    if (yellow_accu_exp > yellow_accua_exp)
        yellow_accua_exp = yellow_accu_exp;
}

// One psi every 20 updates; the same counter paces the packs and the cabin altitude.
static void accumulator_leak(void)
{
    if (twenty_update_counter > 18) {
        yellow_accua_exp = saturate_int32((int64_t)yellow_accua_exp - 1);
        twenty_update_counter = 0;
    } else {
        ++twenty_update_counter;
    }
}

// A run-down accumulator no longer holds the parking brake: the host's brake is released.
static void parking_brake_release(void)
{
    if (yellow_accua_exp < ACCUMULATOR_FLOOR)
        yellow_accua_exp = ACCUMULATOR_EMPTY;
    if (yellow_accua_exp < ACCUMULATOR_HOLDS_PARKING_BRAKE && host_number(&token_parking_brake) > 0.0)
        send_key_event(EVENT_PARKING_BRAKE_TOGGLE, 0);
}

void hydraulics_and_brake_accumulator(void)
{
    green_pressure();
    green_electric_pumps();
    engine_pump_system(&blue_accu_exp, pump1_exp, &token_engine1_hydraulic_pressure, blue_trans_exp);
    engine_pump_system(&yellow_accu_exp, pump4_exp, &token_engine2_hydraulic_pressure, yellow_trans_exp);
    green_loss();
    valve_indications();
    reservoir_loss();
    warnings();
    pressure_limits();
    low_pressure_lights();
    hydraulic_caution();
    accumulator_charge();
    accumulator_leak();
    parking_brake_release();
}
