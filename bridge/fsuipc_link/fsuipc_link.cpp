// The simulator data bridge. Once an update it exchanges a batch of numbered offsets with the
// simulator-data module: it publishes pause, simulator version, the outer tanks, the accepted
// pitch trim and the external navigation computer's values, writes the gross weight into the
// weight panel's slot, and acts on the host aircraft where no key event reaches: fuel
// jettison, refuelling and defuelling, APU fuel burn, flight controls and spoilers lost with
// the hydraulics, the pitch-trim rate, both mixtures held full, the main bus voltage and the
// network pilot client's transponder standby. At shutdown it writes the panel-state file under
// the current flight's name. It draws only its background and sends no key event.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "bridge/link/sim_link.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "host/host_ids.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t sim_pause = 0;
static int32_t fs_version = 0;
static int32_t fuel_ext1_exp = 0;  // left outer tank, pounds
static int32_t fuel_ext2_exp = 0;  // right outer tank, pounds
static int32_t trim_exp = 0;       // accepted elevator trim, 0 .. 32766, neutral 16383
static int32_t load_fuel_exp = 0;  // 0 idle, 1 slow, 2 fast
static int32_t load_fuel_set = 0;  // requested fuel on board, pounds
static int32_t xpdr_ivap = 1;      // transponder mode: below 2 standby
static int32_t vas_xtrack = 0;
static int32_t vas_crs = 0;
static int32_t vas_dist = 0;
static int32_t vas_couple = 0;
static int32_t vas_gs = 0;

static const var_registration owned[] = {
    {"sim_pause", &sim_pause},
    {"fs_version", &fs_version},
    {"fuel_ext1_exp", &fuel_ext1_exp},
    {"fuel_ext2_exp", &fuel_ext2_exp},
    {"trim_exp", &trim_exp},
    {"load_fuel_exp", &load_fuel_exp},
    {"load_fuel_set", &load_fuel_set},
    {"xpdr_ivap", &xpdr_ivap},
    {"vas_xtrack", &vas_xtrack},
    {"vas_crs", &vas_crs},
    {"vas_dist", &vas_dist},
    {"vas_couple", &vas_couple},
    {"vas_gs", &vas_gs},
};

// ----- Bindings and tokens --------------------------------------------------------------------

static MODULE_VAR weight_exp;
static MODULE_VAR dump_l;
static MODULE_VAR dump_r;
static MODULE_VAR dump_c;
static MODULE_VAR apu_exp;
static MODULE_VAR dcessbus_exp;
static MODULE_VAR dcnormbus_exp;
static MODULE_VAR green_accu_exp;
static MODULE_VAR blue_accu_exp;
static MODULE_VAR yellow_accu_exp;
static MODULE_VAR srs_pos;
static MODULE_VAR n1_on_exp;
static MODULE_VAR ga_exp;
static MODULE_VAR throttle1_exp;

static const var_binding bound[] = {
    {"weight_exp", &weight_exp},
    {"dump_l", &dump_l},
    {"dump_r", &dump_r},
    {"dump_c", &dump_c},
    {"apu_exp", &apu_exp},
    {"dcessbus_exp", &dcessbus_exp},
    {"dcnormbus_exp", &dcnormbus_exp},
    {"green_accu_exp", &green_accu_exp},
    {"blue_accu_exp", &blue_accu_exp},
    {"yellow_accu_exp", &yellow_accu_exp},
    {"srs_pos", &srs_pos},
    {"n1_on_exp", &n1_on_exp},
    {"ga_exp", &ga_exp},
    {"throttle1_exp", &throttle1_exp},
};

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR fuel_weight = {TOKEN_FUEL_WEIGHT};
static MODULE_VAR* const tokens[] = {&on_ground, &fuel_weight};
// Looked up once at pre-initialize and used with that value for the whole run.
static MODULE_VAR fuel_weight_per_gallon = {TOKEN_FUEL_WEIGHT_PER_GALLON};

// ----- Simulator offsets ----------------------------------------------------------------------

