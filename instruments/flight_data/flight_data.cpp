// flight_data: the data-entry display, two seven-character fields one above the other that the
// crew types in. A click on a field starts typing into it; a character is typed by holding the
// right Alt key and pressing a key, one character a press, until the seventh, Enter (without
// Alt) or a click on the field again. The keyboard is read through DirectInput while the panel
// is connected, and the fields are kept in "QZ_JX20_DATA.dat" in the host's working directory:
// saved at disconnect, read again at connect. No named variables, tokens or sounds.
//
// The keyboard device is asked for exclusive and background use (flags 9), as the display has
// always asked; DirectInput itself refuses that pair for a keyboard on some systems, and the
// display then takes no keys.
#include <stdint.h>
#include <string.h>

#include "host/os.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/stored_words.h"
#include "common/text.h"
#include "data_entry.h"

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { FIELD_COUNT = 2 };
static const uint32_t KEYBOARD_COOPERATION = OS_COOPERATIVE_EXCLUSIVE | OS_COOPERATIVE_BACKGROUND;  // 9
static const char HOST_MAIN_WINDOW[] = "FS98MAIN";
static const char EMPTY_FIELD[] = "-------";

struct data_field {
    int32_t entry;     // 1 while the field is being typed
    int32_t position;  // the next place typed, 0..7
    int32_t latch;     // 1 once a character is taken, until the keys are let go
};

static gauge_state state;
// The texts live from load to unload, "-------" until typed or read from the file.
static stored_word texts[FIELD_COUNT] = {"-------", "-------"};
static data_field fields[FIELD_COUNT];

// Null while disconnected, and after any release.
static os_input keyboard_input = 0;
static os_keyboard keyboard = 0;
static os_window host_window = 0;
// The fields are saved only once this load has read the file: a disconnect before any connect
// would put the load's dashes over what the crew saved last time.
static bool connected_once = false;

static void first_draw(void)
{
    fields[0].entry = fields[1].entry = 0;
}

// ----- Keyboard -------------------------------------------------------------------------------

static void release_keyboard(void)
{
    os_keyboard_unacquire(keyboard);
    os_keyboard_release(keyboard);
    keyboard = 0;
    os_input_release(keyboard_input);
    keyboard_input = 0;
}

// A failing step ends the set-up there; the display then takes no keys.
static void set_up_keyboard(void)
{
    keyboard_input = os_input_create(OS_INPUT_VERSION);
    if (!keyboard_input)
        return;
    keyboard = os_input_keyboard(keyboard_input);
    if (!keyboard)
        return;
    if (!os_keyboard_set_format(keyboard))
        return;
    if (!os_keyboard_set_cooperation(keyboard, host_window, KEYBOARD_COOPERATION))
        return;
    os_keyboard_acquire(keyboard);
}

// A read that fails takes no key (the state comes back all released) and asks for the device
// again, once an update, until reading works.
static void read_keys(uint8_t* keys)
{
    if (!os_keyboard_state(keyboard, keys))
        os_keyboard_acquire(keyboard);
}

// ----- Update ---------------------------------------------------------------------------------

static void type_into(stored_word text, data_field* field, int32_t any_key, int32_t alt, char character)
{
    if (field->entry != 1)
        return;
    if (any_key == KEY_ENTER) {
        for (int32_t place = field->position; place < DATA_FIELD_CHARS; ++place)
            text[place] = ' ';
        field->entry = 0;
        field->position = DATA_FIELD_CHARS;
    }
    if (alt != 0 && field->position < DATA_FIELD_CHARS && field->latch == 0) {
        text[field->position] = character;
        field->position += 1;
        field->latch = 1;
        if (field->position > DATA_FIELD_CHARS - 1)
            field->entry = 0;
    }
}

static void update(void)
{
    uint8_t keys[OS_KEYBOARD_STATE_BYTES];
    read_keys(keys);
    const int32_t alt = alt_key(keys);
    const int32_t any_key = highest_key_down(keys, false);
    if (alt == 0)
        fields[0].latch = fields[1].latch = 0;
    const char character = key_character(alt);
    for (int i = 0; i < FIELD_COUNT; ++i)
        type_into(texts[i], &fields[i], any_key, alt, character);
}

// ----- Connect and disconnect -----------------------------------------------------------------

