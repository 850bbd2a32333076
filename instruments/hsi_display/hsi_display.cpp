// hsi_display: the captain's horizontal situation indicator. Compass card, heading bug, course
// arrow with its deviation bar, glide-slope pointer, NAV and GS flags, TO/FROM arrow, heading
// flag, and counter drums for the course, distance, ground speed and time to go, with the ALERT
// lamp and the RNAV label.
//
// Its own logic is the navigation source: in RNAV mode (NAV with the long-range source) the
// course, distance and time drums and the deviation bar show long-range steering, from the
// external navigation computer while it is coupled, otherwise from the selected INS unit. It
// owns no named variable, has no mouse area, sends no key event and loads no sound module.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "guidance/ins/ins_client.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR nav_exp;       // NAV mode
static MODULE_VAR gps_exp;       // navigation source switch: 1 the long-range source
static MODULE_VAR ins_sel_exp;   // INS master selector, unsigned: below 2 unit 0, 2 unit 1, above none
static MODULE_VAR aphdg_exp;     // selected heading, degrees
static MODULE_VAR hdg_cor_exp;   // heading correction knob step
static MODULE_VAR instr_lights;
static MODULE_VAR vas_couple;    // the external navigation computer coupled (unsigned)
static MODULE_VAR vas_crs, vas_dist, vas_xtrack, vas_gs;  // its track, distance, cross-track, ground speed

