// adi_display: the captain's attitude director indicator. The attitude ball, the flight-director
// pitch and roll command bars, bank pointer, glide-slope and localizer pointers, speed deviation
// pointer, inclinometer, FD1/FD2 legend, GS and LOC flags and the DH lamp.
//
// The command bars hide while the annunciator reports basic pitch or basic roll; the pitch bar
// carries the SRS take-off law of its own; the DH lamp is timed from a decision-height window
// worked out here from the radio height and the flap and gear handles. It owns no named
// variable, has no mouse area and sends no key event.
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

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR dh_exp;               // decision height, feet, signed
static MODULE_VAR fd1_exp, fd2_exp;     // flight directors on
static MODULE_VAR fd_exp;               // flight-director switch
static MODULE_VAR pitch_exp, roll_exp;  // basic pitch and roll: tested for zero only
static MODULE_VAR srs_pos;              // SRS take-off mode
static MODULE_VAR spd_num_exp;          // selected speed, knots, unsigned
static MODULE_VAR rad1_exp, rad3_exp;   // radio system 1 and the essential radio system supplied
static MODULE_VAR instr_lights, test_lights_exp;

static const var_binding bound[] = {
    {"dh_exp", &dh_exp},
    {"fd1_exp", &fd1_exp},
    {"fd2_exp", &fd2_exp},
    {"fd_exp", &fd_exp},
    {"pitch_exp", &pitch_exp},
    {"roll_exp", &roll_exp},
    {"srs_pos", &srs_pos},
    {"spd_num_exp", &spd_num_exp},
    {"rad1_exp", &rad1_exp},
    {"rad3_exp", &rad3_exp},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// The deviations, the inclinometer and the flight-director commands are element sources, which
// the host refreshes before each callback.

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR ils_received = {TOKEN_ILS_RECEIVED};
static MODULE_VAR nav1_to_from = {TOKEN_NAV1_TO_FROM};
static MODULE_VAR indicated_airspeed = {TOKEN_INDICATED_AIRSPEED};  // knots
static MODULE_VAR pitch_attitude = {TOKEN_PITCH_ATTITUDE};          // degrees, negative nose-up
static MODULE_VAR bank_angle = {TOKEN_BANK_ANGLE};                  // degrees
static MODULE_VAR flaps_handle = {TOKEN_FLAPS_HANDLE};              // 0..16383
static MODULE_VAR gear_handle = {TOKEN_GEAR_HANDLE};                // 0..16383 and above
static MODULE_VAR radio_height = {TOKEN_RADIO_HEIGHT};              // metres
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {
    &tick,         &ils_received, &nav1_to_from, &indicated_airspeed, &pitch_attitude,
    &bank_angle,   &flaps_handle, &gear_handle,  &radio_height,       &power_available,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static bool lit = false;
static int32_t dh_stamp = 0;  // the tick of the last update inside the decision-height window
static int32_t dh_light = 0;
static int32_t pitch_bar_shown = 0;
static int32_t roll_bar_shown = 0;
// The SRS latch survives the first draw: SRS may already be engaged when the panel opens.
static int32_t srs_latch = 0;
static int32_t previous_srs = 0;

static const double METRES_TO_FEET = 3.278688524590164;  // 1 / 0.305
enum { DH_WINDOW_FT = 3, DH_HOLD_TICKS = 18 };           // the lamp holds for one second
static const double FLAPS_DOWN_ABOVE = 8192.0;
static const double GEAR_DOWN_ABOVE = 16000.0;
// SRS commands 12 degrees nose-up until the aircraft reaches it.
static const double SRS_PITCH = -12.0;
static const double BALL_PITCH_DOWN = -25.0, BALL_PITCH_UP = 30.0;
static const double SPEED_POINTER_SPAN = 15.0;      // knots either way
static const double LOCALIZER_POINTER_SPAN = 50.0;  // deviation units either way
static const double INCLINOMETER_CENTRE = 127.0;

// ----- Small helpers --------------------------------------------------------------------------

// The value kept within [low, high]; a value the host cannot give (NaN) shows the rest position.
static double clamped(double v, double low, double high) { return clamp_to(finite_or_zero(v), low, high); }

static int64_t flight_directors(void) { return (int64_t)var_get(&fd1_exp) + var_get(&fd2_exp); }
static bool essential_radio(void) { return var_get(&rad3_exp) != 0; }
static bool unpowered(void) { return token_value(&power_available) == 0.0; }

// ----- Update, one step a function, in order --------------------------------------------------

// Inside the window: within 3 ft of the decision height (a whole-feet window, so a decision
// height of 0 gives -3..+3), flaps and gear down.
static bool in_decision_height_window(void)
{
    const double height_ft = token_value(&radio_height) * METRES_TO_FEET;
    const int32_t dh = var_get(&dh_exp);
    return height_ft > saturate_int32((int64_t)dh - DH_WINDOW_FT) &&
           height_ft < saturate_int32((int64_t)dh + DH_WINDOW_FT) &&
           token_value(&flaps_handle) > FLAPS_DOWN_ABOVE && token_value(&gear_handle) > GEAR_DOWN_ABOVE;
}

static void decision_height_window(void)
{
    if (in_decision_height_window())
        dh_stamp = trunc_to_int32(token_value(&tick));  // NaN gives 0
}

// The stamp plus the hold is worked wide, so a stamp near the top of the range never wraps.
static void decision_height_light(void)
{
    dh_light = saturate_int32((int64_t)dh_stamp + DH_HOLD_TICKS) > token_value(&tick);
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void command_bars_shown(void)
{
    const bool directors = flight_directors() != 0 && var_get(&fd_exp) != 0;
    pitch_bar_shown = directors && var_get(&pitch_exp) == 0;
    roll_bar_shown = directors && var_get(&roll_exp) == 0;
}

static void update(void)
{
    decision_height_window();
    decision_height_light();
    lighting();
    command_bars_shown();
}

// ----- Element callbacks ----------------------------------------------------------------------

static double lit_frame(ELEMENT_HEADER* e) { return light(e, lit); }

static double PANEL_CALL bezel_cb(ELEMENT_HEADER* e) { return lit_frame(e); }

static double PANEL_CALL ball_x_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return own_source(e, AXIS_X);
}

static double PANEL_CALL ball_y_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return clamped(token_value(&pitch_attitude), BALL_PITCH_DOWN, BALL_PITCH_UP);
}

static double PANEL_CALL ball_angle_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return finite_or_zero(token_value(&bank_angle));
}

