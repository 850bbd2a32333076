// The altitude alert light of the glareshield: lit while the aircraft is between 250 and 750
// feet from the selected altitude with a flight director on, and a chime as the aircraft comes
// within 750 feet of the selected altitude, climbing toward it or descending toward it.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR alt_number;         // selected altitude, feet, read as unsigned
static MODULE_VAR fd1_exp, fd2_exp;   // the light needs a flight director on
static MODULE_VAR test_lights_exp;    // lamp test

static const var_binding bound[] = {
    {"alt_number", &alt_number},
    {"fd1_exp", &fd1_exp},
    {"fd2_exp", &fd2_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR altitude = {TOKEN_ALTITUDE};              // feet
static MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED};  // feet per second

static MODULE_VAR* const tokens[] = {&altitude, &vertical_speed};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static int32_t altitude_difference = 0;  // whole feet, positive above the selected altitude
static int32_t flight_director = 0;
static int32_t chime = 0;
static int32_t chime_updates = 0;        // since the chime's last trigger

static const char ALERT_WAV[] = "QZ_JX20_ALT.wav";
static const char ALERT_SOUND_ID[] = "1";

// The alert band and the chime's trigger band, feet from the selected altitude (whole feet,
// both ends included).
static const int32_t BAND_NEAR = 251;
static const int32_t BAND_FAR = 749;
static const int32_t TRIGGER_NEAR = 741;
// The chime lasts 55 updates, about three seconds, after its last trigger.
static const int32_t CHIME_UPDATES = 54;
static const int32_t CHIME_IDLE = 100;

// ----- Update ---------------------------------------------------------------------------------

static void chime_runs_out(void)
{
    chime_updates = chime == 1 ? chime_updates + 1 : CHIME_IDLE;
    if (chime_updates > CHIME_UPDATES)
        chime = 0;
}

static void flight_director_on(void)
{
    flight_director = (int64_t)var_get(&fd1_exp) + var_get(&fd2_exp) != 0 ? 1 : 0;
}

static void distance_to_selected_altitude(void)
{
    const double selected = (double)(uint32_t)var_get(&alt_number);
    altitude_difference = trunc_to_int32(token_value(&altitude) - selected);
}

static void chime_sound(void)
{
    if (chime == 0)
        sound_stop(&sound, ALERT_SOUND_ID);
    else
        sound_play(&sound, ALERT_WAV, ALERT_SOUND_ID, 1);
}

static void update(void)
{
    chime_runs_out();
    flight_director_on();
    distance_to_selected_altitude();
    chime_sound();
}

static void first_draw(void)
{
    altitude_difference = 0;
    flight_director = 0;
    var_put(&test_lights_exp, 0);
    chime = 0;
    chime_updates = CHIME_IDLE;
}

// ----- The light ------------------------------------------------------------------------------

static bool between(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

static bool in_alert_band(int32_t d) { return between(d, BAND_NEAR, BAND_FAR) || between(d, -BAND_FAR, -BAND_NEAR); }

// Coming toward the selected altitude from either side restarts the chime; it needs no flight
// director.
static void chime_trigger(int32_t d)
{
    const double climb = token_value(&vertical_speed);
    if ((between(d, TRIGGER_NEAR, BAND_FAR) && climb < 0.0) || (between(d, -BAND_FAR, -TRIGGER_NEAR) && climb > 0.0)) {
        chime = 1;
        chime_updates = 0;
    }
}

static double PANEL_CALL alert_light_cb(ELEMENT_HEADER* e)
{
    const bool on = flight_director == 1 && in_alert_band(altitude_difference);
    chime_trigger(altitude_difference);
    return light(e, on || lamp_test(&test_lights_exp));
}

enum : ID { BMP_ALERT_LIGHT = 0x4B00 };

static ELEMENT_ICON alert_light = icon_element(BMP_ALERT_LIGHT, {0, 0}, 2, alert_light_cb);
static constinit auto elements_list = element_list({{&alert_light.header, "altitude alert light"}});

MODULE_LABELS = {
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def altitude_alert_light = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(altitude_alert_light, "altitude_alert_light", elements_list, nullptr);
