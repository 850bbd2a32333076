// The marker beacon indicator: the AIRWAY (inner, white), OUTER (blue) and MIDDLE (amber)
// press-to-test lamps, each with its tone, and the TEST switch that runs the three in turn. The
// lamps follow the host's marker receiver; the tones are played here, started and stopped with
// their lamps on every call.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR rad1_exp;  // radio system 1 supplied; written 1 once at the first draw

static const var_binding bound[] = {
    {"rad1_exp", &rad1_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR marker_beacon = {TOKEN_MARKER_BEACON};  // 0 none, 1 outer, 2 middle, 3 inner
static MODULE_VAR tick = {TOKEN_TICK};

static MODULE_VAR* const tokens[] = {&marker_beacon, &tick};

// ----- Module state ---------------------------------------------------------------------------

// A lamp asked for shows as 1..3; a click or the test sequence asks with 4..6, which the next
// update turns into 1..3 and times from there.
enum test_request : int32_t {
    NO_REQUEST = 0,
    SHOW_OUTER = 1,
    SHOW_INNER = 2,
    SHOW_MIDDLE = 3,
    ASK_OUTER = 4,
    ASK_INNER = 5,
    ASK_MIDDLE = 6,
    ASKED_TO_SHOWN = 3,
};

enum : int32_t {
    TEST_OUTER_END = 36,    // ticks after TEST: outer to here, middle to 72, inner to 108
    TEST_MIDDLE_END = 72,
    TEST_LENGTH = 108,
    REQUEST_SHOWN_FOR = 53,  // ticks a requested lamp stays after its last request
};

static gauge_state state;
static sound_binding sound;

static int32_t outer_received = 0;
static int32_t middle_received = 0;
static int32_t inner_received = 0;
static int32_t tick_now = 0;
static int32_t request = NO_REQUEST;
static int32_t request_tick = 0;
static int32_t test_running = 0;
static int32_t test_start_tick = 0;

// Differences of two ticks taken wide: ticks near the ends of the integer range do not overflow.
static int64_t ticks_since(int32_t then) { return (int64_t)tick_now - then; }

// ----- Per-update logic, one function a step --------------------------------------------------

static void receiver(void)
{
    const double marker = token_value(&marker_beacon);
    outer_received = marker == 1.0;
    middle_received = marker == 2.0;
    inner_received = marker == 3.0;
    tick_now = trunc_to_int32(token_value(&tick));
}

static void test_sequence(void)
{
    if (ticks_since(test_start_tick) > TEST_LENGTH)
        test_running = 0;
    if (test_running != 1)
        return;
    const int64_t d = ticks_since(test_start_tick);
    if (d <= TEST_LENGTH)
        request = ASK_INNER;
    if (d <= TEST_MIDDLE_END)
        request = ASK_MIDDLE;
    if (d <= TEST_OUTER_END)
        request = ASK_OUTER;
}

static void requests_time_out(void)
{
    if (request > SHOW_MIDDLE) {
        request_tick = tick_now;
        request -= ASKED_TO_SHOWN;
    }
    if (request < SHOW_OUTER || request > SHOW_MIDDLE || ticks_since(request_tick) > REQUEST_SHOWN_FOR)
        request = NO_REQUEST;
}

static void update(void)
{
    receiver();
    test_sequence();
    requests_time_out();
}

// ----- Mouse functions ------------------------------------------------------------------------

template <int32_t asked>
static int32_t PANEL_CALL lamp_press(PIXPOINT*, FLAGS32)
{
    request = asked;
    return 0;
}

static int32_t PANEL_CALL test_press(PIXPOINT*, FLAGS32)
{
    test_start_tick = trunc_to_int32(token_value(&tick));
    test_running = 1;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

struct marker_lamp {
    const int32_t* received;
    int32_t shown_request;
    const char* wav;
    const char* sound_id;
};

static const marker_lamp outer_lamp_def = {&outer_received, SHOW_OUTER, "OUTERMK.wav", "2"};
static const marker_lamp middle_lamp_def = {&middle_received, SHOW_MIDDLE, "MIDDMK.wav", "3"};
static const marker_lamp inner_lamp_def = {&inner_received, SHOW_INNER, "INNERMK.wav", "1"};

enum : int32_t { TONE_LOOPED = 1 };

// Without radio system 1 the lamps stay dark and silent, also during a test.
static double lamp(ELEMENT_HEADER* e, const marker_lamp& def)
{
    bool lit = *def.received == 1 || request == def.shown_request;
    if (var_get(&rad1_exp) == 0)
        lit = false;
    if (lit)
        sound_play(&sound, def.wav, def.sound_id, TONE_LOOPED);
    else
        sound_stop(&sound, def.sound_id);
    return light(e, lit);
}

static double PANEL_CALL airway_lamp_cb(ELEMENT_HEADER* e) { return lamp(e, inner_lamp_def); }
static double PANEL_CALL outer_lamp_cb(ELEMENT_HEADER* e) { return lamp(e, outer_lamp_def); }
static double PANEL_CALL middle_lamp_cb(ELEMENT_HEADER* e) { return lamp(e, middle_lamp_def); }
static double PANEL_CALL test_switch_cb(ELEMENT_HEADER* e) { return icon_image(e, test_running); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x6500,
    BMP_AIRWAY = 0x6510,
    BMP_OUTER = 0x6520,
    BMP_MIDDLE = 0x6530,
    BMP_TEST = 0x6540,
};

static ELEMENT_ICON airway_lamp = icon_element(BMP_AIRWAY, {10, 10}, 2, airway_lamp_cb);
static ELEMENT_ICON outer_lamp = icon_element(BMP_OUTER, {50, 10}, 2, outer_lamp_cb);
static ELEMENT_ICON middle_lamp = icon_element(BMP_MIDDLE, {90, 10}, 2, middle_lamp_cb);
static ELEMENT_ICON test_switch = icon_element(BMP_TEST, {130, 10}, 2, test_switch_cb);

static constinit auto face_children = element_list({
    {&airway_lamp.header, "AIRWAY lamp"},
    {&outer_lamp.header, "OUTER lamp"},
    {&middle_lamp.header, "MIDDLE lamp"},
    {&test_switch.header, "TEST switch"},
});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 170, 50),
    mouse_area(10, 10, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, lamp_press<ASK_INNER>, "AIRWAY lamp"),
    mouse_area(50, 10, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, lamp_press<ASK_OUTER>, "OUTER lamp"),
    mouse_area(90, 10, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, lamp_press<ASK_MIDDLE>, "MIDDLE lamp"),
    mouse_area(130, 10, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, test_press, "TEST switch"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(face_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    outer_received = 0;
    middle_received = 0;
    inner_received = 0;
    tick_now = 0;
    request = NO_REQUEST;
    request_tick = 0;
    test_running = 0;
    test_start_tick = 0;
    var_put(&rad1_exp, 1);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def marker_beacon_gauge = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(marker_beacon_gauge, "marker_beacon", elements_list, mouse_areas);
