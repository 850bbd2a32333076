// autopilot_main: the centre of the glareshield autoflight panel. AP1 and AP2 engage levers,
// FD1 and FD2, the IAS, NAV, LAND, APPR and V/S mode buttons and the vertical-speed thumbwheel.
// It is the mode computer of the flight guidance: it owns the flight-director and mode flags
// the other guidance modules and the instruments read, slaves the host autopilot to them by key
// events, drops the autopilot on manual trim, and flies the three vertical laws (speed on
// pitch, flare and retard, glide slope) from the callbacks of the IAS, LAND and APPR lights.
// The laws themselves are in vertical_laws.cpp, the levers and buttons in mode_buttons.cpp.
#include <stdint.h>

#include "autopilot_main.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "vertical_laws.h"

// ----- Owned named variables ------------------------------------------------------------------

int32_t fd1_exp = 0;
int32_t fd2_exp = 0;
int32_t ias_exp = 0;
int32_t nav_exp = 0;
int32_t land_exp = 0;
int32_t appr_exp = 0;
int32_t vspd_exp = 0;
static int32_t ap1_exp = 0;  // published copy of AP1 engaged, also as ap1_pos
static int32_t ap2_exp = 0;  // published copy of AP2 engaged, also as ap2_pos
static int32_t gs_active = 0;

static const var_registration owned[] = {
    {"fd1_exp", &fd1_exp},
    {"fd2_exp", &fd2_exp},
    {"ias_exp", &ias_exp},
    {"nav_exp", &nav_exp},
    {"land_exp", &land_exp},
    {"appr_exp", &appr_exp},
    {"vspd_exp", &vspd_exp},
    {"ap1_exp", &ap1_exp},
    {"ap2_exp", &ap2_exp},
    {"gs_active", &gs_active},
    {"ap1_pos", &ap1_exp},
    {"ap2_pos", &ap2_exp},
};

// ----- Bound named variables of other modules -------------------------------------------------

MODULE_VAR alt_exp, alt_acq_exp;
MODULE_VAR vl_exp, hdg_exp, ins_sel_exp;
MODULE_VAR srs_pos, ga_exp, spd_pos_exp, thr_off_exp;
static MODULE_VAR dcessbus_exp, dcnormbus_exp;
static MODULE_VAR green_accu_exp, blue_accu_exp, yellow_accu_exp;
static MODULE_VAR yaw_damper1_exp, yaw_damper2_exp, pitch_trim1_exp, pitch_trim2_exp;
static MODULE_VAR test_lights_exp, instr_lights;
static MODULE_VAR vspd_num_exp;
MODULE_VAR vas_couple;

static const var_binding bound[] = {
    {"alt_exp", &alt_exp},
    {"alt_acq_exp", &alt_acq_exp},
    {"vl_exp", &vl_exp},
    {"hdg_exp", &hdg_exp},
    {"ins_sel_exp", &ins_sel_exp},
    {"srs_pos", &srs_pos},
    {"ga_exp", &ga_exp},
    {"spd_pos_exp", &spd_pos_exp},
    {"thr_off_exp", &thr_off_exp},
    {"dcessbus_exp", &dcessbus_exp},
    {"dcnormbus_exp", &dcnormbus_exp},
    {"green_accu_exp", &green_accu_exp},
    {"blue_accu_exp", &blue_accu_exp},
    {"yellow_accu_exp", &yellow_accu_exp},
    {"yaw_damper1_exp", &yaw_damper1_exp},
    {"yaw_damper2_exp", &yaw_damper2_exp},
    {"pitch_trim1_exp", &pitch_trim1_exp},
    {"pitch_trim2_exp", &pitch_trim2_exp},
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
    {"vspd_num_exp", &vspd_num_exp},
    {"vas_couple", &vas_couple},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR localizer_deviation = {TOKEN_LOCALIZER_DEVIATION};
static MODULE_VAR glide_slope_deviation = {TOKEN_GLIDE_SLOPE_DEVIATION};
MODULE_VAR ils_received = {TOKEN_ILS_RECEIVED};
MODULE_VAR on_ground = {TOKEN_ON_GROUND};
MODULE_VAR indicated_airspeed = {TOKEN_INDICATED_AIRSPEED};
static MODULE_VAR host_ap_engaged = {TOKEN_AP_ENGAGED};
static MODULE_VAR host_alt_hold = {TOKEN_ALTITUDE_HOLD};
static MODULE_VAR host_alt_target = {TOKEN_ALTITUDE_TARGET};
static MODULE_VAR host_speed_hold = {TOKEN_AIRSPEED_HOLD};
static MODULE_VAR host_speed_target = {TOKEN_AIRSPEED_HOLD_TARGET};
static MODULE_VAR flap_deflection = {TOKEN_FLAP_DEFLECTION};
static MODULE_VAR ground_speed = {TOKEN_GROUND_SPEED};
static MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED};
static MODULE_VAR radio_height = {TOKEN_RADIO_HEIGHT};
static MODULE_VAR host_nav_source = {TOKEN_NAV_SOURCE};

