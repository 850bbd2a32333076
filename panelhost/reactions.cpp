// How the host's tokens follow the key events the cockpit sends, from the meaning of each
// event. Enough for the "send while different" loops to settle as they do in the host.
// One section per subsystem; rows keep the event, the token it moves and how (a setter copies
// the event's value: the units are the catalogue's, host/events.def and host/tokens.def).
#include "host.h"

#include "../host/host_ids.h"

namespace panelhost {

// The second ADF receiver's frequency, which the ADF panel reads through the calculator.
static const char ADF2_FREQUENCY[] = "(A:ADF ACTIVE FREQUENCY:2,KHZ)";

const std::vector<ReactionRule>& reaction_table()
{
    static const std::vector<ReactionRule> table = {
        // event                              token                     reaction             arg

        // ----- systems core and electrical panels -----
        {EVENT_PANEL_LIGHTS_ON,               TOKEN_PANEL_LIGHTS,       Reaction::set_const, 1.0},
        {EVENT_PANEL_LIGHTS_OFF,              TOKEN_PANEL_LIGHTS,       Reaction::set_const, 0.0},
        {EVENT_RADIO_POWER_TOGGLE,            TOKEN_RADIO_POWER,        Reaction::toggle},
        {EVENT_HOST_CHECK,                    TOKEN_HOST_CHECK,         Reaction::set_const, 1.0},
        // exterior lights: every switch toggles its host light
        {EVENT_NAVIGATION_LIGHTS_TOGGLE,      TOKEN_NAVIGATION_LIGHTS,  Reaction::toggle},
        {EVENT_LOGO_LIGHTS_TOGGLE,            TOKEN_LOGO_LIGHTS,        Reaction::toggle},
        {EVENT_BEACON_LIGHTS_TOGGLE,          TOKEN_BEACON_LIGHTS,      Reaction::toggle},
        {EVENT_STROBES_TOGGLE,                TOKEN_STROBE_LIGHTS,      Reaction::toggle},
        {EVENT_WING_LIGHTS_TOGGLE,            TOKEN_WING_LIGHTS,        Reaction::toggle},
        {EVENT_LANDING_LIGHTS_TOGGLE,         TOKEN_LANDING_LIGHTS,     Reaction::toggle},
        {EVENT_RUNWAY_TURN_OFF_LIGHTS_TOGGLE, TOKEN_RUNWAY_TURN_OFF_LIGHTS, Reaction::toggle},
        {EVENT_TAXI_LIGHTS_TOGGLE,            TOKEN_TAXI_LIGHTS,        Reaction::toggle},

        // ----- data bridge -----

        // ----- autopilot and flight director -----
        {EVENT_AP_OFF,                        TOKEN_AP_ENGAGED,         Reaction::set_const, 0.0},
        {EVENT_AP_ON,                         TOKEN_AP_ENGAGED,         Reaction::set_const, 1.0},
        {EVENT_HEADING_HOLD_ON,               TOKEN_HEADING_HOLD,       Reaction::set_const, 1.0},
        {EVENT_HEADING_HOLD_OFF,              TOKEN_HEADING_HOLD,       Reaction::set_const, 0.0},
        {EVENT_VORLOC_HOLD_ON,                TOKEN_VORLOC_HOLD,        Reaction::set_const, 1.0},
        {EVENT_ALTITUDE_HOLD_ON,              TOKEN_ALTITUDE_HOLD,      Reaction::set_const, 1.0},
        {EVENT_ALTITUDE_HOLD_OFF,             TOKEN_ALTITUDE_HOLD,      Reaction::set_const, 0.0},
        {EVENT_PANEL_ALTITUDE_HOLD_ON,        TOKEN_ALTITUDE_HOLD,      Reaction::set_const, 1.0},
        {EVENT_PANEL_ALTITUDE_HOLD_OFF,       TOKEN_ALTITUDE_HOLD,      Reaction::set_const, 0.0},
        {EVENT_ALTITUDE_TARGET_SET,           TOKEN_ALTITUDE_TARGET,    Reaction::set_value},
        // the metric form is sent with 0 only, so its value needs no conversion to feet
        {EVENT_ALTITUDE_TARGET_METRIC_SET,    TOKEN_ALTITUDE_TARGET,    Reaction::set_value},
        {EVENT_NAV_SOURCE_TOGGLE,             TOKEN_NAV_SOURCE,         Reaction::toggle},
        // heading selector, yaw damper and flight-director switch
        {EVENT_VORLOC_HOLD_OFF,               TOKEN_VORLOC_HOLD,        Reaction::set_const, 0.0},
        {EVENT_HEADING_BUG_SET,               TOKEN_HEADING_BUG,        Reaction::set_value},
        {EVENT_YAW_DAMPER_ON,                 TOKEN_YAW_DAMPER,         Reaction::set_const, 1.0},
        {EVENT_YAW_DAMPER_OFF,                TOKEN_YAW_DAMPER,         Reaction::set_const, 0.0},
        {EVENT_FLIGHT_DIRECTOR_TOGGLE,        TOKEN_FLIGHT_DIRECTOR,    Reaction::toggle},

        // ----- speed, course and thrust (the autopilot sends the throttle and airspeed-hold
        // events too) -----
        {EVENT_THROTTLE1_SET,                 TOKEN_THROTTLE1_LEVER,    Reaction::set_value},
        {EVENT_THROTTLE2_SET,                 TOKEN_THROTTLE2_LEVER,    Reaction::set_value},
        {EVENT_AUTOTHROTTLE_ARM_TOGGLE,       TOKEN_AUTOTHROTTLE_ARMED, Reaction::toggle},
        {EVENT_AIRSPEED_HOLD_TOGGLE,          TOKEN_AIRSPEED_HOLD,      Reaction::toggle},
        {EVENT_AIRSPEED_HOLD_OFF,             TOKEN_AIRSPEED_HOLD,      Reaction::set_const, 0.0},
        {EVENT_AIRSPEED_HOLD_TARGET_SET,      TOKEN_AIRSPEED_HOLD_TARGET, Reaction::set_value},
        {EVENT_SELECTED_COURSE_SET,           TOKEN_SELECTED_COURSE,    Reaction::set_value},

        // ----- flight instruments -----
        // The barometric setting comes in sixteenths of a millibar; the host shows it in
        // millibars and in inches of mercury (1 millibar = 0.02953 inHg).
        {EVENT_BAROMETRIC_SETTING_SET,        TOKEN_BARO_SETTING_MB,    Reaction::set_scaled, 1.0 / 16.0},
        {EVENT_BAROMETRIC_SETTING_SET,        TOKEN_BARO_SETTING_INHG,  Reaction::set_scaled, 0.02953 / 16.0},

        // ----- engines -----
        // The throttle quadrant's increase and decrease steps: the host's own step size and
        // reverse limit are not known here, so these are stand-in figures.
        {EVENT_THROTTLE1_INCREASE,            TOKEN_THROTTLE1_LEVER,    Reaction::step,  256.0, -4096.0, 16383.0},
        {EVENT_THROTTLE2_INCREASE,            TOKEN_THROTTLE2_LEVER,    Reaction::step,  256.0, -4096.0, 16383.0},
        {EVENT_THROTTLE1_DECREASE,            TOKEN_THROTTLE1_LEVER,    Reaction::step, -256.0, -4096.0, 16383.0},
        {EVENT_THROTTLE2_DECREASE,            TOKEN_THROTTLE2_LEVER,    Reaction::step, -256.0, -4096.0, 16383.0},

        // ----- fuel, hydraulics and air -----
        // The cockpit reads back no token for the fuel selector or the engine feeds; the host
        // keeps them in tokens of its own, which nothing else uses, so runs can follow them.
        {EVENT_FUEL_SELECTOR_SET,             TOKEN_FUEL_SELECTOR,      Reaction::set_value},
        {EVENT_ENGINE1_FEED_ON,               TOKEN_ENGINE1_FUEL_FEED,  Reaction::set_const, 1.0},
        {EVENT_ENGINE1_FEED_OFF,              TOKEN_ENGINE1_FUEL_FEED,  Reaction::set_const, 0.0},
        {EVENT_ENGINE2_FEED_ON,               TOKEN_ENGINE2_FUEL_FEED,  Reaction::set_const, 1.0},
        {EVENT_ENGINE2_FEED_OFF,              TOKEN_ENGINE2_FUEL_FEED,  Reaction::set_const, 0.0},
        // the parking brake is set at the full brake pressure of 32767, released at 0
        {EVENT_PARKING_BRAKE_TOGGLE,          TOKEN_PARKING_BRAKE,      Reaction::toggle_to, 32767.0},
        // gear, flaps and spoilers: the handles the levers move
        {EVENT_GEAR_UP,                       TOKEN_GEAR_HANDLE,        Reaction::set_const, 0.0},
        {EVENT_GEAR_DOWN,                     TOKEN_GEAR_HANDLE,        Reaction::set_const, 16383.0},
        {EVENT_FLAPS_UP,                      TOKEN_FLAPS_HANDLE,       Reaction::set_const, 0.0},
        // the lever's last gate sends 16384, one beyond the handle's travel
        {EVENT_FLAPS_SET,                     TOKEN_FLAPS_HANDLE,       Reaction::set_clamped, 0.0, 0.0, 16383.0},
        {EVENT_SPOILERS_ARM_ON,               TOKEN_SPOILERS_ARMED,     Reaction::set_const, 1.0},
        {EVENT_SPOILERS_ARM_OFF,              TOKEN_SPOILERS_ARMED,     Reaction::set_const, 0.0},
        {EVENT_SPOILERS_SET,                  TOKEN_SPOILER_HANDLE,     Reaction::set_value},
        // the engine fuel levers toggle the host's engine fuel valves
        {EVENT_ENGINE1_FUEL_VALVE_TOGGLE,     TOKEN_ENGINE1_FUEL_VALVE, Reaction::toggle},
        {EVENT_ENGINE2_FUEL_VALVE_TOGGLE,     TOKEN_ENGINE2_FUEL_VALVE, Reaction::toggle},
        // the probe heat panel's OFF switches the host's one pitot heat off; the wing anti-ice
        // events move no token the cockpit reads
        {EVENT_PITOT_HEAT_OFF,                TOKEN_PITOT_HEAT,         Reaction::set_const, 0.0},

        // ----- flight instruments -----
        // the clock-setting buttons step the host clock round its dial; the compass's DG event
        // moves no token the cockpit reads
        {EVENT_CLOCK_HOURS_INC,               TOKEN_CLOCK_HOURS,        Reaction::step_wrap, +1, 0, 24},
        {EVENT_CLOCK_HOURS_DEC,               TOKEN_CLOCK_HOURS,        Reaction::step_wrap, -1, 0, 24},
        {EVENT_CLOCK_MINUTES_INC,             TOKEN_CLOCK_MINUTES,      Reaction::step_wrap, +1, 0, 60},
        {EVENT_CLOCK_MINUTES_DEC,             TOKEN_CLOCK_MINUTES,      Reaction::step_wrap, -1, 0, 60},

        // ----- radios and warnings -----
        // the master warning panel asks for the host's pitot heat at its first draw
        {EVENT_PITOT_HEAT_ON,                 TOKEN_PITOT_HEAT,         Reaction::set_const, 1.0},

        // The COM heads step the standby frequency and exchange it with the active one: whole
        // megahertz 118..136 round (the leading 1 is not carried), the fraction in 0.05 MHz
        // steps round 0.00..0.95 with no carry into the megahertz.
        {EVENT_COM1_SWAP,                     TOKEN_COM1_ACTIVE_FREQUENCY, Reaction::swap, TOKEN_COM1_STANDBY_FREQUENCY},
        {EVENT_COM1_STANDBY_MHZ_UP,           TOKEN_COM1_STANDBY_FREQUENCY, Reaction::bcd_step, +1, 18, 36, 8, 2},
        {EVENT_COM1_STANDBY_MHZ_DOWN,         TOKEN_COM1_STANDBY_FREQUENCY, Reaction::bcd_step, -1, 18, 36, 8, 2},
        {EVENT_COM1_STANDBY_FRACTION_UP,      TOKEN_COM1_STANDBY_FREQUENCY, Reaction::bcd_step, +5, 0, 99, 0, 2},
        {EVENT_COM1_STANDBY_FRACTION_DOWN,    TOKEN_COM1_STANDBY_FREQUENCY, Reaction::bcd_step, -5, 0, 99, 0, 2},
        {EVENT_COM2_SWAP,                     TOKEN_COM2_ACTIVE_FREQUENCY, Reaction::swap, TOKEN_COM2_STANDBY_FREQUENCY},
        {EVENT_COM2_STANDBY_MHZ_UP,           TOKEN_COM2_STANDBY_FREQUENCY, Reaction::bcd_step, +1, 18, 36, 8, 2},
        {EVENT_COM2_STANDBY_MHZ_DOWN,         TOKEN_COM2_STANDBY_FREQUENCY, Reaction::bcd_step, -1, 18, 36, 8, 2},
        {EVENT_COM2_STANDBY_FRACTION_UP,      TOKEN_COM2_STANDBY_FREQUENCY, Reaction::bcd_step, +5, 0, 99, 0, 2},
        {EVENT_COM2_STANDBY_FRACTION_DOWN,    TOKEN_COM2_STANDBY_FREQUENCY, Reaction::bcd_step, -5, 0, 99, 0, 2},
        // The NAV heads step their receiver: whole megahertz 108..117 round, the fraction as on
        // the COM heads.
        {EVENT_NAV1_MHZ_UP,                    TOKEN_NAV1_FREQUENCY, Reaction::bcd_step, +1, 8, 17, 8, 2},
        {EVENT_NAV1_MHZ_DOWN,                  TOKEN_NAV1_FREQUENCY, Reaction::bcd_step, -1, 8, 17, 8, 2},
        {EVENT_NAV1_FRACTION_UP,               TOKEN_NAV1_FREQUENCY, Reaction::bcd_step, +5, 0, 99, 0, 2},
        {EVENT_NAV1_FRACTION_DOWN,             TOKEN_NAV1_FREQUENCY, Reaction::bcd_step, -5, 0, 99, 0, 2},
        {EVENT_NAV2_MHZ_UP,                    TOKEN_NAV2_FREQUENCY, Reaction::bcd_step, +1, 8, 17, 8, 2},
        {EVENT_NAV2_MHZ_DOWN,                  TOKEN_NAV2_FREQUENCY, Reaction::bcd_step, -1, 8, 17, 8, 2},
        {EVENT_NAV2_FRACTION_UP,               TOKEN_NAV2_FREQUENCY, Reaction::bcd_step, +5, 0, 99, 0, 2},
        {EVENT_NAV2_FRACTION_DOWN,             TOKEN_NAV2_FREQUENCY, Reaction::bcd_step, -5, 0, 99, 0, 2},
        // The audio panel's transmit keys select one COM radio and deselect the other; its audio
        // knobs toggle the host's receiver audio.
        {EVENT_COM1_TRANSMIT_SELECT,          TOKEN_COM1_TRANSMIT,      Reaction::set_const, 1.0},
        {EVENT_COM1_TRANSMIT_SELECT,          TOKEN_COM2_TRANSMIT,      Reaction::set_const, 0.0},
        {EVENT_COM2_TRANSMIT_SELECT,          TOKEN_COM2_TRANSMIT,      Reaction::set_const, 1.0},
        {EVENT_COM2_TRANSMIT_SELECT,          TOKEN_COM1_TRANSMIT,      Reaction::set_const, 0.0},
        {EVENT_MARKER_AUDIO_TOGGLE,           TOKEN_MARKER_AUDIO,       Reaction::toggle},
        {EVENT_NAV1_AUDIO_TOGGLE,             TOKEN_NAV1_AUDIO,         Reaction::toggle},
        {EVENT_NAV2_AUDIO_TOGGLE,             TOKEN_NAV2_AUDIO,         Reaction::toggle},
        {EVENT_ADF1_AUDIO_TOGGLE,             TOKEN_ADF1_AUDIO,         Reaction::toggle},
        // The transponder's digit knobs step one octal digit of the code round 0..7.
        {EVENT_TRANSPONDER_THOUSANDS_UP,       TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, +1, 0, 7, 12, 1},
        {EVENT_TRANSPONDER_THOUSANDS_DOWN,     TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, -1, 0, 7, 12, 1},
        {EVENT_TRANSPONDER_HUNDREDS_UP,        TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, +1, 0, 7, 8, 1},
        {EVENT_TRANSPONDER_HUNDREDS_DOWN,      TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, -1, 0, 7, 8, 1},
        {EVENT_TRANSPONDER_TENS_UP,            TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, +1, 0, 7, 4, 1},
        {EVENT_TRANSPONDER_TENS_DOWN,          TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, -1, 0, 7, 4, 1},
        {EVENT_TRANSPONDER_UNITS_UP,           TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, +1, 0, 7, 0, 1},
        {EVENT_TRANSPONDER_UNITS_DOWN,         TOKEN_TRANSPONDER_CODE, Reaction::bcd_step, -1, 0, 7, 0, 1},
        // ADF 1 steps one BCD digit of its frequency round 0..9 (hundreds, tens and units in
        // token 16, tenths in the extended token); ADF 2 is tuned in the calculator's entry,
        // stopped at 100.0 and 1799.9 kHz.
        {EVENT_ADF1_HUNDREDS_UP,               TOKEN_ADF1_FREQUENCY, Reaction::bcd_step, +1, 0, 9, 8, 1},
        {EVENT_ADF1_HUNDREDS_DOWN,             TOKEN_ADF1_FREQUENCY, Reaction::bcd_step, -1, 0, 9, 8, 1},
        {EVENT_ADF1_TENS_UP,                   TOKEN_ADF1_FREQUENCY, Reaction::bcd_step, +1, 0, 9, 4, 1},
        {EVENT_ADF1_TENS_DOWN,                 TOKEN_ADF1_FREQUENCY, Reaction::bcd_step, -1, 0, 9, 4, 1},
        {EVENT_ADF1_UNITS_UP,                  TOKEN_ADF1_FREQUENCY, Reaction::bcd_step, +1, 0, 9, 0, 1},
        {EVENT_ADF1_UNITS_DOWN,                TOKEN_ADF1_FREQUENCY, Reaction::bcd_step, -1, 0, 9, 0, 1},
        {EVENT_ADF1_TENTHS_UP,                 TOKEN_ADF1_FREQUENCY_EXTENDED, Reaction::bcd_step, +1, 0, 9, 0, 1},
        {EVENT_ADF1_TENTHS_DOWN,               TOKEN_ADF1_FREQUENCY_EXTENDED, Reaction::bcd_step, -1, 0, 9, 0, 1},
        {EVENT_ADF2_HUNDREDS_UP,               0, Reaction::calc_step, +100.0, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_HUNDREDS_DOWN,             0, Reaction::calc_step, -100.0, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_TENS_UP,                   0, Reaction::calc_step, +10.0, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_TENS_DOWN,                 0, Reaction::calc_step, -10.0, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_UNITS_UP,                  0, Reaction::calc_step, +1.0, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_UNITS_DOWN,                0, Reaction::calc_step, -1.0, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_TENTHS_UP,                 0, Reaction::calc_step, +0.1, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
        {EVENT_ADF2_TENTHS_DOWN,               0, Reaction::calc_step, -0.1, 100.0, 1799.9, 0, 0, ADF2_FREQUENCY},
    };
    return table;
}

}  // namespace panelhost
