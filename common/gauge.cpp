#include "gauge.h"

// The published layouts, checked in the 32-bit lane where they matter.
#include "../host/layout_check.h"

IMPORT_TABLE ImportTable = {IMPORT_TABLE_ID, 0, 0, 0};

void PANEL_CALL module_init(void) {}
void PANEL_CALL module_deinit(void) {}

void send_key_event(ID event, uint32_t value) { host()->trigger_key_event(event, value); }

void refresh_token(MODULE_VAR* token) { host()->lookup_var(token); }

static void pre_install(const gauge_def* g)
{
    for (int i = 0; i < g->owned.count; ++i)
        host()->register_var_by_name(g->owned.items[i].var, TYPE_UINT32, g->owned.items[i].name);
    if (g->pre_install)
        g->pre_install();
}

static void pre_initialize(const gauge_def* g, GAUGEHDR* header)
{
    if (g->state)
        g->state->root = header && header->elements_list ? header->elements_list[0] : 0;
    for (int i = 0; i < g->bound.count; ++i)
        host()->initialize_var_by_name(g->bound.items[i].var, g->bound.items[i].name);
    if (g->sound && g->sound_form != SOUND_NONE)
        sound_load(g->sound);
    if (g->pre_initialize)
        g->pre_initialize();
}

static void pre_update(const gauge_def* g)
{
    for (int i = 0; i < g->tokens.count; ++i)
        host()->lookup_var(g->tokens.items[i]);
    if (g->sound && g->sound_form == SOUND_RETAKE)
        sound_retake(g->sound);
    if (g->update)
        g->update();
}

static void pre_draw(const gauge_def* g)
{
    if (g->state && !g->state->first_draw_done) {
        g->state->first_draw_done = 1;
        if (g->first_draw)
            g->first_draw();
    }
    if (g->draw)
        g->draw();
}

static void pre_kill(const gauge_def* g)
{
    if (g->kill)
        g->kill();
    if (g->sound && g->sound_form == SOUND_RETAKE)
        sound_retake(g->sound);
    if (g->sound)
        sound_free(g->sound);
    for (int i = 0; i < g->owned.count; ++i)
        host()->unregister_var_by_name(g->owned.items[i].name);
    if (g->key_handler)
        host()->unregister_key_event_handler(g->key_handler, 0);
}

void gauge_service(const gauge_def* g, GAUGEHDR* header, int32_t service_id, uint32_t)
{
    switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
        pre_install(g);
        break;
    case PANEL_SERVICE_POST_INSTALL:
        if (g->key_handler)
            host()->register_key_event_handler(g->key_handler, 0);
        break;
    case PANEL_SERVICE_PRE_INITIALIZE:
        pre_initialize(g, header);
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        pre_update(g);
        break;
    case PANEL_SERVICE_PRE_DRAW:
        pre_draw(g);
        break;
    case PANEL_SERVICE_PRE_KILL:
        pre_kill(g);
        break;
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
        if (g->connect)
            g->connect();
        break;
    case PANEL_SERVICE_DISCONNECT:
        if (g->disconnect)
            g->disconnect();
        break;
    default:
        break;
    }
}

#include "elements.h"

FAILURE_RECORD no_failures[] = {{0, 0}};
