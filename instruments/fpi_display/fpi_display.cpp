// fpi_display: the flight mode annunciator above the captain's attitude director. 31 caption
// lamps show the autothrottle, lateral, vertical, approach and land modes the flight guidance
// holds. It derives its own states: basic pitch and basic roll (published for the attitude
// director), the latched altitude capture, land engaged, the localizer and glide-slope capture
// bands and the flashing THR OFF caption. A click on it toggles panel window 5.
//
// Its gauge header carries the seven routines, so the host walks its lamps only through them.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Owned named variables ------------------------------------------------------------------

// Basic pitch and basic roll: the bit pattern of the float 1.0 while set, so readers test them
// for non-zero only.
static int32_t pitch_exp = 0;
static int32_t roll_exp = 0;

static const var_registration owned[] = {
    {"pitch_exp", &pitch_exp},
    {"roll_exp", &roll_exp},
};

// ----- Bound named variables of the flight guidance and the systems core ----------------------

static MODULE_VAR fd1_exp, fd2_exp, ias_exp, nav_exp, land_exp, appr_exp, vspd_exp;
static MODULE_VAR ap1_exp, ap2_exp, gs_active;
static MODULE_VAR srs_pos, thr_off_exp, spd_pos_exp, n1_on_exp, ga_exp;
static MODULE_VAR alt_exp, alt_acq_exp, alt_number;  // alt_number: feet, unsigned
static MODULE_VAR vl_exp, hdg_exp;
static MODULE_VAR test_lights_exp, dcessbus_exp, dcnormbus_exp;