static MODULE_VAR* const tokens[] = {
    &localizer_deviation, &glide_slope_deviation, &ils_received,    &on_ground,
    &indicated_airspeed,  &host_ap_engaged,       &host_alt_hold,   &host_alt_target,
    &host_speed_hold,     &host_speed_target,     &flap_deflection, &ground_speed,
    &vertical_speed,      &radio_height,          &host_nav_source,
};

// The host's altitude target far above any climb, so that it never stops one.
enum : uint32_t { CLIMB_ALTITUDE_TARGET = 50000 };

void send_vertical_speed(int32_t feet_per_minute)
{
    send_key_event(EVENT_VERTICAL_SPEED_TARGET_SET, (uint32_t)feet_per_minute);
}

// With a vertical speed commanded the host's altitude target is moved out of the way.
static void altitude_target_out_of_the_way(int32_t feet_per_minute)
{
    switch (altitude_target_for(feet_per_minute)) {
    case ALTITUDE_TARGET_ABOVE:
        send_key_event(EVENT_ALTITUDE_TARGET_SET, CLIMB_ALTITUDE_TARGET);
        break;
    case ALTITUDE_TARGET_BELOW:
        send_key_event(EVENT_ALTITUDE_TARGET_METRIC_SET, 0);
        break;
    case ALTITUDE_TARGET_AS_IS:
        break;
    }
}

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

int32_t ap1_engaged = 0;  // the panel's autopilot engage flags
int32_t ap2_engaged = 0;
int32_t selected_vs = 0;  // thumbwheel, feet per minute, -6000..6000 in steps of 100
// The laws take their samples once every 10 updates, on the ninth of the cycle.
static update_cycle samples = {10, 0};
enum { SAMPLE_UPDATE = 9 };
float radio_height_ft = 0.0f;
static int32_t trim_flag = 0;
static update_cycle trim_sound_cycle = {3, 0};  // the trim wheel's sound is decided on update 2
enum { TRIM_SOUND_UPDATE = 2 };

// The mode-change clicks compare with what the FD1 light saw last time.
// Sums of flags other modules may write anything into: kept wide, so no sum overflows.
static int64_t last_modes = 0;            // appr_exp + land_exp
static int64_t last_flight_directors = 0;  // fd1_exp + fd2_exp
static int64_t last_autopilots = 0;        // AP1 + AP2 engaged
static int32_t last_appr = 0;
static int32_t last_land = 0;

// Speed on pitch.
int32_t target_speed = 0;  // knots
static float previous_speed_sample = 0.0f;
static float speed_trend = 0.0f;  // knots per sample, doubled
static float previous_speed_trend = 0.0f;
static int32_t commanded_vs = 0;  // feet per minute

// Glide slope.
static float glide_slope_sample = 0.0f;
static float previous_glide_slope_sample = 0.0f;
static int32_t commanded_glide_slope_vs = 0;

// The retard has switched the host airspeed hold off in this flare.
static int32_t retard_released_speed_hold = 0;

static const char TRIM_WAV[] = "QZ_JX20_TRIM.wav";
static const char CLICK_WAV[] = "QZ_JX20_CLICK.wav";
static const char TRIM_SOUND_ID[] = "3";

