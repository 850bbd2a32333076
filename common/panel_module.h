// The gauge callback, gauge header and linkage of a module whose one gauge is described by a
// gauge_def, so that a panel ends with one line:
//   PANEL_MODULE(main_panel, "electrics_main_panel", elements_list, mouse_areas);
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
