// The two air-conditioning packs: whether each runs, and on the phase update of the 20-update
// counter their flow, temperature valve, inlet and discharge temperatures toward a cabin
// temperature target from the outside air; the COLD and HOT selectors' spring-back to AUTO; the
// air-conditioning sound; and what a pack shows when it is off.
#include "common/steps.h"
#include "systems_core.h"

static const double OUTSIDE_AIR_SCALE = 25600.0;  // host outside air units to target units

enum {
    TARGET_BASE = 2200,
    FLOW_MIN = 5,
    FLOW_MAX = 45,
    VALVE_COLD = 0,
    VALVE_MID = 19,
    VALVE_HOT = 40,
    DUCT_EMPTY = 10,
    SPRING_BACK_AFTER = 4,  // phase updates a selector stays at COLD or HOT
};

// Temperature selector positions.
enum { SELECTOR_COLD = 0, SELECTOR_AUTO = 1, SELECTOR_HOT = 2 };

// What a pack shows when it is off.
enum { OFF_FLOW = 0, OFF_VALVE = 20, OFF_INLET = 0, OFF_DISCHARGE = 1 };

static const char AIRCO_SOUND[] = "QZ_JX20_AIRCO.wav";
static const char AIRCO_SOUND_ID[] = "3";

// ----- Stage state ----------------------------------------------------------------------------

struct pack {
    int32_t* valve_switch;      // pack_l / pack_r
    int32_t* selector;          // pdt_control_l / pdt_control_r
    const int32_t* duct_pressure;
    const int32_t* duct_temperature;
    const int32_t* ac_bus;      // the AC bus the pack's controller lives on
    int32_t* flow;
    int32_t* temperature_valve;
    int32_t* inlet;
    int32_t* discharge;
    int32_t running;            // P1 / P2
    int32_t spring_timer;
    int32_t previous_selector;
};

static pack packs[2] = {
    {&pack_l, &pdt_control_l, &bleedpress_l, &bleedtemp_l, &acbus1_exp, &pflow_l, &tvalve_l,
     &inlet_tl, &pdtemp_l, 0, 0, 0},
    {&pack_r, &pdt_control_r, &bleedpress_r, &bleedtemp_r, &acbus2_exp, &pflow_r, &tvalve_r,
     &inlet_tr, &pdtemp_r, 0, 0, 0},
};
enum { LEFT = 0, RIGHT = 1 };

static int32_t temperature_target = 2200;

// ----- Helpers --------------------------------------------------------------------------------

static bool phase_update(void) { return twenty_update_counter == TWENTY_UPDATE_PHASE; }

// APU air reaches the left duct always, the right one only through the open crossbleed.
static bool apu_air_reaches(int side) { return apu_bleed_flag == 1 && (side == LEFT || xbleedvalve != 0); }

static bool controller_powered(const pack& p) { return *p.ac_bus != 0 || ac_essential_supply != 0; }

// ----- The steps, in order --------------------------------------------------------------------

static void packs_running(void)
{
    for (int side = LEFT; side <= RIGHT; ++side) {
        pack& p = packs[side];
        p.running = *p.valve_switch != 0 && starter_arm == 0 &&
                    (*p.duct_pressure > DUCT_EMPTY || apu_air_reaches(side));
    }
}

static void pack_values(void)
{
    if (!phase_update())
        return;
    const double outside = host_number(&token_outside_air_temperature) * OUTSIDE_AIR_SCALE;  // Tt
    const double k = host_number(&token_doors) != 0.0 ? 0.05 : 0.025;
    temperature_target = saturate_int32(
        (int64_t)trunc_to_int32((double)TARGET_BASE + (outside - (double)TARGET_BASE) * k) + 100);
    const int64_t demand = (int64_t)temperature_target - TARGET_BASE;  // D
    const int64_t running = (int64_t)packs[LEFT].running + packs[RIGHT].running;
    for (pack& p : packs) {
        if (!p.running)
            continue;
        const int64_t magnitude = demand < 0 ? -demand : demand;
        *p.flow = (int32_t)clamp_to<int64_t>(magnitude / running / 3, FLOW_MIN, FLOW_MAX);
        *p.temperature_valve = (int32_t)clamp_to<int64_t>(VALVE_MID - demand / 15, VALVE_COLD, VALVE_HOT);
        *p.inlet = *p.duct_temperature / 3 + 20;
        *p.discharge = trunc_to_int32(outside * 0.00125 + 52.0);
    }
}

static void airco_sound(void)
{
    const bool air_moving =
        packs[LEFT].running || packs[RIGHT].running || apu_exp == 1 || ext_avail == 1;
    if (air_moving && starter_arm == 0)
        sound_play(&systems_sound, AIRCO_SOUND, AIRCO_SOUND_ID, 1);
    else
        sound_stop(&systems_sound, AIRCO_SOUND_ID);
}

// A selector turned to COLD or HOT drives its valve there, and springs back to AUTO after four
// more phase updates.
static void selector_spring_back(pack& p)
{
    if (*p.selector != p.previous_selector && *p.selector != SELECTOR_AUTO)
        p.spring_timer = 1;
    if (p.spring_timer > 0) {
        if (*p.selector == SELECTOR_COLD)
            *p.temperature_valve = VALVE_COLD;
        else if (*p.selector == SELECTOR_HOT)
            *p.temperature_valve = VALVE_HOT;
    }
    if (phase_update() && p.spring_timer > 0 && ++p.spring_timer > SPRING_BACK_AFTER) {
        p.spring_timer = 0;
        *p.selector = SELECTOR_AUTO;
    }
    p.previous_selector = *p.selector;
}

// The right pack without engine air is off unless APU air reaches it through the crossbleed,
// the same condition that lets it run.
static void pack_off(int side)
{
    pack& p = packs[side];
    const bool no_air = *p.duct_pressure < DUCT_EMPTY && !apu_air_reaches(side);
    if (!p.running || no_air || starter_arm == 1 || !controller_powered(p)) {
        *p.flow = OFF_FLOW;
        *p.temperature_valve = OFF_VALVE;
        *p.inlet = OFF_INLET;
        *p.discharge = OFF_DISCHARGE;
    }
}

static void selector_without_power(const pack& p)
{
    if (!controller_powered(p))
        *p.selector = SELECTOR_AUTO;
}

void air_conditioning_packs(void)
{
    packs_running();
    pack_values();
    airco_sound();
    selector_spring_back(packs[LEFT]);
    selector_spring_back(packs[RIGHT]);
    pack_off(LEFT);
    pack_off(RIGHT);
    selector_without_power(packs[LEFT]);
    selector_without_power(packs[RIGHT]);
}