// ----- Small helpers -------------------------------------------------------------------------

static bool on_the_ground(void) { return token_value(&on_ground) == 1.0; }
static bool sample_update(void) { return cycle_at(&samples, SAMPLE_UPDATE); }
static bool approach_or_land(void) { return appr_exp == 1 || land_exp == 1; }

// ----- Update, one step a function, in order --------------------------------------------------

static void radio_height_in_feet(void)
{
    radio_height_ft = radio_height_feet(token_value(&radio_height));
}

static void count_updates(void)
{
    count_update(&samples);
    count_update(&trim_sound_cycle);
}

// The trim wheel only turns with DC power and one hydraulic system at 1500 psi. Without the
// systems core those are unknown, and this gate stays out of the way.
// psi. The pressures are compared unsigned: a negative value reads as far above it.
enum : uint32_t { TRIM_PRESSURE = 1500 };

static void trim_power_gate(void)
{
    if (var_live(&dcessbus_exp) && var_live(&dcnormbus_exp) &&
        !dc_power_bus_sum(var_get(&dcessbus_exp), var_get(&dcnormbus_exp)))
        trim_flag = 0;
    if (var_live(&green_accu_exp) && var_live(&blue_accu_exp) && var_live(&yellow_accu_exp) &&
        (uint32_t)var_get(&green_accu_exp) < TRIM_PRESSURE &&
        (uint32_t)var_get(&blue_accu_exp) < TRIM_PRESSURE &&
        (uint32_t)var_get(&yellow_accu_exp) < TRIM_PRESSURE)
        trim_flag = 0;
}

// Three-update cycles: the wheel sounds while trim events keep coming, and falls silent within
// one cycle after they stop.
static void trim_sound(void)
{
    if (cycle_at(&trim_sound_cycle, TRIM_SOUND_UPDATE)) {
        if (trim_flag == 1)
            sound_play(&sound, TRIM_WAV, TRIM_SOUND_ID, 1);
        else
            sound_stop(&sound, TRIM_SOUND_ID);
    }
    if (cycle_complete(&trim_sound_cycle))
        trim_flag = 0;
}

// An autopilot needs a yaw damper and a pitch trim engaged. With the levers' bindings inert
// (systems core not loaded) their state is unknown and the interlock does nothing.
static void autopilot_interlock(void)
{
    if (!var_live(&yaw_damper1_exp) || !var_live(&yaw_damper2_exp) ||
        !var_live(&pitch_trim1_exp) || !var_live(&pitch_trim2_exp))
        return;
    const int64_t yaw_dampers = (int64_t)var_get(&yaw_damper1_exp) + var_get(&yaw_damper2_exp);
    const int64_t pitch_trims = (int64_t)var_get(&pitch_trim1_exp) + var_get(&pitch_trim2_exp);
    if ((yaw_dampers == 0 || pitch_trims == 0) && token_value(&host_ap_engaged) == 1.0)
        send_key_event(EVENT_AP_OFF, 0);
}

// An autopilot engaged from outside the panel shows as AP1 with FD1.
static void host_sync_engage(void)
{
    if (autopilots() == 0 && token_value(&host_ap_engaged) == 1.0) {
        fd1_exp = 1;
        ap1_engaged = 1;
    }
}

static void host_sync_disengage(void)
{
    if (autopilots() != 0 && token_value(&host_ap_engaged) == 0.0) {
        ap1_engaged = 0;
        ap2_engaged = 0;
    }
}

static void fly_selected_vertical_speed(void)
{
    if (vspd_exp != 1)
        return;
    send_vertical_speed(selected_vs);
    altitude_target_out_of_the_way(selected_vs);
}

// On the glide slope the host's altitude hold stays on with a target of 0, so that it flies
// the commanded vertical speed.
static void glide_slope_altitude_hold(void)
{
    if (gs_active == 1 &&
        (token_value(&host_alt_hold) == 0.0 || token_value(&host_alt_target) != 0.0)) {
        send_key_event(EVENT_ALTITUDE_HOLD_ON, 0);
        send_key_event(EVENT_ALTITUDE_TARGET_SET, 0);
    }
}

