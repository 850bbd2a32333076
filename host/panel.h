// The host panel interface as the gauge modules see it: the published records, the host's
// service table, the service ids, image and mouse flags and cursors.
//
// Every record here is our own declaration, laid out as the host publishes it for 32-bit x86
// (4-byte pointers, enums, ids and flags). Where the host publishes no layout (the service table
// order, the static-image, string and slider elements, FAILURE_RECORD, NONLINEARITY, the image
// set) the layout is ours, and the substitute host shares this one declaration.
// host/layout_check.h holds the size and offset checks of the 32-bit lane.
#pragma once

#include <stdint.h>

// The one calling convention of every host callback and service: __stdcall on 32-bit Windows.
#if defined(_WIN32) && !defined(_WIN64)
#define PANEL_CALL __stdcall
#else
#define PANEL_CALL
#endif

// The two data symbols every module exports undecorated.
#if defined(_WIN32)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#pragma pack(push, 4)

typedef uint32_t ID;
typedef uint32_t FLAGS32;

struct PIXPOINT {
    int32_t x;
    int32_t y;
};

// ----- Module variables -----------------------------------------------------------------------

// Variable type of every named integer: the unsigned 32-bit type of the host's enumeration.
enum : uint32_t { TYPE_UINT32 = 19 };

union VAR_VALUE {
    double n;    // a host token's value
    uint32_t d;  // the BCD frequency and code tokens: a 32-bit integer in the low half
    int32_t i;
    void* p;
};

// 28 bytes on 32-bit x86: token id, var_ptr, var_type, var_value at offset 12, var_old.
struct MODULE_VAR {
    ID id;          // host token number; 0 for a named-variable binding
    void* var_ptr;  // the owner's integer after initialize_var_by_name; null while inert
    uint32_t var_type;
    VAR_VALUE var_value;
    VAR_VALUE var_old;
};

// ----- Elements -------------------------------------------------------------------------------

enum ELEMENT_TYPE_ENUM : uint32_t {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
    ELEMENT_TYPE_SPRITE = 6,
};

// Image flags the modules touch; all other bits are the host's.
constexpr FLAGS32 IMAGE_USE_TRANSPARENCY = 0x1;
constexpr FLAGS32 IMAGE_USE_ERASE = 0x2;
constexpr FLAGS32 IMAGE_USE_BRIGHT = 0x4;         // drawn lit
constexpr FLAGS32 IMAGE_HIDDEN = 0x40000000;      // not drawn

// The flags most elements carry in their data (transparency, erase, and the host's 0x80 bit).
constexpr FLAGS32 IMAGE_FLAGS_DEFAULT = 0x83;

struct GAUGEHDR;
struct ELEMENT_HEADER;

struct FAILURE_RECORD {
    uint32_t failure_key;  // 0 ends the list
    uint32_t action;
};

struct NONLINEARITY {
    PIXPOINT pt;
    double value;
    double degrees;
};

// Our image set: nothing the modules read; the host keeps its drawing state here.
struct IMAGE_SET {
    void* image;
};

typedef double(PANEL_CALL* ELEMENT_CALLBACK)(ELEMENT_HEADER* element);

// The common header, first part of every element kind: 60 bytes on 32-bit x86.
struct ELEMENT_HEADER {
    ELEMENT_TYPE_ENUM element_type;
    ID resource_id;
    PIXPOINT position;
    PIXPOINT previous_position;
    PIXPOINT ofs;
    GAUGEHDR* gauge_header;
    ELEMENT_HEADER* previous_element;
    ELEMENT_HEADER** next_element;  // the children: a null-terminated list
    FAILURE_RECORD* failure_systems;
    FLAGS32 image_flags;
    FLAGS32 aircraft_special_instrumentation;
    uint32_t reserved;
};

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
    IMAGE_SET* image_data;
    void* save_buffer;
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    ELEMENT_CALLBACK update_cb;
    void* unused_1;
    void* unused_2;
    void* unused_3;
    PIXPOINT reference;
    NONLINEARITY* nonlinearity_table;
    uint32_t nonlinearity_table_size;
    int32_t max_degrees_per_tick;
    double readout_goal;
    double theta_goal;
    double theta;
    PIXPOINT reference_old;
    PIXPOINT o0, o1, o2, o3;
    IMAGE_SET* needle_data;
    void* texture_data;
    void* texture_handle;
    void* save_buffer;
    PIXPOINT save_position;
};

// Our layout: three sources, the host-owned text buffer and its declared length.
struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    MODULE_VAR source_var[3];
    ELEMENT_CALLBACK update_cb;
    char* string;  // written by the host before the callback: max_string_length + 1 bytes
    int32_t max_string_length;
    uint32_t fg_color;
    uint32_t bg_color;
    uint32_t hilite_color;
    const char* font_name;
    int32_t font_weight;
    uint32_t char_set;
    uint32_t draw_text_flags;
    void* save_buffer;
};