// A second connect lets the old device go before it makes the new one.
static void connect(void)
{
    host_window = os_find_window(HOST_MAIN_WINDOW, 0);
    release_keyboard();
    set_up_keyboard();
    stored_words_read(DATA_FILE_NAME, texts, FIELD_COUNT, 0);
    connected_once = true;
}

static void disconnect(void)
{
    release_keyboard();
    if (!connected_once)
        return;
    char text[2 * (DATA_FIELD_CHARS + 1) + 1];
    const size_t length = data_file_format(texts, text, sizeof text);
    if (length)
        stored_file_replace(DATA_FILE_NAME, DATA_TEMP_FILE_NAME, text, length);
}

// ----- Mouse ----------------------------------------------------------------------------------

// A click on a field being typed stops typing and keeps the text; otherwise typing starts
// afresh in it, and the other field stops.
template <int index>
static int32_t PANEL_CALL field_click(PIXPOINT*, FLAGS32)
{
    data_field& field = fields[index];
    if (field.entry == 1) {
        field.entry = 0;
        field.position = 0;
    } else {
        field.entry = 1;
        memcpy(texts[index], EMPTY_FIELD, sizeof EMPTY_FIELD);
        field.position = 0;
        fields[1 - index].entry = 0;
    }
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// Right-aligned in seven places; the field is the text, never the format.
template <int index, bool typing>
static double PANEL_CALL field_text_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* s = (ELEMENT_STRING*)e;
    set_hidden(e, (fields[index].entry == 1) != typing);
    write_bounded(s->string, s->max_string_length, "%7.7s", texts[index]);
    return 0;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID { BMP_DISPLAY = 0x5C00 };

enum : uint32_t {
    COLOUR_LIGHT_GREY = 0xD2D2D2,  // red, green and blue 210
    COLOUR_YELLOW = 0x00D2D2,      // red and green 210, blue 0, as a Windows colour value
    COLOUR_BLACK = 0x000000,
    TEXT_CENTRED_ONE_LINE = 0x25,
};

constexpr ELEMENT_STRING field_text(PIXPOINT position, uint32_t colour, ELEMENT_CALLBACK callback,
                                    ELEMENT_HEADER** children = nullptr)
{
    ELEMENT_STRING s = string_element(position, DATA_FIELD_CHARS, callback, children);
    s.fg_color = colour;
    s.bg_color = COLOUR_BLACK;
    s.font_name = "Courier";
    s.font_weight = 700;
    s.draw_text_flags = TEXT_CENTRED_ONE_LINE;
    return s;
}

static ELEMENT_STRING field2_yellow = field_text({10, 30}, COLOUR_YELLOW, field_text_cb<1, true>);
static constinit auto field1_yellow_children = element_list({{&field2_yellow.header, "field 2 yellow"}});
static ELEMENT_STRING field1_yellow =
    field_text({10, 10}, COLOUR_YELLOW, field_text_cb<0, true>, field1_yellow_children.items);
static constinit auto field2_grey_children = element_list({{&field1_yellow.header, "field 1 yellow"}});
static ELEMENT_STRING field2_grey =
    field_text({10, 30}, COLOUR_LIGHT_GREY, field_text_cb<1, false>, field2_grey_children.items);
static constinit auto field1_grey_children = element_list({{&field2_grey.header, "field 2 grey"}});
static ELEMENT_STRING field1_grey =
    field_text({10, 10}, COLOUR_LIGHT_GREY, field_text_cb<0, false>, field1_grey_children.items);
static constinit auto display_children = element_list({{&field1_grey.header, "field 1 grey"}});
static ELEMENT_STATIC_IMAGE display = static_image(BMP_DISPLAY, {0, 0}, display_children.items);
static constinit auto elements_list = element_list({{&display.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 50),
    mouse_area(10, 10, 80, 16, CURSOR_HAND, MOUSE_LEFT_CLICK, field_click<0>, "field 1"),
    mouse_area(10, 30, 80, 16, CURSOR_HAND, MOUSE_LEFT_CLICK, field_click<1>, "field 2"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(field1_yellow_children),
    label_table(field2_grey_children),
    label_table(field1_grey_children),
    label_table(display_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def data_entry = {
    .state = &state,
    .update = update,
    .first_draw = first_draw,
    .kill = release_keyboard,  // unloaded while connected: the device goes with the panel
    .connect = connect,
    .disconnect = disconnect,
};

PANEL_MODULE(data_entry, "flight_data", elements_list, mouse_areas);
