// The published record layouts on 32-bit x86, checked at compile time: a wrong packing or a
// moved field breaks the build of the win32 lane, never a module loaded by the simulator.
// Every size and offset is in the one table below; the offsets are those of the host's public
// documentation of the panel interface (4-byte pointers, enums, ids and flags; 4-byte packing).
#pragma once

#if defined(_WIN32) && !defined(_WIN64)

#include <stddef.h>

#include "panel.h"

// RECORD(type, size) and FIELD(type, field, offset), one line each.
#define PANEL_RECORD_LAYOUTS(RECORD, FIELD)                                                   \
    RECORD(PIXPOINT, 8)                                                                       \
    FIELD(PIXPOINT, x, 0)                                                                     \
    FIELD(PIXPOINT, y, 4)                                                                     \
                                                                                              \
    RECORD(IMPORT_TABLE, 16)                                                                  \
    FIELD(IMPORT_TABLE, fs_id, 0)                                                             \
    FIELD(IMPORT_TABLE, panels, 4)                                                            \
    FIELD(IMPORT_TABLE, reserved_id, 8)                                                       \
    FIELD(IMPORT_TABLE, reserved, 12)                                                         \
                                                                                              \
    RECORD(VAR_VALUE, 8)                                                                      \
    RECORD(MODULE_VAR, 28)                                                                    \
    FIELD(MODULE_VAR, id, 0)                                                                  \
    FIELD(MODULE_VAR, var_ptr, 4)                                                             \
    FIELD(MODULE_VAR, var_type, 8)                                                            \
    FIELD(MODULE_VAR, var_value, 12)                                                          \
    FIELD(MODULE_VAR, var_old, 20)                                                            \
                                                                                              \
    RECORD(MOUSERECT, 44)                                                                     \
    FIELD(MOUSERECT, rect_type, 0)                                                            \
    FIELD(MOUSERECT, x, 4)                                                                    \
    FIELD(MOUSERECT, y, 8)                                                                    \
    FIELD(MOUSERECT, w, 12)                                                                   \
    FIELD(MOUSERECT, h, 16)                                                                   \
    FIELD(MOUSERECT, cursor, 20)                                                              \
    FIELD(MOUSERECT, help_id, 24)                                                             \
    FIELD(MOUSERECT, mouse_flags, 28)                                                         \
    FIELD(MOUSERECT, event_id, 32)                                                            \
    FIELD(MOUSERECT, mouse_function, 36)                                                      \
    FIELD(MOUSERECT, api_data, 40)                                                            \
                                                                                              \
    RECORD(ELEMENT_HEADER, 60)                                                                \
    FIELD(ELEMENT_HEADER, element_type, 0)                                                    \
    FIELD(ELEMENT_HEADER, resource_id, 4)                                                     \
    FIELD(ELEMENT_HEADER, position, 8)                                                        \
    FIELD(ELEMENT_HEADER, previous_position, 16)                                              \
    FIELD(ELEMENT_HEADER, ofs, 24)                                                            \
    FIELD(ELEMENT_HEADER, gauge_header, 32)                                                   \
    FIELD(ELEMENT_HEADER, previous_element, 36)                                               \
    FIELD(ELEMENT_HEADER, next_element, 40)                                                   \
    FIELD(ELEMENT_HEADER, failure_systems, 44)                                                \
    FIELD(ELEMENT_HEADER, image_flags, 48)                                                    \
    FIELD(ELEMENT_HEADER, aircraft_special_instrumentation, 52)                               \
    FIELD(ELEMENT_HEADER, reserved, 56)                                                       \
                                                                                              \
    RECORD(ELEMENT_NEEDLE, 212)                                                               \
    FIELD(ELEMENT_NEEDLE, source_var, 60)                                                     \
    FIELD(ELEMENT_NEEDLE, update_cb, 88)                                                      \
    FIELD(ELEMENT_NEEDLE, unused_1, 92)                                                       \
    FIELD(ELEMENT_NEEDLE, unused_2, 96)                                                       \
    FIELD(ELEMENT_NEEDLE, unused_3, 100)                                                      \
    FIELD(ELEMENT_NEEDLE, reference, 104)                                                     \
    FIELD(ELEMENT_NEEDLE, nonlinearity_table, 112)                                            \
    FIELD(ELEMENT_NEEDLE, nonlinearity_table_size, 116)                                       \
    FIELD(ELEMENT_NEEDLE, max_degrees_per_tick, 120)                                          \
    FIELD(ELEMENT_NEEDLE, readout_goal, 124)                                                  \
    FIELD(ELEMENT_NEEDLE, theta_goal, 132)                                                    \
    FIELD(ELEMENT_NEEDLE, theta, 140)                                                         \
    FIELD(ELEMENT_NEEDLE, reference_old, 148)                                                 \
    FIELD(ELEMENT_NEEDLE, o0, 156)                                                            \
    FIELD(ELEMENT_NEEDLE, o3, 180)                                                            \
    FIELD(ELEMENT_NEEDLE, needle_data, 188)                                                   \
    FIELD(ELEMENT_NEEDLE, texture_data, 192)                                                  \
    FIELD(ELEMENT_NEEDLE, texture_handle, 196)                                                \
    FIELD(ELEMENT_NEEDLE, save_buffer, 200)                                                   \
    FIELD(ELEMENT_NEEDLE, save_position, 204)                                                 \
                                                                                              \
    RECORD(ELEMENT_ICON, 132)                                                                 \
    FIELD(ELEMENT_ICON, source_var, 60)                                                       \
    FIELD(ELEMENT_ICON, update_cb, 88)                                                        \
    FIELD(ELEMENT_ICON, switch_type, 92)                                                      \
    FIELD(ELEMENT_ICON, switch_count, 96)                                                     \
    FIELD(ELEMENT_ICON, scale, 100)                                                           \
    FIELD(ELEMENT_ICON, offset, 108)                                                          \
    FIELD(ELEMENT_ICON, num_icons, 112)                                                       \
    FIELD(ELEMENT_ICON, current_icon, 116)                                                    \
    FIELD(ELEMENT_ICON, destination_icon, 120)                                                \
    FIELD(ELEMENT_ICON, icon_data, 124)                                                       \
    FIELD(ELEMENT_ICON, save_buffer, 128)                                                     \
                                                                                              \
    RECORD(ELEMENT_MOVING_IMAGE, 220)                                                         \
    FIELD(ELEMENT_MOVING_IMAGE, source_x, 60)                                                 \
    FIELD(ELEMENT_MOVING_IMAGE, update_x, 88)                                                 \
    FIELD(ELEMENT_MOVING_IMAGE, min_x, 92)                                                    \
    FIELD(ELEMENT_MOVING_IMAGE, max_x, 100)                                                   \
    FIELD(ELEMENT_MOVING_IMAGE, lag_x, 108)                                                   \
    FIELD(ELEMENT_MOVING_IMAGE, source_y, 112)                                                \
    FIELD(ELEMENT_MOVING_IMAGE, update_y, 140)                                                \
    FIELD(ELEMENT_MOVING_IMAGE, min_y, 144)                                                   \
    FIELD(ELEMENT_MOVING_IMAGE, max_y, 152)                                                   \
    FIELD(ELEMENT_MOVING_IMAGE, lag_y, 160)                                                   \
    FIELD(ELEMENT_MOVING_IMAGE, scale_x, 164)                                                 \
    FIELD(ELEMENT_MOVING_IMAGE, scale_y, 172)                                                 \
    FIELD(ELEMENT_MOVING_IMAGE, offset_x, 180)                                                \
    FIELD(ELEMENT_MOVING_IMAGE, offset_y, 188)                                                \
    FIELD(ELEMENT_MOVING_IMAGE, save_position, 196)                                           \
    FIELD(ELEMENT_MOVING_IMAGE, image_data, 204)                                              \
    FIELD(ELEMENT_MOVING_IMAGE, local_mask, 208)                                              \
    FIELD(ELEMENT_MOVING_IMAGE, mask, 212)                                                    \
    FIELD(ELEMENT_MOVING_IMAGE, save_buffer, 216)                                             \
                                                                                              \
    RECORD(ELEMENT_SPRITE, 292)                                                               \
    FIELD(ELEMENT_SPRITE, source_x, 60)                                                       \
    FIELD(ELEMENT_SPRITE, update_x, 88)                                                       \
    FIELD(ELEMENT_SPRITE, scale_x, 92)                                                        \
    FIELD(ELEMENT_SPRITE, source_y, 100)                                                      \
    FIELD(ELEMENT_SPRITE, update_y, 128)                                                      \
    FIELD(ELEMENT_SPRITE, scale_y, 132)                                                       \
    FIELD(ELEMENT_SPRITE, source_0, 140)                                                      \
    FIELD(ELEMENT_SPRITE, update_0, 168)                                                      \
    FIELD(ELEMENT_SPRITE, scale_0, 172)                                                       \
    FIELD(ELEMENT_SPRITE, texture_scale_x, 180)                                               \
    FIELD(ELEMENT_SPRITE, texture_scale_y, 184)                                               \
    FIELD(ELEMENT_SPRITE, reference, 188)                                                     \
    FIELD(ELEMENT_SPRITE, reference_old, 196)                                                 \
    FIELD(ELEMENT_SPRITE, o0, 204)                                                            \
    FIELD(ELEMENT_SPRITE, o7, 260)                                                            \
    FIELD(ELEMENT_SPRITE, sprite_data, 268)                                                   \
    FIELD(ELEMENT_SPRITE, texture_data, 272)                                                  \
    FIELD(ELEMENT_SPRITE, texture_handle, 276)                                                \
    FIELD(ELEMENT_SPRITE, local_mask, 280)                                                    \
    FIELD(ELEMENT_SPRITE, mask, 284)                                                          \
    FIELD(ELEMENT_SPRITE, save_buffer, 288)                                                   \
                                                                                              \
    /* The common part of both gauge header forms, then the fields version 800 adds. */      \
    FIELD(GAUGEHDR, gauge_header_version, 0)                                                  \
    FIELD(GAUGEHDR, gauge_name, 4)                                                            \
    FIELD(GAUGEHDR, elements_list, 8)                                                         \
    FIELD(GAUGEHDR, query_routine, 12)                                                        \
    FIELD(GAUGEHDR, install_routine, 16)                                                      \
    FIELD(GAUGEHDR, initialize_routine, 20)                                                   \
    FIELD(GAUGEHDR, update_routine, 24)                                                       \
    FIELD(GAUGEHDR, generate_routine, 28)                                                     \
    FIELD(GAUGEHDR, draw_routine, 32)                                                         \
    FIELD(GAUGEHDR, kill_routine, 36)                                                         \
    FIELD(GAUGEHDR, resource_handle, 40)                                                      \
    FIELD(GAUGEHDR, size_x_mm, 44)                                                            \
    FIELD(GAUGEHDR, size_y_mm, 48)                                                            \
    FIELD(GAUGEHDR, x_adjust, 52)                                                             \
    FIELD(GAUGEHDR, y_adjust, 56)                                                             \
    FIELD(GAUGEHDR, parent_window, 60)                                                        \
    FIELD(GAUGEHDR, window, 64)                                                               \
    FIELD(GAUGEHDR, position, 68)                                                             \
    FIELD(GAUGEHDR, flags, 76)                                                                \
                                                                                              \
    FIELD(GAUGESLINKAGE, ModuleID, 0)                                                         \
    FIELD(GAUGESLINKAGE, ModuleInit, 4)                                                       \
    FIELD(GAUGESLINKAGE, ModuleDeinit, 8)                                                     \
    FIELD(GAUGESLINKAGE, ModuleFlags, 12)                                                     \
    FIELD(GAUGESLINKAGE, ModulePriority, 16)                                                  \
    FIELD(GAUGESLINKAGE, ModuleVersion, 20)                                                   \
    FIELD(GAUGESLINKAGE, gauge_header_ptr, 24)