// Our layout.
struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    ELEMENT_CALLBACK update_x;
    double scale_x;
    MODULE_VAR source_y;
    ELEMENT_CALLBACK update_y;
    double scale_y;
    IMAGE_SET* slider_data;
    void* save_buffer;
};

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    ELEMENT_CALLBACK update_cb;
    uint32_t switch_type;
    uint32_t switch_count;
    double scale;
    int32_t offset;
    uint32_t num_icons;  // images: resource id, +1, +2, ... (consecutive ids)
    int32_t current_icon;
    int32_t destination_icon;
    IMAGE_SET* icon_data;
    void* save_buffer;
};

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    ELEMENT_CALLBACK update_x;
    double min_x;
    double max_x;
    int32_t lag_x;
    MODULE_VAR source_y;
    ELEMENT_CALLBACK update_y;
    double min_y;
    double max_y;
    int32_t lag_y;
    double scale_x;
    double scale_y;
    double offset_x;
    double offset_y;
    PIXPOINT save_position;
    IMAGE_SET* image_data;
    void* local_mask;
    void* mask;
    void* save_buffer;
};

struct ELEMENT_SPRITE {
    ELEMENT_HEADER header;
    MODULE_VAR source_x;
    ELEMENT_CALLBACK update_x;
    double scale_x;
    MODULE_VAR source_y;
    ELEMENT_CALLBACK update_y;
    double scale_y;
    MODULE_VAR source_0;  // the angle
    ELEMENT_CALLBACK update_0;
    double scale_0;
    float texture_scale_x;
    float texture_scale_y;
    PIXPOINT reference;
    PIXPOINT reference_old;
    PIXPOINT o0, o1, o2, o3, o4, o5, o6, o7;
    IMAGE_SET* sprite_data;
    void* texture_data;
    void* texture_handle;
    void* local_mask;
    void* mask;
    void* save_buffer;
};

// ----- Mouse ----------------------------------------------------------------------------------

enum MOUSE_RECT_TYPE : uint32_t {
    MOUSE_RECT_EOL = 0,      // end of list
    MOUSE_RECT_PARENT = 1,   // the whole gauge
    MOUSE_RECT_CHILD = 2,    // one clickable area
    MOUSE_RECT_END_PARENT = 3,
    MOUSE_RECT_TOOLTIP = 4,  // help text over the parent; api_data holds the text
};

constexpr FLAGS32 MOUSE_WHEEL_DOWN = 0x00002000;
constexpr FLAGS32 MOUSE_WHEEL_UP = 0x00004000;
constexpr FLAGS32 MOUSE_MOVE = 0x00400000;
constexpr FLAGS32 MOUSE_REPEAT = 0x00200000;  // called again, with the left-click value, while held
constexpr FLAGS32 MOUSE_LEFT_CLICK = 0x20000000;
constexpr FLAGS32 MOUSE_RIGHT_CLICK = 0x80000000;

enum CURSOR_TYPE : int32_t {
    CURSOR_NONE = -1,
    CURSOR_NORMAL = 0,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_HAND = 5,
};

typedef int32_t(PANEL_CALL* MOUSE_FUNCTION)(PIXPOINT* point, FLAGS32 mouse_flags);

// 44 bytes on 32-bit x86.
struct MOUSERECT {
    MOUSE_RECT_TYPE rect_type;
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t cursor;
    ID help_id;
    FLAGS32 mouse_flags;
    ID event_id;
    MOUSE_FUNCTION mouse_function;
    const void* api_data;
};

// ----- Gauge header and module linkage --------------------------------------------------------

enum : int32_t {
    PANEL_SERVICE_PRE_INSTALL = 2,
    PANEL_SERVICE_POST_INSTALL = 3,
    PANEL_SERVICE_PRE_INITIALIZE = 4,
    PANEL_SERVICE_PRE_UPDATE = 6,
    PANEL_SERVICE_PRE_DRAW = 10,
    PANEL_SERVICE_PRE_KILL = 12,
    PANEL_SERVICE_CONNECT_TO_WINDOW = 14,
    PANEL_SERVICE_DISCONNECT = 15,
};

typedef void(PANEL_CALL* GAUGE_CALLBACK)(GAUGEHDR* gauge, int32_t service_id, uint32_t extra);
typedef void(PANEL_CALL* GAUGE_ROUTINE)(void);
typedef void(PANEL_CALL* GAUGE_INSTALL_ROUTINE)(void* resource_handle);
typedef void(PANEL_CALL* GAUGE_GENERATE_ROUTINE)(uint32_t phase);