static const var_binding bound[] = {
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
    {"srs_pos", &srs_pos},
    {"thr_off_exp", &thr_off_exp},
    {"spd_pos_exp", &spd_pos_exp},
    {"n1_on_exp", &n1_on_exp},
    {"ga_exp", &ga_exp},
    {"alt_exp", &alt_exp},
    {"alt_acq_exp", &alt_acq_exp},
    {"alt_number", &alt_number},
    {"vl_exp", &vl_exp},
    {"hdg_exp", &hdg_exp},
    {"test_lights_exp", &test_lights_exp},
    {"dcessbus_exp", &dcessbus_exp},
    {"dcnormbus_exp", &dcnormbus_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR localizer_deviation = {TOKEN_LOCALIZER_DEVIATION};
static MODULE_VAR glide_slope_deviation = {TOKEN_GLIDE_SLOPE_DEVIATION};
static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR altitude = {TOKEN_ALTITUDE};                // feet
static MODULE_VAR host_ap_engaged = {TOKEN_AP_ENGAGED};
static MODULE_VAR host_vorloc_hold = {TOKEN_VORLOC_HOLD};
static MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED};    // feet per second
static MODULE_VAR radio_height = {TOKEN_RADIO_HEIGHT};        // metres

static MODULE_VAR* const tokens[] = {
    &tick,     &localizer_deviation, &glide_slope_deviation, &on_ground,      &altitude,
    &host_ap_engaged, &host_vorloc_hold, &vertical_speed,    &radio_height,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static bool lamps_tested = false;   // test_lights_exp equals 1
static bool dc_powered = false;     // a DC bus carries power
static int32_t thr_off_flash = 0;   // 9 ticks on, 9 off, in phase with the tick counter
static int32_t spd_copy = 0;        // spd_pos_exp as read at the start of the update
static double vertical_speed_fpm = 0.0;
static double altitude_error = 0.0;          // feet, positive above the selected altitude
static uint32_t previous_alt_number = 0;
static int32_t capture_flag = 0;             // the altitude capture (green ALT ACQ)
static int32_t land_engaged = 0;             // the land mode engaged (green LAND ARM)
static double localizer_band = 0.0;          // 100 from the first draw on
static double glide_slope_band = 0.0;        // 45 from the first draw on

static const double THR_OFF_FLASH_TICKS = 18.0;
static const double THR_OFF_LIT_TICKS = 9.0;
static const double LAND_ARM_HEIGHT_FT = 700.0;
static const double LAND_ENGAGE_HEIGHT_FT = 100.0;
static const double FLARE_HEIGHT_FT = 50.0;
static const double LOCALIZER_BAND = 100.0;
static const double GLIDE_SLOPE_BAND = 45.0;
static const double METRES_TO_FEET = 3.278688524590164;  // 1 / 0.305
// A capture begins when the selected altitude is less than 20 seconds away at the present
// vertical speed: a third of the rate in feet per minute.
static const double CAPTURE_RATE_DIVISOR = 3.0;

// ----- Small helpers --------------------------------------------------------------------------

static bool is_one(const MODULE_VAR* var) { return var_is(var, 1); }
static int64_t flight_directors(void) { return (int64_t)var_get(&fd1_exp) + var_get(&fd2_exp); }
static int64_t autopilots(void) { return (int64_t)var_get(&ap1_exp) + var_get(&ap2_exp); }
static bool approach_or_land(void) { return is_one(&appr_exp) || is_one(&land_exp); }
static double radio_height_ft(void) { return token_value(&radio_height) * METRES_TO_FEET; }
static bool airborne(void) { return token_value(&on_ground) == 0.0; }
static bool on_the_ground(void) { return token_value(&on_ground) == 1.0; }

// Strictly inside the band, and strictly outside it: at the band's edge neither holds.
static bool inside_band(double x, double band) { return -band < x && x < band; }
static bool outside_band(double x, double band) { return x < -band || x > band; }

// ----- Lamp rules: when each lamp shows its lit caption -------------------------------------

// The rule of nearly every caption: its condition or the lamp test.
static bool caption_lit(bool condition) { return annunciator(condition, lamps_tested); }

// THR OFF needs a DC bus even under the lamp test.
static bool thr_off_lit(void) { return annunciator(dc_powered, thr_off_flash == 1, lamps_tested); }

// PITCH and ROLL are dark in go-around, even under the lamp test.
static bool basic_mode_lit(bool basic) { return !is_one(&ga_exp) && caption_lit(basic); }

// AP OFF shows its red caption with a DC bus while the host autopilot is off, or under test.
static bool ap_off_caption(void)
{
    return annunciator(dc_powered, token_value(&host_ap_engaged) == 0.0, lamps_tested);
}

// ----- Update, one step a function, in order --------------------------------------------------

static void vertical_speed_per_minute(void) { vertical_speed_fpm = token_value(&vertical_speed) * 60.0; }

static void altitude_error_from_selected(void)
{
    altitude_error = token_value(&altitude) - (double)(uint32_t)var_get(&alt_number);
}

// A capture ends when the mode is no longer armed, the altitude is held, or the crew selects a
// new altitude.
static void capture_release(void)
{
    const uint32_t selected = (uint32_t)var_get(&alt_number);
    if (var_get(&alt_acq_exp) == 0 || var_get(&alt_exp) != 0 || selected != previous_alt_number)
        capture_flag = 0;
    previous_alt_number = selected;
}

static void thr_off_flashing(void)
{
    thr_off_flash = is_one(&thr_off_exp) && fmod(token_value(&tick), THR_OFF_FLASH_TICKS) < THR_OFF_LIT_TICKS;
}

static void speed_copy(void) { spd_copy = var_get(&spd_pos_exp); }

static void go_around_releases_land(void)
{
    if (is_one(&ga_exp))
        land_engaged = 0;
}

static void dc_power_condition(void) { dc_powered = dc_power_bus_sum(var_get(&dcessbus_exp), var_get(&dcnormbus_exp)); }

static void update(void)
{
    lamps_tested = lamp_test(var_get(&test_lights_exp));
    vertical_speed_per_minute();
    altitude_error_from_selected();
    capture_release();
    thr_off_flashing();
    speed_copy();
    go_around_releases_land();
    dc_power_condition();
}

// ----- Derived states, computed by the lamps that show them ----------------------------------

// Set while the selected altitude is less than 20 seconds ahead, climbing or descending; an
// altitude error of 0 never captures. Held until capture_release clears it.
static void altitude_capture(void)
{
    if (var_get(&alt_acq_exp) == 0)
        return;
    const double ahead = -(vertical_speed_fpm / CAPTURE_RATE_DIVISOR);
    if ((altitude_error < 0.0 && altitude_error > ahead) || (altitude_error > 0.0 && altitude_error < ahead))
        capture_flag = 1;
}

// Recomputed every update, not latched: armed LAND engages below 700 ft with SPD and the glide
// slope active, and below 100 ft whatever they are.
static void land_engagement(void)
{
    const double height = radio_height_ft();
    land_engaged = is_one(&land_exp) && height < LAND_ARM_HEIGHT_FT && is_one(&spd_pos_exp) && is_one(&gs_active);
    if (is_one(&land_exp) && height < LAND_ENGAGE_HEIGHT_FT)
        land_engaged = 1;
}

// Basic pitch: a flight director on and no vertical mode in its sum (go-around is not in it).
static int32_t basic_pitch(void)
{
    const int64_t vertical_modes = (int64_t)var_get(&vspd_exp) + var_get(&land_exp) + var_get(&alt_acq_exp) +
                                   var_get(&appr_exp) + var_get(&ias_exp) + var_get(&srs_pos) + var_get(&alt_exp);
    return flight_directors() != 0 && vertical_modes == 0 ? FLOAT_ONE_BITS : 0;
}

// Basic roll: a flight director on and no lateral mode in its sum (go-around is not in it).
static int32_t basic_roll(void)
{
    const int64_t lateral_modes = (int64_t)var_get(&vl_exp) + var_get(&land_exp) + var_get(&nav_exp) +
                                  var_get(&appr_exp) + var_get(&hdg_exp);
    return flight_directors() != 0 && lateral_modes == 0 ? FLOAT_ONE_BITS : 0;
}

static bool vl_captured(void)
{
    const double x = token_value(&localizer_deviation);
    const bool captured = (token_value(&host_vorloc_hold) == 1.0 && inside_band(x, localizer_band)) ||
                          (approach_or_land() && inside_band(x, localizer_band));
    return captured && land_engaged != 1 && flight_directors() != 0;
}

static bool vl_armed(void)
{
    const double x = token_value(&localizer_deviation);
    const bool armed =
        (token_value(&host_vorloc_hold) == 1.0 && outside_band(x, localizer_band) && flight_directors() != 0) ||
        (approach_or_land() && outside_band(x, localizer_band));
    return armed && land_engaged != 1;
}

static bool glide_slope_mode(void) { return approach_or_land() && land_engaged == 0; }

// ----- Lamp callbacks, in the order of the chain ---------------------------------------------

static double PANEL_CALL thr_off_cb(ELEMENT_HEADER* e) { return light(e, thr_off_lit()); }
static double PANEL_CALL spd_sel_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(spd_copy == 1)); }
static double PANEL_CALL n1_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&n1_on_exp))); }
static double PANEL_CALL nav_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&nav_exp))); }
static double PANEL_CALL cmd_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(token_value(&host_ap_engaged) == 1.0));
}
static double PANEL_CALL srs_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&srs_pos))); }
static double PANEL_CALL hdg_sel_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&hdg_exp))); }