enum : uint32_t {
    OFFSET_GROSS_WEIGHT = 0x30C0,
    OFFSET_PAUSE = 0x0264,
    OFFSET_SIMULATOR_VERSION = 0x3308,
    OFFSET_FLAP_LEVER = 0x0BDC,
    OFFSET_CONTROLS_DISCONNECT = 0x310A,
    OFFSET_ELEVATOR_TRIM = 0x0BC0,
    OFFSET_NETWORK_CLIENT = 0x7B80,
    OFFSET_NAV_COUPLED = 0x7A60,
    OFFSET_NAV_DISTANCE = 0x7A64,
    OFFSET_NAV_TRACK = 0x7A66,
    OFFSET_NAV_CROSS_TRACK = 0x7A70,
    OFFSET_NAV_GROUND_SPEED = 0x7A72,
    OFFSET_MIXTURE_1 = 0x0890,
    OFFSET_MIXTURE_2 = 0x0928,
    OFFSET_CLIENT_STANDBY = 0x7B91,
    OFFSET_RUDDER = 0x0BBA,
    OFFSET_SPOILER = 0x0BD0,
    OFFSET_MAIN_BUS_VOLTAGE = 0x2834,
    OFFSET_FLIGHT_NAME = 0x0400,
};

enum : uint32_t {
    FLIGHT_NAME_SIZE = 128,
    TANK_FULL = 0x800000,  // a level is the fraction of full times 2^23
    CONTROLS_ELEVATOR_AILERONS_RUDDER = 7,
    CONTROLS_RUDDER = 4,
    CONTROLS_THROTTLES = 8,
};

enum : int32_t {
    TRIM_NEUTRAL = 16383,
    MIXTURE_FULL = 16384,
    HYDRAULIC_LOST_PSI = 1450,  // at most: the surfaces are lost
    HYDRAULIC_TRIM_PSI = 1500,  // at least: a system drives the trim
    TRIM_RATE_PER_SYSTEM = 60,
    // Wider than any difference of two trim positions: the trim follows its input at once.
    TRIM_UNLIMITED = 65536,
};

// What the update's read batch fills, in the simulator's widths.
static struct {
    double gross_weight;
    uint16_t pause;
    uint16_t simulator_version;
    uint32_t flap_lever;
    uint8_t controls_disconnect;
    int16_t trim_input;
    uint8_t network_client;
    uint8_t nav_coupled;
    uint16_t nav_distance;
    uint16_t nav_cross_track;
    uint16_t nav_track;
    uint16_t nav_ground_speed;
} sim;

struct offset_read {
    uint32_t offset;
    uint32_t size;
    void* destination;
};

static const offset_read update_reads[] = {
    {OFFSET_GROSS_WEIGHT, 8, &sim.gross_weight},
    {OFFSET_PAUSE, 2, &sim.pause},
    {OFFSET_SIMULATOR_VERSION, 2, &sim.simulator_version},
    {OFFSET_FLAP_LEVER, 4, &sim.flap_lever},
    {OFFSET_CONTROLS_DISCONNECT, 1, &sim.controls_disconnect},
    {OFFSET_ELEVATOR_TRIM, 2, &sim.trim_input},
    {OFFSET_NETWORK_CLIENT, 1, &sim.network_client},
    {OFFSET_NAV_COUPLED, 1, &sim.nav_coupled},
    {OFFSET_NAV_DISTANCE, 2, &sim.nav_distance},
    {OFFSET_NAV_CROSS_TRACK, 2, &sim.nav_cross_track},
    {OFFSET_NAV_TRACK, 2, &sim.nav_track},
    {OFFSET_NAV_GROUND_SPEED, 2, &sim.nav_ground_speed},
};

// The five tanks, in the order they are read; levels and capacities (gallons) as last read and
// changed here since.
enum tank_id { LEFT_MAIN, RIGHT_MAIN, CENTRE, LEFT_OUTER, RIGHT_OUTER, TANK_COUNT };

struct fuel_tank {
    uint32_t level_offset;
    uint32_t capacity_offset;
    uint32_t level;
    uint32_t capacity;
};

