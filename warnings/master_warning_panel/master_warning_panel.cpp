// master_warning_panel: the caution and warning annunciator panel. Thirty-seven captioned lamps
// collect the failure flags of the systems core and of the engine, fuel, flight-control,
// hydraulic and ice-protection panels; a lamp that newly comes on sounds the master caution
// chime once, the take-off configuration warning loops its own sound, and the take-off inhibit
// blanks five lamps during the take-off run. The panel owns the failure flags into which the
// switch panels of other subsystems write their faults.
//
// The configuration sound is not stopped when the panel is unloaded: it keeps sounding until a
// module that ends every sound (TerminateSounds) is unloaded with the rest of the panel.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "caution_law.h"

// ----- Owned named variables: the failure flags other panels write ----------------------------

static int32_t yaw_exp;          // both yaw dampers engaged, recomputed every update
static int32_t flag_exp;         // instrument flag caution
static int32_t servos_exp;       // servo caution
static int32_t window_warn_exp;  // window heat caution
static int32_t d_ice_exp;        // kept for the panels that zero it; the D. ICE lamp reads apu_ice_exp
static int32_t antiskid_exp;     // anti-skid off caution
static int32_t pitch_feel_exp;   // pitch feel caution
static int32_t rud_travel_exp;   // rudder travel caution

static const var_registration owned[] = {
    {"yaw_exp", &yaw_exp},
    {"flag_exp", &flag_exp},
    {"servos_exp", &servos_exp},
    {"window_warn_exp", &window_warn_exp},
    {"d_ice_exp", &d_ice_exp},
    {"antiskid_exp", &antiskid_exp},
    {"pitch_feel_exp", &pitch_feel_exp},
    {"rud_travel_exp", &rud_travel_exp},
};

static int32_t* const owned_flags[] = {&yaw_exp,      &flag_exp,       &servos_exp,    &window_warn_exp,
                                       &d_ice_exp,    &antiskid_exp,   &pitch_feel_exp, &rud_travel_exp};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR config_exp, egt_exp, test_lights_exp, thr_off_exp, config_flaps_exp, fuel_press_exp;
static MODULE_VAR elec_warn_exp, dcnormbus_exp, dcessbus_exp, yaw_damper1_exp, yaw_damper2_exp;
static MODULE_VAR pitch_trim1_exp, pitch_trim2_exp, hy_warn_exp, brakes_hot_exp, apu_ice_exp, cabin_exp;

static const var_binding bound[] = {
    {"config_exp", &config_exp},
    {"egt_exp", &egt_exp},
    {"test_lights_exp", &test_lights_exp},
    {"thr_off_exp", &thr_off_exp},
    {"config_flaps_exp", &config_flaps_exp},
    {"fuel_press_exp", &fuel_press_exp},
    {"elec_warn_exp", &elec_warn_exp},
    {"dcnormbus_exp", &dcnormbus_exp},
    {"dcessbus_exp", &dcessbus_exp},
    {"yaw_damper1_exp", &yaw_damper1_exp},
    {"yaw_damper2_exp", &yaw_damper2_exp},
    {"pitch_trim1_exp", &pitch_trim1_exp},
    {"pitch_trim2_exp", &pitch_trim2_exp},
    {"hy_warn_exp", &hy_warn_exp},
    {"brakes_hot_exp", &brakes_hot_exp},
    {"apu_ice_exp", &apu_ice_exp},
    {"cabin_exp", &cabin_exp},
};

// The first draw clears what the panel reads from the take-off warning, the engine and fuel
// panels and the lamp test, until their owners write them again.
static MODULE_VAR* const cleared_at_first_draw[] = {&config_exp,       &egt_exp,       &test_lights_exp,
                                                    &thr_off_exp,      &config_flaps_exp, &fuel_press_exp};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR oil_pressure1 = {TOKEN_ENGINE1_OIL_PRESSURE};
static MODULE_VAR oil_pressure2 = {TOKEN_ENGINE2_OIL_PRESSURE};
static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR doors = {TOKEN_DOORS};
static MODULE_VAR hydraulic_pressure1 = {TOKEN_ENGINE1_HYDRAULIC_PRESSURE};
static MODULE_VAR hydraulic_pressure2 = {TOKEN_ENGINE2_HYDRAULIC_PRESSURE};