static void release_unused_altitude_hold(void)
{
    const int64_t vertical_modes = (int64_t)var_get(&srs_pos) + var_get(&alt_acq_exp) +
                                   var_get(&alt_exp) + land_exp + ias_exp + gs_active + vspd_exp;
    if (vertical_modes == 0 && token_value(&host_alt_hold) == 1.0) {
        send_key_event(EVENT_ALTITUDE_HOLD_OFF, 0);
        send_key_event(EVENT_ALTITUDE_TARGET_SET, 0);
    }
}

static void navigation_source(void)
{
    if (nav_exp == 0 && token_value(&host_nav_source) == 1.0)
        send_key_event(EVENT_NAV_SOURCE_TOGGLE, 0);
}

static void glide_slope_reset(void)
{
    if (on_the_ground() || (int64_t)appr_exp + land_exp == 0)
        gs_active = 0;
}

// Both flight directors off: no mode is left, here or in the other guidance modules.
static void flight_directors_off(void)
{
    if (flight_directors() != 0)
        return;
    ias_exp = appr_exp = land_exp = vspd_exp = 0;
    var_put(&alt_exp, 0);
    var_put(&alt_acq_exp, 0);
    var_put(&vl_exp, 0);
    gs_active = 0;
    var_put(&hdg_exp, 0);
    nav_exp = 0;
}

static void go_around_clears_modes(void)
{
    if (var_get(&ga_exp) != 1)
        return;
    land_exp = appr_exp = vspd_exp = ias_exp = 0;
    var_put(&alt_exp, 0);
    nav_exp = 0;
}

static void srs_altitude_hold(void)
{
    if (var_get(&srs_pos) == 1 && token_value(&host_alt_hold) == 0.0)
        send_key_event(EVENT_ALTITUDE_HOLD_ON, 0);
}

static void no_autopilot_on_ground(void)
{
    if (!on_the_ground())
        return;
    ap1_engaged = ap2_engaged = 0;
    send_key_event(EVENT_AP_OFF, 0);
}

static void publish_selected_vs(void) { var_put(&vspd_num_exp, selected_vs + VS_LIMIT); }

static void update(void)
{
    radio_height_in_feet();
    count_updates();
    trim_power_gate();
    trim_sound();
    autopilot_interlock();
    host_sync_engage();
    host_sync_disengage();
    fly_selected_vertical_speed();
    glide_slope_altitude_hold();
    release_unused_altitude_hold();
    navigation_source();
    glide_slope_reset();
    flight_directors_off();
    go_around_clears_modes();
    srs_altitude_hold();
    no_autopilot_on_ground();
    publish_selected_vs();
}

// ----- Manual trim ----------------------------------------------------------------------------

// The crew trimming by hand disconnects the autopilot and turns the trim wheel.
static void PANEL_CALL manual_trim_watch(ID event, uint32_t, void*)
{
    if (event == EVENT_ELEVATOR_TRIM_DOWN || event == EVENT_ELEVATOR_TRIM_UP) {
        if (token_value(&host_ap_engaged) == 1.0)
            send_key_event(EVENT_AP_OFF, 0);
        trim_flag = 1;
    } else {
        trim_flag = 0;
    }
}

// ----- Speed on pitch (IAS light) -------------------------------------------------------------

static void speed_on_pitch(void)
{
    const double vs_now = token_value(&vertical_speed) * 60;
    const double speed_now = token_value(&indicated_airspeed);
    const bool flying = ias_exp == 1 || var_get(&srs_pos) == 1 || var_get(&ga_exp) == 1;

    if (var_get(&srs_pos) == 1 || var_get(&ga_exp) == 1)
        target_speed = srs_target_speed(token_value(&host_speed_target), token_value(&flap_deflection));
    if (sample_update())
        speed_trend = speed_trend_sample(speed_now, previous_speed_sample);
    const double correction = pitch_correction(speed_now, target_speed, speed_trend, previous_speed_trend);

    if (flying)
        commanded_vs = commanded_vertical_speed(vs_now, correction);  // else it keeps its value
    if (flying)
        send_vertical_speed(commanded_vs);
    if (sample_update()) {
        previous_speed_sample = narrow_to_float(speed_now);
        previous_speed_trend = speed_trend;
    }
    if (flying)
        altitude_target_out_of_the_way(commanded_vs);
}