static fuel_tank tanks[TANK_COUNT] = {
    {0x0B7C, 0x0B80, 0, 0},  // left main
    {0x0B94, 0x0B98, 0, 0},  // right main
    {0x0B74, 0x0B78, 0, 0},  // centre
    {0x1254, 0x1258, 0, 0},  // left outer
    {0x125C, 0x1260, 0, 0},  // right outer
};

struct jettison_valve {
    MODULE_VAR* dump;
    tank_id tank;
};

static const jettison_valve jettison_valves[] = {
    {&dump_l, LEFT_MAIN},
    {&dump_r, RIGHT_MAIN},
    {&dump_c, CENTRE},
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
// Down until the first Open: nothing has been read before it.
static uint32_t link_state = LINK_NOT_OPEN;
static uint32_t link_word = LINK_NOT_OPEN;  // the result of the latest link operation
static uint8_t request_buffer[3008];
// The tank, jettison and APU burn exchanges run every nine updates, the trim rate limit every two.
static update_cycle nine_updates = {9, 0};
static update_cycle two_updates = {2, 0};
static int32_t first_exchange_done = 0;
static uint32_t remembered_flap_lever = 0;
static uint8_t controls_disconnect = 0;
static int32_t accepted_trim = 0;
static int32_t trim_rate = 0;
static uint8_t client_standby = 0;       // read in the transponder exchange
static uint8_t client_standby_seen = 0;  // at the end of the last exchange
static uint8_t panel_mode_seen = 0;
static char flight_name[FLIGHT_NAME_SIZE];
static int32_t green_hydraulics_saved = 0;  // the panel-state file's "Green": stays 0

// ----- Helpers --------------------------------------------------------------------------------

// A floating value into a named integer, truncated toward zero. Not a number or beyond 32
// bits: false, and the caller keeps what it had.
static bool to_int32(double value, int32_t* out)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return false;
    *out = (int32_t)value;
    return true;
}

static bool queue_reads(const offset_read* reads, int count)
{
    for (int i = 0; i < count; ++i)
        if (!link_read(reads[i].offset, reads[i].size, reads[i].destination, &link_word))
            return false;
    return true;
}

static bool write_now(uint32_t offset, uint32_t size, const void* data)
{
    return link_write(offset, size, data, &link_word) && link_process(&link_word);
}

static void queue_write(uint32_t offset, uint32_t size, const void* data)
{
    link_write(offset, size, data, &link_word);
}

// ----- Connect and reopen ---------------------------------------------------------------------

static void open_link(void)
{
    link_open(0, &link_word, request_buffer, sizeof request_buffer);
    // Opened now, or found open: the link is up.
    link_state = link_word == LINK_ALREADY_OPEN ? LINK_OK : link_word;
}

// Link down: the simulation counts as running (sim_pause 0), and the link is closed before it
// is opened again, so a window that went away is looked for anew and the link stays down
// without it, rather than coming "up" on the stale handle every other update.
static void reopen_link(void)
{
    sim_pause = 0;
    link_close();
    open_link();
}

// ----- Update steps ---------------------------------------------------------------------------

static void publish_reads(void)
{
    vas_dist = sim.nav_distance;
    vas_crs = sim.nav_track;
    vas_xtrack = sim.nav_cross_track;
    vas_gs = sim.nav_ground_speed;
    vas_couple = sim.nav_coupled;
    int32_t weight;
    if (var_live(&weight_exp) && to_int32(sim.gross_weight, &weight))
        var_put(&weight_exp, weight);
    sim_pause = sim.pause;
    fs_version = sim.simulator_version;
}

static bool hold_mixtures_full(void)
{
    const uint16_t full = MIXTURE_FULL;
    return link_write(OFFSET_MIXTURE_1, 2, &full, &link_word) &&
           write_now(OFFSET_MIXTURE_2, 2, &full);
}

