// The systems core: a hidden gauge (a background image and the parent mouse rectangle only)
// that owns the aircraft systems' named variables, runs the systems model every update in a
// fixed order of stages, and keeps four hydraulic values in the settings file between runs.
#include "systems_core.h"

#include "common/elements.h"
#include "common/panel_module.h"
#include "host/os.h"
#include "settings_file.h"

// ----- Owned named variables, with their values at load ---------------------------------------

#define SYSTEMS_VAR(name, at_load, first_draw) int32_t name = at_load;
#define SYSTEMS_ALIAS(name, integer)
#include "variables.def"
#undef SYSTEMS_VAR
#undef SYSTEMS_ALIAS

// Registered at pre-install in this order, unregistered at pre-kill (both names of the shared
// integer included).
static const var_registration registrations[] = {
#define SYSTEMS_VAR(name, at_load, first_draw) {#name, &name},
#define SYSTEMS_ALIAS(name, integer) {#name, &integer},
#include "variables.def"
#undef SYSTEMS_VAR
#undef SYSTEMS_ALIAS
};

// What the first draw writes; rows marked KEPT are left as they are.
struct first_draw_value {
    int32_t* var;
    int32_t value;
};

enum { KEPT = -1 };  // no variable of the table is given -1 at the first draw

static const first_draw_value first_draw_values[] = {
#define SYSTEMS_VAR(name, at_load, first_draw) {&name, first_draw},
#define SYSTEMS_ALIAS(name, integer)
#include "variables.def"
#undef SYSTEMS_VAR
#undef SYSTEMS_ALIAS
};

// ----- Bindings and host tokens ---------------------------------------------------------------

MODULE_VAR at_pos;
MODULE_VAR fuel_ext1_exp;
MODULE_VAR fuel_ext2_exp;

static const var_binding bindings[] = {
    {"at_pos", &at_pos},
    {"fuel_ext1_exp", &fuel_ext1_exp},
    {"fuel_ext2_exp", &fuel_ext2_exp},
};

#define SYSTEMS_TOKEN(variable, token) MODULE_VAR variable = {TOKEN_##token};
#include "tokens.def"
#undef SYSTEMS_TOKEN