// ----- Flare and retard (LAND light) ----------------------------------------------------------

static void flare_and_retard(void)
{
    if (land_exp != 1) {
        retard_released_speed_hold = 0;
        return;
    }
    if (flare_height(radio_height_ft)) {
        send_vertical_speed(FLARE_VS);
        gs_active = 0;
    }
    if (!retard_height(radio_height_ft)) {  // also a height that is not a number: no retard
        retard_released_speed_hold = 0;
        return;
    }
    // The host airspeed hold is switched off once in the retard. Sent on every draw, as a
    // toggle, it would fight the autothrottle's speed rule, which toggles it back on every
    // update, and the hold would flip on and off until touchdown.
    if (in_air() && token_value(&host_speed_hold) == 1.0 && !retard_released_speed_hold) {
        send_key_event(EVENT_AIRSPEED_HOLD_TOGGLE, 0);
        retard_released_speed_hold = 1;
    }
    if (speed_autothrottle_drops(radio_height_ft))
        var_put(&spd_pos_exp, 0);  // the speed autothrottle drops between 25 and 15 feet
    if (in_air()) {
        send_key_event(EVENT_THROTTLE1_SET, 0);
        send_key_event(EVENT_THROTTLE2_SET, 0);
    }
}

// Only LAND keeps two autopilots engaged.
static void single_autopilot_outside_land(void)
{
    if (land_exp == 0 && autopilots() == 2)
        ap2_engaged = 0;
}

// ----- Glide slope and captures (APPR light) --------------------------------------------------

static void glide_slope_command(double nominal_vs)
{
    glide_slope_sample = narrow_to_float(token_value(&glide_slope_deviation));
    const double correction =
        glide_slope_correction(glide_slope_sample, previous_glide_slope_sample, radio_height_ft);
    if (gs_active == 1) {
        commanded_glide_slope_vs = trunc_to_int32(correction + nominal_vs);
        if (glide_slope_flies(radio_height_ft))
            send_vertical_speed(commanded_glide_slope_vs);
    }
}

static void localizer_capture(void)
{
    const double deviation = token_value(&localizer_deviation);
    if (approach_or_land() && localizer_capturable(deviation)) {
        var_put(&vl_exp, 0);
        nav_exp = 0;
        var_put(&hdg_exp, 0);
        send_key_event(EVENT_HEADING_HOLD_OFF, 0);
        send_key_event(EVENT_VORLOC_HOLD_ON, 0);
    }
}

static void glide_slope_capture(void)
{
    if (approach_or_land() && glide_slope_capturable(token_value(&glide_slope_deviation))) {
        var_put(&alt_exp, 0);
        var_put(&alt_acq_exp, 0);
        ias_exp = 0;
        gs_active = 1;
    }
}

static void glide_slope_and_captures(void)
{
    const double nominal_vs = nominal_glide_slope_vs(token_value(&ground_speed));
    if (sample_update())
        glide_slope_command(nominal_vs);
    localizer_capture();
    glide_slope_capture();
    if (on_the_ground() || (appr_exp == 0 && land_exp == 0))
        gs_active = 0;
    if (sample_update())
        previous_glide_slope_sample = glide_slope_sample;
}

// ----- Element callbacks ----------------------------------------------------------------------

// A mode light: its flag's caption, lit while the flag is 1; under the lamp test lit caption.
// A flag holding anything but 0 or 1 shows dark, never an image the light does not have.
static double mode_light(ELEMENT_HEADER* e, int32_t flag)
{
    return light(e, annunciator(flag == 1, lamp_test(&test_lights_exp)));
}

static void play_click(void) { sound_play(&sound, CLICK_WAV, "", 0); }