static MODULE_VAR* const tokens[] = {&oil_pressure1, &oil_pressure2, &on_ground, &tick,
                                     &power_available, &doors, &hydraulic_pressure1, &hydraulic_pressure2};

// ----- Thresholds and sounds ------------------------------------------------------------------

static const double OIL_PRESSURE_LOW = 1000.0;
static const double HYDRAULIC_PRESSURE_LOW = 1000.0;  // below it the engine's yaw damper drops out
static const double FUEL_WEIGHT_LOW = 2000.0;
// A click between the two buttons lifts the take-off inhibit for 36 ticks (2 s).
static const int64_t SUSPEND_TICKS = 36;

static const char CHIME_WAV[] = "QZ_JX20_MWP_22.wav";
static const char CHIME_ID[] = "";
static const char CONFIG_WAV[] = "QZ_JX20_CONFIG.wav";
static const char CONFIG_ID[] = "1";
enum : int32_t { PLAY_ONCE = 0, PLAY_LOOPED = 1 };

// ----- The lamps and their counting law -------------------------------------------------------

enum lamp_id {
    ENG1_FIRE, ENG2_FIRE, CONFIG, YAW_DAMPER, ENG1_OIL_PRESS, ENG2_OIL_PRESS, PARKING_BRAKE, DOORS,
    TO_INHI, PROBES, FUEL, MWS_FAULT, SERVOS, THR_OFF, PITCH_FEEL, RUDD_TRAVEL, AUDIO_CANCEL,
    PITCH_TRIM, D_ICE, FLAG_INST, WINDOW, ANTI_SKID_OFF, HYDRAU, ELEC, CAB_PRESS, BRAKES_HOT,
    ENG_EGT, WS_FAIL, TEST_ONLY,  // TEST_ONLY: the nine lamps lit only by the lamp test
    LAMP_COUNT
};

static const lamp_law laws[LAMP_COUNT] = {
    /* ENG1_FIRE      */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* ENG2_FIRE      */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* CONFIG         */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* YAW_DAMPER     */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, true},
    /* ENG1_OIL_PRESS */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, false},
    /* ENG2_OIL_PRESS */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, false},
    /* PARKING_BRAKE  */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* DOORS          */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, true},
    /* TO_INHI        */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* PROBES         */ {0.0, COUNT_SHOWN, KEEPS_SHOWN, true},
    /* FUEL           */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, true},
    /* MWS_FAULT      */ {0.0, NO_COUNT, KEEPS_SHOWN, false},
    /* SERVOS         */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, false},
    /* THR_OFF        */ {1.0, COUNT_SHOWN, KEEPS_SHOWN, false},
    /* PITCH_FEEL     */ {1.0, COUNT_SHOWN, KEEPS_CONDITION, false},
    /* RUDD_TRAVEL    */ {1.0, COUNT_SHOWN, KEEPS_CONDITION, false},
    /* AUDIO_CANCEL   */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* PITCH_TRIM     */ {1.0, COUNT_CONDITION, KEEPS_SHOWN, false},
    /* D_ICE          */ {1.0, COUNT_CONDITION, KEEPS_SHOWN, false},
    /* FLAG_INST      */ {1.0, COUNT_CONDITION, KEEPS_SHOWN, false},
    /* WINDOW         */ {1.0, COUNT_CONDITION, KEEPS_SHOWN, false},
    /* ANTI_SKID_OFF  */ {1.0, COUNT_CONDITION, KEEPS_CONDITION, false},
    /* HYDRAU         */ {1.0, COUNT_CONDITION, KEEPS_CONDITION, false},
    /* ELEC           */ {1.0, COUNT_CONDITION, KEEPS_CONDITION, false},
    /* CAB_PRESS      */ {1.0, COUNT_CONDITION, KEEPS_CONDITION, false},
    /* BRAKES_HOT     */ {1.0, COUNT_CONDITION, KEEPS_CONDITION, false},
    /* ENG_EGT        */ {0.0, COUNT_CONDITION, KEEPS_SHOWN, true},
    /* WS_FAIL        */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
    /* TEST_ONLY      */ {1.0, NO_COUNT, KEEPS_SHOWN, false},
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static int32_t powered;               // DC on either bus and the host's power available
static int32_t config_warning;        // take-off configuration warning
static int32_t takeoff_inhibit;       // selected by TO INHI
static int32_t effective_inhibit;     // the selection, lifted for a while by the suspend area
static int32_t suspend_stamp;         // tick of the last click on the suspend area
static uint32_t new_cautions;  // unsigned: see count_new_caution
static uint32_t remembered_cautions;
static int32_t both_pitch_trims;
static int32_t audio_cancel;          // toggled by AUDIO CANCEL, which silences nothing
static double remembered[LAMP_COUNT];  // what each counting lamp kept from its last draw