// Refreshed in this order at the start of every update.
static MODULE_VAR* const tokens[] = {
#define SYSTEMS_TOKEN(variable, token) &variable,
#include "tokens.def"
#undef SYSTEMS_TOKEN
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
sound_binding systems_sound;

int32_t ac_essential_supply = 0;
int32_t battery_charge[3] = {0, 0, 0};  // empty until the first draw fills them
int32_t twenty_update_counter = 0;
int32_t apu_bleed_flag = 0;

// The settings file: the reading buffers, the values captured at pre-kill, and whether they
// (and the live variables) hold levels that this load read from the file.
static settings_tokens settings_buffers = {{"001000", "001000", "001000", "003012"}};
static float settings_captured[SETTINGS_VALUES] = {0.0f, 0.0f, 0.0f, 0.0f};
static int32_t settings_capture_taken = 0;
static int32_t settings_capture_known = 0;
static int32_t settings_levels_known = 0;
static int32_t settings_file_kept = 0;  // the file is there but unreadable: never written this load

// ----- Update: the stages in their fixed order ------------------------------------------------

// Each stage reads what the stages before it wrote in this update; what a later stage writes
// it reads as the previous update left it.
static void (*const update_stages[])(void) = {
    host_check,                        // host check
    electrical_network,                // electrical network
    fuel_feed_and_tank_selection,      // fuel feed and tank selection
    hydraulics_and_brake_accumulator,  // hydraulic pressures, valves, reservoirs, warnings, brake accumulator
    brake_temperatures,                // brake temperatures
    bleed_air,                         // bleed air and wing anti-ice indication
    air_conditioning_packs,            // air-conditioning packs
    cabin_altitude,                    // cabin altitude
};

static void update(void)
{
    for (int i = 0; i < TABLE_COUNT(update_stages); ++i)
        update_stages[i]();
}

// ----- First draw, once per load --------------------------------------------------------------

static void write_first_draw_values(void)
{
    for (int i = 0; i < TABLE_COUNT(first_draw_values); ++i)
        if (first_draw_values[i].value != KEPT)
            *first_draw_values[i].var = first_draw_values[i].value;
}

static void fill_batteries(void)
{
    for (int i = 0; i < 3; ++i)
        battery_charge[i] = 48000;
}

static void panel_lights_from_host(void)
{
    panel_lights_sw = trunc_to_int32(token_value(&token_panel_lights));
}

// A higher accumulator pressure read from the settings file is kept.
static void brake_accumulator_floor(void)
{
    if (yellow_accua_exp < 60)
        yellow_accua_exp = 60;
}

static void outer_tanks_from_quantities(void)
{
    if (var_get(&fuel_ext1_exp) != 0)
        ext1_exp = 1;
    if (var_get(&fuel_ext2_exp) != 0)
        ext2_exp = 1;
}

static void host_radio_power_on(void)
{
    if (token_value(&token_radio_power) == 0.0)
        send_key_event(EVENT_RADIO_POWER_TOGGLE, 0);
}

static void first_draw(void)
{
    write_first_draw_values();
    send_key_event(EVENT_FUEL_SELECTOR_SET, 1);
    fuel_feed_reset();
    fill_batteries();
    panel_lights_from_host();
    brake_accumulator_floor();
    outer_tanks_from_quantities();
    host_radio_power_on();
}

// ----- Pre-kill, connect and disconnect: the settings file ------------------------------------

static void capture_settings(float values[SETTINGS_VALUES])
{
    values[0] = (float)blue_level_exp;
    values[1] = (float)green_level_exp;
    values[2] = (float)yellow_level_exp;
    values[3] = (float)yellow_accua_exp;
}

static void kill(void)
{
    capture_settings(settings_captured);
    settings_capture_taken = 1;
    settings_capture_known = settings_levels_known;
}

// A file that is there but can't be read (held open by another program, denied, a folder or a
// pipe) may still hold the crew's levels: the defaults are flown, and the file is left alone
// until the next load, so no disconnect writes them over it.
static void read_settings(void)
{
    int32_t values[SETTINGS_VALUES] = {1000, 1000, 1000, 60};  // the defaults without a file
    if (settings_read_file(SETTINGS_FILE_NAME, &settings_buffers, values) == SETTINGS_UNREADABLE &&
        !settings_file_kept) {
        settings_file_kept = 1;
        os_log(SETTINGS_FILE_NAME " is there but cannot be read: the levels start from their "
               "defaults and the file is left as it is until the next load");
    }
    blue_level_exp = values[0];
    green_level_exp = values[1];
    yellow_level_exp = values[2];
    yellow_accua_exp = values[3];
    settings_levels_known = 1;
}

// The values kept at the latest kill are written. Without them (no kill yet this load, or a
// kill before the file was read) the live values are written, and only once this load has
// read the stored levels: before that the variables hold nothing worth keeping, and a write
// would replace the stored levels with zeros. A file this load found unreadable is never
// written over.
static void write_settings(void)
{
    if (settings_file_kept)
        return;
    float live[SETTINGS_VALUES];
    const float* values = settings_captured;
    if (!(settings_capture_taken && settings_capture_known)) {
        if (!settings_levels_known)
            return;
        capture_settings(live);
        values = live;
    }
    settings_write_file(SETTINGS_FILE_NAME, SETTINGS_TEMP_FILE_NAME, values);
}

// ----- The gauge ------------------------------------------------------------------------------

static ELEMENT_STATIC_IMAGE background = static_image(0x0100, {0, 0});
static constinit auto elements_list = element_list({{&background.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 100),
    mouse_end_parent(),
    mouse_end(),
});

static const gauge_def systems_core = {
    .state = &state,
    .owned = table(registrations),
    .bound = table(bindings),
    .tokens = table(tokens),
    .sound = &systems_sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
    .kill = kill,
    .connect = read_settings,
    .disconnect = write_settings,
};

PANEL_MODULE(systems_core, "systems_core", elements_list, mouse_areas);