// One click for each change the crew should hear; one draw can give up to four.
static void mode_change_clicks(void)
{
    const int64_t modes = (int64_t)appr_exp + land_exp;
    const int64_t directors = flight_directors();
    const int64_t engaged = autopilots();
    if (modes != last_modes)
        play_click();
    if (modes > 0 && directors != last_flight_directors)
        play_click();
    if (appr_exp != last_appr || land_exp != last_land)
        play_click();
    if (land_exp == 1 && engaged != last_autopilots)
        play_click();
    last_modes = modes;
    last_flight_directors = directors;
    last_autopilots = engaged;
    last_appr = appr_exp;
    last_land = land_exp;
}

static double PANEL_CALL fd1_light_cb(ELEMENT_HEADER* e)
{
    const double frame = mode_light(e, fd1_exp);
    mode_change_clicks();
    return frame;
}

static double PANEL_CALL fd2_light_cb(ELEMENT_HEADER* e) { return mode_light(e, fd2_exp); }

static double PANEL_CALL ap1_lever_cb(ELEMENT_HEADER*)
{
    ap1_exp = ap1_engaged;
    return ap1_engaged;
}

static double PANEL_CALL ap2_lever_cb(ELEMENT_HEADER*)
{
    ap2_exp = ap2_engaged;
    return ap2_engaged;
}

static double PANEL_CALL ias_light_cb(ELEMENT_HEADER* e)
{
    speed_on_pitch();
    return mode_light(e, ias_exp);
}

static double PANEL_CALL nav_light_cb(ELEMENT_HEADER* e)
{
    const double frame = mode_light(e, nav_exp);
    if (nav_exp == 1) {
        var_put(&vl_exp, 0);
        var_put(&hdg_exp, 0);
    }
    return frame;
}

static double PANEL_CALL land_light_cb(ELEMENT_HEADER* e)
{
    flare_and_retard();
    single_autopilot_outside_land();
    return mode_light(e, land_exp);
}

static double PANEL_CALL appr_light_cb(ELEMENT_HEADER* e)
{
    glide_slope_and_captures();
    return mode_light(e, appr_exp);
}

static double PANEL_CALL vs_light_cb(ELEMENT_HEADER* e) { return mode_light(e, vspd_exp); }

static double PANEL_CALL thumbwheel_cb(ELEMENT_HEADER*)
{
    return clamp_to(selected_vs, -VS_LIMIT, VS_LIMIT);
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    BMP_BACKGROUND = 0x2000,
    BMP_FD1 = 0x2010,
    BMP_FD2 = 0x2020,
    BMP_AP1_LEVER = 0x2030,
    BMP_AP2_LEVER = 0x2040,
    BMP_IAS = 0x2050,
    BMP_NAV = 0x2060,
    BMP_LAND = 0x2070,
    BMP_APPR = 0x2080,
    BMP_VS = 0x2090,
    BMP_THUMBWHEEL = 0x20A0,
};

static ELEMENT_MOVING_IMAGE thumbwheel =
    moving_image(BMP_THUMBWHEEL, {262, 40}, 0, 0, 0, thumbwheel_cb, VS_LIMIT, -VS_LIMIT);