static const var_binding bound[] = {
    {"nav_exp", &nav_exp},
    {"gps_exp", &gps_exp},
    {"ins_sel_exp", &ins_sel_exp},
    {"aphdg_exp", &aphdg_exp},
    {"hdg_cor_exp", &hdg_cor_exp},
    {"instr_lights", &instr_lights},
    {"vas_couple", &vas_couple},
    {"vas_crs", &vas_crs},
    {"vas_dist", &vas_dist},
    {"vas_xtrack", &vas_xtrack},
    {"vas_gs", &vas_gs},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR dme_distance = {TOKEN_DME1_DISTANCE};          // nautical miles
static MODULE_VAR dme_ground_speed = {TOKEN_DME1_GROUND_SPEED};  // knots
static MODULE_VAR localizer_deviation = {TOKEN_LOCALIZER_DEVIATION};
static MODULE_VAR ils_received = {TOKEN_ILS_RECEIVED};
static MODULE_VAR selected_course = {TOKEN_SELECTED_COURSE};     // degrees
static MODULE_VAR nav1_to_from = {TOKEN_NAV1_TO_FROM};           // 0 no signal
static MODULE_VAR heading = {TOKEN_HEADING};                     // degrees
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR to_from = {TOKEN_TO_FROM_INDICATION};          // 1.0 TO, -1.0 FROM
static MODULE_VAR distance_shown = {TOKEN_DME_DISTANCE_SHOWN};   // -1.0 when none

static MODULE_VAR* const tokens[] = {
    &dme_distance, &dme_ground_speed, &localizer_deviation, &ils_received, &selected_course,
    &nav1_to_from, &heading,          &power_available,     &to_from,      &distance_shown,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;

static bool lit = false;
// The last steering record read; kept between updates and never reset, so a unit that stops
// answering leaves its last steering in view.
static ins_steering steering = {};
static double track = -1.0;     // RNAV course and distance drums; -1.0: none
static double distance = -1.0;
static double side = 0.0;       // set only from an INS record
static double cross_track = 0.0;
static float time_to_go = 0.0f; // minutes; -1.0: none
static float course_angle = 0.0f;
static int32_t arrow_shown = 0;
static int32_t heading_bug = 0;
static float deviation_target = 0.0f;
static float shown_deviation = 0.0f;
static float tenths_target = 0.0f;
static float shown_tenths = 0.0f;
static double distance_tenths = 0.0;

static const double NONE = -1.0;
static const double DME_GROUND_SPEED_MIN = 2.0;       // knots: below it, no DME time
static const double EXTERNAL_GROUND_SPEED_MIN = 10.0; // knots
static const double EXTERNAL_NO_TIME = 100.0;         // minutes: shown as 99.9
static const double TIME_TO_GO_MAX = 99.9;
static const double ALERT_BELOW_MINUTES = 2.0;
// Feet per second to knots: 0.305 m a foot, 1.9438444924406046 knots a metre per second.
static const double FPS_TO_KNOTS = 0.305 * 1.9438444924406046;
// A tenth of a mile of cross-track moves the bar 1.3 units: full scale (127) is 9.8 miles.
static const double CROSS_TRACK_UNITS_PER_MILE = 13.0;
static const double DEVIATION_FULL_SCALE = 127.0;
static const float DEVIATION_STEP = 3.0f;
static const float TENTHS_STEP = 0.02f;
static const float TENTHS_SNAP = 0.03f;
static const float TENTHS_WRAP_ABOVE = 0.95f;

enum : uint32_t { INS_SELECTOR_SECOND_UNIT = 2 };

// ----- Small helpers --------------------------------------------------------------------------

static bool rnav_mode(void) { return var_is(&nav_exp, 1) && var_is(&gps_exp, 1); }
static uint32_t ins_selector(void) { return (uint32_t)var_get(&ins_sel_exp); }
static double course(void) { return rnav_mode() ? track : token_value(&selected_course); }
static double distance_value(void) { return rnav_mode() ? distance : token_value(&distance_shown); }


// A bearing within one turn: plus 360 when negative.
static double wrapped(double degrees) { return degrees < 0.0 ? degrees + 360.0 : degrees; }

// ----- Update, one step a function, in order --------------------------------------------------

static void time_to_go_from_dme(void)
{
    const double miles = token_value(&dme_distance);
    const double knots = token_value(&dme_ground_speed);
    time_to_go = knots > DME_GROUND_SPEED_MIN && miles > 0.0 ? narrow_to_float(miles / knots * 60.0) : (float)NONE;
}

// The external computer gives whole units, unsigned; its cross-track in tenths of a mile and
// its time as distance over ground speed times ten.
static void external_computer_steering(void)
{
    distance = (uint32_t)var_get(&vas_dist);
    track = (uint32_t)var_get(&vas_crs);
    cross_track = (uint32_t)var_get(&vas_xtrack) * 0.1;
    const int32_t ground_speed = var_get(&vas_gs);
    time_to_go = ground_speed > EXTERNAL_GROUND_SPEED_MIN ? narrow_to_float(distance / ground_speed * 10.0)
                                                          : (float)EXTERNAL_NO_TIME;
}

// The selected unit's record, while it is coupled; a record with impossible numbers counts as
// invalid, so no NaN or runaway value reaches the drums or the bar.
static void ins_steering_read(void)
{
    const uint32_t selector = ins_selector();
    int32_t unit = -1;
    if (selector < INS_SELECTOR_SECOND_UNIT && ins_unit_coupled(0) == 1)
        unit = 0;
    if (selector == INS_SELECTOR_SECOND_UNIT && ins_unit_coupled(1) == 1)
        unit = 1;
    if (unit >= 0 && ins_read_steering(unit, &steering) == 1 && !ins_steering_sane(&steering))
        steering.valid = 0;
}

// Without valid steering the drums blank; side and cross-track keep their last values and the
// time stays the DME's.
static void ins_steering_shown(void)
{
    if (steering.valid != 1) {
        track = distance = NONE;
        return;
    }
    track = steering.track;
    distance = steering.distance;
    side = steering.side;
    cross_track = steering.cross_track;
    time_to_go = (float)steering.time;
}

static void rnav_sources(void)
{
    if (!rnav_mode())
        return;
    if ((uint32_t)var_get(&vas_couple) != 0) {
        external_computer_steering();
        return;
    }
    ins_steering_read();
    ins_steering_shown();
}

static void time_to_go_limit(void)
{
    if (time_to_go > TIME_TO_GO_MAX)
        time_to_go = (float)TIME_TO_GO_MAX;
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void course_against_heading(void) { course_angle = narrow_to_float(course() - token_value(&heading)); }

static void to_from_arrow_shown(void) { arrow_shown = token_value(&to_from) == 1.0 || var_is(&gps_exp, 1); }

static void heading_bug_copy(void) { heading_bug = var_get(&aphdg_exp); }

static void update(void)
{
    time_to_go_from_dme();
    rnav_sources();
    time_to_go_limit();
    lighting();
    course_against_heading();
    to_from_arrow_shown();
    heading_bug_copy();
}

// ----- Smoothed pointers ----------------------------------------------------------------------

// Parked at full deflection while the NAV receiver has no signal; in RNAV mode the cross-track,
// to the side the INS last gave.
static double deviation_target_now(void)
{
    if (!rnav_mode())
        return token_value(&nav1_to_from) == 0.0 ? DEVIATION_FULL_SCALE : token_value(&localizer_deviation);
    return cross_track * CROSS_TRACK_UNITS_PER_MILE * (side < 0.0 ? 1.0 : -1.0);
}

// One step of 3 toward the target, snapping within 3. A deviation the host cannot give (NaN)
// holds the bar where it is.
static float deviation_step(void)
{
    const double target = deviation_target_now();
    if (isnan(target))
        return shown_deviation;
    deviation_target = (float)clamp_to(target, -DEVIATION_FULL_SCALE, DEVIATION_FULL_SCALE);
    if (shown_deviation < deviation_target)
        shown_deviation += DEVIATION_STEP;
    if (shown_deviation > deviation_target)
        shown_deviation -= DEVIATION_STEP;
    const float difference = shown_deviation - deviation_target;
    if (-DEVIATION_STEP < difference && difference < DEVIATION_STEP)
        shown_deviation = deviation_target;
    return shown_deviation;
}

// The tenths wheel of the time drums steps 0.02 a call; the wrap from 0.9 to 0.0 is immediate.
static float time_tenths_step(void)
{
    tenths_target = time_to_go == (float)NONE ? (float)counter_drum_blank(0.1) : fmodf(time_to_go, 1.0f);
    if (isnan(tenths_target))
        return shown_tenths;
    if (shown_tenths < tenths_target)
        shown_tenths += TENTHS_STEP;
    if (shown_tenths > tenths_target)
        shown_tenths -= TENTHS_STEP;
    const float difference = shown_tenths - tenths_target;
    if (-TENTHS_SNAP < difference && difference < TENTHS_SNAP)
        shown_tenths = tenths_target;
    if (shown_tenths > TENTHS_WRAP_ABOVE)
        shown_tenths = tenths_target;
    return shown_tenths;
}

// ----- Element callbacks ----------------------------------------------------------------------

// Every element is bright by the lit state; a value the host cannot give shows the needle's
// lowest point, never a NaN.
static double lit_value(ELEMENT_HEADER* e, double value) { return lit_value(e, lit, finite_or_zero(value)); }

static double PANEL_CALL lit_picture_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double PANEL_CALL compass_card_cb(ELEMENT_HEADER* e) { return lit_value(e, 360.0 - token_value(&heading)); }

// The bug follows the selected heading of the guidance, not the host's heading bug.
static double PANEL_CALL heading_bug_cb(ELEMENT_HEADER* e)
{
    return lit_value(e, wrapped(heading_bug - token_value(&heading)));
}

static double PANEL_CALL course_arrow_cb(ELEMENT_HEADER* e) { return lit_value(e, wrapped(course_angle)); }

static double PANEL_CALL glide_slope_pointer_cb(ELEMENT_HEADER* e)
{
    return lit_value(e, token_value(&ils_received) == 0.0 ? 0.0 : own_source(e, AXIS_Y));
}

static double PANEL_CALL gs_flag_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return icon_image(e, token_value(&ils_received));  // kept within its two frames; NaN: flag in view
}

static double PANEL_CALL nav_flags_cb(ELEMENT_HEADER* e)
{
    set_hidden(e, !(token_value(&nav1_to_from) <= 0.0));
    return lit_value(e, course_angle);
}

// A FROM indication turns the arrow round; it is shown only for TO or the long-range source.
static double PANEL_CALL to_from_arrow_cb(ELEMENT_HEADER* e)
{
    set_hidden(e, arrow_shown != 1);
    const bool from = token_value(&to_from) == -1.0 && var_get(&gps_exp) == 0;
    return lit_value(e, from ? course_angle + 180.0 : course_angle);
}

static double PANEL_CALL deviation_bar_x_cb(ELEMENT_HEADER* e) { return lit_value(e, deviation_step()); }

static double PANEL_CALL deviation_bar_y_cb(ELEMENT_HEADER* e)
{
    deviation_step();
    return lit_value(e, own_source(e, AXIS_Y));
}

static double PANEL_CALL deviation_bar_angle_cb(ELEMENT_HEADER* e)
{
    deviation_step();
    const double heading_now = token_value(&heading);
    if (rnav_mode())
        return lit_value(e, track - heading_now);
    return lit_value(e, wrapped(token_value(&selected_course) - heading_now));
}

// A wheel of place P, blank in its own slot while `blank` holds.
static double drum(ELEMENT_HEADER* e, double v, double place, drum_wheel wheel, bool blank)
{
    set_lit(e, lit);
    return blank ? counter_drum_blank(place) : counter_drum(v, place, wheel);
}

static bool course_blank(void) { return rnav_mode() && track == NONE; }

static double PANEL_CALL course_hundreds_cb(ELEMENT_HEADER* e)
{
    return drum(e, course(), 100.0, DRUM_HIGHEST, course_blank());
}
static double PANEL_CALL course_tens_cb(ELEMENT_HEADER* e)
{
    return drum(e, course(), 10.0, DRUM_MIDDLE, course_blank());
}
static double PANEL_CALL course_units_cb(ELEMENT_HEADER* e) { return drum(e, course(), 1.0, DRUM_MIDDLE, false); }

// The distance drums show three whole digits: the hundreds wheel wraps at 1000.
static double PANEL_CALL distance_hundreds_cb(ELEMENT_HEADER* e)
{
    return drum(e, distance_value(), 100.0, DRUM_MIDDLE, distance_value() == NONE);
}
static double PANEL_CALL distance_tens_cb(ELEMENT_HEADER* e)
{
    return drum(e, distance_value(), 10.0, DRUM_MIDDLE, distance_value() == NONE);
}
static double PANEL_CALL distance_units_cb(ELEMENT_HEADER* e)
{
    return drum(e, distance_value(), 1.0, DRUM_MIDDLE, false);
}
static double PANEL_CALL distance_tenths_cb(ELEMENT_HEADER* e)
{
    distance_tenths = drum(e, distance_value(), 0.1, DRUM_LOWEST, distance_value() == NONE);
    return distance_tenths;
}

static double ground_speed_knots(ELEMENT_HEADER* e) { return own_source(e, AXIS_Y) * FPS_TO_KNOTS; }

static double PANEL_CALL ground_speed_hundreds_cb(ELEMENT_HEADER* e)
{
    return drum(e, ground_speed_knots(e), 100.0, DRUM_HIGHEST, false);
}
static double PANEL_CALL ground_speed_tens_cb(ELEMENT_HEADER* e)
{
    return drum(e, ground_speed_knots(e), 10.0, DRUM_MIDDLE, false);
}
static double PANEL_CALL ground_speed_units_cb(ELEMENT_HEADER* e)
{
    return drum(e, ground_speed_knots(e), 1.0, DRUM_LOWEST, false);
}

static double PANEL_CALL time_tens_cb(ELEMENT_HEADER* e)
{
    return drum(e, time_to_go, 10.0, DRUM_HIGHEST, time_to_go == (float)NONE);
}
static double PANEL_CALL time_units_cb(ELEMENT_HEADER* e) { return drum(e, time_to_go, 1.0, DRUM_MIDDLE, false); }

static double PANEL_CALL time_tenths_x_cb(ELEMENT_HEADER* e)
{
    time_tenths_step();
    return lit_value(e, own_source(e, AXIS_X));
}

static double PANEL_CALL time_tenths_y_cb(ELEMENT_HEADER* e) { return lit_value(e, time_tenths_step()); }

// Whatever the source of the time: less than two minutes to go.
static bool alert(void) { return time_to_go > 0.0f && time_to_go < ALERT_BELOW_MINUTES; }

static double PANEL_CALL alert_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return alert() ? 1.0 : 0.0;
}

static double PANEL_CALL heading_flag_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return var_get(&hdg_cor_exp) != 0 || token_value(&power_available) == 0.0 ? 1.0 : 0.0;
}

