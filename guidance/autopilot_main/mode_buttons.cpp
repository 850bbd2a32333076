// The autoflight panel's levers and buttons: AP1 and AP2 engage levers, FD1 and FD2, V/S with
// its thumbwheel, IAS, NAV, APPR and LAND. Each sets the mode flags of the mode computer and
// sends the host autopilot what the new mode needs.
#include "autopilot_main.h"
#include "common/truncate.h"
#include "guidance/ins/ins_client.h"
#include "vertical_laws.h"

// The first autopilot engages in basic modes; outside LAND only one autopilot is engaged. On
// the ground the lever only switches the other autopilot and its flight director off.
static void engage_autopilot(int32_t* engaged, int32_t* own_fd, int32_t* other, int32_t* other_fd)
{
    if (autopilots() == 0 && in_air()) {
        ias_exp = vspd_exp = 0;
        var_put(&alt_exp, 0);
        var_put(&alt_acq_exp, 0);
    }
    if (in_air()) {
        *engaged = 1;
        *own_fd = 1;
    }
    if (land_exp == 1) {
        if (in_air())
            *own_fd = 1;
    } else {
        *other = 0;
        *other_fd = 0;
    }
    if (*engaged == 1)
        send_key_event(EVENT_AP_ON, 0);
}

static void disengage_autopilot(int32_t* engaged, const int32_t* other)
{
    *engaged = 0;
    if (*other == 0)
        send_key_event(EVENT_AP_OFF, 0);
}

int32_t PANEL_CALL ap1_lever_upper(PIXPOINT*, FLAGS32)
{
    engage_autopilot(&ap1_engaged, &fd1_exp, &ap2_engaged, &fd2_exp);
    return 0;
}

int32_t PANEL_CALL ap2_lever_upper(PIXPOINT*, FLAGS32)
{
    engage_autopilot(&ap2_engaged, &fd2_exp, &ap1_engaged, &fd1_exp);
    return 0;
}

int32_t PANEL_CALL ap1_lever_lower(PIXPOINT*, FLAGS32)
{
    disengage_autopilot(&ap1_engaged, &ap2_engaged);
    return 0;
}

int32_t PANEL_CALL ap2_lever_lower(PIXPOINT*, FLAGS32)
{
    disengage_autopilot(&ap2_engaged, &ap1_engaged);
    return 0;
}

// Outside LAND and APPR the buttons keep a single flight director on, the engaged autopilot's;
// an engaged autopilot's own flight director cannot be switched off.
int32_t PANEL_CALL fd1_button(PIXPOINT*, FLAGS32)
{
    const bool approach = land_exp != 0 || appr_exp != 0;
    if (fd1_exp == 0) {
        fd1_exp = 1;
        if (!approach) {
            if (ap2_engaged == 0)
                fd2_exp = 0;
            if (ap2_engaged == 1)
                fd1_exp = ap1_engaged == 1 ? 1 : 0;
        }
    } else {
        fd1_exp = ap1_engaged == 1 ? 1 : 0;
    }
    return 0;
}

int32_t PANEL_CALL fd2_button(PIXPOINT*, FLAGS32)
{
    const bool approach = land_exp != 0 || appr_exp != 0;
    if (fd2_exp == 0) {
        fd2_exp = 1;
        if (!approach) {
            if (ap1_engaged == 0)
                fd1_exp = 0;
            if (ap1_engaged == 1)
                fd2_exp = 0;
        }
    } else {
        fd2_exp = 0;
        if (ap2_engaged == 1) {
            fd2_exp = 1;
            if (!approach && ap1_engaged == 1)
                fd2_exp = 0;
        }
    }
    return 0;
}

int32_t PANEL_CALL vs_button(PIXPOINT*, FLAGS32)
{
    if (vspd_exp == 0 && flight_directors() != 0) {
        send_vertical_speed(selected_vs);
        vspd_exp = 1;
        send_key_event(EVENT_ALTITUDE_HOLD_ON, 0);
    } else {
        vspd_exp = 0;
        send_key_event(EVENT_ALTITUDE_HOLD_OFF, 0);
    }
    if (vspd_exp == 1) {
        ias_exp = 0;
        if (var_get(&alt_exp) == 1) {
            var_put(&alt_exp, 0);
            send_key_event(EVENT_PANEL_ALTITUDE_HOLD_ON, 0);
            send_key_event(EVENT_ALTITUDE_TARGET_SET, 0);
        }
        var_put(&ga_exp, 0);
        var_put(&srs_pos, 0);
    }
    if (vspd_exp == 0 && var_get(&alt_acq_exp) == 0 && var_get(&alt_exp) == 0) {
        send_key_event(EVENT_PANEL_ALTITUDE_HOLD_OFF, 0);
        send_key_event(EVENT_ALTITUDE_TARGET_SET, 0);
    }
    return 0;
}

