// cockpit_clock: the pilot's clock. A 60-second dial with the chronograph second hand, the
// chronograph minutes, the GMT hours and minutes with a four-step seconds indicator, and the
// elapsed-time (ELAPS) hours and minutes with their RUN / STOP / RESET knob and setting buttons.
// The GMT time is the host's own clock, set through the host's clock events; the chronograph and
// the elapsed time are the clock's, counted from the host's ticks (18 a second).
//
// Presses of the remote chronograph button reach the clock through `sw_exp`, a pulse that the
// button clears at its own next update: the clock sees it only when its update runs between the
// click and that one, that is when the clock is loaded before the button.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/text.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR sw_exp;        // the remote chronograph button's press pulse
static MODULE_VAR instr_lights;  // instrument lighting
static MODULE_VAR sim_pause;     // the simulator paused: the elapsed time stops

static const var_binding bound[] = {
    {"sw_exp", &sw_exp},
    {"instr_lights", &instr_lights},
    {"sim_pause", &sim_pause},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// The GMT hours and minutes are the readouts' own sources, refreshed by the host before each.

static MODULE_VAR clock_seconds = {TOKEN_CLOCK_SECONDS};
static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&clock_seconds, &tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { CHRONO_RESET = 0, CHRONO_RUNNING = 1, CHRONO_STOPPED = 2 };
enum : int32_t { ELAPSED_STOP = 0, ELAPSED_RUN = 1, ELAPSED_RESET = 2 };

enum : int32_t {
    TICKS_PER_SECOND = 18,
    SECONDS_PER_MINUTE = 60,
    SECONDS_PER_HOUR = 3600,
    CHRONO_LAST_SECOND = 3599,  // the minute readout goes round after an hour
    KNOB_RESET_HOLD_TICKS = 9,  // RESET springs back to STOP after half a second
};

static gauge_state state;
static sound_binding sound;  // taken each update with TerminateSounds; nothing is played

static int32_t chrono_state = CHRONO_RESET;
static int32_t press_latch = 0;
static int32_t chrono_start = 0;    // the tick at the last update in RESET
static int32_t chrono_seconds = 0;  // 0..3599
static int32_t elapsed_mode = ELAPSED_STOP;
static int32_t elapsed_seconds = 0;
static int32_t knob_reset_stamp = 0;
static int32_t seconds_quarter = 0;  // 0..3
static int32_t lit_flag = 0;

static bool powered(void) { return token_value(&power_available) == 1.0; }
static int32_t whole_tick(void) { return trunc_to_int32(token_value(&tick)); }

// ----- Update, one step a function, in order --------------------------------------------------

static void seconds_indicator(void)
{
    const double seconds = token_value(&clock_seconds);
    seconds_quarter = seconds > 44 ? 3 : seconds > 29 ? 2 : seconds > 14 ? 1 : 0;
}

// Presses step the chronograph: start, stop, reset.
static void chronograph_presses(void)
{
    if (var_get(&sw_exp) == 1)
        press_latch = 1;
    if (press_latch == 1) {
        chrono_state += 1;
        press_latch = 0;
    }
    if (chrono_state > CHRONO_STOPPED) {
        chrono_state = CHRONO_RESET;
        chrono_seconds = 0;
    }
}

// Without power the count stands still; the start stamp keeps, so it jumps to the true time when
// power returns. The difference is worked wide, so no tick count can wrap it.
static void chronograph_count(void)
{
    if (chrono_state == CHRONO_RESET)
        chrono_start = whole_tick();
    else if (chrono_state == CHRONO_RUNNING && powered())
        chrono_seconds = trunc_to_int32((token_value(&tick) - chrono_start) / (double)TICKS_PER_SECOND);
}

// Once a second while RUN and not paused; RESET holds it at 0 on every update.
static void elapsed_time(void)
{
    const bool second_boundary = whole_tick() % TICKS_PER_SECOND == 0;
    if (second_boundary && elapsed_mode == ELAPSED_RUN && var_get(&sim_pause) == 0)
        elapsed_seconds = saturate_int32((int64_t)elapsed_seconds + 1);
    if (elapsed_mode == ELAPSED_RESET)
        elapsed_seconds = 0;
}

static void lighting(void) { lit_flag = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    seconds_indicator();
    chronograph_presses();
    chronograph_count();
    elapsed_time();
    lighting();
}

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL chronograph_button(PIXPOINT*, FLAGS32)
{
    press_latch = 1;
    return 0;
}

template <ID event>
static int32_t PANEL_CALL set_gmt(PIXPOINT*, FLAGS32)
{
    send_key_event(event, 0);
    return 0;
}

static void add_elapsed(int64_t seconds) { elapsed_seconds = saturate_int32(elapsed_seconds + seconds); }

static int32_t PANEL_CALL elapsed_hours_up(PIXPOINT*, FLAGS32)
{
    add_elapsed(SECONDS_PER_HOUR);
    return 0;
}

// The hours go down only while more than an hour stands: at one hour exactly nothing changes.
static int32_t PANEL_CALL elapsed_hours_down(PIXPOINT*, FLAGS32)
{
    if (elapsed_seconds > SECONDS_PER_HOUR)
        add_elapsed(-SECONDS_PER_HOUR);
    return 0;
}

static int32_t PANEL_CALL elapsed_minutes_up(PIXPOINT*, FLAGS32)
{
    add_elapsed(SECONDS_PER_MINUTE);
    return 0;
}

static int32_t PANEL_CALL elapsed_minutes_down(PIXPOINT*, FLAGS32)
{
    if (elapsed_seconds > SECONDS_PER_MINUTE)
        add_elapsed(-SECONDS_PER_MINUTE);
    else
        elapsed_seconds = 0;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL lit_overlay_cb(ELEMENT_HEADER* e) { return light(e, lit_flag == 1); }

// RESET springs back to STOP about half a second after it was reached, the elapsed time cleared.
static double PANEL_CALL knob_cb(ELEMENT_HEADER* e)
{
    if (elapsed_mode == ELAPSED_RESET && knob_reset_stamp == 0)
        knob_reset_stamp = whole_tick();
    if (elapsed_mode == ELAPSED_RESET && token_value(&tick) > (int64_t)knob_reset_stamp + KNOB_RESET_HOLD_TICKS) {
        elapsed_mode = ELAPSED_STOP;
        knob_reset_stamp = 0;
    }
    return icon_image(e, elapsed_mode);
}

// The readouts and the seconds indicator: out of view without power, bright with it.
static void readout_shown(ELEMENT_HEADER* e)
{
    set_hidden(e, !powered());
    set_lit(e, powered());
}

// Two places; a number wider than that is cut to the places the readout has.
static double write_two_places(ELEMENT_HEADER* e, double value)
{
    ELEMENT_STRING* readout = (ELEMENT_STRING*)e;
    readout_shown(e);
    write_bounded_number(readout->string, readout->max_string_length, "%02.0f", finite_or_zero(value));
    return 0;
}

// The GMT hours and minutes: each readout's own host token.
static double PANEL_CALL gmt_readout_cb(ELEMENT_HEADER* e)
{
    return write_two_places(e, ((ELEMENT_STRING*)e)->source_var[0].var_value.n);
}

static double PANEL_CALL seconds_indicator_cb(ELEMENT_HEADER* e)
{
    readout_shown(e);
    return icon_image(e, seconds_quarter);
}

// Past one hour the readout sets the count back to 0 (showing what it read); a running
// chronograph works it out again from its start at the next update.
static double PANEL_CALL chrono_minutes_cb(ELEMENT_HEADER* e)
{
    const int32_t seconds = chrono_seconds;
    if (chrono_seconds > CHRONO_LAST_SECOND)
        chrono_seconds = 0;
    return write_two_places(e, seconds / SECONDS_PER_MINUTE);
}

static double PANEL_CALL elapsed_hours_cb(ELEMENT_HEADER* e)
{
    return write_two_places(e, elapsed_seconds / SECONDS_PER_HOUR);
}

static double PANEL_CALL elapsed_minutes_cb(ELEMENT_HEADER* e)
{
    return write_two_places(e, fmod(elapsed_seconds / SECONDS_PER_MINUTE, 60.0));
}

static double PANEL_CALL second_hand_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit_flag == 1);
    return chrono_seconds % SECONDS_PER_MINUTE;
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    BMP_DIAL = 0x5900,
    BMP_LIT_OVERLAY = 0x5901,
    BMP_KNOB = 0x5903,
    BMP_SECONDS_INDICATOR = 0x5906,
    BMP_SECOND_HAND = 0x590A,
};

