// Test code, not a deliverable: registers the jettison switches with storage of its own, as the
// systems core does, so that the double registration with the published block can be flown
// in either load order.
#include "common/elements.h"
#include "common/gauge.h"

static int32_t dump_l = 0;
static int32_t dump_r = 0;
static int32_t dump_c = 0;

static const var_registration owned[] = {
    {"dump_l", &dump_l},
    {"dump_r", &dump_r},
    {"dump_c", &dump_c},
};

static gauge_state state;

static const gauge_def owner = {
    .state = &state,
    .owned = table(owned),
};

static void PANEL_CALL owner_callback(GAUGEHDR* header, int32_t service_id, uint32_t extra)
{
    gauge_service(&owner, header, service_id, extra);
}

static ELEMENT_STATIC_IMAGE background = static_image(0x0100, {0, 0});
static constinit auto elements_list = element_list({{&background.header}});
static GAUGEHDR gauge = gauge_header("jettison_owner", elements_list.items, 0, owner_callback);
MODULE_LINKAGE(LINKAGE_VERSION, &gauge);