// The client's flag follows the panel (standby while xpdr_ivap is below 2) and the panel
// follows the client (1 on standby, 3 on transmit), each only when the other side changed.
static bool transponder_exchange(void)
{
    if (!link_read(OFFSET_CLIENT_STANDBY, 1, &client_standby, &link_word) ||
        !link_process(&link_word))
        return false;
    uint8_t flag = client_standby;
    if (flag != client_standby_seen) {
        if (flag == 1 && xpdr_ivap > 1)
            xpdr_ivap = 1, panel_mode_seen = 1;
        else if (flag == 0 && xpdr_ivap < 2)
            xpdr_ivap = 3, panel_mode_seen = 3;
    }
    if (panel_mode_seen != xpdr_ivap) {
        if (flag == 1 && xpdr_ivap > 1)
            flag = 0;
        else if (flag == 0 && xpdr_ivap < 2)
            flag = 1;
        if (!write_now(OFFSET_CLIENT_STANDBY, 1, &flag))
            return false;
    }
    client_standby_seen = flag;
    panel_mode_seen = (uint8_t)xpdr_ivap;
    return true;
}

// Steps 3 to 7: the read batch, what it publishes, the mixtures and the transponder. The link
// state is the result of the last Process; a batch that failed publishes nothing, and the
// link counts as down from then on.
static bool exchange(void)
{
    bool ok = queue_reads(update_reads, TABLE_COUNT(update_reads)) && link_process(&link_word);
    if (ok) {
        publish_reads();
        ok = hold_mixtures_full();
    }
    if (ok && sim.network_client == 1)
        ok = transponder_exchange();
    link_state = ok ? LINK_OK : link_word;
    if (link_state != LINK_OK)
        sim_pause = 0;
    return link_state == LINK_OK;
}

static void first_exchange(void)
{
    if (first_exchange_done)
        return;
    remembered_flap_lever = sim.flap_lever;
    accepted_trim = sim.trim_input + TRIM_NEUTRAL;
    restart_cycle(&two_updates);
    first_exchange_done = 1;
}

// Without the systems core's pressures a hydraulic loss cannot be known: the controls stay
// connected (an unknown pressure is not 0 psi). The same for the DC buses below.
static bool pressures_known(void)
{
    return var_live(&green_accu_exp) && var_live(&blue_accu_exp) && var_live(&yellow_accu_exp);
}

static bool dc_buses_known(void) { return var_live(&dcessbus_exp) && var_live(&dcnormbus_exp); }

static bool dc_buses_dead(void)
{
    return dc_buses_known() && var_get(&dcessbus_exp) == 0 && var_get(&dcnormbus_exp) == 0;
}

// The throttles leave the crew's hands only while the autothrottle commands them in flight.
// No module writes throttle1_exp, so in this cockpit the bit stays clear.
static uint8_t throttles_disconnected(void)
{
    const bool autothrottle =
        var_get(&srs_pos) == 1 || var_get(&n1_on_exp) == 1 || var_get(&ga_exp) == 1;
    return var_live(&throttle1_exp) && autothrottle && sim_pause == 0 &&
                   token_value(&on_ground) == 0.0 && var_get(&throttle1_exp) > 200
               ? (uint8_t)CONTROLS_THROTTLES
               : (uint8_t)0;
}

// The disconnect byte is rewritten every update, so a disconnect lasts exactly as long as its
// condition. The writes go with the next Process.
static void hydraulic_control_gating(void)
{
    const bool known = pressures_known();
    const uint32_t green = (uint32_t)var_get(&green_accu_exp);
    const uint32_t blue = (uint32_t)var_get(&blue_accu_exp);
    const uint32_t yellow = (uint32_t)var_get(&yellow_accu_exp);

    if (known && green <= HYDRAULIC_LOST_PSI && blue <= HYDRAULIC_LOST_PSI &&
        yellow <= HYDRAULIC_LOST_PSI) {
        controls_disconnect = CONTROLS_ELEVATOR_AILERONS_RUDDER;
        queue_write(OFFSET_FLAP_LEVER, 4, &remembered_flap_lever);  // the lever stays put
    } else {
        remembered_flap_lever = sim.flap_lever;
        controls_disconnect = 0;
    }
    controls_disconnect |= throttles_disconnected();
    queue_write(OFFSET_CONTROLS_DISCONNECT, 1, &controls_disconnect);

    if (known && green < HYDRAULIC_LOST_PSI && yellow < HYDRAULIC_LOST_PSI) {
        const int16_t centred = 0;
        queue_write(OFFSET_RUDDER, 2, &centred);
        if (!(controls_disconnect & CONTROLS_RUDDER)) {
            controls_disconnect |= CONTROLS_RUDDER;
            queue_write(OFFSET_CONTROLS_DISCONNECT, 1, &controls_disconnect);
        }
    }
    if (known && blue < HYDRAULIC_LOST_PSI && yellow < HYDRAULIC_LOST_PSI) {
        const uint32_t retracted = 0;
        queue_write(OFFSET_SPOILER, 4, &retracted);
    }
}

