// The gauge callback, gauge header and linkage of a module whose one gauge is described by a
// gauge_def, so that a panel ends with one line:
//   PANEL_MODULE(main_panel, "electrics_main_panel", elements_list, mouse_areas);
// or, for a gauge whose header carries the seven routines that forward to the element-list
// services with its kept root (linkage version 0x900):
//   PANEL_MODULE_WITH_ROUTINES(autopilot, "autopilot_main", elements_list, mouse_areas);
#pragma once

#include "elements.h"
#include "gauge.h"

#define PANEL_MODULE(def, name, elements, mouse)                                              \
    static void PANEL_CALL def##_callback(GAUGEHDR* header, int32_t service_id, uint32_t extra) \
    {                                                                                           \
        gauge_service(&def, header, service_id, extra);                                         \
    }                                                                                           \
    static GAUGEHDR def##_gauge = gauge_header((name), element_items(elements), mouse_rects(mouse), def##_callback);    \
    MODULE_LINKAGE(LINKAGE_VERSION, &def##_gauge)

#define PANEL_MODULE_WITH_ROUTINES(def, name, elements, mouse)                                \
    static void PANEL_CALL def##_callback(GAUGEHDR* header, int32_t service_id, uint32_t extra) \
    {                                                                                           \
        gauge_service(&def, header, service_id, extra);                                         \
    }                                                                                           \
    GAUGE_ROUTINES(def, (def).state->root)                                                      \
    static GAUGEHDR def##_gauge = gauge_header_with_routines(                                   \
        GAUGE_HEADER_VERSION, (name), element_items(elements), mouse_rects(mouse), def##_callback, \
        GAUGE_ROUTINE_LIST(def));                                                               \
    MODULE_LINKAGE(LINKAGE_VERSION_ROUTINES, &def##_gauge)