// Both pitch-bar callbacks look for SRS engaging: engaged below 12 degrees nose-up, the bar
// first commands 12 degrees nose-up.
static void srs_engagement(void)
{
    const int32_t srs = var_get(&srs_pos);
    if (srs != 0 && previous_srs == 0 && token_value(&pitch_attitude) > SRS_PITCH)
        srs_latch = 1;
}

// Until the pitch reaches 12 degrees nose-up; from then on, for the rest of that SRS
// engagement, the host's flight-director command.
static double pitch_bar_law(double command)
{
    const double pitch = token_value(&pitch_attitude);
    if (var_get(&srs_pos) == 0)
        return command - pitch;
    if (srs_latch == 1 && pitch > SRS_PITCH)
        return SRS_PITCH - pitch;
    srs_latch = 0;
    return command - pitch;
}

static void pitch_bar_picture(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, !pitch_bar_shown);
}

static double PANEL_CALL pitch_bar_x_cb(ELEMENT_HEADER* e)
{
    srs_engagement();
    pitch_bar_picture(e);
    previous_srs = var_get(&srs_pos);
    return own_source(e, AXIS_X);
}

static double PANEL_CALL pitch_bar_y_cb(ELEMENT_HEADER* e)
{
    srs_engagement();
    pitch_bar_picture(e);
    const double value = pitch_bar_law(own_source(e, AXIS_Y));
    previous_srs = var_get(&srs_pos);
    return finite_or_zero(value);
}

// Not clamped here: the bar's travel of -30..+30 limits it.
static double PANEL_CALL roll_bar_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, !roll_bar_shown);
    return finite_or_zero(own_source(e, AXIS_X) - token_value(&bank_angle));
}

static void glide_slope_pointer_picture(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, !(token_value(&ils_received) != 0.0 && essential_radio()));
}

static double PANEL_CALL glide_slope_pointer_x_cb(ELEMENT_HEADER* e)
{
    glide_slope_pointer_picture(e);
    return own_source(e, AXIS_X);
}

static double PANEL_CALL glide_slope_pointer_y_cb(ELEMENT_HEADER* e)
{
    glide_slope_pointer_picture(e);
    return finite_or_zero(own_source(e, AXIS_Y));
}

static double PANEL_CALL bank_pointer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return finite_or_zero(token_value(&bank_angle));
}

static double PANEL_CALL speed_pointer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    const double selected = (uint32_t)var_get(&spd_num_exp);
    return clamped(selected - token_value(&indicated_airspeed), -SPEED_POINTER_SPAN, SPEED_POINTER_SPAN);
}

