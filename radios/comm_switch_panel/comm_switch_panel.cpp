// A crew member's audio selector panel: the transmission keys VHF-1, VHF-2, VHF-3, HF-1, HF-2,
// INT and PA with a receive knob under each, the MARKER, NAV and ADF audio knobs and the
// INT/RADIO switch. The VHF keys and knobs and the MARKER, NAV and ADF 1 knobs act on the host;
// the HF, INT and PA keys and knobs are lamps of the panel's own. Every update keeps the host's
// COM transmit and receive selection in step with the VHF keys and knobs, powered or not.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR dcnormbus_exp;  // DC normal bus
static MODULE_VAR dcessbus_exp;   // DC essential bus

static const var_binding bound[] = {
    {"dcnormbus_exp", &dcnormbus_exp},
    {"dcessbus_exp", &dcessbus_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR com1_transmit = {TOKEN_COM1_TRANSMIT};  // 1.0 selected
static MODULE_VAR com2_transmit = {TOKEN_COM2_TRANSMIT};
static MODULE_VAR marker_audio = {TOKEN_MARKER_AUDIO};    // 1.0 on
static MODULE_VAR nav1_audio = {TOKEN_NAV1_AUDIO};
static MODULE_VAR nav2_audio = {TOKEN_NAV2_AUDIO};
static MODULE_VAR adf1_audio = {TOKEN_ADF1_AUDIO};

static MODULE_VAR* const tokens[] = {
    &com1_transmit, &com2_transmit, &marker_audio, &nav1_audio, &nav2_audio, &adf1_audio,
};

// ----- Module state ---------------------------------------------------------------------------

// The keys with a lamp and a receive knob, numbered as the last key pressed records them.
enum audio_key : int32_t {
    NO_KEY = 0,
    KEY_VHF1 = 1,
    KEY_VHF2 = 2,
    KEY_HF1 = 3,
    KEY_HF2 = 4,
    KEY_INT = 5,
    KEY_PA = 6,
};
enum : int32_t { KEYS = 6 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing

static int32_t last_key = NO_KEY;
static int32_t transmit[KEYS + 1];  // by audio_key; [0] unused
static int32_t receive[KEYS + 1];
static int32_t int_radio_switch = 0;  // 1 INT (up), 0 RADIO (down)
static int32_t powered = 0;

// The host's transmit selection as a lamp: the token truncated.
static int32_t selected(const MODULE_VAR* token) { return trunc_to_int32(token_value(token)); }

// ----- Per-update logic, one function a step --------------------------------------------------

// Exactly one key is lit after a press: the VHF lamps show what the host accepted, a local key
// lights alone.
static void transmit_lamps_follow_last_key(void)
{
    if (last_key == KEY_VHF1 || last_key == KEY_VHF2) {
        transmit[KEY_VHF1] = selected(&com1_transmit);
        transmit[KEY_VHF2] = selected(&com2_transmit);
        for (int32_t key = KEY_HF1; key <= KEY_PA; ++key)
            transmit[key] = 0;
    } else if (last_key >= KEY_HF1 && last_key <= KEY_PA) {
        for (int32_t key = KEY_VHF1; key <= KEY_PA; ++key)
            if (key != last_key)
                transmit[key] = 0;
    }
    last_key = NO_KEY;
}

// Sent every update whatever the buses: the host's COM selection follows the panel's VHF state
// from the first update on. With VHF-1 receive alone on, step 4 selects COM 1 again at the next
// update, undoing a press of the VHF-2 key: the panel behaves so.
static void host_com_selection(void)
{
    const bool both = receive[KEY_VHF1] == 1 && receive[KEY_VHF2] == 1;
    send_key_event(EVENT_COM_RECEIVE_BOTH_SET, both ? 1 : 0);
    if (receive[KEY_VHF1] == 1 && receive[KEY_VHF2] == 0)
        send_key_event(EVENT_COM1_TRANSMIT_SELECT, 0);
    if (receive[KEY_VHF2] == 1 && transmit[KEY_VHF1] == 0)
        send_key_event(EVENT_COM2_TRANSMIT_SELECT, 0);
}

static void power_from_dc_buses(void)
{
    powered = dc_power_bus_sum(var_get(&dcessbus_exp), var_get(&dcnormbus_exp)) ? 1 : 0;
}

static void update(void)
{
    transmit_lamps_follow_last_key();
    host_com_selection();
    power_from_dc_buses();
}

// ----- Mouse functions ------------------------------------------------------------------------

template <ID event, int32_t key>
static int32_t PANEL_CALL vhf_key(PIXPOINT*, FLAGS32)
{
    send_key_event(event, 0);
    last_key = key;
    return 0;
}

template <int32_t key>
static int32_t PANEL_CALL local_key(PIXPOINT*, FLAGS32)
{
    transmit[key] = 1;
    last_key = key;
    return 0;
}

static int32_t toggled(int32_t state) { return state == 0 ? 1 : 0; }

// One VHF receiver always stays on: turning this one off while the other is off turns it on again.
template <int32_t key, int32_t other>
static int32_t PANEL_CALL vhf_receive_knob(PIXPOINT*, FLAGS32)
{
    receive[key] = toggled(receive[key]);
    if (receive[other] == 0)
        receive[key] = 1;
    return 0;
}

template <int32_t key>
static int32_t PANEL_CALL local_receive_knob(PIXPOINT*, FLAGS32)
{
    receive[key] = toggled(receive[key]);
    return 0;
}

static int32_t PANEL_CALL int_radio_click(PIXPOINT*, FLAGS32)
{
    int_radio_switch = toggled(int_radio_switch);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// Unpowered, every lamp and knob shows its first image and is not bright. (The element rules
// alone would take the bright flag from the state whatever the buses; the panel follows its
// unpowered look.)
static double panel_picture(ELEMENT_HEADER* e, double image, bool bright)
{
    set_lit(e, powered != 0 && bright);
    return powered != 0 ? icon_image(e, image) : 0.0;
}

template <int32_t key>
static double PANEL_CALL transmit_lamp_cb(ELEMENT_HEADER* e)
{
    return panel_picture(e, transmit[key], transmit[key] == 1);
}

template <int32_t key>
static double PANEL_CALL receive_knob_cb(ELEMENT_HEADER* e)
{
    return panel_picture(e, receive[key], receive[key] == 1);
}

static double PANEL_CALL audio_knob_cb(ELEMENT_HEADER* e)
{
    const double on = ((const ELEMENT_ICON*)e)->source_var.var_value.n;
    return panel_picture(e, on, on == 1.0);
}

static double PANEL_CALL int_radio_cb(ELEMENT_HEADER*) { return int_radio_switch; }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x6400,
    BMP_TRANSMIT_LAMP = 0x6410,
    BMP_RECEIVE_KNOB = 0x6420,
    BMP_AUDIO_KNOB = 0x6430,
    BMP_INT_RADIO = 0x6440,
};

constexpr int32_t column(int32_t key) { return 10 + (key - 1) * 40; }

static ELEMENT_ICON vhf1_lamp = icon_element(BMP_TRANSMIT_LAMP, {column(1), 10}, 2, transmit_lamp_cb<KEY_VHF1>);
static ELEMENT_ICON vhf2_lamp = icon_element(BMP_TRANSMIT_LAMP, {column(2), 10}, 2, transmit_lamp_cb<KEY_VHF2>);
static ELEMENT_ICON hf1_lamp = icon_element(BMP_TRANSMIT_LAMP, {column(3), 10}, 2, transmit_lamp_cb<KEY_HF1>);
static ELEMENT_ICON hf2_lamp = icon_element(BMP_TRANSMIT_LAMP, {column(4), 10}, 2, transmit_lamp_cb<KEY_HF2>);
static ELEMENT_ICON int_lamp = icon_element(BMP_TRANSMIT_LAMP, {column(5), 10}, 2, transmit_lamp_cb<KEY_INT>);
static ELEMENT_ICON pa_lamp = icon_element(BMP_TRANSMIT_LAMP, {column(6), 10}, 2, transmit_lamp_cb<KEY_PA>);
static ELEMENT_ICON vhf1_receive = icon_element(BMP_RECEIVE_KNOB, {column(1), 40}, 2, receive_knob_cb<KEY_VHF1>);
static ELEMENT_ICON vhf2_receive = icon_element(BMP_RECEIVE_KNOB, {column(2), 40}, 2, receive_knob_cb<KEY_VHF2>);
static ELEMENT_ICON hf1_receive = icon_element(BMP_RECEIVE_KNOB, {column(3), 40}, 2, receive_knob_cb<KEY_HF1>);
static ELEMENT_ICON hf2_receive = icon_element(BMP_RECEIVE_KNOB, {column(4), 40}, 2, receive_knob_cb<KEY_HF2>);
static ELEMENT_ICON int_receive = icon_element(BMP_RECEIVE_KNOB, {column(5), 40}, 2, receive_knob_cb<KEY_INT>);
static ELEMENT_ICON pa_receive = icon_element(BMP_RECEIVE_KNOB, {column(6), 40}, 2, receive_knob_cb<KEY_PA>);
static ELEMENT_ICON marker_knob = icon_element(BMP_AUDIO_KNOB, {10, 80}, 2, audio_knob_cb, nullptr, TOKEN_MARKER_AUDIO);
static ELEMENT_ICON nav1_knob = icon_element(BMP_AUDIO_KNOB, {50, 80}, 2, audio_knob_cb, nullptr, TOKEN_NAV1_AUDIO);
static ELEMENT_ICON nav2_knob = icon_element(BMP_AUDIO_KNOB, {90, 80}, 2, audio_knob_cb, nullptr, TOKEN_NAV2_AUDIO);
static ELEMENT_ICON adf1_knob = icon_element(BMP_AUDIO_KNOB, {130, 80}, 2, audio_knob_cb, nullptr, TOKEN_ADF1_AUDIO);

// The INT/RADIO switch: 1 up, 0 down.
static NONLINEARITY int_radio_points[] = {
    {{260, 80}, 1.0, 0.0},
    {{260, 100}, 0.0, 0.0},
};
static ELEMENT_NEEDLE int_radio = calibrated(needle_element(BMP_INT_RADIO, {260, 90}, int_radio_cb), int_radio_points);

static constinit auto face_children = element_list({
    {&vhf1_lamp.header, "VHF-1 lamp"},
    {&vhf2_lamp.header, "VHF-2 lamp"},
    {&hf1_lamp.header, "HF-1 lamp"},
    {&hf2_lamp.header, "HF-2 lamp"},
    {&int_lamp.header, "INT lamp"},
    {&pa_lamp.header, "PA lamp"},
    {&vhf1_receive.header, "VHF-1 receive"},
    {&vhf2_receive.header, "VHF-2 receive"},
    {&hf1_receive.header, "HF-1 receive"},
    {&hf2_receive.header, "HF-2 receive"},
    {&int_receive.header, "INT receive"},
    {&pa_receive.header, "PA receive"},
    {&marker_knob.header, "MARKER knob"},
    {&nav1_knob.header, "left NAV knob"},
    {&nav2_knob.header, "right NAV knob"},
    {&adf1_knob.header, "ADF 1 knob"},
    {&int_radio.header, "INT/RADIO switch"},
});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

// VHF-3, ADF 2 and the lower right knob are painted only.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 300, 120),
    mouse_area(column(1), 10, 30, 25, CURSOR_HAND, MOUSE_LEFT_CLICK, vhf_key<EVENT_COM1_TRANSMIT_SELECT, KEY_VHF1>, "VHF-1 key"),
    mouse_area(column(2), 10, 30, 25, CURSOR_HAND, MOUSE_LEFT_CLICK, vhf_key<EVENT_COM2_TRANSMIT_SELECT, KEY_VHF2>, "VHF-2 key"),
    mouse_area(column(3), 10, 30, 25, CURSOR_HAND, MOUSE_LEFT_CLICK, local_key<KEY_HF1>, "HF-1 key"),
    mouse_area(column(4), 10, 30, 25, CURSOR_HAND, MOUSE_LEFT_CLICK, local_key<KEY_HF2>, "HF-2 key"),
    mouse_area(column(5), 10, 30, 25, CURSOR_HAND, MOUSE_LEFT_CLICK, local_key<KEY_INT>, "INT key"),
    mouse_area(column(6), 10, 30, 25, CURSOR_HAND, MOUSE_LEFT_CLICK, local_key<KEY_PA>, "PA key"),
    mouse_area(column(1), 40, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, vhf_receive_knob<KEY_VHF1, KEY_VHF2>, "VHF-1 receive knob"),
    mouse_area(column(2), 40, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, vhf_receive_knob<KEY_VHF2, KEY_VHF1>, "VHF-2 receive knob"),
    mouse_area(column(3), 40, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, local_receive_knob<KEY_HF1>, "HF-1 receive knob"),
    mouse_area(column(4), 40, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, local_receive_knob<KEY_HF2>, "HF-2 receive knob"),
    mouse_area(column(5), 40, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, local_receive_knob<KEY_INT>, "INT receive knob"),
    mouse_area(column(6), 40, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, local_receive_knob<KEY_PA>, "PA receive knob"),
    mouse_area(10, 80, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_MARKER_AUDIO_TOGGLE>, "MARKER knob"),
    mouse_area(50, 80, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_NAV1_AUDIO_TOGGLE>, "left NAV knob"),
    mouse_area(90, 80, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_NAV2_AUDIO_TOGGLE>, "right NAV knob"),
    mouse_area(130, 80, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_ADF1_AUDIO_TOGGLE>, "ADF 1 knob"),
    mouse_area(250, 80, 20, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, int_radio_click, "INT/RADIO switch"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(face_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The VHF lamps and receivers start from the host's transmit selection after the first update;
// everything else starts clear.
static void first_draw(void)
{
    last_key = NO_KEY;
    for (int32_t key = KEY_VHF1; key <= KEY_PA; ++key) {
        transmit[key] = 0;
        receive[key] = 0;
    }
    transmit[KEY_VHF1] = receive[KEY_VHF1] = selected(&com1_transmit);
    transmit[KEY_VHF2] = receive[KEY_VHF2] = selected(&com2_transmit);
    int_radio_switch = 0;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def comm_switch_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(comm_switch_panel, "comm_switch_panel", elements_list, mouse_areas);