enum : uint32_t {
    COLOUR_AMBER = 0x0080FF,  // as a Windows colour value
    COLOUR_WHITE = 0xFFFFFF,
    COLOUR_BLACK = 0x000000,
    TEXT_CENTRED_ONE_LINE = 0x25,
};

constexpr ELEMENT_STRING readout(PIXPOINT position, const char* font, uint32_t colour, ELEMENT_CALLBACK callback,
                                 ELEMENT_HEADER** children, ID source = 0)
{
    ELEMENT_STRING s = string_element(position, 2, callback, children);
    s.source_var[0] = token_source(source);
    s.fg_color = colour;
    s.bg_color = COLOUR_BLACK;
    s.font_name = font;
    s.font_weight = 400;
    s.draw_text_flags = TEXT_CENTRED_ONE_LINE;
    return s;
}

// 0 at the 12 o'clock point, then 10 to 50 at the 2, 4, 6, 8 and 10 o'clock points. Between 50
// and 60 the hand goes on past the last point as the host carries a needle beyond its table.
static NONLINEARITY second_hand_points[] = {
    {{100, 20}, 0.0, 0},  {{169, 60}, 10.0, 0}, {{169, 140}, 20.0, 0},
    {{100, 180}, 30.0, 0}, {{31, 140}, 40.0, 0}, {{31, 60}, 50.0, 0},
};