// The flag is in view (0) while no glide slope is received, unless the NAV receiver is tuned
// off the ILS; without the essential radio supply the flag leaves view.
static double PANEL_CALL gs_flag_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    if (!essential_radio())
        return 1.0;
    if (token_value(&nav1_to_from) > 1.0 && token_value(&ils_received) == 0.0)
        return 1.0;
    return icon_image(e, token_value(&ils_received));  // kept within the flag's two frames; NaN in view
}

static double PANEL_CALL fd_legend_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, flight_directors() == 0);
    if (var_is(&fd1_exp, 1))
        return 0.0;
    return var_is(&fd2_exp, 1) ? 1.0 : 0.0;
}

static bool localizer_pointer_shown(void)
{
    return token_value(&ils_received) == 1.0 && var_is(&rad3_exp, 1);
}

static double PANEL_CALL localizer_pointer_x_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, !localizer_pointer_shown());
    return clamped(own_source(e, AXIS_X), -LOCALIZER_POINTER_SPAN, LOCALIZER_POINTER_SPAN);
}

static double PANEL_CALL localizer_pointer_y_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    set_hidden(e, !localizer_pointer_shown());
    return 0.0;
}

// -(ball) - 127: from -254 at the right end through -127 at the centre to 0 at the left end.
static double PANEL_CALL inclinometer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return finite_or_zero(-((ELEMENT_NEEDLE*)e)->source_var.var_value.n - INCLINOMETER_CENTRE);
}

// The DH lamp alone is bright by its own state. Without power or radio system 1 it is dark even
// under the lamp test.
static bool dh_lamp_lit(void)
{
    return annunciator(!unpowered() && var_get(&rad1_exp) != 0, dh_light == 1, lamp_test(var_get(&test_lights_exp)));
}

static double PANEL_CALL dh_lamp_cb(ELEMENT_HEADER* e) { return light(e, dh_lamp_lit()); }

static double PANEL_CALL loc_flag_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return !essential_radio() || unpowered() ? 1.0 : 0.0;
}

static double PANEL_CALL aircraft_symbol_cb(ELEMENT_HEADER* e) { return lit_frame(e); }

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_FACE = 0x5200,
    BMP_BEZEL = 0x5204,
    BMP_BALL = 0x5208,
    BMP_PITCH_BAR = 0x520C,
    BMP_ROLL_BAR = 0x5210,
    BMP_GLIDE_SLOPE_POINTER = 0x5214,
    BMP_BANK_POINTER = 0x5218,
    BMP_SPEED_POINTER = 0x521C,
    BMP_GS_FLAG = 0x5220,
    BMP_FD_LEGEND = 0x5224,
    BMP_LOCALIZER_POINTER = 0x5228,
    BMP_INCLINOMETER = 0x522C,
    BMP_DH_LAMP = 0x5230,
    BMP_LOC_FLAG = 0x5234,
    BMP_AIRCRAFT_SYMBOL = 0x5238,
};

static NONLINEARITY bank_points[] = {
    {{40, 110}, -90.0, -90.0},
    {{110, 40}, 0.0, 0.0},
    {{180, 110}, 90.0, 90.0},
};

static NONLINEARITY inclinometer_points[] = {
    {{140, 200}, -254.0, 30.0},
    {{110, 206}, -127.0, 0.0},
    {{80, 200}, 0.0, -30.0},
};

static ELEMENT_ICON aircraft_symbol = icon_element(BMP_AIRCRAFT_SYMBOL, {80, 104}, 2, aircraft_symbol_cb);
static constinit auto loc_flag_children = element_list({{&aircraft_symbol.header, "aircraft symbol"}});
static ELEMENT_ICON loc_flag = icon_element(BMP_LOC_FLAG, {100, 180}, 2, loc_flag_cb, loc_flag_children.items);
static constinit auto dh_lamp_children = element_list({{&loc_flag.header, "LOC flag"}});
static ELEMENT_ICON dh_lamp = icon_element(BMP_DH_LAMP, {20, 20}, 2, dh_lamp_cb, dh_lamp_children.items);
static constinit auto inclinometer_children = element_list({{&dh_lamp.header, "DH lamp"}});
static ELEMENT_NEEDLE inclinometer =
    calibrated(needle_element(BMP_INCLINOMETER, {110, 200}, inclinometer_cb, inclinometer_children.items,
                              TOKEN_INCLINOMETER_BALL),
               inclinometer_points);
