// The probe gauge: test code, not a deliverable. It goes through every path of the module
// skeleton (registration, binding, tokens, key-event handler, sound, first draw, every element
// kind, every mouse event) so that the substitute host and the skeleton are proven together.
// Built three ways: probe_gauge, probe_twin (the same names again) and, with PROBE_ROUTINES,
// probe_routines, whose gauge header carries the seven routines.
#include <stdio.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "host/host_ids.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t probe_flag = 0;
static int32_t probe_count = 7;  // its value at load
static int32_t probe_shared = 0;  // registered under two names
static int32_t probe_first_draws = 0;
static int32_t probe_updates = 0;
static int32_t probe_echo = -1;  // input * 2 while probe_input is bound; -1 while inert
static int32_t probe_keys_seen = 0;
static int32_t probe_last_key = 0;
static int32_t probe_bcd = 0;
static int32_t probe_connected = 0;
static int32_t probe_guard = 0;
static int32_t probe_bad_index = 0;
static int32_t probe_hide_bad_icon = 0;  // the last element hides the bad icon after its update
static int32_t probe_target = 0;  // pointer target, degrees
static int32_t probe_walks = 0;   // needle callback calls
static int32_t probe_generates = 0;        // generate routine calls with phase 0
static int32_t probe_generated_draws = 0;  // draw routine calls right after such a generate

static const var_registration owned[] = {
    {"probe_flag", &probe_flag},
    {"probe_count", &probe_count},
    {"probe_shared", &probe_shared},
    {"probe_shared_alias", &probe_shared},
    {"probe_first_draws", &probe_first_draws},
    {"probe_updates", &probe_updates},
    {"probe_echo", &probe_echo},
    {"probe_keys_seen", &probe_keys_seen},
    {"probe_last_key", &probe_last_key},
    {"probe_bcd", &probe_bcd},
    {"probe_connected", &probe_connected},
    {"probe_guard", &probe_guard},
    {"probe_bad_index", &probe_bad_index},
    {"probe_hide_bad_icon", &probe_hide_bad_icon},
    {"probe_target", &probe_target},
    {"probe_walks", &probe_walks},
    {"probe_generates", &probe_generates},
    {"probe_generated_draws", &probe_generated_draws},
};

// ----- Bindings and tokens --------------------------------------------------------------------

static MODULE_VAR probe_input;   // another module's integer, or nobody's
static MODULE_VAR count_owner;   // probe_count as the host hands it out: ours, or a twin's
static MODULE_VAR instr_lights;
static MODULE_VAR test_lights;

static const var_binding bound[] = {
    {"probe_input", &probe_input},
    {"probe_count", &count_owner},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights},
};

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS};
static MODULE_VAR adf1_frequency = {TOKEN_ADF1_FREQUENCY};  // BCD
static MODULE_VAR* const tokens[] = {&tick, &power_available, &panel_lights, &adf1_frequency};

// ----- State ----------------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;
static int32_t hum_on = 0;
static double meter_shown = 0.0;
static float pointer_shown = 0.0f;

// ----- Per-update logic -----------------------------------------------------------------------

static void bound_input_echo(void)
{
    // An inert binding: nothing is read or written, the echo stays as it was.
    if (var_live(&probe_input))
        probe_echo = var_get(&probe_input) * 2;
}

static void panel_lights_in_step(void)
{
    keep_host_in_step(token_value(&panel_lights) != 0.0, probe_flag == 1,
                      probe_flag == 1 ? EVENT_PANEL_LIGHTS_ON : EVENT_PANEL_LIGHTS_OFF, 0);
}

static void hum(void)
{
    if (probe_flag == 1) {
        sound_play(&sound, "probe_hum.wav", "hum", 1);
        hum_on = 1;
    } else if (hum_on) {
        sound_stop(&sound, "hum");
        hum_on = 0;
    }
}

static void update(void)
{
    ++probe_updates;
    probe_bcd = (int32_t)token_bcd(&adf1_frequency);
    bound_input_echo();
    panel_lights_in_step();
    hum();
}

static void first_draw(void) { ++probe_first_draws; }

static void connect(void) { probe_connected = 1; }
static void disconnect(void) { probe_connected = 0; }

// ----- Key events -----------------------------------------------------------------------------

