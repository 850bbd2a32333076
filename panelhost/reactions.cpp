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

        // ----- data bridge -----

        // ----- autopilot and flight director -----

        // ----- speed, course and thrust -----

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