static constinit auto localizer_pointer_children = element_list({{&inclinometer.header, "inclinometer ball"}});
// 1.31372549019608 pixels a unit: full scale (50 units) is 65.7 pixels.
static ELEMENT_SLIDER localizer_pointer =
    with_axes(slider_element(BMP_LOCALIZER_POINTER, {110, 170}, localizer_pointer_x_cb, localizer_pointer_y_cb,
                             localizer_pointer_children.items),
              TOKEN_LOCALIZER_DEVIATION, 1.31372549019608, 0, 1.0);
static constinit auto fd_legend_children = element_list({{&localizer_pointer.header, "localizer pointer"}});
static ELEMENT_ICON fd_legend = icon_element(BMP_FD_LEGEND, {180, 20}, 2, fd_legend_cb, fd_legend_children.items);
static constinit auto gs_flag_children = element_list({{&fd_legend.header, "FD source legend"}});
static ELEMENT_ICON gs_flag = icon_element(BMP_GS_FLAG, {196, 60}, 2, gs_flag_cb, gs_flag_children.items);
static constinit auto speed_pointer_children = element_list({{&gs_flag.header, "GS flag"}});
static ELEMENT_SLIDER speed_pointer = with_axes(
    slider_element(BMP_SPEED_POINTER, {10, 110}, 0, speed_pointer_cb, speed_pointer_children.items), 0, 1.0, 0, 3.3);
static constinit auto bank_pointer_children = element_list({{&speed_pointer.header, "speed pointer"}});
static ELEMENT_NEEDLE bank_pointer =
    calibrated(needle_element(BMP_BANK_POINTER, {110, 110}, bank_pointer_cb, bank_pointer_children.items), bank_points);
static constinit auto glide_slope_pointer_children = element_list({{&bank_pointer.header, "bank pointer"}});
static ELEMENT_SLIDER glide_slope_pointer =
    with_axes(slider_element(BMP_GLIDE_SLOPE_POINTER, {200, 110}, glide_slope_pointer_x_cb,
                             glide_slope_pointer_y_cb, glide_slope_pointer_children.items),
              0, 1.0, TOKEN_GLIDE_SLOPE_DEVIATION, 0.4);
static constinit auto roll_bar_children = element_list({{&glide_slope_pointer.header, "glide-slope pointer"}});
static ELEMENT_MOVING_IMAGE roll_bar =
    with_sources(moving_image(BMP_ROLL_BAR, {110, 40}, roll_bar_cb, -30, 30, 0, 0, 0, roll_bar_children.items),
                 TOKEN_FD_BANK_COMMAND, 0);
static constinit auto pitch_bar_children = element_list({{&roll_bar.header, "roll bar"}});
static ELEMENT_MOVING_IMAGE pitch_bar = with_sources(
    moving_image(BMP_PITCH_BAR, {40, 110}, pitch_bar_x_cb, 0, 0, pitch_bar_y_cb, 20, -20, pitch_bar_children.items),
    0, TOKEN_FD_PITCH_COMMAND);
static constinit auto ball_children = element_list({{&pitch_bar.header, "pitch bar"}});
// 3.025 pixels a degree of pitch; the ball turns against the bank.
static ELEMENT_SPRITE ball = with_scales(
    sprite_element(BMP_BALL, {110, 110}, ball_x_cb, ball_y_cb, ball_angle_cb, ball_children.items), 1.0, 3.025, -1.0);
static constinit auto bezel_children = element_list({{&ball.header, "attitude ball"}});
static ELEMENT_ICON bezel = icon_element(BMP_BEZEL, {0, 0}, 2, bezel_cb, bezel_children.items);
static constinit auto face_children = element_list({{&bezel.header, "bezel overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "instrument face"}});

MODULE_LABELS = {
    label_table(loc_flag_children),
    label_table(dh_lamp_children),
    label_table(inclinometer_children),
    label_table(localizer_pointer_children),
    label_table(fd_legend_children),
    label_table(gs_flag_children),
    label_table(speed_pointer_children),
    label_table(bank_pointer_children),
    label_table(glide_slope_pointer_children),
    label_table(roll_bar_children),
    label_table(pitch_bar_children),
    label_table(ball_children),
    label_table(bezel_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The flight directors start off whatever their owners hold, and the instrument lighting is off
// until its owner works it out on the next update.
static void first_draw(void)
{
    dh_stamp = 0;
    dh_light = 0;
    lit = false;
    pitch_bar_shown = roll_bar_shown = 0;
    static MODULE_VAR* const cleared[] = {&fd1_exp, &fd2_exp, &fd_exp, &instr_lights, &pitch_exp, &roll_exp};
    var_put_all(cleared, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def attitude_director = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(attitude_director, "adi_display", elements_list, 0);
