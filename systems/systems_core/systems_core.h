// The systems core: the hidden module that runs the aircraft's systems every update and owns
// their named variables. Every stage file includes this header: it declares the owned
// integers (from variables.def), the bound variables of other modules, the host tokens read
// every update (from tokens.def), the sound binding, the state that several stages share, and the stages.
#pragma once

#include "common/gauge.h"
#include "common/truncate.h"  // defined conversions of host values: trunc_to_int32, saturate_int32
#include "host/host_ids.h"

// ----- Owned named variables: one integer each, named as registered ---------------------------

#define SYSTEMS_VAR(name, at_load, first_draw) extern int32_t name;
#define SYSTEMS_ALIAS(name, integer)
#include "variables.def"
#undef SYSTEMS_VAR
#undef SYSTEMS_ALIAS

// ----- Variables of other modules, bound at pre-initialize -------------------------------------
// An inert binding (nobody registered the name) reads 0 through var_get and takes no var_put.

extern MODULE_VAR at_pos;         // autothrottle engaged
extern MODULE_VAR fuel_ext1_exp;  // left outer tank quantity
extern MODULE_VAR fuel_ext2_exp;  // right outer tank quantity

// ----- Host tokens, refreshed at the start of every update (values via token_value) ----------

#define SYSTEMS_TOKEN(variable, token) extern MODULE_VAR variable;
#include "tokens.def"
#undef SYSTEMS_TOKEN

// ----- Sounds ---------------------------------------------------------------------------------

extern sound_binding systems_sound;

// ----- State shared between stages (module state, 0 at load) ----------------------------------

extern int32_t ac_essential_supply;    // E: the AC essential bus has a source (electrical stage)
extern int32_t battery_charge[3];      // battery charge counters, 0..48000 (48000 full)
extern int32_t twenty_update_counter;  // 0..19: brake accumulator leak, packs and cabin act on 17
extern int32_t apu_bleed_flag;         // A: APU air reaches the ducts (bleed stage, read by packs)

// ----- The update's stages, in the order the update calls them --------------------------------

void host_check(void);
void electrical_network(void);
void fuel_feed_and_tank_selection(void);
void hydraulics_and_brake_accumulator(void);
void brake_temperatures(void);
void bleed_air(void);
void air_conditioning_packs(void);
void cabin_altitude(void);

// First-draw step of the fuel stage: tank-selection counter and windows back to 0.
void fuel_feed_reset(void);

// ----- Fuel, hydraulics and air stages -----

// A host number as these stages read it: a value that is not a number counts as 0.0 (no fuel,
// no flow, no pressure, on no ground), so one bad token cannot light or feed anything.
// Infinities and huge values stay; every conversion of them goes through trunc_to_int32.
inline double host_number(const MODULE_VAR* token)
{
    const double value = token_value(token);
    return value == value ? value : 0.0;
}


// The update of the 20-update counter on which the packs and the cabin altitude act.
enum { TWENTY_UPDATE_PHASE = 17 };