int32_t PANEL_CALL thumbwheel_upper(PIXPOINT*, FLAGS32)
{
    selected_vs = thumbwheel_step(selected_vs, VS_STEP);
    return 0;
}

int32_t PANEL_CALL thumbwheel_lower(PIXPOINT*, FLAGS32)
{
    selected_vs = thumbwheel_step(selected_vs, -VS_STEP);
    return 0;
}

static void ias_off(void)
{
    ias_exp = 0;
    send_key_event(EVENT_PANEL_ALTITUDE_HOLD_OFF, 0);
}

int32_t PANEL_CALL ias_button(PIXPOINT*, FLAGS32)
{
    if (ias_exp != 0) {
        ias_off();
        return 0;
    }
    if (flight_directors() != 0 && var_get(&spd_pos_exp) == 1)
        var_put(&thr_off_exp, 1);  // the speed autothrottle gives way to speed on pitch
    if (flight_directors() == 0) {
        ias_off();
        return 0;
    }
    ias_exp = 1;
    var_put(&spd_pos_exp, 0);
    vspd_exp = 0;
    var_put(&alt_acq_exp, 0);
    var_put(&alt_exp, 0);
    appr_exp = 0;
    send_key_event(EVENT_PANEL_ALTITUDE_HOLD_ON, 0);
    var_put(&srs_pos, 0);
    var_put(&ga_exp, 0);
    target_speed = trunc_to_int32(token_value(&indicated_airspeed));
    return 0;
}

// Asks the INS units for the coupling: the other unit decoupled, the selected one coupled.
static void couple_ins_unit(int32_t unit, int32_t other)
{
    ins_request_coupled(other, 0);
    ins_request_state2(other, 0);
    ins_request_state2(unit, 1);
    ins_request_coupled(unit, 1);
}

static void decouple_ins_unit(int32_t unit)
{
    ins_request_coupled(unit, 0);
    ins_request_state2(unit, 0);
}

int32_t PANEL_CALL nav_button(PIXPOINT*, FLAGS32)
{
    const int32_t selector = var_get(&ins_sel_exp);
    const int32_t unit = selector == 2 ? 1 : 0;
    const bool external = var_get(&vas_couple) != 0;
    int32_t mode = 0;
    if (!external)
        mode = ins_unit_mode(unit);
    if (flight_directors() != 0 && nav_exp == 0 && (mode == 3 || external)) {
        nav_exp = 1;
        if (!external) {
            if (selector < 2 && ins_unit_coupled(0) != 1)
                couple_ins_unit(0, 1);
            if (selector == 2 && ins_unit_coupled(1) != 1)
                couple_ins_unit(1, 0);
        }
        send_key_event(EVENT_HEADING_HOLD_ON, 0);
    } else {
        nav_exp = 0;
        if (selector < 2 && ins_unit_coupled(0) == 1)
            decouple_ins_unit(0);
        if (selector == 2 && ins_unit_coupled(1) == 1)
            decouple_ins_unit(1);
        send_key_event(EVENT_HEADING_HOLD_OFF, 0);
    }
    if (nav_exp == 1) {
        var_put(&ga_exp, 0);
        var_put(&hdg_exp, 0);
    }
    return 0;
}

int32_t PANEL_CALL appr_button(PIXPOINT*, FLAGS32)
{
    if (flight_directors() != 0 && token_value(&ils_received) == 1.0 && appr_exp == 0 &&
        land_exp == 0) {
        appr_exp = 1;
        var_put(&ga_exp, 0);
    } else {
        appr_exp = 0;
    }
    return 0;
}

int32_t PANEL_CALL land_button(PIXPOINT*, FLAGS32)
{
    if (autopilots() != 0 && token_value(&ils_received) == 1.0 && land_exp == 0 &&
        radio_height_ft > 700) {
        land_exp = 1;
        appr_exp = 0;
        var_put(&ga_exp, 0);
    } else {
        land_exp = 0;
    }
    return 0;
}
