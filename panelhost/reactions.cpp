// How the host's tokens follow the key events the cockpit sends, from the meaning of each
// event. Enough for the "send while different" loops to settle as they do in the host.
// One section per subsystem; rows keep the event's number, the token it moves and how.
#include "host.h"

namespace panelhost {

const std::vector<ReactionRule>& reaction_table()
{
    static const std::vector<ReactionRule> table = {
        // event   token  reaction              arg   low   high

        // ----- systems core and electrical panels -----
        {66056,    10,    Reaction::set_const,  1.0},  // panel lights on
        {66057,    10,    Reaction::set_const,  0.0},  // panel lights off
        {66293,   773,    Reaction::toggle},           // host radio power toggle
        {66242,   363,    Reaction::set_const,  1.0},  // host check: answered, token 363 set
        // exterior lights: every switch toggles its host light
        {66379,    619,   Reaction::toggle},           // nav lights
        {66376,    620,   Reaction::toggle},           // logo lights
        {66239,    368,   Reaction::toggle},           // beacon
        {65560,    11,    Reaction::toggle},           // strobes
        {66378,    621,   Reaction::toggle},           // wing lights
        {65751,    14,    Reaction::toggle},           // landing lights
        {66377,    622,   Reaction::toggle},           // runway turn-off lights
        {66240,    369,   Reaction::toggle},           // taxi light

        // ----- data bridge -----

        // ----- autopilot and flight director -----
        {65791,   103,    Reaction::set_const,  0.0},  // autopilot off
        {65792,   103,    Reaction::set_const,  1.0},  // autopilot on
        {65807,   106,    Reaction::set_const,  1.0},  // heading hold on
        {65815,   106,    Reaction::set_const,  0.0},  // heading hold off
        {65811,   105,    Reaction::set_const,  1.0},  // VOR/LOC hold on
        {65808,   108,    Reaction::set_const,  1.0},  // altitude hold on
        {65816,   108,    Reaction::set_const,  0.0},  // altitude hold off
        {66103,   108,    Reaction::set_const,  1.0},  // panel altitude hold on
        {66104,   108,    Reaction::set_const,  0.0},  // panel altitude hold off
        {66124,   109,    Reaction::set_value},        // altitude target, feet
        {66035,   109,    Reaction::set_value},        // altitude target, metric form (sent with 0 only)
        {66375,   848,    Reaction::toggle},           // navigation source toggle

        // ----- speed, course and thrust -----
        {65820,    128,   Reaction::set_value},        // throttle 1 set  // the autopilot sends it too
        {65821,    163,   Reaction::set_value},        // throttle 2 set  // the autopilot sends it too
        {65860,    123,   Reaction::toggle},           // autothrottle arm toggle
        {65859,    115,   Reaction::toggle},           // airspeed hold toggle  // the autopilot sends it too
        {65891,    115,   Reaction::set_const,  0.0},  // airspeed hold off
        {66355,    116,   Reaction::set_value},        // airspeed-hold target set, knots
        {65716,    45,    Reaction::set_value},        // selected course set, degrees

        // ----- fuel, hydraulics and air -----
        // The cockpit reads back no token for the fuel selector or the engine feeds; the host
        // keeps them in tokens 299, 640 and 659, which nothing else uses, so runs can follow them.
        {65962,   299,    Reaction::set_value},        // fuel selector set: the tank code
        {65983,   640,    Reaction::set_const,  1.0},  // engine 1 fuel feed on
        {65919,   640,    Reaction::set_const,  0.0},  // engine 1 fuel feed off
        {65988,   659,    Reaction::set_const,  1.0},  // engine 2 fuel feed on
        {65920,   659,    Reaction::set_const,  0.0},  // engine 2 fuel feed off
        {65752,   323,    Reaction::toggle},           // parking brake toggle

        // ----- radios and warnings -----
    };
    return table;
}

}  // namespace panelhost