static void first_draw(void)
{
    var_put_all(cleared_at_first_draw, 0);
    for (int32_t* flag : owned_flags)
        *flag = 0;
    powered = config_warning = 0;
    takeoff_inhibit = effective_inhibit = suspend_stamp = 0;
    new_cautions = remembered_cautions = 0;
    both_pitch_trims = audio_cancel = 0;
    for (double& kept : remembered)
        kept = 0.0;
    remembered[PITCH_TRIM] = 1.0;
    // The host's yaw damper and pitot heat brought on with the panel.
    send_key_event(EVENT_YAW_DAMPER_ON, 0);
    send_key_event(EVENT_PITOT_HEAT_ON, 0);
}

// ----- Update ---------------------------------------------------------------------------------

static bool host_power(void) { return token_value(&power_available) == 1.0; }

static void power_and_configuration(void)
{
    powered = dc_power_bus_sum(var_get(&dcessbus_exp), var_get(&dcnormbus_exp));
    config_warning = (int64_t)var_get(&config_exp) + var_get(&config_flaps_exp) != 0;
}

static void takeoff_inhibit_dropped_in_flight(void)
{
    if (token_value(&on_ground) == 0.0)
        takeoff_inhibit = 0;
}

static void effective_takeoff_inhibit(void)
{
    const int32_t suspended_until = saturate_int32((int64_t)suspend_stamp + SUSPEND_TICKS);
    effective_inhibit = suspended_until > token_value(&tick) ? 0 : takeoff_inhibit;
}

// Several lamps that come on between two updates give one chime.
static void master_caution_chime(void)
{
    if (chime_due(remembered_cautions, new_cautions) && host_power() && powered == 1)
        sound_play(&sound, CHIME_WAV, CHIME_ID, PLAY_ONCE);
    remembered_cautions = new_cautions;
}

// An engine whose hydraulic pressure is low cannot hold its yaw damper.
static void yaw_dampers_follow_hydraulics(void)
{
    if (token_value(&hydraulic_pressure1) < HYDRAULIC_PRESSURE_LOW)
        var_put(&yaw_damper1_exp, 0);
    if (token_value(&hydraulic_pressure2) < HYDRAULIC_PRESSURE_LOW)
        var_put(&yaw_damper2_exp, 0);
}

// A trim whose switch does not exist (its owner not loaded) is no caution.
static bool pitch_trim_on(const MODULE_VAR* trim) { return !var_live(trim) || var_get(trim) != 0; }

static void pitch_trims(void) { both_pitch_trims = pitch_trim_on(&pitch_trim1_exp) && pitch_trim_on(&pitch_trim2_exp); }

static void both_yaw_dampers(void) { yaw_exp = var_is(&yaw_damper1_exp, 1) && var_is(&yaw_damper2_exp, 1); }

// Without the host's power the trims drop out and every lamp goes dark.
static void host_power_lost(void)
{
    if (token_value(&power_available) != 0.0)
        return;
    var_put(&pitch_trim1_exp, 0);
    var_put(&pitch_trim2_exp, 0);
    powered = 0;
}

static void update(void)
{
    power_and_configuration();
    takeoff_inhibit_dropped_in_flight();
    effective_takeoff_inhibit();
    master_caution_chime();
    yaw_dampers_follow_hydraulics();
    pitch_trims();
    both_yaw_dampers();
    host_power_lost();
}

// ----- Mouse ----------------------------------------------------------------------------------

// Selectable only on the ground; a second click takes it off.
static int32_t PANEL_CALL takeoff_inhibit_click(PIXPOINT*, FLAGS32)
{
    takeoff_inhibit = takeoff_inhibit == 1 ? 0 : token_value(&on_ground) == 1.0;
    return 0;
}

static int32_t PANEL_CALL suspend_click(PIXPOINT*, FLAGS32)
{
    suspend_stamp = trunc_to_int32(token_value(&tick));
    return 0;
}