// RNAV 1 or RNAV 2 after the INS unit the selector picks.
static double PANEL_CALL rnav_label_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, !rnav_mode());
    return ins_selector() == INS_SELECTOR_SECOND_UNIT ? 1.0 : 0.0;
}

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_FACE = 0x5300,
    BMP_BEZEL = 0x5304,
    BMP_COMPASS_CARD = 0x5308,
    BMP_HEADING_BUG = 0x530C,
    BMP_COURSE_ARROW = 0x5310,
    BMP_GLIDE_SLOPE_POINTER = 0x5314,
    BMP_GS_FLAG = 0x5318,
    BMP_NAV_FLAGS = 0x531C,
    BMP_TO_FROM_ARROW = 0x5320,
    BMP_DEVIATION_BAR = 0x5324,
    BMP_DRUM = 0x5328,
    BMP_AIRCRAFT_SYMBOL = 0x532C,
    BMP_ALERT = 0x5330,
    BMP_HEADING_FLAG = 0x5334,
    BMP_RNAV_LABEL = 0x5338,
};

static NONLINEARITY card_points[] = {
    {{110, 10}, 0.0, 0.0},     {{181, 39}, 45.0, 45.0},   {{210, 110}, 90.0, 90.0},
    {{110, 210}, 180.0, 180.0}, {{10, 110}, 270.0, 270.0}, {{39, 39}, 315.0, 315.0},
};

