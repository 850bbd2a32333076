// The electrical network: generators, ground power, transfer contactors, AC and DC buses,
// batteries, transformer-rectifiers, radio supplies, meters, loads, cautions and lighting.
// Runs second in the update; the later stages read its bus flags.
//
// Sums of switch variables are taken in 64 bits: the panels may write any integer, and a sum
// must never overflow.
#include "systems_core.h"

#include "common/conversions.h"
#include "common/core_encodings.h"
#include "common/steps.h"

enum { BATTERY_FULL = 48000, BATTERIES = 3, GENERATORS = 3, DROP_TIMER_END = 39 };

// The least a selected battery holds the DC essential bus with.
enum : int32_t { BATTERY_HOLDS_BUS = tenths_of_a_volt(23.1) };

// Above this charge a battery shows its full voltage; below it the voltage falls with the
// charge (BATTERY_TENTHS_OF_A_VOLT_PER_COUNT).
enum : int32_t { BATTERY_VOLTAGE_KNEE = 16000 };

// Output voltages of the transformer-rectifiers while they deliver, and of the DC essential
// bus while it is fed.
enum : int32_t {
    TR1_OUTPUT = tenths_of_a_volt(28.5),
    TR2_OUTPUT = tenths_of_a_volt(28.0),
    ESS_TR_OUTPUT = tenths_of_a_volt(29.0),
    DC_ESSENTIAL_BUS_VOLTAGE = tenths_of_a_volt(28.5),
    DC_ESSENTIAL_BUS_CURRENT = 2,  // amperes while fed
};

// ----- The generic parts: batteries, generators, transformer-rectifiers -----------------------

// A battery: its switch (2 ON, 1 NORM, 0 OFF; any position but OFF selects it), its charge
// counter, and the meter values it gives (amperes + 6, tenths of a volt).
struct battery {
    const int32_t* switch_position;
    int32_t* charge;
    int32_t* ammeter;
    int32_t* voltage;
    int32_t full_voltage;  // tenths of a volt above a third of the charge
    int32_t selected;      // set by battery selection every update
};

static battery batteries[BATTERIES] = {
    {&bat1_exp, &battery_charge[0], &bat1amp_exp, &bat1v_exp, tenths_of_a_volt(29.0), 0},
    {&bat2_exp, &battery_charge[1], &bat2amp_exp, &bat2v_exp, tenths_of_a_volt(28.8), 0},
    {&bat3_exp, &battery_charge[2], &bat3amp_exp, &bat3v_exp, tenths_of_a_volt(29.2), 0},
};

// A generator: its switch (2 ON, 1 OFF RESET, 0 TEST), its load meter, and the drop timer that
// runs while the switch is held at 0.
struct generator {
    int32_t* switch_position;
    int32_t* load;
    int32_t drop_timer;
    int32_t previous_switch;
};

static generator generators[GENERATORS] = {
    {&gen1_exp, &ac1_load_exp, 0, 0},
    {&gen2_exp, &ac2_load_exp, 0, 0},
    {&genapu_exp, &apu_load_exp, 0, 0},
};

// A transformer-rectifier: it delivers while its switch is ON (1), its AC bus is powered and the
// radio supply on its feed is on; then it shows its rated voltage and its share of the radio load.
struct transformer_rectifier {
    const int32_t* switch_position;
    const int32_t* radio_supply;
    const int32_t* ac_bus;
    int32_t rated_voltage;  // tenths of a volt
    int32_t* voltage;
    int32_t* ammeter;       // amperes + 6
};

static const transformer_rectifier transformer_rectifier_rows[] = {
    {&tr1_exp, &rad1_exp, &acbus1_exp, TR1_OUTPUT, &tr1v_exp, &tr1amp_exp},
    {&tr2_exp, &rad3_exp, &acbus2_exp, TR2_OUTPUT, &tr2v_exp, &tr2amp_exp},
    {&esstr_exp, &rad2_exp, &acemerbus_exp, ESS_TR_OUTPUT, &trev_exp, &treamp_exp},
};