static void trim_rate_from_hydraulics(void)
{
    if (!pressures_known()) {
        trim_rate = TRIM_UNLIMITED;
    } else {
        const int systems = ((uint32_t)var_get(&green_accu_exp) >= HYDRAULIC_TRIM_PSI) +
                            ((uint32_t)var_get(&blue_accu_exp) >= HYDRAULIC_TRIM_PSI) +
                            ((uint32_t)var_get(&yellow_accu_exp) >= HYDRAULIC_TRIM_PSI);
        trim_rate = TRIM_RATE_PER_SYSTEM * systems;
    }
    if (dc_buses_dead())
        trim_rate = 0;
}

// Pounds in an outer tank: gallons (the product in 64 bits) times the weight per gallon.
static void outer_tank_pounds(const fuel_tank* tank, int32_t* pounds)
{
    const uint64_t gallons = (uint64_t)tank->level * tank->capacity / TANK_FULL;
    to_int32((double)gallons * token_value(&fuel_weight_per_gallon) * 2.07, pounds);
}

static void tank_reads(void)
{
    for (fuel_tank& tank : tanks)
        if (!link_read(tank.level_offset, 4, &tank.level, &link_word) ||
            !link_read(tank.capacity_offset, 4, &tank.capacity, &link_word))
            return;
    // A batch that failed leaves the tank words and the outer quantities as they were.
    if (!link_process(&link_word))
        return;
    outer_tank_pounds(&tanks[LEFT_OUTER], &fuel_ext1_exp);
    outer_tank_pounds(&tanks[RIGHT_OUTER], &fuel_ext2_exp);
}

static void write_level(const fuel_tank* tank) { write_now(tank->level_offset, 4, &tank->level); }

// A jettison never takes a tank to 2000 or below; a level under 2000 empties in the copy,
// it never wraps round to a huge one.
static void jettison(void)
{
    if (sim_pause != 0)
        return;
    for (const jettison_valve& valve : jettison_valves) {
        if (var_get(valve.dump) != 1)
            continue;
        fuel_tank* tank = &tanks[valve.tank];
        tank->level = tank->level > 2000 ? tank->level - 2000 : 0;
        if (tank->level > 2000)
            write_level(tank);
    }
}

// A tank of capacity 0 (not read yet, or reading 0) never moves and is never divided by.
static bool can_fill(const fuel_tank* t) { return t->capacity != 0 && t->level < TANK_FULL; }
static bool can_empty(const fuel_tank* t) { return t->capacity != 0 && t->level != 0; }

static uint32_t loading_step(const fuel_tank* tank, int32_t rate)
{
    return (uint32_t)((double)(TANK_FULL / tank->capacity) * rate * 0.2);
}

// The outer tanks alternately, then the mains alternately, then the centre. One of a pair goes
// first only while below its partner, unless the partner can take no fuel.
static fuel_tank* tank_to_fill(void)
{
    fuel_tank *lo = &tanks[LEFT_OUTER], *ro = &tanks[RIGHT_OUTER];
    fuel_tank *lm = &tanks[LEFT_MAIN], *rm = &tanks[RIGHT_MAIN], *c = &tanks[CENTRE];
    if (can_fill(lo) && (lo->level < ro->level || !can_fill(ro)))
        return lo;
    if (can_fill(ro))
        return ro;
    if (can_fill(lm) && (lm->level < rm->level || !can_fill(rm)))
        return lm;
    if (can_fill(rm))
        return rm;
    return can_fill(c) ? c : 0;
}