static ELEMENT_NEEDLE second_hand =
    calibrated(needle_element(BMP_SECOND_HAND, {100, 100}, second_hand_cb), second_hand_points);
static constinit auto elapsed_minutes_children = element_list({{&second_hand.header, "chronograph second hand"}});
static ELEMENT_STRING elapsed_minutes =
    readout({130, 150}, "Courier New", COLOUR_WHITE, elapsed_minutes_cb, elapsed_minutes_children.items);
static constinit auto elapsed_hours_children = element_list({{&elapsed_minutes.header, "elapsed minutes"}});
static ELEMENT_STRING elapsed_hours =
    readout({100, 150}, "Courier New", COLOUR_WHITE, elapsed_hours_cb, elapsed_hours_children.items);
static constinit auto chrono_minutes_children = element_list({{&elapsed_hours.header, "elapsed hours"}});
static ELEMENT_STRING chrono_minutes =
    readout({90, 120}, "Quartz", COLOUR_AMBER, chrono_minutes_cb, chrono_minutes_children.items);
static constinit auto seconds_indicator_children = element_list({{&chrono_minutes.header, "chronograph minutes"}});
static ELEMENT_ICON seconds_indicator_picture =
    icon_element(BMP_SECONDS_INDICATOR, {150, 60}, 4, seconds_indicator_cb, seconds_indicator_children.items);
static constinit auto gmt_minutes_children = element_list({{&seconds_indicator_picture.header, "seconds indicator"}});
static ELEMENT_STRING gmt_minutes = readout({120, 60}, "Quartz", COLOUR_AMBER, gmt_readout_cb,
                                            gmt_minutes_children.items, TOKEN_CLOCK_MINUTES);