static int32_t PANEL_CALL audio_cancel_click(PIXPOINT*, FLAGS32)
{
    audio_cancel = audio_cancel == 1 ? 0 : 1;
    return 0;
}

static int32_t PANEL_CALL thr_off_click(PIXPOINT*, FLAGS32)
{
    var_put(&thr_off_exp, 0);
    return 0;
}

// ----- Lamp callbacks -------------------------------------------------------------------------

// The source token an element carries (PROBES, FUEL, PARKING BRK. ON).
static double source_of(const ELEMENT_HEADER* e) { return ((const ELEMENT_ICON*)e)->source_var.var_value.n; }

static double as_frame(const ELEMENT_HEADER* e, bool on) { return icon_image(e, on ? 1.0 : 0.0); }

// A lamp's condition V as the frame it would show: its lit frame while its fault holds.
static double condition(lamp_id lamp, const ELEMENT_HEADER* e)
{
    switch (lamp) {
    case YAW_DAMPER: return as_frame(e, yaw_exp == 0);
    case ENG1_OIL_PRESS: return as_frame(e, token_value(&oil_pressure1) < OIL_PRESSURE_LOW);
    case ENG2_OIL_PRESS: return as_frame(e, token_value(&oil_pressure2) < OIL_PRESSURE_LOW);
    case PARKING_BRAKE: return source_of(e) > 0.0 ? 1.0 : icon_image(e, source_of(e));
    case DOORS: return icon_image(e, token_value(&doors));
    case TO_INHI: return icon_image(e, takeoff_inhibit);
    case PROBES: return icon_image(e, source_of(e));  // 0.0: the pitot heat is off
    case FUEL: return as_frame(e, source_of(e) < FUEL_WEIGHT_LOW || var_is(&fuel_press_exp, 1));
    case MWS_FAULT: return 1.0;
    case SERVOS: return icon_image(e, servos_exp);
    case THR_OFF: return icon_image(e, var_get(&thr_off_exp));
    case PITCH_FEEL: return icon_image(e, pitch_feel_exp);
    case RUDD_TRAVEL: return icon_image(e, rud_travel_exp);
    case AUDIO_CANCEL: return icon_image(e, audio_cancel);
    case PITCH_TRIM: return as_frame(e, both_pitch_trims == 0);
    case D_ICE: return as_frame(e, var_is(&apu_ice_exp, 1));
    case FLAG_INST: return as_frame(e, flag_exp == 1);
    case WINDOW: return icon_image(e, window_warn_exp);
    case ANTI_SKID_OFF: return icon_image(e, antiskid_exp);
    case HYDRAU: return icon_image(e, var_get(&hy_warn_exp));
    case ELEC: return icon_image(e, var_get(&elec_warn_exp));
    case CAB_PRESS: return icon_image(e, var_get(&cabin_exp));
    case BRAKES_HOT: return icon_image(e, var_get(&brakes_hot_exp));
    // Active low: 0 is the caution, so an engine gauge that is not there gives none.
    case ENG_EGT: return var_live(&egt_exp) ? icon_image(e, var_get(&egt_exp)) : 1.0;
    case CONFIG: return config_warning != 0;
    default: return 0.0;  // the fire lamps, W/S FAIL and the nine: lit only by the lamp test
    }
}

static double show_lamp(ELEMENT_HEADER* e, lamp_id lamp, double v)
{
    const lamp_law& law = laws[lamp];
    const bool test = lamp_test(&test_lights_exp);
    if (law.inhibited && effective_inhibit == 1)
        v = dark_frame(law);
    const double s = shown_frame(law, powered == 1, v, test);
    count_new_caution(law, v, s, test, &remembered[lamp], &new_cautions);
    set_lit(e, powered == 1 && s == law.lit_frame);
    return s;
}

template <lamp_id lamp>
static double PANEL_CALL lamp_cb(ELEMENT_HEADER* e)
{
    return show_lamp(e, lamp, condition(lamp, e));
}

static double PANEL_CALL lamp_test_only(ELEMENT_HEADER* e) { return show_lamp(e, TEST_ONLY, 0.0); }

// The configuration sound loops while the warning holds on a powered panel; the lamp test lights
// the lamp without it.
static double PANEL_CALL config_cb(ELEMENT_HEADER* e)
{
    if (powered != 1)
        config_warning = 0;
    if (powered == 1 && config_warning == 1)
        sound_play(&sound, CONFIG_WAV, CONFIG_ID, PLAY_LOOPED);
    else
        sound_stop(&sound, CONFIG_ID);
    return show_lamp(e, CONFIG, condition(CONFIG, e));
}

