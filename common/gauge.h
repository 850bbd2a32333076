// The module skeleton every deliverable is built on: the import record, the linkage, the gauge
// callback's switch on the host's service id, the registration, binding and token tables, the
// first-draw guard and the sound-module life cycle. A module describes itself in one static
// gauge_def and forwards its gauge callback to gauge_service.
#pragma once

#include "../host/panel.h"
#include "../host/sound.h"

// The host's service table, written into ImportTable before any call.
MODULE_EXPORT IMPORT_TABLE ImportTable;
inline PANELS* host() { return ImportTable.panels; }

// Module init and deinit: nothing to do.
void PANEL_CALL module_init(void);
void PANEL_CALL module_deinit(void);

// The module's linkage record, closed by a null entry:
//   MODULE_LINKAGE(LINKAGE_VERSION, &my_gauge)
#define MODULE_LINKAGE(version, ...)                                                         \
    MODULE_EXPORT GAUGESLINKAGE Linkage;                                                      \
    GAUGESLINKAGE Linkage = {MODULE_ID, module_init, module_deinit, 0, 0, (version), {__VA_ARGS__, 0}}

// The label table beside the published records: one entry per labelled mouse list or element
// list (elements.h), each label written on the line of its area or element:
//   MODULE_LABELS = { label_table(mouse_areas), label_table(panel_children), {} };
#define MODULE_LABELS                                                                        \
    MODULE_EXPORT const PANEL_LABEL_TABLE PanelLabels[];                                            \
    const PANEL_LABEL_TABLE PanelLabels[]

// One owned named variable, registered at pre-install in table order.
struct var_registration {
    const char* name;
    int32_t* var;
};

// One bound named variable of another module, bound at pre-initialize.
struct var_binding {
    const char* name;
    MODULE_VAR* var;
};

enum sound_use {
    SOUND_NONE = 0,    // the module does not load the sound module
    SOUND_LOAD = 1,    // loaded once at pre-initialize, freed at pre-kill
    SOUND_RETAKE = 2,  // also taken again before each update and at kill, with TerminateSounds
};

struct gauge_state {
    ELEMENT_HEADER* root;  // the first entry of the gauge's element list, kept at pre-initialize
    int32_t first_draw_done;  // never cleared: the first draw runs once per load
};

// A table handed to the skeleton together with its length, so that the two cannot disagree:
//   .bound = table(bound)
template <class T> struct table_view {
    const T* items;
    int count;
};

template <class T, int N> constexpr table_view<T> table(const T (&items)[N]) { return {items, N}; }

// Everything the skeleton needs to know of one gauge. Tables and hooks may be absent (empty, null).
// Written with designated initializers only, one field a line.
struct gauge_def {
    gauge_state* state;
    table_view<var_registration> owned;   // registered at pre-install, in table order
    table_view<var_binding> bound;        // bound at pre-initialize, in table order
    table_view<MODULE_VAR*> tokens;       // host tokens refreshed at pre-update, in this order
    KEY_EVENT_HANDLER key_handler;  // registered at post-install (user data 0)
    sound_binding* sound;
    sound_use sound_form;
    void (*pre_install)(void);     // after the registrations
    void (*pre_initialize)(void);  // after the bindings
    void (*update)(void);          // per-update logic, after the token refresh
    void (*first_draw)(void);      // the one-time initialisation at the first pre-draw
    void (*draw)(void);            // per-draw logic after the first-draw guard
    void (*kill)(void);            // at pre-kill, before the sound module is freed
    void (*connect)(void);         // service 14
    void (*disconnect)(void);      // service 15
};

// The gauge callback's body: a switch on the service id; unlisted ids do nothing.
void gauge_service(const gauge_def* gauge, GAUGEHDR* header, int32_t service_id, uint32_t extra);

#define TABLE_COUNT(table) ((int)(sizeof(table) / sizeof((table)[0])))

// ----- Named variables and host tokens --------------------------------------------------------

// A binding is live while the host has filled its pointer; an inert one reads 0 and takes no write.
inline bool var_live(const MODULE_VAR* var) { return var->var_ptr != 0; }
inline int32_t var_get(const MODULE_VAR* var) { return var->var_ptr ? *(int32_t*)var->var_ptr : 0; }
inline void var_put(MODULE_VAR* var, int32_t value)
{
    if (var->var_ptr)
        *(int32_t*)var->var_ptr = value;
}

// Every binding of a list written with one value (a first draw that clears what it drives).
template <int N> inline void var_put_all(MODULE_VAR* const (&vars)[N], int32_t value)
{
    for (MODULE_VAR* var : vars)
        var_put(var, value);
}

// A host token's value after lookup_var, and the BCD form in the low half.
inline double token_value(const MODULE_VAR* token) { return token->var_value.n; }
inline uint32_t token_bcd(const MODULE_VAR* token) { return token->var_value.d; }

// Services through the host's table.
void send_key_event(ID event, uint32_t value);
void refresh_token(MODULE_VAR* token);

// ----- Gauge-header routines ------------------------------------------------------------------

// The eight modules whose gauge header carries routines forward each one to the element-list
// service of the same name with the kept root element, and nothing more:
//   GAUGE_ROUTINES(my_gauge, my_state.root)  defines my_gauge_query ... my_gauge_kill, for
//   gauge_header_with_routines(..., GAUGE_ROUTINE_LIST(my_gauge)).
#define GAUGE_ROUTINES(prefix, root)                                                        \
    static void PANEL_CALL prefix##_query(void) { host()->element_list_query((root)); } \
    static void PANEL_CALL prefix##_install(void* resources)                                  \
    {                                                                                         \
        host()->element_list_install((root), resources);                                \
    }                                                                                         \
    static void PANEL_CALL prefix##_initialize(void)                                          \
    {                                                                                         \
        host()->element_list_initialize((root));                                        \
    }                                                                                         \
    static void PANEL_CALL prefix##_update(void) { host()->element_list_update((root)); } \
    static void PANEL_CALL prefix##_generate(uint32_t phase)                                  \
    {                                                                                         \
        host()->element_list_generate((root), phase);                                   \
    }                                                                                         \
    static void PANEL_CALL prefix##_draw(void) { host()->element_list_plot((root)); }   \
    static void PANEL_CALL prefix##_kill(void) { host()->element_list_kill((root)); }

#define GAUGE_ROUTINE_LIST(prefix)                                                            \
    prefix##_query, prefix##_install, prefix##_initialize, prefix##_update, prefix##_generate, \
        prefix##_draw, prefix##_kill
