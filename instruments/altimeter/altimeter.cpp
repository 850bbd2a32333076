// altimeter: the captain's drum-pointer altimeter. A pointer that turns once per 1000 feet, four
// altitude drums, the millibar and inch windows set with the BARO knob, a reference bug, the NEG
// and OFF flags and the altitude-alert lamp, whose state it publishes as `alt_light_exp`. It
// plays nothing, but takes the sound module again at every update and stops every sound when
// the panel closes.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Owned named variable -------------------------------------------------------------------

static int32_t alt_light_exp = 0;  // FLOAT_ONE_BITS while the altitude-alert lamp is lit, else 0

static const var_registration owned[] = {
    {"alt_light_exp", &alt_light_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR fd1_exp, fd2_exp;  // flight directors on
static MODULE_VAR alt_number;        // selected altitude, feet, unsigned
static MODULE_VAR instr_lights;

static const var_binding bound[] = {
    {"fd1_exp", &fd1_exp},
    {"fd2_exp", &fd2_exp},
    {"alt_number", &alt_number},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// The altitude, both barometric settings and the radio power are element sources as well.

static MODULE_VAR altitude = {TOKEN_ALTITUDE};                // feet
static MODULE_VAR baro_millibars = {TOKEN_BARO_SETTING_MB};   // millibars
static MODULE_VAR baro_inches = {TOKEN_BARO_SETTING_INHG};    // inches of mercury
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR radio_power = {TOKEN_RADIO_POWER};          // the OFF flag's supply

static MODULE_VAR* const tokens[] = {&altitude, &baro_millibars, &baro_inches, &power_available, &radio_power};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static bool lit = false;
static int32_t reference_bug = 0;  // 0..98 in steps of 2

enum { REFERENCE_BUG_STEP = 2, REFERENCE_BUG_LAST = 98 };
// The lamp comes on between 250 and 750 feet from the selected altitude, either side.
enum { ALERT_INNER_FT = 250, ALERT_OUTER_FT = 750 };
// One BARO knob event moves the setting a quarter of a millibar: 4 sixteenths.
static const double BARO_SIXTEENTHS = 16.0, BARO_STEP_SIXTEENTHS = 4.0;

// ----- Update ---------------------------------------------------------------------------------

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void) { lighting(); }

// ----- Mouse ----------------------------------------------------------------------------------

// The host's setting moves; the windows follow it through the two barometric tokens. There is
// no stop: the host keeps whatever setting it is sent.
static void baro_step(double sixteenths)
{
    const int32_t setting = trunc_to_int32(token_value(&baro_millibars) * BARO_SIXTEENTHS + sixteenths);
    send_key_event(EVENT_BAROMETRIC_SETTING_SET, (uint32_t)setting);
}

static int32_t PANEL_CALL baro_lower(PIXPOINT*, FLAGS32)
{
    baro_step(-BARO_STEP_SIXTEENTHS);
    return 0;
}

static int32_t PANEL_CALL baro_higher(PIXPOINT*, FLAGS32)
{
    baro_step(BARO_STEP_SIXTEENTHS);
    return 0;
}

// The bug goes round its dial: past 98 it comes to 0, below 0 to 98.
static int32_t PANEL_CALL reference_bug_up(PIXPOINT*, FLAGS32)
{
    reference_bug = reference_bug >= REFERENCE_BUG_LAST ? 0 : reference_bug + REFERENCE_BUG_STEP;
    return 0;
}

static int32_t PANEL_CALL reference_bug_down(PIXPOINT*, FLAGS32)
{
    reference_bug = reference_bug <= 0 ? REFERENCE_BUG_LAST : reference_bug - REFERENCE_BUG_STEP;
    return 0;
}

static const FLAGS32 KNOB_EVENTS = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 260, 260),
    mouse_area(10, 220, 20, 30, CURSOR_DOWNARROW, KNOB_EVENTS, baro_lower, "BARO knob left half"),
    mouse_area(30, 220, 20, 30, CURSOR_UPARROW, KNOB_EVENTS, baro_higher, "BARO knob right half"),
    mouse_area(220, 210, 30, 20, CURSOR_UPARROW, KNOB_EVENTS, reference_bug_up, "reference bug knob up"),
    mouse_area(220, 230, 30, 20, CURSOR_DOWNARROW, KNOB_EVENTS, reference_bug_down, "reference bug knob down"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL bezel_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double drum(ELEMENT_HEADER* e, double value, double place, drum_wheel wheel)
{
    set_lit(e, lit);
    return counter_drum(value, place, wheel);
}

// The drums that stay at 0 below sea level, where the NEG flag shows.
static double drum_not_below_zero(ELEMENT_HEADER* e, double value, double place, drum_wheel wheel)
{
    const double shown = drum(e, value, place, wheel);
    return shown > 0.0 ? shown : 0.0;
}

static double altitude_ft(void) { return token_value(&altitude); }

static double PANEL_CALL altitude_last_two_cb(ELEMENT_HEADER* e)
{
    return drum_not_below_zero(e, altitude_ft(), 10.0, DRUM_LOWEST);
}
// Below sea level the hundreds drum turns below 0 as the altitude does.
static double PANEL_CALL altitude_hundreds_cb(ELEMENT_HEADER* e) { return drum(e, altitude_ft(), 100.0, DRUM_MIDDLE); }
static double PANEL_CALL altitude_thousands_cb(ELEMENT_HEADER* e)
{
    return drum_not_below_zero(e, altitude_ft(), 1000.0, DRUM_MIDDLE);
}
static double PANEL_CALL altitude_ten_thousands_cb(ELEMENT_HEADER* e)
{
    return drum_not_below_zero(e, altitude_ft(), 10000.0, DRUM_HIGHEST);
}

static double millibars(void) { return token_value(&baro_millibars); }
static double PANEL_CALL millibar_thousands_cb(ELEMENT_HEADER* e) { return drum(e, millibars(), 1000.0, DRUM_HIGHEST); }
static double PANEL_CALL millibar_hundreds_cb(ELEMENT_HEADER* e) { return drum(e, millibars(), 100.0, DRUM_MIDDLE); }
static double PANEL_CALL millibar_tens_cb(ELEMENT_HEADER* e) { return drum(e, millibars(), 10.0, DRUM_MIDDLE); }
static double PANEL_CALL millibar_units_cb(ELEMENT_HEADER* e) { return drum(e, millibars(), 1.0, DRUM_LOWEST); }

static double inches(void) { return token_value(&baro_inches); }
static double PANEL_CALL inch_tens_cb(ELEMENT_HEADER* e) { return drum(e, inches(), 10.0, DRUM_HIGHEST); }
static double PANEL_CALL inch_units_cb(ELEMENT_HEADER* e) { return drum(e, inches(), 1.0, DRUM_MIDDLE); }
static double PANEL_CALL inch_tenths_cb(ELEMENT_HEADER* e) { return drum(e, inches(), 0.1, DRUM_MIDDLE); }
static double PANEL_CALL inch_hundredths_cb(ELEMENT_HEADER* e) { return drum(e, inches(), 0.01, DRUM_LOWEST); }

static double PANEL_CALL baro_knob_cb(ELEMENT_HEADER*) { return 0.0; }

static double PANEL_CALL neg_flag_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return altitude_ft() < 0.0 ? 1.0 : 0.0;
}

// Frame 0 the red OFF flag, frame 1 none: whatever the supply token holds, kept to the two frames.
static double PANEL_CALL off_flag_cb(ELEMENT_HEADER* e) { return icon_image(e, token_value(&radio_power)); }

// Once round per 1000 feet; below sea level it turns back from the top as the altitude does.
static double PANEL_CALL altitude_pointer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return finite_or_zero(fmod(altitude_ft(), 1000.0));
}

