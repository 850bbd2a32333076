// Fuel feed and the host's tank selection. The aircraft has five tanks; the host has fewer and
// one fuel selector. From the crew's pumps, shut-off valves and cross-feed this stage decides
// which tanks feed the engines and drives the host's selector with key events, taking the
// tanks in turn (one window of a 36-update period each) when several feed at once. It also
// tells the host, per engine side, whether any feed exists. It owns no output variable.
#include "systems_core.h"

enum { SELECTOR_ALL_PUMPS_OFF = 0 };

// Feed flag values.
enum { NOT_AVAILABLE = 0, AVAILABLE = 1, PUMPED = 2 };

enum { PERIOD = 36 };

static const double LOW_FUEL_FLOW = 250.0;  // below this an engine draws next to nothing

// The six tank halves the crew's panels work on (the centre tank has a pump pair per side).
enum half { LEFT_OUTER, LEFT_INNER, CENTRE_LEFT, CENTRE_RIGHT, RIGHT_INNER, RIGHT_OUTER, HALVES };

// The five tanks the host's selector chooses from, in window order.
enum tank { TANK_LEFT_OUTER, TANK_LEFT_INNER, TANK_CENTRE, TANK_RIGHT_INNER, TANK_RIGHT_OUTER, TANKS };

// A host main or centre tank holds usable fuel above 2500 level units.
static bool host_tank_holds_fuel(const MODULE_VAR* level) { return host_number(level) > 2500.0; }

static bool left_outer_holds_fuel(void) { return var_get(&fuel_ext1_exp) != 0; }
static bool left_inner_holds_fuel(void) { return host_tank_holds_fuel(&token_left_main_tank_level); }
static bool centre_holds_fuel(void) { return host_tank_holds_fuel(&token_centre_tank_level); }
static bool right_inner_holds_fuel(void) { return host_tank_holds_fuel(&token_right_main_tank_level); }
static bool right_outer_holds_fuel(void) { return var_get(&fuel_ext2_exp) != 0; }

struct tank_half {
    const int32_t* pumps;         // 0 off, any other value on
    const int32_t* shut_off;      // 0 open, any other value shut
    bool (*holds_fuel)(void);
};

// An outer tank's quantity comes from the data bridge; without it the tank counts as empty.
static const tank_half halves[HALVES] = {
    /* LEFT_OUTER   */ {&l1_exp,  &so1_exp, left_outer_holds_fuel},
    /* LEFT_INNER   */ {&l2_exp,  &so2_exp, left_inner_holds_fuel},
    /* CENTRE_LEFT  */ {&c_l_exp, &so2_exp, centre_holds_fuel},
    /* CENTRE_RIGHT */ {&c_r_exp, &so3_exp, centre_holds_fuel},
    /* RIGHT_INNER  */ {&r1_exp,  &so3_exp, right_inner_holds_fuel},
    /* RIGHT_OUTER  */ {&r2_exp,  &so4_exp, right_outer_holds_fuel},
};

// The three tank halves of one engine's side.
struct side {
    half centre, inner, outer;
};

static const side left_side = {CENTRE_LEFT, LEFT_INNER, LEFT_OUTER};
static const side right_side = {CENTRE_RIGHT, RIGHT_INNER, RIGHT_OUTER};

// The host's selector code of each tank.
static const uint32_t selector_code[TANKS] = {9, 2, 6, 3, 10};

// ----- Stage state ----------------------------------------------------------------------------

static int32_t feed[HALVES];         // NOT_AVAILABLE, AVAILABLE (or chosen), PUMPED
static int32_t centre_chosen;        // either centre half is chosen
static int32_t selection_counter;    // 1..36 while the tanks take turns
static int32_t feeding_tanks;        // n
static int32_t window_width;         // w
static int32_t cycling;
static int32_t window_start[TANKS];  // exclusive
static int32_t window_end[TANKS];    // inclusive
static int32_t window_index;

static bool cross_feed_open(void) { return cross_flow_exp != 0; }

static void select_tank(uint32_t code) { send_key_event(EVENT_FUEL_SELECTOR_SET, code); }

// The flag of each of the five tanks, the centre taken as one.
static int32_t tank_flag(int t)
{
    switch (t) {
    case TANK_LEFT_OUTER: return feed[LEFT_OUTER];
    case TANK_LEFT_INNER: return feed[LEFT_INNER];
    case TANK_CENTRE: return centre_chosen;
    case TANK_RIGHT_INNER: return feed[RIGHT_INNER];
    default: return feed[RIGHT_OUTER];
    }
}

// ----- The steps, in order --------------------------------------------------------------------

static void start_of_update(void)
{
    // Only ever compared with 36, so it stops rising rather than overflowing while both centre
    // halves feed and the period is not run.
    if (selection_counter < 2147483647)
        ++selection_counter;
    window_index = 0;
    feeding_tanks = 0;
    for (int t = 0; t < TANKS; ++t)
        window_start[t] = window_end[t] = 0;
}

static void feed_flags(void)
{
    for (int h = 0; h < HALVES; ++h) {
        feed[h] = NOT_AVAILABLE;
        if (halves[h].holds_fuel() && *halves[h].shut_off == 0)
            feed[h] = *halves[h].pumps != 0 ? PUMPED : AVAILABLE;
    }
}

static bool any_of_side(const side& s, int32_t flag)
{
    return feed[s.centre] == flag || feed[s.inner] == flag || feed[s.outer] == flag;
}