// The centre first, then the fuller main, then the outers.
static fuel_tank* tank_to_empty(void)
{
    fuel_tank *lo = &tanks[LEFT_OUTER], *ro = &tanks[RIGHT_OUTER];
    fuel_tank *lm = &tanks[LEFT_MAIN], *rm = &tanks[RIGHT_MAIN], *c = &tanks[CENTRE];
    if (can_empty(c))
        return c;
    if (can_empty(lm) && (lm->level > rm->level || !can_empty(rm)))
        return lm;
    if (can_empty(rm))
        return rm;
    if (can_empty(lo) && (lo->level > ro->level || !can_empty(ro)))
        return lo;
    return can_empty(ro) ? ro : 0;
}

// Levels are worked in 64 bits: a refuel caps at full, a defuel stops at empty.
static void refuel(int32_t rate)
{
    fuel_tank* tank = tank_to_fill();
    if (!tank)
        return;
    uint64_t level = (uint64_t)tank->level + loading_step(tank, rate);
    if (level > TANK_FULL) {
        level = TANK_FULL;
        if (tank == &tanks[CENTRE])
            load_fuel_exp = 0;  // the last tank is full: loading ends
    }
    tank->level = (uint32_t)level;
    write_level(tank);
}

static void defuel(int32_t rate)
{
    fuel_tank* tank = tank_to_empty();
    if (!tank)
        return;
    const uint32_t step = loading_step(tank, rate);
    tank->level = tank->level > step ? tank->level - step : 0;
    write_level(tank);
}

static void fuel_loading(void)
{
    if (load_fuel_exp == 0)
        return;
    const int32_t rate = load_fuel_exp == 1 ? 3 : load_fuel_exp == 2 ? 6 : 0;
    const double fuel = token_value(&fuel_weight);
    const double request = load_fuel_set;
    if (fuel > request + 20.0) {
        if (rate)
            defuel(rate);
    } else if (fuel < request - 20.0) {
        if (rate)
            refuel(rate);
    } else {
        load_fuel_exp = 0;  // within 20 pounds of the request, or no fuel reading at all
    }
}

// Queued without a Process of its own: it goes with the next one.
static void bus_voltage(void)
{
    if (sim_pause != 0 || !dc_buses_known())
        return;
    const int32_t ess = var_get(&dcessbus_exp), norm = var_get(&dcnormbus_exp);
    double volts;
    if (ess == 1 || norm == 1)
        volts = 24.0;
    else if (ess == 0 && norm == 0)
        volts = 0.0;
    else
        return;
    queue_write(OFFSET_MAIN_BUS_VOLTAGE, 8, &volts);
}

// The APU draws from the left main, then from the left outer; on the ground only.
static void apu_burn(void)
{
    if (var_get(&apu_exp) != 1 || token_value(&on_ground) != 1.0)
        return;
    fuel_tank* left_main = &tanks[LEFT_MAIN];
    fuel_tank* left_outer = &tanks[LEFT_OUTER];
    if (left_main->level > 400) {
        left_main->level -= 21;
        queue_write(left_main->level_offset, 4, &left_main->level);
    } else if (left_outer->level > 30) {
        left_outer->level -= 25;
        queue_write(left_outer->level_offset, 4, &left_outer->level);
    }
    link_process(&link_word);
}

// The trim moves toward its input by at most the trim rate every second update; the host's
// trim is then set to the accepted trim, so with a rate of 0 it is held where it was.
static void trim_rate_limit(void)
{
    const int32_t wanted = sim.trim_input + TRIM_NEUTRAL;
    if (wanted < accepted_trim - trim_rate)
        accepted_trim -= trim_rate;
    else if (wanted > accepted_trim + trim_rate)
        accepted_trim += trim_rate;
    else
        accepted_trim = wanted;
    trim_exp = accepted_trim;
    const int16_t input = (int16_t)(accepted_trim - TRIM_NEUTRAL);
    write_now(OFFSET_ELEVATOR_TRIM, 2, &input);
}

static void advance_counters(void)
{
    count_update(&nine_updates);
    count_update(&two_updates);
}

