// The two bleed ducts: their temperatures from the engines' exhaust gas temperatures, capped by
// the engine bleed regime and the wing anti-ice, their pressures from the engines' bleed
// pressures, the high-pressure valves, the APU bleed valve and the wing anti-ice low-pressure
// indication. APU air fills a duct that has no engine pressure (the right one only through the
// crossbleed).
#include "common/display.h"
#include "common/steps.h"
#include "systems_core.h"

enum {
    VALVE_CLOSED_READING = 1,  // what a duct shows with its bleed valve closed
    LEFT_PRESSURE_LIMIT = 45,
    RIGHT_PRESSURE_LIMIT = 48,
    ANTI_ICE_PRESSURE = 30,     // below this on both ducts the wing anti-ice has too little air
    ANTI_ICE_USES = 20,         // above this the open anti-ice valves take their share
    DUCT_EMPTY = 10,
    APU_DUCT_PRESSURE = 30,
    APU_DUCT_TEMPERATURE = 166,
};

// Engine bleed switch regimes.
enum { BLEED_OFF = 0, BLEED_LOW = 1, BLEED_HIGH = 2 };

// APU bleed switch.
enum { APU_BLEED_OFF = 0, APU_BLEED_WITH_APU = 1, APU_BLEED_ALWAYS = 2 };

// Wing anti-ice selector: 0 opens the anti-ice valves.
static bool wing_anti_ice_on(void) { return wingice_exp == 0; }

struct duct {
    const MODULE_VAR* egt;            // the engine's exhaust gas temperature, degrees Rankine
    const MODULE_VAR* bleed_pressure; // the engine's bleed pressure, psi
    const int32_t* engine_bleed;      // bleedeng1 / bleedeng2
    const int32_t* bleed_valve;       // bleedvalve_l / bleedvalve_r
    int32_t* temperature;
    int32_t* pressure;
    int32_t* high_pressure_valve;
    int32_t low_regime_cap;           // degrees Celsius with the engine bleed at 1
    int32_t high_regime_cap;          // with the engine bleed at 2 or the wing anti-ice on
    int32_t pressure_limit;
    int32_t anti_ice_use;             // psi the anti-ice valves take
};

static const duct ducts[2] = {
    {&token_engine1_egt, &token_engine1_bleed_pressure, &bleedeng1, &bleedvalve_l, &bleedtemp_l,
     &bleedpress_l, &bleedvalve_1, 180, 229, LEFT_PRESSURE_LIMIT, 7},
    {&token_engine2_egt, &token_engine2_bleed_pressure, &bleedeng2, &bleedvalve_r, &bleedtemp_r,
     &bleedpress_r, &bleedvalve_2, 174, 224, RIGHT_PRESSURE_LIMIT, 6},
};
enum { LEFT = 0, RIGHT = 1 };

// ----- The steps, in order --------------------------------------------------------------------

static void duct_temperature(const duct& d)
{
    const double rankine = host_number(d.egt);
    *d.temperature = rankine > 0.0 ? trunc_to_int32((rankine * 5.0 / 9.0 - 273.15) * 0.625) : 0;
}

static void temperature_caps(const duct& d)
{
    if (*d.engine_bleed == BLEED_LOW)
        *d.temperature = at_most(*d.temperature, d.low_regime_cap);
    if (*d.engine_bleed == BLEED_HIGH || wing_anti_ice_on())
        *d.temperature = at_most(*d.temperature, d.high_regime_cap);
    if (*d.engine_bleed == BLEED_OFF)
        *d.temperature = 0;
}

static void duct_pressure(const duct& d)
{
    if (*d.bleed_valve == 0) {
        *d.temperature = VALVE_CLOSED_READING;
        *d.pressure = VALVE_CLOSED_READING;
        return;
    }
    *d.pressure = trunc_to_int32(host_number(d.bleed_pressure));
    *d.pressure = at_most(*d.pressure, d.pressure_limit);
}

// The high-pressure valve opens at low engine bleed pressure: in the low regime between 1 and
// 86 psi, in the high regime below 140.
static void high_pressure_valve(const duct& d)
{
    const double p = host_number(d.bleed_pressure);
    *d.high_pressure_valve = (*d.engine_bleed == BLEED_LOW && p > 1.0 && p < 86.0) ||
                             (*d.engine_bleed == BLEED_HIGH && p < 140.0);
}

static void apu_bleed(void)
{
    apu_bleed_flag = (apu_exp == 1 && bleedapu == APU_BLEED_WITH_APU) || bleedapu == APU_BLEED_ALWAYS;
    bleedvalve_apu = apu_bleed_flag;
}

static void wing_anti_ice_indication(void)
{
    apu_ice_exp = dc_power_bus_sum(dcessbus_exp, dcnormbus_exp) && wing_anti_ice_on() &&
                  (apu_exp == 0 || bleedapu == APU_BLEED_OFF) &&
                  bleedpress_l < ANTI_ICE_PRESSURE && bleedpress_r < ANTI_ICE_PRESSURE;
}

static void anti_ice_consumption(void)
{
    if (!wing_anti_ice_on() || apu_ice_exp != 0)
        return;
    for (const duct& d : ducts)
        if (*d.pressure > ANTI_ICE_USES)
            *d.pressure -= d.anti_ice_use;
}

static void apu_air(void)
{
    if (!apu_bleed_flag)
        return;
    for (int side = LEFT; side <= RIGHT; ++side) {
        const duct& d = ducts[side];
        if (side == RIGHT && xbleedvalve == 0)
            continue;  // the crossbleed is closed: APU air stays on the left
        if (*d.pressure < DUCT_EMPTY) {
            *d.pressure = APU_DUCT_PRESSURE;
            *d.temperature = APU_DUCT_TEMPERATURE;
        }
    }
}

void bleed_air(void)
{
    for (const duct& d : ducts) {
        duct_temperature(d);
        temperature_caps(d);
    }
    for (const duct& d : ducts)
        duct_pressure(d);
    for (const duct& d : ducts)
        high_pressure_valve(d);
    apu_bleed();
    wing_anti_ice_indication();
    anti_ice_consumption();
    apu_air();
}
