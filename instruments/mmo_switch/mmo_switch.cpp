// mmo_switch: the two-position switch beside the captain's airspeed indicator that selects the
// maximum operating Mach, 0.82 or 0.86. It owns `mmo_exp`, which the airspeed indicator's
// barber pole reads. It plays no sound, but holds the sound module with TerminateSounds so that
// every sound stops when the panel closes.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Owned named variable -------------------------------------------------------------------

// Selected maximum operating Mach in hundredths: 82 or 86 (0 from the first draw until the next
// update settles it at 86).
static int32_t mmo_exp = 0;

static const var_registration owned[] = {
    {"mmo_exp", &mmo_exp},
};

enum : int32_t { MMO_082 = 82, MMO_086 = 86 };

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

// ----- Update ---------------------------------------------------------------------------------

// A switch never left between its positions: an unset selection is taken as 0.86.
static void update(void)
{
    if (mmo_exp == 0)
        mmo_exp = MMO_086;
}

static void first_draw(void) { mmo_exp = 0; }

// ----- Mouse ----------------------------------------------------------------------------------

// 0.82 goes to 0.86; anything else (0.86, or 0 before the first update) goes to 0.82.
static int32_t PANEL_CALL mmo_switch_click(PIXPOINT*, FLAGS32)
{
    mmo_exp = mmo_exp == MMO_082 ? MMO_086 : MMO_082;
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 40, 60),
    mouse_area(0, 0, 40, 60, CURSOR_HAND, MOUSE_LEFT_CLICK, mmo_switch_click, "Mmo switch"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Elements -------------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x5400,
    BMP_LEVER = 0x5401,
};

// Frame 0 the lever up at 0.86, frame 1 down otherwise.
static double PANEL_CALL lever_cb(ELEMENT_HEADER* e) { return icon_image(e, mmo_exp == MMO_086 ? 0.0 : 1.0); }

static ELEMENT_ICON lever = icon_element(BMP_LEVER, {10, 10}, 2, lever_cb);
static constinit auto face_children = element_list({{&lever.header, "Mmo switch"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "face"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def mmo_switch = {
    .state = &state,
    .owned = table(owned),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(mmo_switch, "mmo_switch", elements_list, mouse_areas);