static NONLINEARITY bug_points[] = {
    {{110, 10}, 0.0, 0.0},
    {{210, 110}, 90.0, 90.0},
    {{110, 210}, 180.0, 180.0},
    {{10, 110}, 270.0, 270.0},
};

// A drum wheel turns from -P (its blank slot) to 10P.
constexpr ELEMENT_MOVING_IMAGE drum_wheel_image(PIXPOINT position, double place, ELEMENT_CALLBACK callback,
                                               ELEMENT_HEADER** children)
{
    return moving_image(BMP_DRUM, position, 0, 0, 0, callback, -place, 10 * place, children);
}

static ELEMENT_ICON rnav_label = icon_element(BMP_RNAV_LABEL, {150, 190}, 2, rnav_label_cb);
static constinit auto heading_flag_children = element_list({{&rnav_label.header, "RNAV label"}});
static ELEMENT_ICON heading_flag =
    icon_element(BMP_HEADING_FLAG, {40, 60}, 2, heading_flag_cb, heading_flag_children.items);
static constinit auto alert_children = element_list({{&heading_flag.header, "heading flag"}});
static ELEMENT_ICON alert_lamp = icon_element(BMP_ALERT, {180, 190}, 2, alert_cb, alert_children.items);
static constinit auto time_tenths_children = element_list({{&alert_lamp.header, "ALERT lamp"}});
static ELEMENT_MOVING_IMAGE time_tenths = moving_image(BMP_DRUM, {196, 200}, time_tenths_x_cb, 0, 0, time_tenths_y_cb,
                                                       -0.1, 1.0, time_tenths_children.items);