// ----- Stage state ----------------------------------------------------------------------------

static int32_t batteries_selected;  // n
static int32_t battery_share;       // 6 / n
static int32_t charge_direction;    // +1 charging, -1 discharging
static int32_t gen1_on_line;        // G1
static int32_t gen2_on_line;        // G2
static int32_t ground_or_apu_power; // X
static int32_t previous_transfer_sum;
static int32_t radios_supplied;     // R
static int32_t tr_share;            // q
static int32_t electrical_load;     // L, percent
static int32_t sources_on_line;     // S

static bool token_is(const MODULE_VAR* token, double value) { return token_value(token) == value; }

static int64_t sum(int64_t a, int64_t b) { return a + b; }

static bool dc_bus_powered(void) { return dcessbus_exp == 1 || dcnormbus_exp == 1; }

static bool engine_generator1_feeds(void)
{
    return token_is(&token_engine1_running, 1.0) && csd1_exp == CSD_NORM && csd1temp_exp == 1 &&
           gen1_exp == GEN_ON;
}

static bool engine_generator2_feeds(void)
{
    return token_is(&token_engine2_running, 1.0) && csd2_exp == CSD_NORM && csd2temp_exp == 1 &&
           gen2_exp == GEN_ON;
}

// The APU generator or ground power feeds the transfer side (ext_exp as the last update left it).
static bool transfer_side_fed(void)
{
    return sum(apu_exp, genapu_exp) == 1 + GEN_ON || ext_exp == 1;  // APU running, its generator ON
}

// ----- The steps, in order --------------------------------------------------------------------

static void battery_selection(void)
{
    batteries_selected = 0;
    for (battery& b : batteries) {
        b.selected = *b.switch_position != BATTERY_OFF;
        batteries_selected += b.selected;
    }
    battery_share = batteries_selected > 0 ? 6 / batteries_selected : 0;
}

static void ground_power_permission(void)
{
    ext_minima = token_is(&token_on_ground, 1.0) && token_value(&token_ground_speed) < 1.0;
    if (token_is(&token_on_ground, 0.0))
        ext_avail = 0;  // the ground power unit stays behind
}

static void drive_reconnect_permission(void)
{
    const bool on_ground = token_is(&token_on_ground, 1.0);
    csd1_avail = csd1temp_exp == 0 && on_ground && token_value(&token_engine1_n1) < 10.0;
    csd2_avail = csd2temp_exp == 0 && on_ground && token_value(&token_engine2_n1) < 10.0;
}

static void ac_bus_1(void)
{
    acbus1_exp = 0;
    gen1_on_line = engine_generator1_feeds() && line1_exp == CONTACTOR_NORM;
    if (gen1_on_line) {
        transcon1_exp = 1;
        acbus1_exp = 1;
    }
    const bool transfer_fed = transfer_side_fed() && transfer1_exp == CONTACTOR_NORM;
    if (transfer_fed)
        acbus1_exp = 1;
    const bool own_side = gen1_on_line || transfer_fed;
    const double gen2_cross_feed = token_value(&token_engine2_running) + csd2temp_exp +
                                   transfer1_exp + csd2_exp + line2_exp + transfer2_exp;
    if (gen2_cross_feed == 6.0 && gen2_exp == GEN_ON) {
        acbus1_exp = 1;
        acbus1light_exp = 0;
    } else {
        acbus1light_exp = own_side ? 0 : 1;
    }
}