// Lit while a flight director is on and the aircraft is 250 to 750 feet (both excluded) from the
// selected altitude, either side. The lamp test does not reach it. The difference is truncated
// toward zero; an altitude the host cannot give (NaN) is no difference.
static bool altitude_alert(void)
{
    const bool flight_director = (int64_t)var_get(&fd1_exp) + var_get(&fd2_exp) != 0;
    const int32_t deviation = trunc_to_int32(altitude_ft() - (double)(uint32_t)var_get(&alt_number));
    const int32_t distance = deviation < 0 ? saturate_int32(-(int64_t)deviation) : deviation;
    return flight_director && distance > ALERT_INNER_FT && distance < ALERT_OUTER_FT;
}

static double PANEL_CALL alert_lamp_cb(ELEMENT_HEADER* e)
{
    const bool on = altitude_alert();
    alt_light_exp = on ? FLOAT_ONE_BITS : 0;
    return light(e, on);
}

static double PANEL_CALL reference_bug_cb(ELEMENT_HEADER*) { return reference_bug; }

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_FACE = 0x5420,
    BMP_BEZEL = 0x5421,
    BMP_ALTITUDE_LAST_TWO = 0x5423,
    BMP_ALTITUDE_HUNDREDS = 0x5425,
    BMP_ALTITUDE_THOUSANDS = 0x5427,
    BMP_ALTITUDE_TEN_THOUSANDS = 0x5429,
    BMP_MILLIBAR_THOUSANDS = 0x542B,
    BMP_MILLIBAR_HUNDREDS = 0x542D,
    BMP_MILLIBAR_TENS = 0x542F,
    BMP_MILLIBAR_UNITS = 0x5431,
    BMP_INCH_TENS = 0x5433,
    BMP_INCH_UNITS = 0x5435,
    BMP_INCH_TENTHS = 0x5437,
    BMP_INCH_HUNDREDTHS = 0x5439,
    BMP_BARO_KNOB = 0x543B,
    BMP_NEG_FLAG = 0x543F,
    BMP_OFF_FLAG = 0x5441,
    BMP_ALTITUDE_POINTER = 0x5443,
    BMP_ALERT_LAMP = 0x5444,
    BMP_REFERENCE_BUG = 0x5446,
};