static double PANEL_CALL alt_acq_green_cb(ELEMENT_HEADER* e)
{
    altitude_capture();
    return light(e, caption_lit(capture_flag == 1));
}

static double PANEL_CALL alt_acq_amber_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(var_get(&alt_acq_exp) != 0 && capture_flag == 0));
}

static double PANEL_CALL vspd_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&vspd_exp))); }
static double PANEL_CALL alt_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&alt_exp))); }

static double PANEL_CALL pitch_cb(ELEMENT_HEADER* e)
{
    pitch_exp = basic_pitch();
    return light(e, basic_mode_lit(flag_set(pitch_exp)));
}

// The one inverted lamp: frame 0 is the lit caption, frame 1 blank.
static double PANEL_CALL ap_off_cb(ELEMENT_HEADER* e)
{
    const bool caption = ap_off_caption();
    set_lit(e, caption);
    return caption ? 0.0 : 1.0;
}

static double PANEL_CALL gs_amber_cb(ELEMENT_HEADER* e)
{
    const double x = token_value(&glide_slope_deviation);
    return light(e, caption_lit(glide_slope_mode() && outside_band(x, glide_slope_band)));
}

static double PANEL_CALL gs_green_cb(ELEMENT_HEADER* e)
{
    const double x = token_value(&glide_slope_deviation);
    return light(e, caption_lit(glide_slope_mode() && inside_band(x, glide_slope_band)));
}