enum : ID {
    EVENT_PROBE_NEST = 70000,
    EVENT_PROBE_NESTED = 70001,
    EVENT_PROBE_LOOP = 70100,
    EVENT_PROBE_CALCULATE = 70200,  // asks the host's calculator for one expression
};

static void PANEL_CALL key_handler(ID event, uint32_t, void*)
{
    ++probe_keys_seen;
    probe_last_key = (int32_t)event;
    if (event == EVENT_PROBE_NEST)
        send_key_event(EVENT_PROBE_NESTED, 0);  // delivered nested, before this returns
    if (event == EVENT_PROBE_LOOP)
        send_key_event(EVENT_PROBE_LOOP, 0);  // without bound, but the host stops it
    if (event == EVENT_PROBE_CALCULATE) {
        double result = 0.0;
        if (host()->execute_calculator_code("(A:PROBE ALTITUDE,feet)", &result))
            probe_count = (int32_t)result;
    }
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool lit(void)
{
    return lit_state(token_value(&power_available), var_get(&instr_lights)) ||
           lamp_test(var_get(&test_lights));
}

static double PANEL_CALL meter_cb(ELEMENT_HEADER* e)
{
    ++probe_walks;
    set_lit(e, lit());
    return stepped_needle(&meter_shown, probe_count, 1.0, 0.5);
}

static double PANEL_CALL flag_light_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit() && probe_flag == 1);
    return probe_flag == 1 ? 1 : 0;
}

static double PANEL_CALL hidden_light_cb(ELEMENT_HEADER* e)
{
    set_hidden(e, probe_flag == 0);
    return 0;
}

static double PANEL_CALL bad_icon_cb(ELEMENT_HEADER*) { return probe_bad_index; }

// Counter drum of probe_count in tenths: 7 shows 0.7.
static double PANEL_CALL drum_units_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit());
    if (probe_count < 0)
        return counter_drum_blank(1.0);
    return counter_drum(probe_count / 10.0, 1.0, DRUM_HIGHEST);
}

static double PANEL_CALL drum_tenths_cb(ELEMENT_HEADER*)
{
    if (probe_count < 0)
        return counter_drum_blank(0.1);
    return counter_drum(probe_count / 10.0, 0.1, DRUM_LOWEST);
}

static double PANEL_CALL pointer_angle_cb(ELEMENT_HEADER*)
{
    return smoothed_pointer(&pointer_shown, (float)probe_target);
}

static double PANEL_CALL pointer_x_cb(ELEMENT_HEADER*) { return 1.0; }
static double PANEL_CALL pointer_y_cb(ELEMENT_HEADER*) { return 2.0; }

static double PANEL_CALL slider_y_cb(ELEMENT_HEADER*) { return probe_count * 2.0; }

static double PANEL_CALL readout_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* s = (ELEMENT_STRING*)e;
    snprintf(s->string, (size_t)s->max_string_length + 1, "CNT %d", (int)probe_count);
    return 0;
}

// ----- Element tree ---------------------------------------------------------------------------

static ELEMENT_ICON flag_light = icon_element(0x1100, {40, 10}, 2, flag_light_cb);
static ELEMENT_ICON hidden_light = icon_element(0x1200, {60, 10}, 1, hidden_light_cb);
static ELEMENT_ICON bad_icon = icon_element(0x1300, {80, 10}, 2, bad_icon_cb);
static ELEMENT_MOVING_IMAGE drum_units =
    moving_image(0x1400, {10, 40}, 0, 0, 0, drum_units_cb, -1.0, 10.0);
static ELEMENT_MOVING_IMAGE drum_tenths =
    moving_image(0x1500, {20, 40}, 0, 0, 0, drum_tenths_cb, -0.1, 1.0);
static ELEMENT_SPRITE pointer = sprite_element(0x1600, {50, 50}, pointer_x_cb, pointer_y_cb, pointer_angle_cb);
static ELEMENT_SLIDER slider = slider_element(0x1700, {90, 50}, 0, slider_y_cb);
static ELEMENT_STRING readout = string_element({10, 80}, 8, readout_cb);
// The token source without a callback: the host's own value is drawn.
static ELEMENT_NEEDLE tick_needle = needle_element(0x1800, {90, 90}, 0, 0, TOKEN_TICK);