// ----- Element tree: the 37 lamps chained, each the only child of the one before -------------

enum : ID { BMP_PANEL = 0xB600, BMP_LAMP = 0xB601 };

static ELEMENT_ICON battery_temp_hi_lamp = icon_element(BMP_LAMP + 72, {160, 80}, 2, lamp_test_only, nullptr);
static constinit auto smoke_children = element_list({{&battery_temp_hi_lamp.header, "BATTERY TEMP HI"}});
static ELEMENT_ICON smoke_lamp = icon_element(BMP_LAMP + 70, {120, 80}, 2, lamp_test_only, smoke_children.items);
static constinit auto apu_children = element_list({{&smoke_lamp.header, "SMOKE"}});
static ELEMENT_ICON apu_lamp = icon_element(BMP_LAMP + 68, {80, 80}, 2, lamp_test_only, apu_children.items);
static constinit auto ads_children = element_list({{&apu_lamp.header, "APU"}});
static ELEMENT_ICON ads_lamp = icon_element(BMP_LAMP + 66, {40, 80}, 2, lamp_test_only, ads_children.items);
static constinit auto filter_clog_children = element_list({{&ads_lamp.header, "ADS"}});
static ELEMENT_ICON filter_clog_lamp = icon_element(BMP_LAMP + 64, {0, 80}, 2, lamp_test_only, filter_clog_children.items);
static constinit auto loops_children = element_list({{&filter_clog_lamp.header, "FILTER CLOG"}});
static ELEMENT_ICON loops_lamp = icon_element(BMP_LAMP + 62, {280, 60}, 2, lamp_test_only, loops_children.items);
static constinit auto pneu_children = element_list({{&loops_lamp.header, "LOOPS"}});
static ELEMENT_ICON pneu_lamp = icon_element(BMP_LAMP + 60, {240, 60}, 2, lamp_test_only, pneu_children.items);
static constinit auto platform_children = element_list({{&pneu_lamp.header, "PNEU"}});
static ELEMENT_ICON platform_lamp = icon_element(BMP_LAMP + 58, {200, 60}, 2, lamp_test_only, platform_children.items);
static constinit auto apu_fire_children = element_list({{&platform_lamp.header, "PLATFORM"}});
static ELEMENT_ICON apu_fire_lamp = icon_element(BMP_LAMP + 56, {160, 60}, 2, lamp_test_only, apu_fire_children.items);
static constinit auto ws_fail_children = element_list({{&apu_fire_lamp.header, "APU FIRE"}});
static ELEMENT_ICON ws_fail_lamp = icon_element(BMP_LAMP + 54, {120, 60}, 2, lamp_cb<WS_FAIL>, ws_fail_children.items);
static constinit auto eng_egt_children = element_list({{&ws_fail_lamp.header, "W/S FAIL"}});
static ELEMENT_ICON eng_egt_lamp = icon_element(BMP_LAMP + 52, {80, 60}, 2, lamp_cb<ENG_EGT>, eng_egt_children.items);
static constinit auto brakes_hot_children = element_list({{&eng_egt_lamp.header, "ENG EGT"}});
static ELEMENT_ICON brakes_hot_lamp = icon_element(BMP_LAMP + 50, {40, 60}, 2, lamp_cb<BRAKES_HOT>, brakes_hot_children.items);
static constinit auto cab_press_children = element_list({{&brakes_hot_lamp.header, "BRAKES HOT"}});
static ELEMENT_ICON cab_press_lamp = icon_element(BMP_LAMP + 48, {0, 60}, 2, lamp_cb<CAB_PRESS>, cab_press_children.items);
static constinit auto elec_children = element_list({{&cab_press_lamp.header, "CAB PRESS"}});
static ELEMENT_ICON elec_lamp = icon_element(BMP_LAMP + 46, {280, 40}, 2, lamp_cb<ELEC>, elec_children.items);
static constinit auto hydrau_children = element_list({{&elec_lamp.header, "ELEC"}});
static ELEMENT_ICON hydrau_lamp = icon_element(BMP_LAMP + 44, {240, 40}, 2, lamp_cb<HYDRAU>, hydrau_children.items);
static constinit auto anti_skid_off_children = element_list({{&hydrau_lamp.header, "HYDRAU"}});
static ELEMENT_ICON anti_skid_off_lamp = icon_element(BMP_LAMP + 42, {200, 40}, 2, lamp_cb<ANTI_SKID_OFF>, anti_skid_off_children.items);
static constinit auto window_children = element_list({{&anti_skid_off_lamp.header, "ANTI SKID OFF"}});
static ELEMENT_ICON window_lamp = icon_element(BMP_LAMP + 40, {160, 40}, 2, lamp_cb<WINDOW>, window_children.items);
static constinit auto flag_inst_children = element_list({{&window_lamp.header, "WINDOW"}});
static ELEMENT_ICON flag_inst_lamp = icon_element(BMP_LAMP + 38, {120, 40}, 2, lamp_cb<FLAG_INST>, flag_inst_children.items);
static constinit auto d_ice_children = element_list({{&flag_inst_lamp.header, "FLAG INST"}});
static ELEMENT_ICON d_ice_lamp = icon_element(BMP_LAMP + 36, {80, 40}, 2, lamp_cb<D_ICE>, d_ice_children.items);
static constinit auto pitch_trim_children = element_list({{&d_ice_lamp.header, "D. ICE"}});
static ELEMENT_ICON pitch_trim_lamp = icon_element(BMP_LAMP + 34, {40, 40}, 2, lamp_cb<PITCH_TRIM>, pitch_trim_children.items);
static constinit auto audio_cancel_children = element_list({{&pitch_trim_lamp.header, "PITCH TRIM"}});
static ELEMENT_ICON audio_cancel_lamp = icon_element(BMP_LAMP + 32, {0, 40}, 2, lamp_cb<AUDIO_CANCEL>, audio_cancel_children.items);
static constinit auto rudd_travel_children = element_list({{&audio_cancel_lamp.header, "AUDIO CANCEL"}});
static ELEMENT_ICON rudd_travel_lamp = icon_element(BMP_LAMP + 30, {280, 20}, 2, lamp_cb<RUDD_TRAVEL>, rudd_travel_children.items);
static constinit auto pitch_feel_children = element_list({{&rudd_travel_lamp.header, "RUDD TRAVEL"}});
static ELEMENT_ICON pitch_feel_lamp = icon_element(BMP_LAMP + 28, {240, 20}, 2, lamp_cb<PITCH_FEEL>, pitch_feel_children.items);
static constinit auto thr_off_children = element_list({{&pitch_feel_lamp.header, "PITCH FEEL"}});
static ELEMENT_ICON thr_off_lamp = icon_element(BMP_LAMP + 26, {200, 20}, 2, lamp_cb<THR_OFF>, thr_off_children.items);
static constinit auto servos_children = element_list({{&thr_off_lamp.header, "THR-OFF"}});
static ELEMENT_ICON servos_lamp = icon_element(BMP_LAMP + 24, {160, 20}, 2, lamp_cb<SERVOS>, servos_children.items);
static constinit auto mws_fault_children = element_list({{&servos_lamp.header, "SERVOS"}});
static ELEMENT_ICON mws_fault_lamp = icon_element(BMP_LAMP + 22, {120, 20}, 2, lamp_cb<MWS_FAULT>, mws_fault_children.items, TOKEN_POWER_AVAILABLE);
static constinit auto fuel_children = element_list({{&mws_fault_lamp.header, "MWS FAULT"}});
static ELEMENT_ICON fuel_lamp = icon_element(BMP_LAMP + 20, {80, 20}, 2, lamp_cb<FUEL>, fuel_children.items, TOKEN_FUEL_WEIGHT);
static constinit auto probes_children = element_list({{&fuel_lamp.header, "FUEL"}});
static ELEMENT_ICON probes_lamp = icon_element(BMP_LAMP + 18, {40, 20}, 2, lamp_cb<PROBES>, probes_children.items, TOKEN_PITOT_HEAT);
static constinit auto to_inhi_children = element_list({{&probes_lamp.header, "PROBES"}});
static ELEMENT_ICON to_inhi_lamp = icon_element(BMP_LAMP + 16, {0, 20}, 2, lamp_cb<TO_INHI>, to_inhi_children.items);
static constinit auto doors_children = element_list({{&to_inhi_lamp.header, "TO INHI"}});
static ELEMENT_ICON doors_lamp = icon_element(BMP_LAMP + 14, {280, 0}, 2, lamp_cb<DOORS>, doors_children.items);
static constinit auto parking_brake_children = element_list({{&doors_lamp.header, "DOORS"}});
static ELEMENT_ICON parking_brake_lamp = icon_element(BMP_LAMP + 12, {240, 0}, 2, lamp_cb<PARKING_BRAKE>, parking_brake_children.items, TOKEN_PARKING_BRAKE);
static constinit auto eng2_oil_press_children = element_list({{&parking_brake_lamp.header, "PARKING BRK. ON"}});
static ELEMENT_ICON eng2_oil_press_lamp = icon_element(BMP_LAMP + 10, {200, 0}, 2, lamp_cb<ENG2_OIL_PRESS>, eng2_oil_press_children.items);
static constinit auto eng1_oil_press_children = element_list({{&eng2_oil_press_lamp.header, "ENG 2 OIL PRESS LO"}});
static ELEMENT_ICON eng1_oil_press_lamp = icon_element(BMP_LAMP + 8, {160, 0}, 2, lamp_cb<ENG1_OIL_PRESS>, eng1_oil_press_children.items);
static constinit auto yaw_damper_children = element_list({{&eng1_oil_press_lamp.header, "ENG 1 OIL PRESS LO"}});
static ELEMENT_ICON yaw_damper_lamp = icon_element(BMP_LAMP + 6, {120, 0}, 2, lamp_cb<YAW_DAMPER>, yaw_damper_children.items);
static constinit auto config_children = element_list({{&yaw_damper_lamp.header, "YAW DAMPER"}});
static ELEMENT_ICON config_lamp = icon_element(BMP_LAMP + 4, {80, 0}, 2, config_cb, config_children.items);
static constinit auto eng2_fire_children = element_list({{&config_lamp.header, "CONFIG"}});
static ELEMENT_ICON eng2_fire_lamp = icon_element(BMP_LAMP + 2, {40, 0}, 2, lamp_cb<ENG2_FIRE>, eng2_fire_children.items);
static constinit auto eng1_fire_children = element_list({{&eng2_fire_lamp.header, "ENG 2 FIRE"}});
static ELEMENT_ICON eng1_fire_lamp = icon_element(BMP_LAMP + 0, {0, 0}, 2, lamp_cb<ENG1_FIRE>, eng1_fire_children.items);
static constinit auto panel_children = element_list({{&eng1_fire_lamp.header, "ENG 1 FIRE"}});