static double PANEL_CALL go_arnd_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&ga_exp))); }
static double PANEL_CALL appr1_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(is_one(&appr_exp) && flight_directors() == 1));
}
static double PANEL_CALL appr2_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(is_one(&appr_exp) && flight_directors() == 2));
}

static double PANEL_CALL roll_cb(ELEMENT_HEADER* e)
{
    roll_exp = basic_roll();
    return light(e, basic_mode_lit(flag_set(roll_exp)));
}

static double PANEL_CALL vl_amber_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(vl_armed())); }
static double PANEL_CALL vl_green_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(vl_captured())); }

static double PANEL_CALL land_arm_amber_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(is_one(&land_exp) && autopilots() != 0 && land_engaged == 0));
}

static double PANEL_CALL land_arm_green_cb(ELEMENT_HEADER* e)
{
    land_engagement();
    return light(e, caption_lit(land_engaged == 1));
}

// ALIGN and MAN have no condition of their own here: they light only under the lamp test.
static double PANEL_CALL test_only_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(false)); }

static double PANEL_CALL land2_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(is_one(&land_exp) && autopilots() == 1));
}
static double PANEL_CALL land3_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(is_one(&land_exp) && autopilots() == 2));
}
static double PANEL_CALL ias_cb(ELEMENT_HEADER* e) { return light(e, caption_lit(is_one(&ias_exp))); }

static double PANEL_CALL flare_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(is_one(&land_exp) && land_engaged == 1 && radio_height_ft() < FLARE_HEIGHT_FT &&
                                airborne()));
}

static double PANEL_CALL roll_out_cb(ELEMENT_HEADER* e)
{
    return light(e, caption_lit(land_engaged == 1 && is_one(&land_exp) && on_the_ground()));
}

// ----- Element tree: the face and 31 captions, each the only child of the one before ---------

enum : ID {
    BMP_FACE = 0x5100,
    BMP_CAPTION = 0x5110,  // each caption's pair of frames: two ids from BMP_CAPTION + twice its place in the chain
};

static ELEMENT_ICON roll_out = icon_element(BMP_CAPTION + 2 * 31, {240, 60}, 2, roll_out_cb);
static constinit auto flare_children = element_list({{&roll_out.header, "ROLL OUT"}});
static ELEMENT_ICON flare = icon_element(BMP_CAPTION + 2 * 30, {200, 60}, 2, flare_cb, flare_children.items);
static constinit auto ias_children = element_list({{&flare.header, "FLARE"}});
static ELEMENT_ICON ias = icon_element(BMP_CAPTION + 2 * 29, {160, 60}, 2, ias_cb, ias_children.items);
static constinit auto man_children = element_list({{&ias.header, "IAS"}});
static ELEMENT_ICON man = icon_element(BMP_CAPTION + 2 * 28, {120, 60}, 2, test_only_cb, man_children.items);
static constinit auto land3_children = element_list({{&man.header, "MAN"}});
static ELEMENT_ICON land3 = icon_element(BMP_CAPTION + 2 * 27, {80, 60}, 2, land3_cb, land3_children.items);
static constinit auto land2_children = element_list({{&land3.header, "LAND3"}});
static ELEMENT_ICON land2 = icon_element(BMP_CAPTION + 2 * 26, {40, 60}, 2, land2_cb, land2_children.items);
static constinit auto align_green_children = element_list({{&land2.header, "LAND2"}});
static ELEMENT_ICON align_green = icon_element(BMP_CAPTION + 2 * 25, {0, 60}, 2, test_only_cb, align_green_children.items);
static constinit auto align_amber_children = element_list({{&align_green.header, "ALIGN green"}});
static ELEMENT_ICON align_amber = icon_element(BMP_CAPTION + 2 * 24, {0, 60}, 2, test_only_cb, align_amber_children.items);
static constinit auto land_arm_green_children = element_list({{&align_amber.header, "ALIGN amber"}});
static ELEMENT_ICON land_arm_green =
    icon_element(BMP_CAPTION + 2 * 23, {240, 40}, 2, land_arm_green_cb, land_arm_green_children.items);