// probe_count through the binding: -1 while the binding is inert. Walked last, it also hides or
// shows the bad icon, which the walk has already updated by then.
static double PANEL_CALL mirror_cb(ELEMENT_HEADER*)
{
    set_hidden(&bad_icon.header, probe_hide_bad_icon != 0);
    return var_live(&count_owner) ? var_get(&count_owner) : -1;
}
static ELEMENT_NEEDLE mirror_needle = needle_element(0x1900, {70, 90}, mirror_cb);

// The drums hang below the meter, the rest below the background.
static constinit auto meter_children = element_list({
    {&drum_units.header, "drum units"},
    {&drum_tenths.header, "drum tenths"},
});
static ELEMENT_NEEDLE meter = needle_element(0x1000, {10, 10}, meter_cb, meter_children.items);
static constinit auto background_children = element_list({
    {&meter.header, "meter"},
    {&flag_light.header, "FLAG light"},
    {&hidden_light.header, "hidden light"},
    {&bad_icon.header, "bad icon"},
    {&pointer.header, "pointer"},
    {&slider.header, "slider"},
    {&readout.header, "readout"},
    {&tick_needle.header, "tick needle"},
    {&mirror_needle.header, "mirror needle"},
});
static ELEMENT_STATIC_IMAGE background = static_image(0x0100, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL flag_upper(PIXPOINT*, FLAGS32)
{
    probe_flag = 1;
    return 0;
}

static int32_t PANEL_CALL flag_lower(PIXPOINT*, FLAGS32)
{
    probe_flag = 0;
    return 0;
}

static int32_t PANEL_CALL count_knob(PIXPOINT*, FLAGS32 flags)
{
    if (flags == MOUSE_WHEEL_UP || flags == MOUSE_LEFT_CLICK)
        ++probe_count;
    if (flags == MOUSE_WHEEL_DOWN)
        --probe_count;
    if (flags == MOUSE_RIGHT_CLICK)
        probe_count = 0;
    return 0;
}

static int32_t PANEL_CALL guard_move(PIXPOINT*, FLAGS32 flags)
{
    if (flags == MOUSE_MOVE)
        probe_guard = 1;
    return 0;
}

static int32_t PANEL_CALL chime_button(PIXPOINT*, FLAGS32)
{
    sound_play(&sound, "chime.wav", "", 0);
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 100),
    mouse_tooltip("Probe gauge"),
    mouse_area(0, 0, 20, 10, CURSOR_UPARROW, MOUSE_LEFT_CLICK, flag_upper, "FLAG switch upper"),
    mouse_area(0, 10, 20, 10, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, flag_lower, "FLAG switch lower"),
    mouse_area(30, 0, 20, 20, CURSOR_HAND,
               MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN |
                   MOUSE_REPEAT,
               count_knob, "COUNT knob"),
    mouse_area(60, 0, 20, 20, CURSOR_NORMAL, MOUSE_MOVE, guard_move, "GUARD"),
    mouse_area(80, 0, 20, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, chime_button, "CHIME button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(meter_children),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def probe = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .key_handler = key_handler,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
    .connect = connect,
    .disconnect = disconnect,
};

static void PANEL_CALL probe_callback(GAUGEHDR* header, int32_t service_id, uint32_t extra)
{
    gauge_service(&probe, header, service_id, extra);
}

#if defined(PROBE_ROUTINES)
GAUGE_ROUTINES(probe_gauge, elements_list.items[0])
// Generate and draw counted, so a run shows that each draw follows a generate of phase 0.
static void PANEL_CALL probe_counted_generate(uint32_t phase)
{
    if (phase == 0)
        ++probe_generates;
    probe_gauge_generate(phase);
}
static void PANEL_CALL probe_counted_draw(void)
{
    if (probe_generates == probe_generated_draws + 1)
        ++probe_generated_draws;
    probe_gauge_draw();
}
static GAUGEHDR gauge = gauge_header_with_routines(
    GAUGE_HEADER_VERSION, "probe_routines", elements_list.items, mouse_areas.rects, probe_callback,
    probe_gauge_query, probe_gauge_install, probe_gauge_initialize, probe_gauge_update,
    probe_counted_generate, probe_counted_draw, probe_gauge_kill);
MODULE_LINKAGE(LINKAGE_VERSION_ROUTINES, &gauge);
#else
static GAUGEHDR gauge = gauge_header("probe_gauge", elements_list.items, mouse_areas.rects, probe_callback);
MODULE_LINKAGE(LINKAGE_VERSION, &gauge);
#endif