static void clear_side(const side& s) { feed[s.centre] = feed[s.inner] = feed[s.outer] = NOT_AVAILABLE; }

// The pumped tank of a side that comes first (centre, inner, outer) is chosen alone; the
// other tanks of that side stop feeding.
static bool choose_pumped(half chosen, half second, half third)
{
    if (feed[chosen] != PUMPED)
        return false;
    feed[chosen] = AVAILABLE;
    feed[second] = NOT_AVAILABLE;
    feed[third] = NOT_AVAILABLE;
    return true;
}

// Without a pumped tank of its own, a side gives way through the open cross-feed to the other
// side's tanks: to its pumped ones (left side, worked out first), or to its chosen ones (right).
static void side_priority(const side& s, const side& other, int32_t other_takes_over)
{
    if (choose_pumped(s.centre, s.outer, s.inner) || choose_pumped(s.inner, s.outer, s.centre) ||
        choose_pumped(s.outer, s.inner, s.centre))
        return;
    if (cross_feed_open() && any_of_side(other, other_takes_over))
        clear_side(s);
}

// An engine that burns next to nothing draws from no tank of its own side. A flow that is not
// a number counts as none.
static void engine_fuel_flow(void)
{
    if (host_number(&token_engine1_fuel_flow) < LOW_FUEL_FLOW && !cross_feed_open())
        clear_side(left_side);
    if (host_number(&token_engine2_fuel_flow) < LOW_FUEL_FLOW && !cross_feed_open())
        clear_side(right_side);
}

static void centre_flag(void)
{
    centre_chosen = feed[CENTRE_LEFT] == AVAILABLE || feed[CENTRE_RIGHT] == AVAILABLE;
}

// A tank that feeds alone is selected every update.
static void direct_selection(void)
{
    static const int order[TANKS] = {TANK_LEFT_OUTER, TANK_LEFT_INNER, TANK_RIGHT_INNER,
                                     TANK_RIGHT_OUTER, TANK_CENTRE};
    for (int i = 0; i < TANKS; ++i) {
        const int t = order[i];
        bool others_empty = true;
        for (int o = 0; o < TANKS; ++o)
            if (o != t && tank_flag(o) != 0)
                others_empty = false;
        if (tank_flag(t) > 0 && others_empty)
            select_tank(selector_code[t]);
    }
}

static bool both_centre_halves_chosen(void)
{
    return feed[CENTRE_LEFT] == AVAILABLE && feed[CENTRE_RIGHT] == AVAILABLE;
}

static void feeding_tank_count(void)
{
    for (int t = 0; t < TANKS; ++t)
        feeding_tanks += tank_flag(t);
    if (selection_counter > PERIOD)
        selection_counter = 1;
    cycling = feeding_tanks >= 2 && feeding_tanks <= 4;
    if (cycling)
        window_width = PERIOD / feeding_tanks;
}

static void selection_windows(void)
{
    for (int t = 0; t < TANKS; ++t) {
        if (tank_flag(t) != AVAILABLE)
            continue;
        window_start[t] = window_width * window_index;
        window_end[t] = window_width * (window_index + 1);
        ++window_index;
    }
}

static void cycled_selection(void)
{
    if (!cycling)
        return;
    for (int t = 0; t < TANKS; ++t)
        if (tank_flag(t) == AVAILABLE && selection_counter > window_start[t] &&
            selection_counter <= window_end[t])
            select_tank(selector_code[t]);
}

// The centre tank counts for a side while that side's centre pumps run on a centre level of
// 2501 or more (a level that is not a number counts as empty).
static bool centre_pumped_for(const int32_t* centre_pumps)
{
    return *centre_pumps != 0 && host_number(&token_centre_tank_level) >= 2501.0;
}

static void feed_presence(void)
{
    const bool left_none = feed[LEFT_OUTER] == 0 && feed[LEFT_INNER] == 0 &&
                           !centre_pumped_for(&c_l_exp) && !cross_feed_open();
    send_key_event(left_none ? EVENT_ENGINE1_FEED_OFF : EVENT_ENGINE1_FEED_ON, 0);
    const bool right_none = feed[RIGHT_INNER] == 0 && feed[RIGHT_OUTER] == 0 &&
                            !centre_pumped_for(&c_r_exp) && !cross_feed_open();
    send_key_event(right_none ? EVENT_ENGINE2_FEED_OFF : EVENT_ENGINE2_FEED_ON, 0);
}

static void all_pumps_off(void)
{
    for (int h = 0; h < HALVES; ++h)
        if (*halves[h].pumps != 0)
            return;
    select_tank(SELECTOR_ALL_PUMPS_OFF);
}

void fuel_feed_and_tank_selection(void)
{
    start_of_update();
    feed_flags();
    side_priority(left_side, right_side, PUMPED);
    side_priority(right_side, left_side, AVAILABLE);
    engine_fuel_flow();
    centre_flag();
    direct_selection();
    if (both_centre_halves_chosen()) {
        select_tank(selector_code[TANK_CENTRE]);
    } else {
        feeding_tank_count();
        selection_windows();
        cycled_selection();
    }
    feed_presence();
    all_pumps_off();
}

// First draw: the period starts again and no tank holds a window.
void fuel_feed_reset(void)
{
    selection_counter = 0;
    for (int t = 0; t < TANKS; ++t)
        window_start[t] = window_end[t] = 0;
}