static constinit auto land_arm_amber_children = element_list({{&land_arm_green.header, "LAND ARM green"}});
static ELEMENT_ICON land_arm_amber =
    icon_element(BMP_CAPTION + 2 * 22, {240, 40}, 2, land_arm_amber_cb, land_arm_amber_children.items);
static constinit auto vl_green_children = element_list({{&land_arm_amber.header, "LAND ARM amber"}});
static ELEMENT_ICON vl_green = icon_element(BMP_CAPTION + 2 * 21, {200, 40}, 2, vl_green_cb, vl_green_children.items);
static constinit auto vl_amber_children = element_list({{&vl_green.header, "V/L green"}});
static ELEMENT_ICON vl_amber = icon_element(BMP_CAPTION + 2 * 20, {200, 40}, 2, vl_amber_cb, vl_amber_children.items);
static constinit auto roll_children = element_list({{&vl_amber.header, "V/L amber"}});
static ELEMENT_ICON roll = icon_element(BMP_CAPTION + 2 * 19, {160, 40}, 2, roll_cb, roll_children.items);
static constinit auto appr2_children = element_list({{&roll.header, "ROLL"}});
static ELEMENT_ICON appr2 = icon_element(BMP_CAPTION + 2 * 18, {120, 40}, 2, appr2_cb, appr2_children.items);
static constinit auto appr1_children = element_list({{&appr2.header, "APPR2"}});
static ELEMENT_ICON appr1 = icon_element(BMP_CAPTION + 2 * 17, {120, 40}, 2, appr1_cb, appr1_children.items);
static constinit auto go_arnd_children = element_list({{&appr1.header, "APPR1"}});
static ELEMENT_ICON go_arnd = icon_element(BMP_CAPTION + 2 * 16, {80, 40}, 2, go_arnd_cb, go_arnd_children.items);
static constinit auto gs_green_children = element_list({{&go_arnd.header, "GO ARND"}});
static ELEMENT_ICON gs_green = icon_element(BMP_CAPTION + 2 * 15, {40, 40}, 2, gs_green_cb, gs_green_children.items);
static constinit auto gs_amber_children = element_list({{&gs_green.header, "GS green"}});
static ELEMENT_ICON gs_amber = icon_element(BMP_CAPTION + 2 * 14, {40, 40}, 2, gs_amber_cb, gs_amber_children.items);
static constinit auto ap_off_children = element_list({{&gs_amber.header, "GS amber"}});
static ELEMENT_ICON ap_off = icon_element(BMP_CAPTION + 2 * 13, {0, 40}, 2, ap_off_cb, ap_off_children.items);
static constinit auto pitch_children = element_list({{&ap_off.header, "AP OFF"}});
static ELEMENT_ICON pitch = icon_element(BMP_CAPTION + 2 * 12, {240, 20}, 2, pitch_cb, pitch_children.items);
static constinit auto alt_children = element_list({{&pitch.header, "PITCH"}});
static ELEMENT_ICON alt = icon_element(BMP_CAPTION + 2 * 11, {200, 20}, 2, alt_cb, alt_children.items);
static constinit auto vspd_children = element_list({{&alt.header, "ALT"}});
static ELEMENT_ICON vspd = icon_element(BMP_CAPTION + 2 * 10, {160, 20}, 2, vspd_cb, vspd_children.items);
static constinit auto alt_acq_amber_children = element_list({{&vspd.header, "V/SPD"}});
static ELEMENT_ICON alt_acq_amber =
    icon_element(BMP_CAPTION + 2 * 9, {120, 20}, 2, alt_acq_amber_cb, alt_acq_amber_children.items);