static void ac_bus_2(void)
{
    acbus2_exp = 0;
    gen2_on_line =
        token_value(&token_engine2_running) + csd2temp_exp + csd2_exp + line2_exp == 4.0 &&
        gen2_exp == GEN_ON;
    if (gen2_on_line) {
        transcon2_exp = 1;
        acbus2_exp = 1;
    }
    if (transfer_side_fed() && transfer2_exp == CONTACTOR_NORM)
        acbus2_exp = 1;
    const double gen1_cross_feed = (double)csd1temp_exp + csd1_exp + line1_exp +
                                   token_value(&token_engine1_running) + transfer1_exp +
                                   transfer2_exp;
    if (gen1_cross_feed == 6.0 && gen1_exp == GEN_ON) {
        acbus2_exp = 1;
        acbus2light_exp = 0;
    } else {
        acbus2light_exp = acbus2_exp == 1 ? 0 : 1;
    }
}

static void ac_essential_supply_flag(void)
{
    const int32_t selector = acbusdis_exp;
    ac_essential_supply = (acbus1_exp == 1 && selector == FEED_NORM) ||
                          (engine_generator1_feeds() && selector == FEED_GEN_1) ||
                          (engine_generator2_feeds() && selector == FEED_GEN_2);
    if (apu_exp == 1 && genapu_exp == GEN_ON && selector == FEED_APU_GEN) {
        ac_essential_supply = 1;
        acesslight_exp = 0;
    } else if (selector == FEED_EMRG_INV && dcessbus_exp == 1) {
        ac_essential_supply = 1;
        acemerbus_exp = 1;
        acesslight_exp = 0;
    } else {
        acesslight_exp = ac_essential_supply ? 0 : 1;
    }
}

static void ground_or_apu_power_available(void)
{
    ground_or_apu_power =
        (extpwr_exp == EXT_PWR_ON && ext_avail == 1) || (apu_exp == 1 && genapu_exp == GEN_ON);
}

// The contactors keep their state while no rule moves them (no source on line).
static void transfer_contactors(void)
{
    const int32_t g1 = gen1_on_line, g2 = gen2_on_line, x = ground_or_apu_power;
    if (g1 == 0 && x == 1 && transfer1_exp == CONTACTOR_NORM) {
        transcon1_exp = 1;
        transcon2_exp = g2 == 1 ? 0 : 1;
    }
    if (g2 == 0 && x == 1 && transfer2_exp == CONTACTOR_NORM) {
        transcon2_exp = 1;
        transcon1_exp = g1 == 1 ? 0 : 1;
    }
    if (x == 0 && g1 + g2 == 1 && transfer1_exp == CONTACTOR_NORM &&
        transfer2_exp == CONTACTOR_NORM) {
        transcon1_exp = 1;
        transcon2_exp = 1;
    }
    if (g1 == 1 && g2 == 1) {
        transcon1_exp = 0;
        transcon2_exp = 0;
    }
    if (transfer1_exp == CONTACTOR_OFF)
        transcon1_exp = 0;
    if (transfer2_exp == CONTACTOR_OFF)
        transcon2_exp = 0;
}

static bool transfer_contactor_closed(void) { return transcon1_exp == 1 || transcon2_exp == 1; }

static void ground_power_indication(void)
{
    const bool apu_generator_idle = apu_exp == 0 || (apu_exp == 1 && genapu_exp < GEN_ON);
    ext_exp = extpwr_exp == EXT_PWR_ON && ext_avail == 1 && apu_generator_idle &&
              transfer_contactor_closed();
}

static void bus_transfer_click(void)
{
    const int64_t transfer_sum = sum(transcon1_exp, transcon2_exp);
    if (transfer_sum != previous_transfer_sum)
        sound_play(&systems_sound, "QZ_JX20_BUS.wav", "", 0);
    previous_transfer_sum = (int32_t)transfer_sum;  // both are 0 or 1 here
}

static void battery_charge_direction(void)
{
    charge_direction = -1;
    if (((acbus1_exp == 1 && tr1_exp == TR_ON) || (acbus2_exp == 1 && tr2_exp == TR_ON)) &&
        dctie_exp == DC_TIE_NORM)
        charge_direction = +1;
    if (acemerbus_exp == 1 && acbusdis_exp < FEED_EMRG_INV && esstr_exp == TR_ON)
        charge_direction = +1;
}

