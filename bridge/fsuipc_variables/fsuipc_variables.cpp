// The published variable block: 64 named variables for programs outside the panel. They are
// registered, set to 0 at the first draw and unregistered at shutdown; nothing in the cockpit
// changes them. dump_l and dump_r are also the systems core's names: whichever registration
// the host hands out, the jettison panel and the data bridge reach the same one.
// Closing the panel that holds this gauge stops every sound the sound module is playing.
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"

// ----- Owned named variables ------------------------------------------------------------------

enum { PUBLISHED_COUNT = 64 };

static int32_t published[PUBLISHED_COUNT];

// Registered at pre-install and unregistered at pre-kill in this order.
static const var_registration owned[] = {
    {"dump_l", &published[0]},
    {"dump_r", &published[1]},
    {"afttrim", &published[2]},
    {"trans_c2", &published[3]},
    {"new_throt1", &published[4]},
    {"new_throt2", &published[5]},
    {"new_throt3", &published[6]},
    {"new_throt4", &published[7]},
    {"er_e1", &published[8]},
    {"er_e2", &published[9]},
    {"er_e3", &published[10]},
    {"er_e4", &published[11]},
    {"select_left", &published[12]},
    {"select_right", &published[13]},
    {"tank5a", &published[14]},
    {"tank7a", &published[15]},
    {"ttac", &published[16]},
    {"cross_lr", &published[17]},
    {"cross_rl", &published[18]},
    {"ap1_hdg", &published[19]},
    {"ap2_hdg", &published[20]},
    {"ap1_trk", &published[21]},
    {"ap2_trk", &published[22]},
    {"fdadi", &published[23]},
    {"ins", &published[24]},
    {"ap1_master", &published[25]},
    {"ap2_master", &published[26]},
    {"eletrim", &published[27]},
    {"pitch_hold", &published[28]},
    {"new_ap_trim", &published[29]},
    {"sim_pauze", &published[30]},
    {"max_climb", &published[31]},
    {"zaccel", &published[32]},
    {"ap_speed", &published[33]},
    {"ap_ias", &published[34]},
    {"ias_acq", &published[35]},
    {"ias_hold_att", &published[36]},
    {"mach_hold", &published[37]},
    {"mach_vr", &published[38]},
    {"alt_num", &published[39]},
    {"alt_num_hold", &published[40]},
    {"alt_acq", &published[41]},
    {"alt_hold", &published[42]},
    {"max_cruise", &published[43]},
    {"ias_hold_ap", &published[44]},
    {"tmoat", &published[45]},
    {"mach_hold_ap", &published[46]},
    {"glide_hold", &published[47]},
    {"acinput", &published[48]},
    {"hturn", &published[49]},
    {"uclc", &published[50]},
    {"uclb", &published[51]},
    {"lclc", &published[52]},
    {"lclb", &published[53]},
    {"ice_flag1", &published[54]},
    {"ice_flag2", &published[55]},
    {"rat", &published[56]},
    {"gear_left", &published[57]},
    {"gear_right", &published[58]},
    {"gear_nose", &published[59]},
    {"tick", &published[60]},
    {"jett_left", &published[61]},
    {"jett_right", &published[62]},
    {"hdg_lock", &published[63]},
};

static_assert(TABLE_COUNT(owned) == PUBLISHED_COUNT, "one name a variable");

// ----- State ----------------------------------------------------------------------------------

static gauge_state state;
// Taken at pre-initialize and again before every update and at kill, with TerminateSounds.
// The skeleton keeps the one reference this module took, so only that one is ever freed.
static sound_binding sound;

static void first_draw(void)
{
    for (int32_t& value : published)
        value = 0;
}

// ----- The gauge ------------------------------------------------------------------------------

static ELEMENT_STATIC_IMAGE background = static_image(0x0100, {0, 0});
static constinit auto elements_list = element_list({{&background.header}});

static const gauge_def variables = {
    .state = &state,
    .owned = table(owned),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .first_draw = first_draw,
};

PANEL_MODULE(variables, "fsuipc_variables", elements_list, 0);