static constinit auto alt_acq_green_children = element_list({{&alt_acq_amber.header, "ALT ACQ amber"}});
static ELEMENT_ICON alt_acq_green =
    icon_element(BMP_CAPTION + 2 * 8, {120, 20}, 2, alt_acq_green_cb, alt_acq_green_children.items);
static constinit auto hdg_sel_children = element_list({{&alt_acq_green.header, "ALT ACQ green"}});
static ELEMENT_ICON hdg_sel = icon_element(BMP_CAPTION + 2 * 7, {80, 20}, 2, hdg_sel_cb, hdg_sel_children.items);
static constinit auto srs_children = element_list({{&hdg_sel.header, "HDG SEL"}});
static ELEMENT_ICON srs = icon_element(BMP_CAPTION + 2 * 6, {40, 20}, 2, srs_cb, srs_children.items);
static constinit auto cmd_children = element_list({{&srs.header, "SRS"}});
static ELEMENT_ICON cmd = icon_element(BMP_CAPTION + 2 * 5, {0, 20}, 2, cmd_cb, cmd_children.items);
static constinit auto nav_children = element_list({{&cmd.header, "CMD"}});
static ELEMENT_ICON nav = icon_element(BMP_CAPTION + 2 * 4, {240, 0}, 2, nav_cb, nav_children.items);
static constinit auto n1_children = element_list({{&nav.header, "NAV"}});
static ELEMENT_ICON n1 = icon_element(BMP_CAPTION + 2 * 3, {160, 0}, 2, n1_cb, n1_children.items);
static constinit auto spd_sel_children = element_list({{&n1.header, "N1"}});
static ELEMENT_ICON spd_sel = icon_element(BMP_CAPTION + 2 * 2, {80, 0}, 2, spd_sel_cb, spd_sel_children.items);
static constinit auto thr_off_children = element_list({{&spd_sel.header, "SPD SEL"}});
static ELEMENT_ICON thr_off = icon_element(BMP_CAPTION + 2 * 1, {0, 0}, 2, thr_off_cb, thr_off_children.items);
static constinit auto face_children = element_list({{&thr_off.header, "THR OFF"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "annunciator face"}});

// ----- Mouse ----------------------------------------------------------------------------------

enum : uint32_t { ANNUNCIATOR_PANEL_WINDOW = 5 };

static int32_t PANEL_CALL annunciator_click(PIXPOINT*, FLAGS32)
{
    send_key_event(EVENT_PANEL_WINDOW_TOGGLE, ANNUNCIATOR_PANEL_WINDOW);
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 280, 80),
    mouse_area(0, 0, 280, 80, CURSOR_HAND, MOUSE_LEFT_CLICK, annunciator_click, "annunciator"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(flare_children),
    label_table(ias_children),
    label_table(man_children),
    label_table(land3_children),
    label_table(land2_children),
    label_table(align_green_children),
    label_table(align_amber_children),
    label_table(land_arm_green_children),
    label_table(land_arm_amber_children),
    label_table(vl_green_children),
    label_table(vl_amber_children),
    label_table(roll_children),
    label_table(appr2_children),
    label_table(appr1_children),
    label_table(go_arnd_children),
    label_table(gs_green_children),
    label_table(gs_amber_children),
    label_table(ap_off_children),
    label_table(pitch_children),
    label_table(alt_children),
    label_table(vspd_children),
    label_table(alt_acq_amber_children),
    label_table(alt_acq_green_children),
    label_table(hdg_sel_children),
    label_table(srs_children),
    label_table(cmd_children),
    label_table(nav_children),
    label_table(n1_children),
    label_table(spd_sel_children),
    label_table(thr_off_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The annunciator starts with nothing derived, and clears the lamp test, go-around and N1.
static void first_draw(void)
{
    thr_off_flash = 0;
    land_engaged = 0;
    pitch_exp = roll_exp = 0;
    glide_slope_band = GLIDE_SLOPE_BAND;
    localizer_band = LOCALIZER_BAND;
    var_put(&test_lights_exp, 0);
    var_put(&ga_exp, 0);
    var_put(&n1_on_exp, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def mode_annunciator = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE_WITH_ROUTINES(mode_annunciator, "fpi_display", elements_list, mouse_areas);