enum : uint32_t { GAUGE_HEADER_VERSION_OLD = 610, GAUGE_HEADER_VERSION = 800 };

struct GAUGEHDR {
    // The common part, shared with the older version-610 form.
    uint32_t gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;  // exactly one root element
    GAUGE_ROUTINE query_routine;
    GAUGE_INSTALL_ROUTINE install_routine;
    GAUGE_ROUTINE initialize_routine;
    GAUGE_ROUTINE update_routine;
    GAUGE_GENERATE_ROUTINE generate_routine;
    GAUGE_ROUTINE draw_routine;
    GAUGE_ROUTINE kill_routine;
    void* resource_handle;
    uint32_t size_x_mm;
    uint32_t size_y_mm;
    float x_adjust;
    float y_adjust;
    void* parent_window;
    void* window;
    PIXPOINT position;
    // Added by version 800.
    FLAGS32 flags;
    ID key_id;
    MOUSERECT* mouse_rect;
    GAUGE_CALLBACK gauge_callback;
    uint32_t user_data;
    const char* parameters;
};

enum : uint32_t { MODULE_ID = 0x13, LINKAGE_VERSION = 0x800, LINKAGE_VERSION_ROUTINES = 0x900 };

// The host reads gauge headers until the first null entry.
enum { LINKAGE_MAX_GAUGES = 7 };

struct GAUGESLINKAGE {
    ID ModuleID;
    void(PANEL_CALL* ModuleInit)(void);
    void(PANEL_CALL* ModuleDeinit)(void);
    FLAGS32 ModuleFlags;
    uint32_t ModulePriority;
    uint32_t ModuleVersion;
    GAUGEHDR* gauge_header_ptr[LINKAGE_MAX_GAUGES + 1];
};

// ----- The host's service table ---------------------------------------------------------------

typedef void(PANEL_CALL* KEY_EVENT_HANDLER)(ID event, uint32_t value, void* user_data);

// The order of these pointers is ours: the host fills the table, modules call through it.
struct PANELS {
    void(PANEL_CALL* register_var_by_name)(void* var, uint32_t var_type, const char* name);
    void(PANEL_CALL* unregister_var_by_name)(const char* name);
    void(PANEL_CALL* initialize_var_by_name)(MODULE_VAR* module_var, const char* name);
    void(PANEL_CALL* lookup_var)(MODULE_VAR* module_var);
    void(PANEL_CALL* initialize_var)(MODULE_VAR* module_var);
    void(PANEL_CALL* trigger_key_event)(ID event, uint32_t value);
    int32_t(PANEL_CALL* execute_calculator_code)(const char* code, double* result);
    void(PANEL_CALL* register_key_event_handler)(KEY_EVENT_HANDLER handler, void* user_data);
    void(PANEL_CALL* unregister_key_event_handler)(KEY_EVENT_HANDLER handler, void* user_data);
    void(PANEL_CALL* element_list_query)(ELEMENT_HEADER* element);
    void(PANEL_CALL* element_list_install)(ELEMENT_HEADER* element, void* resource_handle);
    void(PANEL_CALL* element_list_initialize)(ELEMENT_HEADER* element);
    void(PANEL_CALL* element_list_update)(ELEMENT_HEADER* element);
    void(PANEL_CALL* element_list_generate)(ELEMENT_HEADER* element, uint32_t phase);
    void(PANEL_CALL* element_list_plot)(ELEMENT_HEADER* element);
    void(PANEL_CALL* element_list_kill)(ELEMENT_HEADER* element);
};

// 16 bytes: {0x0F, service table written by the host, 0, null}.
enum : ID { IMPORT_TABLE_ID = 0x0F };

struct IMPORT_TABLE {
    ID fs_id;
    PANELS* panels;
    ID reserved_id;
    void* reserved;
};

// ----- Labels ---------------------------------------------------------------------------------

// Each module exports, beside the published records, a table naming its mouse areas and
// elements as the crew and the manual name them. The host uses it for scenarios and listings;
// the published records stay as the host expects them. One entry per labelled list: a mouse
// list with a label for each of its rects, or an element list (children, null-ended) with a
// label for each element; a null label leaves that entry unlabelled. A zero entry ends the table.
struct PANEL_LABEL_TABLE {
    const MOUSERECT* areas;           // a mouse list, or null
    ELEMENT_HEADER* const* elements;  // an element list, or null
    const char* const* labels;        // count labels, one per rect or element
    int32_t count;
};

#pragma pack(pop)

// Symbol names the host finds by lookup.
#define IMPORT_TABLE_SYMBOL "ImportTable"
#define LINKAGE_SYMBOL "Linkage"
#define LABELS_SYMBOL "PanelLabels"