static constinit auto time_units_children = element_list({{&time_tenths.header, "time tenths drum"}});
static ELEMENT_MOVING_IMAGE time_units = drum_wheel_image({186, 200}, 1.0, time_units_cb, time_units_children.items);
static constinit auto time_tens_children = element_list({{&time_units.header, "time units drum"}});
static ELEMENT_MOVING_IMAGE time_tens = drum_wheel_image({176, 200}, 10.0, time_tens_cb, time_tens_children.items);
static constinit auto ground_speed_units_children = element_list({{&time_tens.header, "time tens drum"}});
static ELEMENT_MOVING_IMAGE ground_speed_units =
    with_sources(drum_wheel_image({34, 200}, 1.0, ground_speed_units_cb, ground_speed_units_children.items), 0,
                 TOKEN_GROUND_SPEED);
static constinit auto ground_speed_tens_children =
    element_list({{&ground_speed_units.header, "ground-speed units drum"}});
static ELEMENT_MOVING_IMAGE ground_speed_tens =
    with_sources(drum_wheel_image({24, 200}, 10.0, ground_speed_tens_cb, ground_speed_tens_children.items), 0,
                 TOKEN_GROUND_SPEED);
static constinit auto ground_speed_hundreds_children =
    element_list({{&ground_speed_tens.header, "ground-speed tens drum"}});