static NONLINEARITY altitude_pointer_points[] = {
    {{130, 30}, 0.0, 0.0},
    {{130, 230}, 500.0, 0.0},
    {{30, 130}, 800.0, 0.0},
};

static NONLINEARITY reference_bug_points[] = {
    {{130, 20}, 0.0, 0.0},
    {{165, 235}, 40.0, 0.0},
    {{95, 235}, 60.0, 0.0},
    {{25, 165}, 80.0, 0.0},
};

// A drum wheel of the given range, moving in y.
constexpr ELEMENT_MOVING_IMAGE wheel(ID bitmap, PIXPOINT at, ELEMENT_CALLBACK callback, double range,
                                     ELEMENT_HEADER** children, ID source)
{
    return with_sources(moving_image(bitmap, at, 0, 0, 0, callback, 0, range, children), 0, source);
}

static ELEMENT_NEEDLE reference_bug_needle =
    calibrated(needle_element(BMP_REFERENCE_BUG, {130, 130}, reference_bug_cb), reference_bug_points);
static constinit auto alert_lamp_children = element_list({{&reference_bug_needle.header, "reference bug"}});
static ELEMENT_ICON alert_lamp = icon_element(BMP_ALERT_LAMP, {200, 20}, 2, alert_lamp_cb, alert_lamp_children.items);
static constinit auto altitude_pointer_children = element_list({{&alert_lamp.header, "altitude-alert lamp"}});
static ELEMENT_NEEDLE altitude_pointer =
    calibrated(needle_element(BMP_ALTITUDE_POINTER, {130, 130}, altitude_pointer_cb, altitude_pointer_children.items,
                              TOKEN_ALTITUDE),
               altitude_pointer_points);
static constinit auto off_flag_children = element_list({{&altitude_pointer.header, "altitude pointer"}});
static ELEMENT_ICON off_flag =
    icon_element(BMP_OFF_FLAG, {180, 90}, 2, off_flag_cb, off_flag_children.items, TOKEN_RADIO_POWER);
static constinit auto neg_flag_children = element_list({{&off_flag.header, "OFF flag"}});
static ELEMENT_ICON neg_flag = icon_element(BMP_NEG_FLAG, {60, 90}, 2, neg_flag_cb, neg_flag_children.items);
static constinit auto baro_knob_children = element_list({{&neg_flag.header, "NEG flag"}});
static ELEMENT_ICON baro_knob = icon_element(BMP_BARO_KNOB, {10, 220}, 4, baro_knob_cb, baro_knob_children.items);
static constinit auto inch_hundredths_children = element_list({{&baro_knob.header, "BARO knob"}});
static ELEMENT_MOVING_IMAGE inch_hundredths = wheel(BMP_INCH_HUNDREDTHS, {172, 170}, inch_hundredths_cb, 0.1,
                                                    inch_hundredths_children.items, TOKEN_BARO_SETTING_INHG);
static constinit auto inch_tenths_children = element_list({{&inch_hundredths.header, "inch window hundredths"}});
static ELEMENT_MOVING_IMAGE inch_tenths = wheel(BMP_INCH_TENTHS, {162, 170}, inch_tenths_cb, 1.0,
                                                inch_tenths_children.items, TOKEN_BARO_SETTING_INHG);
static constinit auto inch_units_children = element_list({{&inch_tenths.header, "inch window tenths"}});
static ELEMENT_MOVING_IMAGE inch_units = wheel(BMP_INCH_UNITS, {150, 170}, inch_units_cb, 10.0,
                                               inch_units_children.items, TOKEN_BARO_SETTING_INHG);
static constinit auto inch_tens_children = element_list({{&inch_units.header, "inch window units"}});
static ELEMENT_MOVING_IMAGE inch_tens = wheel(BMP_INCH_TENS, {140, 170}, inch_tens_cb, 100.0,
                                              inch_tens_children.items, TOKEN_BARO_SETTING_INHG);