static constinit auto gmt_hours_children = element_list({{&gmt_minutes.header, "GMT minutes"}});
static ELEMENT_STRING gmt_hours =
    readout({90, 60}, "Quartz", COLOUR_AMBER, gmt_readout_cb, gmt_hours_children.items, TOKEN_CLOCK_HOURS);
static constinit auto knob_children = element_list({{&gmt_hours.header, "GMT hours"}});
static ELEMENT_ICON knob = icon_element(BMP_KNOB, {20, 170}, 3, knob_cb, knob_children.items);
static constinit auto lit_overlay_children = element_list({{&knob.header, "elapsed-time knob"}});
static ELEMENT_ICON lit_overlay = icon_element(BMP_LIT_OVERLAY, {0, 0}, 2, lit_overlay_cb, lit_overlay_children.items);
static constinit auto dial_children = element_list({{&lit_overlay.header, "lit overlay"}});
static ELEMENT_STATIC_IMAGE dial = static_image(BMP_DIAL, {0, 0}, dial_children.items);
static constinit auto elements_list = element_list({{&dial.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 200, 200),
    mouse_area(10, 170, 10, 20, CURSOR_HAND, LEFT, switch_to<&elapsed_mode, ELAPSED_STOP>, "knob STOP"),
    mouse_area(20, 160, 10, 20, CURSOR_HAND, LEFT, switch_to<&elapsed_mode, ELAPSED_RUN>, "knob RUN"),
    mouse_area(30, 170, 10, 20, CURSOR_HAND, LEFT, switch_to<&elapsed_mode, ELAPSED_RESET>, "knob RESET"),
    mouse_area(170, 170, 20, 20, CURSOR_HAND, LEFT, chronograph_button, "chronograph button"),
    mouse_area(80, 40, 20, 10, CURSOR_UPARROW, LEFT, set_gmt<EVENT_CLOCK_HOURS_INC>, "GMT hours up"),
    mouse_area(80, 80, 20, 10, CURSOR_DOWNARROW, LEFT, set_gmt<EVENT_CLOCK_HOURS_DEC>, "GMT hours down"),
    mouse_area(110, 40, 20, 10, CURSOR_UPARROW, LEFT, set_gmt<EVENT_CLOCK_MINUTES_INC>, "GMT minutes up"),
    mouse_area(110, 80, 20, 10, CURSOR_DOWNARROW, LEFT, set_gmt<EVENT_CLOCK_MINUTES_DEC>, "GMT minutes down"),
    mouse_area(90, 135, 20, 10, CURSOR_UPARROW, LEFT, elapsed_hours_up, "elapsed hours up"),
    mouse_area(90, 170, 20, 10, CURSOR_DOWNARROW, LEFT, elapsed_hours_down, "elapsed hours down"),
    mouse_area(120, 135, 20, 10, CURSOR_UPARROW, LEFT, elapsed_minutes_up, "elapsed minutes up"),
    mouse_area(120, 170, 20, 10, CURSOR_DOWNARROW, LEFT, elapsed_minutes_down, "elapsed minutes down"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(elapsed_minutes_children),
    label_table(elapsed_hours_children),
    label_table(chrono_minutes_children),
    label_table(seconds_indicator_children),
    label_table(gmt_minutes_children),
    label_table(gmt_hours_children),
    label_table(knob_children),
    label_table(lit_overlay_children),
    label_table(dial_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    chrono_state = CHRONO_RESET;
    press_latch = 0;
    chrono_start = 0;
    chrono_seconds = 0;
    elapsed_mode = ELAPSED_STOP;
    elapsed_seconds = 0;
    knob_reset_stamp = 0;
    seconds_quarter = 0;
    lit_flag = 0;
    static MODULE_VAR* const cleared[] = {&sw_exp, &instr_lights, &sim_pause};
    var_put_all(cleared, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def clock = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(clock, "cockpit_clock", elements_list, mouse_areas);