static ELEMENT_MOVING_IMAGE ground_speed_hundreds =
    with_sources(drum_wheel_image({14, 200}, 100.0, ground_speed_hundreds_cb, ground_speed_hundreds_children.items), 0,
                 TOKEN_GROUND_SPEED);
static constinit auto aircraft_symbol_children =
    element_list({{&ground_speed_hundreds.header, "ground-speed hundreds drum"}});
static ELEMENT_ICON aircraft_symbol =
    icon_element(BMP_AIRCRAFT_SYMBOL, {96, 96}, 2, lit_picture_cb, aircraft_symbol_children.items);
static constinit auto distance_tenths_children = element_list({{&aircraft_symbol.header, "aircraft symbol"}});
static ELEMENT_MOVING_IMAGE distance_tenths_drum =
    drum_wheel_image({44, 10}, 0.1, distance_tenths_cb, distance_tenths_children.items);
static constinit auto distance_units_children = element_list({{&distance_tenths_drum.header, "distance tenths drum"}});
static ELEMENT_MOVING_IMAGE distance_units = drum_wheel_image({34, 10}, 1.0, distance_units_cb, distance_units_children.items);
static constinit auto distance_tens_children = element_list({{&distance_units.header, "distance units drum"}});
static ELEMENT_MOVING_IMAGE distance_tens = drum_wheel_image({24, 10}, 10.0, distance_tens_cb, distance_tens_children.items);
static constinit auto distance_hundreds_children = element_list({{&distance_tens.header, "distance tens drum"}});
static ELEMENT_MOVING_IMAGE distance_hundreds =
    drum_wheel_image({14, 10}, 100.0, distance_hundreds_cb, distance_hundreds_children.items);
static constinit auto course_units_children = element_list({{&distance_hundreds.header, "distance hundreds drum"}});
static ELEMENT_MOVING_IMAGE course_units = drum_wheel_image({196, 10}, 1.0, course_units_cb, course_units_children.items);
static constinit auto course_tens_children = element_list({{&course_units.header, "course units drum"}});
static ELEMENT_MOVING_IMAGE course_tens = drum_wheel_image({186, 10}, 10.0, course_tens_cb, course_tens_children.items);
static constinit auto course_hundreds_children = element_list({{&course_tens.header, "course tens drum"}});
static ELEMENT_MOVING_IMAGE course_hundreds =
    drum_wheel_image({176, 10}, 100.0, course_hundreds_cb, course_hundreds_children.items);
static constinit auto deviation_bar_children = element_list({{&course_hundreds.header, "course hundreds drum"}});
// -0.433070866141732 pixels a unit: full scale (127 units) is 55 pixels, to the left for a
// positive deviation; the bar turns against the course angle.
static ELEMENT_SPRITE deviation_bar =
    with_scales(sprite_element(BMP_DEVIATION_BAR, {110, 110}, deviation_bar_x_cb, deviation_bar_y_cb,
                               deviation_bar_angle_cb, deviation_bar_children.items),
                -0.433070866141732, 1.0, -1.0);