static void battery_charge_counters(void)
{
    for (battery& b : batteries) {
        if (!b.selected)
            continue;
        *b.charge = clamp_to(*b.charge + charge_direction * battery_share, 0, BATTERY_FULL);
    }
}

static void battery_ammeters(void)
{
    for (battery& b : batteries) {
        int32_t amperes = 0;
        if (b.selected && !(*b.charge == BATTERY_FULL && charge_direction == +1))
            amperes = charge_direction * battery_share;
        *b.ammeter = ammeter_reading(amperes);
    }
}

static void battery_voltages(void)
{
    for (battery& b : batteries) {
        const int32_t charge = *b.charge;
        *b.voltage = charge > BATTERY_VOLTAGE_KNEE
                         ? b.full_voltage
                         : (int32_t)(charge * BATTERY_TENTHS_OF_A_VOLT_PER_COUNT);
        // A flat battery gives no current: its ammeter never reads a discharge.
        if (*b.voltage == 0 && *b.ammeter < AMMETER_ZERO)
            *b.ammeter = AMMETER_ZERO;
    }
}

static void dc_normal_bus(void)
{
    dcnormbus_exp = (tr1_exp == TR_ON && acbus1_exp == 1) || (tr2_exp == TR_ON && acbus2_exp == 1);
}

static bool battery_holds_bus(void)
{
    for (const battery& b : batteries)
        if (b.selected && *b.voltage >= BATTERY_HOLDS_BUS)
            return true;
    return false;
}

static void dc_essential_bus(void)
{
    // The ESS TR counts only with a true AC source: fed through the static inverter, the AC
    // essential bus hangs on this very DC bus, and the loop would power itself from nothing.
    const bool ess_tr_fed = esstr_exp == TR_ON && ac_essential_supply == 1 &&
                            acbusdis_exp < FEED_EMRG_INV;
    if (battery_holds_bus() || ess_tr_fed) {
        dcessbus_exp = 1;
        if (dctie_exp == DC_TIE_NORM)
            dcnormbus_exp = 1;
    } else {
        dcessbus_exp = 0;
    }
}

static void battery_hum(void)
{
    if (dc_bus_powered())
        sound_play(&systems_sound, "QZ_JX20_BAT.wav", "1", 1);
    else
        sound_stop(&systems_sound, "1");
}

static void ac_essential_bus(void)
{
    acemerbus_exp = (dcessbus_exp == 1 && acbusdis_exp == FEED_EMRG_INV) ||
                    ac_essential_supply == 1;
}

static void radio_supplies(void)
{
    const bool host_radios = token_value(&token_radio_power) != 0.0 &&
                             token_value(&token_power_available) != 0.0;
    rad1_exp = rad1_int != 0 && host_radios && (acbus1_exp != 0 || dcnormbus_exp != 0);
    rad2_exp = rad2_int != 0 && host_radios && (acbus2_exp != 0 || dcnormbus_exp != 0);
    rad3_exp = rad3_int != 0 && host_radios && (acemerbus_exp != 0 || dcessbus_exp != 0);
}

static void radio_count_and_tr_share(void)
{
    radios_supplied = rad1_exp + rad2_exp + rad3_exp;
    // Only the switches that are on (1) count; any other sum leaves the share at 0.
    const int64_t trs_on = sum(sum(tr1_exp, tr2_exp), esstr_exp);
    tr_share = trs_on > 0 ? (int32_t)(2 * radios_supplied / trs_on) : 0;
}

static void transformer_rectifiers(void)
{
    for (const transformer_rectifier& tr : transformer_rectifier_rows) {
        const bool delivers = *tr.switch_position == TR_ON && *tr.radio_supply == 1 && *tr.ac_bus == 1;
        *tr.voltage = delivers ? tr.rated_voltage : 0;
        *tr.ammeter = ammeter_reading(delivers ? tr_share : 0);
    }
}

