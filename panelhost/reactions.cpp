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

        // ----- radios and warnings -----
    };
    return table;
}

}  // namespace panelhost