static constinit auto millibar_units_children = element_list({{&inch_tens.header, "inch window tens"}});
static ELEMENT_MOVING_IMAGE millibar_units = wheel(BMP_MILLIBAR_UNITS, {100, 170}, millibar_units_cb, 10.0,
                                                   millibar_units_children.items, TOKEN_BARO_SETTING_MB);
static constinit auto millibar_tens_children = element_list({{&millibar_units.header, "millibar window units"}});
static ELEMENT_MOVING_IMAGE millibar_tens = wheel(BMP_MILLIBAR_TENS, {90, 170}, millibar_tens_cb, 100.0,
                                                  millibar_tens_children.items, TOKEN_BARO_SETTING_MB);
static constinit auto millibar_hundreds_children = element_list({{&millibar_tens.header, "millibar window tens"}});
static ELEMENT_MOVING_IMAGE millibar_hundreds = wheel(BMP_MILLIBAR_HUNDREDS, {80, 170}, millibar_hundreds_cb,
                                                      1000.0, millibar_hundreds_children.items, TOKEN_BARO_SETTING_MB);
static constinit auto millibar_thousands_children =
    element_list({{&millibar_hundreds.header, "millibar window hundreds"}});
static ELEMENT_MOVING_IMAGE millibar_thousands = wheel(BMP_MILLIBAR_THOUSANDS, {70, 170}, millibar_thousands_cb,
                                                       10000.0, millibar_thousands_children.items, TOKEN_BARO_SETTING_MB);
static constinit auto altitude_ten_thousands_children =
    element_list({{&millibar_thousands.header, "millibar window thousands"}});
static ELEMENT_MOVING_IMAGE altitude_ten_thousands =
    wheel(BMP_ALTITUDE_TEN_THOUSANDS, {70, 110}, altitude_ten_thousands_cb, 100000.0,
          altitude_ten_thousands_children.items, TOKEN_ALTITUDE);
static constinit auto altitude_thousands_children =
    element_list({{&altitude_ten_thousands.header, "altitude drum ten thousands"}});
static ELEMENT_MOVING_IMAGE altitude_thousands = wheel(BMP_ALTITUDE_THOUSANDS, {90, 110}, altitude_thousands_cb,
                                                       10000.0, altitude_thousands_children.items, TOKEN_ALTITUDE);
static constinit auto altitude_hundreds_children =
    element_list({{&altitude_thousands.header, "altitude drum thousands"}});
static ELEMENT_MOVING_IMAGE altitude_hundreds = wheel(BMP_ALTITUDE_HUNDREDS, {110, 110}, altitude_hundreds_cb,
                                                      1000.0, altitude_hundreds_children.items, TOKEN_ALTITUDE);
static constinit auto altitude_last_two_children =
    element_list({{&altitude_hundreds.header, "altitude drum hundreds"}});
static ELEMENT_MOVING_IMAGE altitude_last_two = wheel(BMP_ALTITUDE_LAST_TWO, {130, 110}, altitude_last_two_cb,
                                                      100.0, altitude_last_two_children.items, TOKEN_ALTITUDE);
static constinit auto bezel_children = element_list({{&altitude_last_two.header, "altitude drum last two digits"}});
static ELEMENT_ICON bezel = icon_element(BMP_BEZEL, {0, 0}, 2, bezel_cb, bezel_children.items);
static constinit auto face_children = element_list({{&bezel.header, "bezel overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "face"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(alert_lamp_children),
    label_table(altitude_pointer_children),
    label_table(off_flag_children),
    label_table(neg_flag_children),
    label_table(baro_knob_children),
    label_table(inch_hundredths_children),
    label_table(inch_tenths_children),
    label_table(inch_units_children),
    label_table(inch_tens_children),
    label_table(millibar_units_children),
    label_table(millibar_tens_children),
    label_table(millibar_hundreds_children),
    label_table(millibar_thousands_children),
    label_table(altitude_ten_thousands_children),
    label_table(altitude_thousands_children),
    label_table(altitude_hundreds_children),
    label_table(altitude_last_two_children),
    label_table(bezel_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The flight directors, the selected altitude and the instrument lighting start at 0 whatever
// their owners hold: the altimeter clears them at its first draw.
static void first_draw(void)
{
    alt_light_exp = 0;
    lit = false;
    reference_bug = 0;
    static MODULE_VAR* const cleared[] = {&fd1_exp, &fd2_exp, &alt_number, &instr_lights};
    var_put_all(cleared, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def altimeter = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(altimeter, "altimeter", elements_list, mouse_areas);