static void dc_essential_meter(void)
{
    // A TR delivering current: the ESS TR, or TR 1 and TR 2 together through the tie.
    const bool fed = treamp_exp > AMMETER_ZERO ||
                     (sum(tr1amp_exp, tr2amp_exp) > 2 * AMMETER_ZERO && dctie_exp == DC_TIE_NORM);
    essbamp_exp = ammeter_reading(fed ? DC_ESSENTIAL_BUS_CURRENT : 0);
    essbv_exp = fed ? DC_ESSENTIAL_BUS_VOLTAGE : 0;
}

static void load_demand(void)
{
    const double exterior_lights = token_value(&token_landing_lights) +
                                   token_value(&token_nose_light) +
                                   token_value(&token_navigation_lights);
    electrical_load = trunc_to_int32(10.0 * exterior_lights + 40.0 * radios_supplied +
                                        (load_shed_exp == GALLEY_NORM ? 60.0 : 0.0));
}

// One engine generator alone also counts as two: it feeds both buses through the contactors.
static void sources(void)
{
    sources_on_line = gen1_on_line == 1 || gen2_on_line == 1 ? 2 : ground_or_apu_power;
}

static void generator_loads(void)
{
    const int32_t share = sources_on_line > 0 ? electrical_load / sources_on_line : 0;
    ac1_load_exp = gen1_on_line == 1 && sources_on_line > 0 ? share : 3;
    ac2_load_exp = gen2_on_line == 1 && sources_on_line > 0 ? share : 3;
    apu_load_exp = genapu_exp == GEN_ON && apu_exp == 1 && transfer_contactor_closed() &&
                           sources_on_line > 0
                       ? share
                       : 3;
}

// A generator switch moved to TEST drops the generator: its load shows 60 while the timer
// runs, and at the timer's end the switch springs back to OFF RESET.
static void generator_drop_timers(void)
{
    for (generator& g : generators) {
        int32_t* const switch_position = g.switch_position;
        if (g.previous_switch != GEN_TEST && *switch_position == GEN_TEST)
            g.drop_timer = 1;
        if (*switch_position == GEN_TEST && g.drop_timer >= 1 && g.drop_timer < DROP_TIMER_END) {
            ++g.drop_timer;
            *g.load = 60;
        }
        if (*switch_position != GEN_TEST)
            g.drop_timer = 0;
        if (g.drop_timer >= DROP_TIMER_END) {
            g.drop_timer = 0;
            *switch_position = GEN_OFF_RESET;
        }
        g.previous_switch = *switch_position;
    }
}

static void host_radio_power(void)
{
    if (dc_bus_powered() && token_is(&token_radio_power, 0.0))
        send_key_event(EVENT_RADIO_POWER_TOGGLE, 0);
}

struct ac_meter_reading {
    int32_t hertz;
    int32_t volts;
};

static const ac_meter_reading ac_meter_off = {370, 0};

// The source each AC meter selector position reads, and what it shows when that source is live.
static bool ac_meter_source_live(int32_t position)
{
    switch (position) {
    case AC_METER_EXT_PWR: return ext_avail == 1;
    case AC_METER_ESS_BUS: return acemerbus_exp == 1;
    case AC_METER_EMRG_BUS: return ac_essential_supply == 1;
    case AC_METER_BUS_1: return acbus1_exp == 1;
    case AC_METER_BUS_2: return acbus2_exp == 1;
    case AC_METER_GEN_1: return engine_generator1_feeds();
    case AC_METER_GEN_2: return engine_generator2_feeds();
    case AC_METER_APU_GEN: return apu_exp == 1;
    case AC_METER_OFF: return true;
    default: return false;
    }
}

