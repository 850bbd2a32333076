// compass_slave: the COMPASS controller panel. The DG / SLAVED lever and the five-position SET HDG
// knob write the systems core's compass variables, which the situation indicator and the radio
// magnetic indicator read; DG also tells the host that the gyro runs free. The heading-reference
// indicator shows the host's angle. No lit state, no power condition.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables (written only) ---------------------------------------------------

static MODULE_VAR hdg_cor_exp;   // SET HDG knob: -2 .. +2
static MODULE_VAR comp_slv_exp;  // 1 DG, 0 SLAVED

static const var_binding bound[] = {
    {"hdg_cor_exp", &hdg_cor_exp},
    {"comp_slv_exp", &comp_slv_exp},
};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { LEVER_SLAVED = 0, LEVER_DG = 1 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; the panel plays nothing
static int32_t lever = LEVER_SLAVED;
static int32_t knob = 0;

// 65536 units are one turn: 182 a degree, near enough for the indicator.
static const double HEADING_REFERENCE_UNITS_PER_DEGREE = 182.0;

// Every first draw puts the compass back to SLAVED with no correction.
static void first_draw(void)
{
    lever = LEVER_SLAVED;
    knob = 0;
    static MODULE_VAR* const cleared[] = {&comp_slv_exp, &hdg_cor_exp};
    var_put_all(cleared, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

// DG tells the host each time it is selected, even when the lever is already there.
static int32_t PANEL_CALL lever_dg(PIXPOINT*, FLAGS32)
{
    lever = LEVER_DG;
    var_put(&comp_slv_exp, LEVER_DG);
    send_key_event(EVENT_COMPASS_DG_MODE, 1);
    return 0;
}

static int32_t PANEL_CALL lever_slaved(PIXPOINT*, FLAGS32)
{
    lever = LEVER_SLAVED;
    var_put(&comp_slv_exp, LEVER_SLAVED);
    return 0;
}

// The knob does not step: each spot around it sets its own position.
template <int32_t position>
static int32_t PANEL_CALL set_hdg_spot(PIXPOINT*, FLAGS32)
{
    knob = position;
    var_put(&hdg_cor_exp, position);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL knob_pointer_cb(ELEMENT_HEADER*) { return knob; }

static double PANEL_CALL heading_reference_cb(ELEMENT_HEADER* e)
{
    return finite_or_zero(((ELEMENT_NEEDLE*)e)->source_var.var_value.n / HEADING_REFERENCE_UNITS_PER_DEGREE);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x5B00,
    BMP_KNOB_POINTER = 0x5B01,
    BMP_HEADING_REFERENCE = 0x5B02,
    BMP_LEVER = 0x5B03,
};

static NONLINEARITY knob_points[] = {
    {{20, 60}, -2.0, 0},
    {{30, 40}, -1.0, 0},
    {{50, 32}, 0.0, 0},
    {{70, 40}, 1.0, 0},
    {{80, 60}, 2.0, 0},
};

static NONLINEARITY heading_reference_points[] = {
    {{110, 40}, -90.0, 0},
    {{140, 10}, 0.0, 0},
    {{170, 40}, 90.0, 0},
};

static ELEMENT_NEEDLE knob_pointer = calibrated(needle_element(BMP_KNOB_POINTER, {50, 60}, knob_pointer_cb), knob_points);
static ELEMENT_NEEDLE heading_reference = calibrated(
    needle_element(BMP_HEADING_REFERENCE, {140, 40}, heading_reference_cb, 0, TOKEN_HEADING_REFERENCE),
    heading_reference_points);
static ELEMENT_ICON lever_picture = icon_element(BMP_LEVER, {200, 20}, 2, switch_picture<&lever>);

static constinit auto face_children = element_list({
    {&knob_pointer.header, "SET HDG knob"},
    {&heading_reference.header, "heading-reference indicator"},
    {&lever_picture.header, "lever"},
});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 100),
    mouse_area(200, 20, 20, 20, CURSOR_UPARROW, LEFT, lever_dg, "lever upper"),
    mouse_area(200, 40, 20, 20, CURSOR_DOWNARROW, LEFT, lever_slaved, "lever lower"),
    mouse_area(10, 50, 16, 16, CURSOR_HAND, LEFT, set_hdg_spot<-2>, "SET HDG knob -2"),
    mouse_area(26, 30, 16, 16, CURSOR_HAND, LEFT, set_hdg_spot<-1>, "SET HDG knob -1"),
    mouse_area(42, 20, 16, 16, CURSOR_HAND, LEFT, set_hdg_spot<0>, "SET HDG knob 0"),
    mouse_area(58, 30, 16, 16, CURSOR_HAND, LEFT, set_hdg_spot<1>, "SET HDG knob +1"),
    mouse_area(74, 50, 16, 16, CURSOR_HAND, LEFT, set_hdg_spot<2>, "SET HDG knob +2"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(face_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def compass_controller = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(compass_controller, "compass_slave", elements_list, mouse_areas);