static constinit auto vs_light_children = element_list({{&thumbwheel.header, "V/S thumbwheel"}});
static ELEMENT_ICON vs_light = icon_element(BMP_VS, {230, 40}, 2, vs_light_cb, vs_light_children.items);
static constinit auto appr_light_children = element_list({{&vs_light.header, "V/S light"}});
static ELEMENT_ICON appr_light = icon_element(BMP_APPR, {198, 40}, 2, appr_light_cb, appr_light_children.items);
static constinit auto land_light_children = element_list({{&appr_light.header, "APPR light"}});
static ELEMENT_ICON land_light = icon_element(BMP_LAND, {166, 40}, 2, land_light_cb, land_light_children.items);
static constinit auto nav_light_children = element_list({{&land_light.header, "LAND light"}});
static ELEMENT_ICON nav_light = icon_element(BMP_NAV, {134, 40}, 2, nav_light_cb, nav_light_children.items);
static constinit auto ias_light_children = element_list({{&nav_light.header, "NAV light"}});
static ELEMENT_ICON ias_light = icon_element(BMP_IAS, {102, 40}, 2, ias_light_cb, ias_light_children.items);
static constinit auto ap2_lever_children = element_list({{&ias_light.header, "IAS light"}});
static ELEMENT_ICON ap2_lever = icon_element(BMP_AP2_LEVER, {70, 10}, 2, ap2_lever_cb, ap2_lever_children.items);
static constinit auto ap1_lever_children = element_list({{&ap2_lever.header, "AP2 lever"}});
static ELEMENT_ICON ap1_lever = icon_element(BMP_AP1_LEVER, {46, 10}, 2, ap1_lever_cb, ap1_lever_children.items);
static constinit auto fd2_light_children = element_list({{&ap1_lever.header, "AP1 lever"}});
static ELEMENT_ICON fd2_light = icon_element(BMP_FD2, {26, 40}, 2, fd2_light_cb, fd2_light_children.items);
static constinit auto fd1_light_children = element_list({{&fd2_light.header, "FD2 light"}});
static ELEMENT_ICON fd1_light = icon_element(BMP_FD1, {4, 40}, 2, fd1_light_cb, fd1_light_children.items);
static constinit auto background_children = element_list({{&fd1_light.header, "FD1 light"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 300, 80),
    mouse_tooltip("Autopilot and flight director"),
    mouse_area(46, 10, 20, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, ap1_lever_upper, "AP1 lever upper half"),
    mouse_area(46, 24, 20, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, ap1_lever_lower, "AP1 lever lower half"),
    mouse_area(70, 10, 20, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, ap2_lever_upper, "AP2 lever upper half"),
    mouse_area(70, 24, 20, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, ap2_lever_lower, "AP2 lever lower half"),
    mouse_area(4, 40, 20, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, fd1_button, "FD1 button"),
    mouse_area(26, 40, 20, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, fd2_button, "FD2 button"),
    mouse_area(230, 40, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, vs_button, "V/S button"),
    mouse_area(262, 30, 20, 20, CURSOR_UPARROW, MOUSE_LEFT_CLICK | MOUSE_REPEAT, thumbwheel_upper, "thumbwheel upper half"),
    mouse_area(262, 50, 20, 20, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK | MOUSE_REPEAT, thumbwheel_lower, "thumbwheel lower half"),
    mouse_area(102, 40, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, ias_button, "IAS button"),
    mouse_area(134, 40, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, nav_button, "NAV button"),
    mouse_area(198, 40, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, appr_button, "APPR button"),
    mouse_area(166, 40, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, land_button, "LAND button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(vs_light_children),
    label_table(appr_light_children),
    label_table(land_light_children),
    label_table(nav_light_children),
    label_table(ias_light_children),
    label_table(ap2_lever_children),
    label_table(ap1_lever_children),
    label_table(fd2_light_children),
    label_table(fd1_light_children),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// Everything starts disengaged; the trim-sound counter keeps its phase.
static void first_draw(void)
{
    fd1_exp = fd2_exp = 0;
    ap1_engaged = ap2_engaged = 0;
    ias_exp = nav_exp = land_exp = appr_exp = vspd_exp = 0;
    ap1_exp = ap2_exp = 0;
    gs_active = 0;
    selected_vs = 0;
    restart_cycle(&samples);
    trim_flag = 0;
    last_modes = last_flight_directors = last_autopilots = last_appr = last_land = 0;
    target_speed = 0;
    previous_speed_sample = speed_trend = previous_speed_trend = 0.0f;
    commanded_vs = 0;
    glide_slope_sample = previous_glide_slope_sample = 0.0f;
    commanded_glide_slope_vs = 0;
    retard_released_speed_hold = 0;
    static MODULE_VAR* const cleared[] = {&alt_exp,     &alt_acq_exp, &vl_exp,
                                          &hdg_exp,     &spd_pos_exp, &thr_off_exp,
                                          &ga_exp,      &test_lights_exp, &instr_lights};
    var_put_all(cleared, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def autopilot = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .key_handler = manual_trim_watch,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE_WITH_ROUTINES(autopilot, "autopilot_main", elements_list, mouse_areas);