static const ac_meter_reading ac_meter_readings[AC_METER_SOURCES] = {
    {370, 0},    // AC_METER_OFF
    {402, 114},  // AC_METER_EXT_PWR: ground power
    {403, 112},  // AC_METER_ESS_BUS: the AC essential bus
    {399, 111},  // AC_METER_EMRG_BUS: the AC essential supply
    {401, 113},  // AC_METER_BUS_1
    {402, 114},  // AC_METER_BUS_2
    {403, 114},  // AC_METER_GEN_1
    {400, 113},  // AC_METER_GEN_2
    {399, 112},  // AC_METER_APU_GEN
};

static void ac_meter(void)
{
    const int32_t position = acfreq_exp;
    if (position < AC_METER_OFF || position >= AC_METER_SOURCES)
        return;  // an unknown position leaves the meter as it was
    const ac_meter_reading reading =
        ac_meter_source_live(position) ? ac_meter_readings[position] : ac_meter_off;
    acfreqd_exp = reading.hertz;
    acvd_exp = reading.volts;
}

static bool a_load_is_high(void)
{
    return ac1_load_exp > 200 || ac2_load_exp > 200 || apu_load_exp > 200;
}

static void electrical_caution(void)
{
    elec_warn_exp = a_load_is_high() || gen1_warn_exp == 1 || gen2_warn_exp == 1 ||
                    tr1_exp == TR_OFF_RESET || tr2_exp == TR_OFF_RESET ||
                    esstr_exp == TR_OFF_RESET || acesslight_exp == 1 ||
                    acbus1light_exp == 1 || acbus2light_exp == 1;
}

static void generator_load_light(void)
{
    gen_load_exp = a_load_is_high() && sources_on_line > 0;
}

// Rewritten every update, whatever other modules wrote into them since.
static void lighting(void)
{
    instr_lights = lights_sw == LIGHTING_ON && dc_bus_powered();
    test_lights_exp = testlights_sw == LIGHTING_ON && dc_bus_powered();
}

static void host_panel_lights(void)
{
    if (dc_bus_powered() && panel_lights_sw == LIGHTING_ON)
        send_key_event(EVENT_PANEL_LIGHTS_ON, 0);
    if (panel_lights_sw == LIGHTING_OFF)
        send_key_event(EVENT_PANEL_LIGHTS_OFF, 0);
    if (dcessbus_exp == 0 && dcnormbus_exp == 0)
        send_key_event(EVENT_PANEL_LIGHTS_OFF, 0);
}

// The autopilot's trims and yaw dampers, and the autothrottle, drop out with their buses.
static void bus_loss(void)
{
    if (acbus1_exp == 0 && dcessbus_exp == 0) {
        yaw_damper1_exp = 0;
        pitch_trim1_exp = 0;
    }
    if (acbus2_exp == 0 && dcnormbus_exp == 0) {
        yaw_damper2_exp = 0;
        pitch_trim2_exp = 0;
    }
    if (acbus1_exp == 0 && dcnormbus_exp == 0)
        var_put(&at_pos, 0);
}

void electrical_network(void)
{
    battery_selection();
    ground_power_permission();
    drive_reconnect_permission();
    ac_bus_1();
    ac_bus_2();
    ac_essential_supply_flag();
    ground_or_apu_power_available();
    transfer_contactors();
    ground_power_indication();
    bus_transfer_click();
    battery_charge_direction();
    battery_charge_counters();
    battery_ammeters();
    battery_voltages();
    dc_normal_bus();
    dc_essential_bus();
    battery_hum();
    ac_essential_bus();
    radio_supplies();
    radio_count_and_tr_share();
    transformer_rectifiers();
    dc_essential_meter();
    load_demand();
    sources();
    generator_loads();
    generator_drop_timers();
    host_radio_power();
    ac_meter();
    electrical_caution();
    generator_load_light();
    lighting();
    host_panel_lights();
    bus_loss();
}