static void update(void)
{
    if (link_state != LINK_OK) {
        reopen_link();  // and nothing else this update
    } else if (exchange()) {
        first_exchange();
        hydraulic_control_gating();
        trim_rate_from_hydraulics();
        if (cycle_complete(&nine_updates))
            tank_reads();
        if (cycle_complete(&nine_updates))
            jettison();
        fuel_loading();
        bus_voltage();
        if (cycle_complete(&nine_updates))
            apu_burn();
        if (cycle_complete(&two_updates))
            trim_rate_limit();
    }
    advance_counters();
}

// ----- Shutdown -------------------------------------------------------------------------------

static void read_flight_name(void)
{
    static char name_read[FLIGHT_NAME_SIZE];
    if (link_read(OFFSET_FLIGHT_NAME, FLIGHT_NAME_SIZE, name_read, &link_word) &&
        link_process(&link_word))
        memcpy(flight_name, name_read, sizeof flight_name);
}

static bool same_letters(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (toupper((unsigned char)a[i]) != toupper((unsigned char)b[i]))
            return false;
    return true;
}

// Windows opens a device, not a file, for these names, whatever the extension.
static bool reserved_device_name(const char* name)
{
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL"};
    size_t stem = strcspn(name, ".");
    while (stem && name[stem - 1] == ' ')
        --stem;
    for (const char* device : devices)
        if (stem == 3 && same_letters(name, device, 3))
            return true;
    return stem == 4 && (same_letters(name, "COM", 3) || same_letters(name, "LPT", 3)) &&
           name[3] >= '1' && name[3] <= '9';
}

// The flight name comes from outside: only a plain file name is taken from it. It is bounded
// to its 128 bytes, terminated or not; a path or drive before it is dropped, and so are control
// characters and those no file name may hold. Trailing dots and spaces go, as Windows drops
// them; a device name, or nothing left, gives no file name.
static bool plain_file_name(const char* text, size_t size, char* name, size_t name_size)
{
    const char* start = text;
    const char* end = (const char*)memchr(text, 0, size);
    if (!end)
        end = text + size;
    for (const char* c = text; c < end; ++c)
        if (*c == '\\' || *c == '/' || *c == ':')
            start = c + 1;
    size_t length = 0;
    for (const char* c = start; c < end && length + 1 < name_size; ++c) {
        const unsigned char u = (unsigned char)*c;
        if (u < 0x20 || u == 0x7F || strchr("<>\"|?*", u))
            continue;
        name[length++] = *c;
    }
    while (length && (name[length - 1] == '.' || name[length - 1] == ' '))
        --length;
    name[length] = 0;
    return length != 0 && !reserved_device_name(name);
}

static void write_panel_state_file(void)
{
    char name[FLIGHT_NAME_SIZE + 1];
    if (!plain_file_name(flight_name, sizeof flight_name, name, sizeof name))
        return;
    char path[260];
    char description[256];
    char green[16];
    if (snprintf(path, sizeof path, ".\\QZ_JX20\\Data\\%s.sav", name) >= (int)sizeof path ||
        snprintf(description, sizeof description,
                 "Panel State contents for Saved Flight File: %s.flt", name) >=
            (int)sizeof description ||
        snprintf(green, sizeof green, "%d", (int)green_hydraulics_saved) >= (int)sizeof green)
        return;
    // A missing folder or a failing write is ignored; the folder is never created.
    os_write_profile_string("Common", "Description", description, path);
    os_write_profile_string("Hydraulics", "Green", green, path);
}

// ----- Services -------------------------------------------------------------------------------

static void pre_initialize(void) { refresh_token(&fuel_weight_per_gallon); }

static void kill(void)
{
    read_flight_name();
    write_panel_state_file();
    link_close();
}

static ELEMENT_STATIC_IMAGE background = static_image(0x0100, {0, 0});
static constinit auto elements_list = element_list({{&background.header}});

static const gauge_def bridge = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .pre_initialize = pre_initialize,
    .update = update,
    .kill = kill,
    .connect = open_link,
};

PANEL_MODULE(bridge, "fsuipc_gauge", elements_list, 0);
