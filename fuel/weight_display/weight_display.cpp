// The weight panel on the flight engineer's station. The crew sets the zero-fuel weight (ZFW)
// with four buttons or takes it from the aircraft; the panel shows the fuel weight and either
// the gross weight or the ZFW, and publishes the gross weight for the airspeed indicator's
// speed bugs. It also owns the slot into which the data bridge writes the simulator's gross
// weight.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "fuel/shared/readouts.h"
#include "host/host_ids.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t tow_exp = 0;     // gross weight, hundreds of pounds
static int32_t weight_exp = 0;  // the aircraft's gross weight in pounds, written by the bridge

static const var_registration owned[] = {
    {"tow_exp", &tow_exp},
    {"weight_exp", &weight_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR fuel_weight = {TOKEN_FUEL_WEIGHT};  // pounds on board

static MODULE_VAR* const tokens[] = {&fuel_weight};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { SHOW_GROSS_WEIGHT = 0, SHOW_ZFW = 1 };

// The ZFW is kept in whole tenths of thousands of pounds (hundreds of pounds), the figure the
// readout shows: repeated 0.1 steps then add up to exactly what the crew reads.
enum : int32_t {
    ZFW_LOWEST_TENTHS = 1918,   // 191.8: no aircraft weighs less empty
    ZFW_HIGHEST_TENTHS = 9999,  // 999.9: the most the five-figure readout holds
    STEP_TEN_THOUSAND = 100,
    STEP_HUNDRED = 1,
};

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static int32_t zfw_tenths = ZFW_LOWEST_TENTHS;
static int32_t aircraft_zfw = 0;  // thousands of pounds, from the bridge's gross weight
static int32_t zfw_mode = SHOW_GROSS_WEIGHT;

// ----- Per-update logic -----------------------------------------------------------------------

static double fuel_pounds(void) { return token_value(&fuel_weight); }

// The gross weight less the fuel, in whole thousands of pounds.
static void aircraft_zero_fuel_weight(void)
{
    aircraft_zfw = trunc_to_int32(((double)weight_exp - fuel_pounds()) * 0.001);
}

// Fuel in hundreds of pounds plus the ZFW in hundreds of pounds.
static void gross_weight_for_speed_bugs(void)
{
    tow_exp = trunc_to_int32(fuel_pounds() * 0.01 + (double)zfw_tenths);
}

static void update(void)
{
    aircraft_zero_fuel_weight();
    gross_weight_for_speed_bugs();
}

static void first_draw(void)
{
    zfw_mode = SHOW_GROSS_WEIGHT;
    zfw_tenths = ZFW_LOWEST_TENTHS;
    tow_exp = 0;
}

// ----- Mouse ----------------------------------------------------------------------------------

static void set_zfw_tenths(int64_t tenths)
{
    zfw_tenths = (int32_t)clamp_to(tenths, ZFW_LOWEST_TENTHS, ZFW_HIGHEST_TENTHS);
}

template <int32_t tenths>
static int32_t PANEL_CALL zfw_step(PIXPOINT*, FLAGS32)
{
    set_zfw_tenths((int64_t)zfw_tenths + tenths);
    return 0;
}

static int32_t PANEL_CALL zfw_button(PIXPOINT*, FLAGS32)
{
    zfw_mode = SHOW_ZFW - zfw_mode;
    return 0;
}

// Without a gross weight from the bridge the aircraft's figure is below any real ZFW: the
// setting then stops at its lowest, and the airspeed indicator never reads a negative weight.
static int32_t PANEL_CALL zfw_from_aircraft(PIXPOINT*, FLAGS32)
{
    set_zfw_tenths((int64_t)aircraft_zfw * 10);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL off_lamp_cb(ELEMENT_HEADER* e) { return light(e, zfw_mode == SHOW_ZFW); }

static double PANEL_CALL upper_readout_cb(ELEMENT_HEADER* e)
{
    const double zfw = zfw_tenths / 10.0;
    return write_figure(e, "%05.1f", zfw_mode == SHOW_ZFW ? zfw : fuel_pounds() * 0.001 + zfw);
}

static double PANEL_CALL lower_readout_cb(ELEMENT_HEADER* e)
{
    return write_figure(e, "%04.1f", fuel_pounds() * 0.001);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x7400,
    BMP_ZFW_BUTTON = 0x7410,
    BMP_OFF_LAMP = 0x7412,
};

// Green on black, always bright.
constexpr readout_face WEIGHT_FACE = {"Quartz", 500, 0x00FF00, 0x000000};

constexpr ELEMENT_STRING weight_readout(PIXPOINT position, int32_t max_length, ELEMENT_CALLBACK callback)
{
    return readout(position, max_length, callback, WEIGHT_FACE, IMAGE_FLAGS_DEFAULT | IMAGE_USE_BRIGHT);
}

static ELEMENT_ICON zfw_button_picture = icon_element(BMP_ZFW_BUTTON, {10, 60}, 2, switch_picture<&zfw_mode>);
static ELEMENT_ICON off_lamp = icon_element(BMP_OFF_LAMP, {130, 60}, 2, off_lamp_cb);
static ELEMENT_STRING upper_readout = weight_readout({40, 10}, 5, upper_readout_cb);
static ELEMENT_STRING lower_readout = weight_readout({40, 35}, 4, lower_readout_cb);

static constinit auto panel_children = element_list({
    {&zfw_button_picture.header, "ZFW button"},
    {&off_lamp.header, "OFF lamp"},
    {&upper_readout.header, "upper readout"},
    {&lower_readout.header, "lower readout"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
constexpr FLAGS32 LEFT_HELD = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 90),
    mouse_area(10, 60, 24, 20, CURSOR_HAND, LEFT, zfw_button, "ZFW"),
    mouse_area(40, 60, 20, 10, CURSOR_UPARROW, LEFT_HELD, zfw_step<+STEP_TEN_THOUSAND>, "+10"),
    mouse_area(60, 60, 20, 10, CURSOR_UPARROW, LEFT_HELD, zfw_step<+STEP_HUNDRED>, "+0.1"),
    mouse_area(80, 60, 20, 10, CURSOR_DOWNARROW, LEFT_HELD, zfw_step<-STEP_HUNDRED>, "-0.1"),
    mouse_area(100, 60, 20, 10, CURSOR_DOWNARROW, LEFT_HELD, zfw_step<-STEP_TEN_THOUSAND>, "-10"),
    mouse_area(130, 60, 24, 20, CURSOR_HAND, LEFT, zfw_from_aircraft, "right button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def weight_display = {
    .state = &state,
    .owned = table(owned),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(weight_display, "weight_display", elements_list, mouse_areas);