static constinit auto to_from_arrow_children = element_list({{&deviation_bar.header, "course-deviation bar"}});
static ELEMENT_NEEDLE to_from_arrow_needle =
    needle_element(BMP_TO_FROM_ARROW, {110, 110}, to_from_arrow_cb, to_from_arrow_children.items);
static constinit auto nav_flags_children = element_list({{&to_from_arrow_needle.header, "TO/FROM arrow"}});
static ELEMENT_NEEDLE nav_flags = needle_element(BMP_NAV_FLAGS, {110, 110}, nav_flags_cb, nav_flags_children.items);
static constinit auto gs_flag_children = element_list({{&nav_flags.header, "NAV flags"}});
static ELEMENT_ICON gs_flag = icon_element(BMP_GS_FLAG, {200, 60}, 2, gs_flag_cb, gs_flag_children.items);
static constinit auto glide_slope_pointer_children = element_list({{&gs_flag.header, "GS flag"}});
// 0.411764705882353 pixels a unit: full scale (127 units) is 52 pixels.
static ELEMENT_SLIDER glide_slope_pointer =
    with_axes(slider_element(BMP_GLIDE_SLOPE_POINTER, {206, 110}, 0, glide_slope_pointer_cb,
                             glide_slope_pointer_children.items),
              0, 1.0, TOKEN_GLIDE_SLOPE_DEVIATION, 0.411764705882353);
static constinit auto course_arrow_children = element_list({{&glide_slope_pointer.header, "glide-slope pointer"}});
static ELEMENT_NEEDLE course_arrow = calibrated(
    needle_element(BMP_COURSE_ARROW, {110, 110}, course_arrow_cb, course_arrow_children.items), card_points);
static constinit auto heading_bug_children = element_list({{&course_arrow.header, "course arrow"}});
static ELEMENT_NEEDLE heading_bug_needle = calibrated(
    needle_element(BMP_HEADING_BUG, {110, 110}, heading_bug_cb, heading_bug_children.items), bug_points);
static constinit auto compass_card_children = element_list({{&heading_bug_needle.header, "heading bug"}});
static ELEMENT_NEEDLE compass_card =
    calibrated(needle_element(BMP_COMPASS_CARD, {110, 110}, compass_card_cb, compass_card_children.items,
                              TOKEN_HEADING),
               card_points);
static constinit auto bezel_children = element_list({{&compass_card.header, "compass card"}});
static ELEMENT_ICON bezel = icon_element(BMP_BEZEL, {0, 0}, 2, lit_picture_cb, bezel_children.items);
static constinit auto face_children = element_list({{&bezel.header, "bezel overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "instrument face"}});

MODULE_LABELS = {
    label_table(heading_flag_children),
    label_table(alert_children),
    label_table(time_tenths_children),
    label_table(time_units_children),
    label_table(time_tens_children),
    label_table(ground_speed_units_children),
    label_table(ground_speed_tens_children),
    label_table(ground_speed_hundreds_children),
    label_table(aircraft_symbol_children),
    label_table(distance_tenths_children),
    label_table(distance_units_children),
    label_table(distance_tens_children),
    label_table(distance_hundreds_children),
    label_table(course_units_children),
    label_table(course_tens_children),
    label_table(course_hundreds_children),
    label_table(deviation_bar_children),
    label_table(to_from_arrow_children),
    label_table(nav_flags_children),
    label_table(gs_flag_children),
    label_table(glide_slope_pointer_children),
    label_table(course_arrow_children),
    label_table(heading_bug_children),
    label_table(compass_card_children),
    label_table(bezel_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The smoothed values start from rest; the steering copy and the RNAV values are kept.
static void first_draw(void)
{
    time_to_go = 0.0f;
    lit = false;
    shown_deviation = deviation_target = 0.0f;
    tenths_target = shown_tenths = 0.0f;
    distance_tenths = 0.0;
    var_put(&instr_lights, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def situation_indicator = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(situation_indicator, "hsi_display", elements_list, 0);
