// reverser_indicator: the four thrust-reverser lights on the glareshield, REV UNLOCK (amber)
// and REV (green) for each engine, timed from the moment that engine's reverser starts to
// deploy: REV UNLOCK while the sleeves travel, REV once they are out.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp;  // lamp test

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR engine1_reverser = {TOKEN_ENGINE1_REVERSER};
static MODULE_VAR engine2_reverser = {TOKEN_ENGINE2_REVERSER};

static MODULE_VAR* const tokens[] = {&engine1_reverser, &engine2_reverser};

// ----- Module state ---------------------------------------------------------------------------

// A deployment starts when the reverser passes 0.1 and ends when it falls below it; exactly
// 0.1 changes nothing.
static const double DEPLOYING_ABOVE = 0.1;
// REV UNLOCK shows for the counts 0..26 of a deployment (26 updates lit, as the first draw of
// an update sees the count after its first step), REV from the count 19 on.
enum : int32_t { UNLOCK_UNTIL = 26, REV_AFTER = 18 };

struct reverser {
    MODULE_VAR* token;
    int32_t deployed;
    int32_t updates;  // since the deployment began: counts every update, whatever the flag
};

static reverser engine1 = {&engine1_reverser, 0, 0};
static reverser engine2 = {&engine2_reverser, 0, 0};

static gauge_state state;
static sound_binding sound;

// ----- Update ---------------------------------------------------------------------------------

static void follow_reverser(reverser* r)
{
    const double position = token_value(r->token);
    if (position > DEPLOYING_ABOVE && r->deployed == 0) {
        r->updates = 0;
        r->deployed = 1;
    }
    if (position < DEPLOYING_ABOVE)
        r->deployed = 0;
    // Counted wide and stopped at the top of the range: a reverser left stowed for months of
    // updates never wraps its count back into the REV UNLOCK window.
    r->updates = saturate_int32((int64_t)r->updates + 1);
}

static void update(void)
{
    follow_reverser(&engine1);
    follow_reverser(&engine2);
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool rev_unlock(const reverser* r) { return r->deployed == 1 && r->updates <= UNLOCK_UNTIL; }
static bool rev(const reverser* r) { return r->deployed == 1 && r->updates > REV_AFTER; }

static double reverser_light(ELEMENT_HEADER* e, bool on)
{
    return light(e, annunciator(on, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL rev1_cb(ELEMENT_HEADER* e) { return reverser_light(e, rev(&engine1)); }
static double PANEL_CALL rev_unlock1_cb(ELEMENT_HEADER* e) { return reverser_light(e, rev_unlock(&engine1)); }
static double PANEL_CALL rev_unlock2_cb(ELEMENT_HEADER* e) { return reverser_light(e, rev_unlock(&engine2)); }
static double PANEL_CALL rev2_cb(ELEMENT_HEADER* e) { return reverser_light(e, rev(&engine2)); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x6700,
    BMP_REV = 0x6702,
    BMP_REV_UNLOCK = 0x6704,
};

static ELEMENT_ICON rev1_light = icon_element(BMP_REV, {10, 10}, 2, rev1_cb);
static ELEMENT_ICON rev_unlock1_light = icon_element(BMP_REV_UNLOCK, {10, 40}, 2, rev_unlock1_cb);
static ELEMENT_ICON rev_unlock2_light = icon_element(BMP_REV_UNLOCK, {70, 40}, 2, rev_unlock2_cb);
static ELEMENT_ICON rev2_light = icon_element(BMP_REV, {70, 10}, 2, rev2_cb);

static constinit auto background_children = element_list({
    {&rev1_light.header, "REV 1"},
    {&rev_unlock1_light.header, "REV UNLOCK 1"},
    {&rev_unlock2_light.header, "REV UNLOCK 2"},
    {&rev2_light.header, "REV 2"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

MODULE_LABELS = {
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw and kill --------------------------------------------------------------------

// The lamp test starts off; the systems core works it out again at its next update.
static void first_draw(void)
{
    engine1.deployed = engine1.updates = 0;
    engine2.deployed = engine2.updates = 0;
    var_put(&test_lights_exp, 0);
}

// The reverser warning may still be sounding through the sound module: every sound stops.
static void kill(void) { sound_retake(&sound); }

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def reverser_lights = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
    .kill = kill,
};

PANEL_MODULE(reverser_lights, "reverser_indicator", elements_list, 0);
