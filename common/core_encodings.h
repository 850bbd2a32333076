// How the systems core's electrical variables encode switch positions and readings. The
// electrical panels write the positions and draw the readings; the core reads the positions and
// computes the readings. Both sides name them from here, so a position means the same on both.
#pragma once

#include <stdint.h>

// ----- Switch positions the panels write into the core's variables ----------------------------

// Battery switches (bat1_exp .. bat3_exp): every position but OFF selects the battery.
enum battery_switch_position : int32_t { BATTERY_OFF = 0, BATTERY_NORM = 1, BATTERY_ON = 2 };

// Generator switches (gen1_exp, gen2_exp, genapu_exp): a generator feeds only at ON; a move to
// TEST drops it, and the switch springs back to OFF RESET when the drop is over.
enum generator_switch_position : int32_t { GEN_TEST = 0, GEN_OFF_RESET = 1, GEN_ON = 2 };

// Transformer-rectifier switches (tr1_exp, esstr_exp, tr2_exp).
enum tr_switch_position : int32_t { TR_OFF_RESET = 0, TR_ON = 1 };

// DC tie switch (dctie_exp): NORM ties the essential and normal DC buses.
enum dc_tie_position : int32_t { DC_TIE_SPLIT = 0, DC_TIE_NORM = 1 };

// Ground power switch (extpwr_exp).
enum ext_pwr_position : int32_t { EXT_PWR_OFF = 0, EXT_PWR_ON = 1 };

// Generator line and bus transfer contactor switches (line1_exp, transfer1_exp, transfer2_exp,
// line2_exp): NORM lets the contactor close.
enum contactor_switch_position : int32_t { CONTACTOR_OFF = 0, CONTACTOR_NORM = 1 };

// Galley load switch (load_shed_exp): NORM keeps the galley on the buses and adds its load.
enum galley_switch_position : int32_t { GALLEY_SHED = 0, GALLEY_NORM = 1 };

// Drive disconnect switches (csd1_exp, csd2_exp).
enum csd_switch_position : int32_t { CSD_DISC = 0, CSD_NORM = 1 };

// Smoke drill switch (smoke_exp).
enum smoke_drill_position : int32_t { SMOKE_DRILL_DOWN = 0, SMOKE_DRILL_UP = 1 };

// Equipment supply selector (meq_exp).
enum equipment_supply_position : int32_t {
    EQUIPMENT_MIN = 0,
    EQUIPMENT_ESS_BUS = 1,
    EQUIPMENT_NORM = 2,
};

// AC voltmeter phase selector (phase_exp).
enum phase_position : int32_t { PHASE_A = 0, PHASE_B = 1, PHASE_C = 2 };

// AC essential feed selector (acbusdis_exp): where the AC essential bus takes its power. NORM
// is AC bus 1; EMRG INV is the static inverter, fed from the DC essential bus.
enum ac_feed_position : int32_t {
    FEED_GEN_2 = 0,
    FEED_GEN_1 = 1,
    FEED_NORM = 2,
    FEED_APU_GEN = 3,
    FEED_EMRG_INV = 4,
};

// AC meter source selector (acfreq_exp): the source whose frequency and voltage the AC meters
// read.
enum ac_meter_source : int32_t {
    AC_METER_OFF = 0,
    AC_METER_EXT_PWR = 1,
    AC_METER_ESS_BUS = 2,
    AC_METER_EMRG_BUS = 3,
    AC_METER_BUS_1 = 4,
    AC_METER_BUS_2 = 5,
    AC_METER_GEN_1 = 6,
    AC_METER_GEN_2 = 7,
    AC_METER_APU_GEN = 8,
    AC_METER_SOURCES = 9,  // the number of positions
};

// DC meter selector (dcbusdis_exp): the source whose current and voltage the DC meters read.
enum dc_meter_position : int32_t {
    DC_METER_OFF = 0,
    DC_METER_ESS_BUS = 1,
    DC_METER_TR_1 = 2,
    DC_METER_ESS_TR = 3,
    DC_METER_TR_2 = 4,
    DC_METER_BAT_1 = 5,
    DC_METER_BAT_2 = 6,
    DC_METER_BAT_3 = 7,
};

// Cockpit lighting switches (lights_sw BRT/DIM, testlights_sw ANNUN LT TEST, panel_lights_sw
// STORM): the core takes only ON for on.
enum lighting_switch_position : int32_t { LIGHTING_OFF = 0, LIGHTING_ON = 1 };

// ----- Readings the core computes for the meters ----------------------------------------------

// Ammeters (bat1amp_exp, tr1amp_exp, essbamp_exp, ...) read whole amperes + 6, so that a
// discharge stays positive: 6 is no current, 4 a discharge of 2 A.
enum : int32_t { AMMETER_ZERO = 6 };

constexpr int32_t ammeter_reading(int32_t amperes) { return amperes + AMMETER_ZERO; }

// Voltmeters (bat1v_exp, tr1v_exp, essbv_exp, ...) read whole tenths of a volt: 285 is 28.5 V.
constexpr int32_t TENTHS_PER_VOLT = 10;

// For constants only: the nearest whole tenth of a volt.
constexpr int32_t tenths_of_a_volt(double volts)
{
    return (int32_t)(volts * TENTHS_PER_VOLT + 0.5);
}

// Tank shut-off valves (so1_exp .. so4_exp): 0 open, 10 shut; the feed takes any value but 0 as
// shut. The knob's pointer turns through the same figures.
enum shut_off_valve : int32_t { SHUT_OFF_OPEN = 0, SHUT_OFF_SHUT = 10 };
