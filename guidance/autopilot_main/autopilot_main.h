// What the mode computer (autopilot_main.cpp) and its mode buttons (mode_buttons.cpp) share: the
// mode flags it owns, the bindings and host tokens the buttons read, the panel's engage state
// and the selected vertical speed. All of it is defined in autopilot_main.cpp.
#pragma once

#include <stdint.h>

#include "common/gauge.h"
#include "host/host_ids.h"

// Owned mode flags.
extern int32_t fd1_exp, fd2_exp, ias_exp, nav_exp, land_exp, appr_exp, vspd_exp;

// Bound variables of the other guidance modules.
extern MODULE_VAR alt_exp, alt_acq_exp, vl_exp, hdg_exp, ins_sel_exp;
extern MODULE_VAR srs_pos, ga_exp, spd_pos_exp, thr_off_exp, vas_couple;

// Host tokens.
extern MODULE_VAR on_ground, indicated_airspeed, ils_received;

// The panel's state.
extern int32_t ap1_engaged, ap2_engaged;  // the engage levers
extern int32_t selected_vs;               // thumbwheel, feet per minute, within the V/S limits
extern int32_t target_speed;              // speed on pitch, knots
extern float radio_height_ft;

inline bool in_air(void) { return token_value(&on_ground) == 0.0; }
inline int64_t flight_directors(void) { return (int64_t)fd1_exp + fd2_exp; }
inline int32_t autopilots(void) { return ap1_engaged + ap2_engaged; }

void send_vertical_speed(int32_t feet_per_minute);

// The mode buttons' mouse functions (mode_buttons.cpp).
int32_t PANEL_CALL ap1_lever_upper(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL ap1_lever_lower(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL ap2_lever_upper(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL ap2_lever_lower(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL fd1_button(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL fd2_button(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL vs_button(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL thumbwheel_upper(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL thumbwheel_lower(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL ias_button(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL nav_button(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL appr_button(PIXPOINT*, FLAGS32);
int32_t PANEL_CALL land_button(PIXPOINT*, FLAGS32);