static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 320, 100),
    mouse_area(320 - 80, 100 - 20, 30, 20, CURSOR_HAND, LEFT, takeoff_inhibit_click, "TO INHI button"),
    mouse_area(320 - 50, 100 - 20, 10, 20, CURSOR_HAND, LEFT, suspend_click, "suspend area"),
    mouse_area(320 - 40, 100 - 20, 30, 20, CURSOR_HAND, LEFT, audio_cancel_click, "AUDIO CANCEL button"),
    mouse_area(200, 20, 40, 20, CURSOR_HAND, LEFT, thr_off_click, "THR-OFF lamp"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    label_table(eng1_fire_children),
    label_table(eng2_fire_children),
    label_table(config_children),
    label_table(yaw_damper_children),
    label_table(eng1_oil_press_children),
    label_table(eng2_oil_press_children),
    label_table(parking_brake_children),
    label_table(doors_children),
    label_table(to_inhi_children),
    label_table(probes_children),
    label_table(fuel_children),
    label_table(mws_fault_children),
    label_table(servos_children),
    label_table(thr_off_children),
    label_table(pitch_feel_children),
    label_table(rudd_travel_children),
    label_table(audio_cancel_children),
    label_table(pitch_trim_children),
    label_table(d_ice_children),
    label_table(flag_inst_children),
    label_table(window_children),
    label_table(anti_skid_off_children),
    label_table(hydrau_children),
    label_table(elec_children),
    label_table(cab_press_children),
    label_table(brakes_hot_children),
    label_table(eng_egt_children),
    label_table(ws_fail_children),
    label_table(apu_fire_children),
    label_table(platform_children),
    label_table(pneu_children),
    label_table(loops_children),
    label_table(filter_clog_children),
    label_table(ads_children),
    label_table(apu_children),
    label_table(smoke_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def master_warning = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(master_warning, "master_warning_panel", elements_list, mouse_areas);