// Turns one RECORD row into a compile-time size check. `#type` and `#size` become string literals
// that join with their neighbours, so RECORD(MODULE_VAR, 28) fails with "MODULE_VAR must be 28
// bytes". The semicolon belongs here because the table's rows carry none. sizeof counts padding at
// the end of a record, which the field offsets alone would not show, and that padding decides the
// stride when records stand in an array. GAUGEHDR and GAUGESLINKAGE have FIELD rows only, so their
// total size is not checked: a member added after the last listed field passes unnoticed.
#define PANEL_CHECK_RECORD(type, size) \
    static_assert(sizeof(type) == (size), #type " must be " #size " bytes");
// Turns one FIELD row into an offset check whose message names both record and field, as in
// "MOUSERECT.cursor must be at offset 20". Offsets count from the start of the whole record, so
// the element records' own fields begin at 60, just past the 60 bytes of ELEMENT_HEADER.
// Neighbouring rows also bound what lies between them: var_value at 12 and var_old at 20 leave 8
// bytes, the size of VAR_VALUE. Fields without a row are held only by such gaps: o0 at 156 and o3
// at 180 in ELEMENT_NEEDLE fix a span of 24 bytes, not the order inside it.
#define PANEL_CHECK_FIELD(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "." #field " must be at offset " #offset);

// The table receives the two macros by name and applies them to each row, so both must be defined
// above this line and can be dropped right after it. It needs no semicolon, since each row expands
// to a complete static_assert, and the checks add no code or data to the module. The whole table
// is one logical line, so a compiler may report any failing row here; the message text tells which
// record or field it is. For the same reason a note inside the table must use the block form: a
// double-slash comment would swallow the rows joined after it.
PANEL_RECORD_LAYOUTS(PANEL_CHECK_RECORD, PANEL_CHECK_FIELD)

#undef PANEL_CHECK_RECORD
#undef PANEL_CHECK_FIELD

#endif
