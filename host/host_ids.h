// The host tokens and key events by name, from tokens.def and events.def: the enumerations that
// modules use (TOKEN_ON_GROUND, EVENT_AP_ON) and the catalogue rows that the substitute host
// uses to read and print them by name (ON_GROUND, AP_ON). A new token or event gets its row in
// the .def file, never a number of its own in a module.
#pragma once
#define HOST_IDS_H  // common/display.h then leaves its own TICK and POWER_AVAILABLE out

#include <stdint.h>
#include <string.h>

#include "panel.h"

enum host_token : ID {
#define HOST_TOKEN(number, name, form, unit) TOKEN_##name = number,
#include "tokens.def"
#undef HOST_TOKEN
};

enum key_event : ID {
#define KEY_EVENT(number, name, value) EVENT_##name = number,
#include "events.def"
#undef KEY_EVENT
};

enum token_form { FORM_FLOAT, FORM_BCD };

struct host_token_row {
    ID number;
    const char* name;
    token_form form;
    const char* unit;
};

struct key_event_row {
    ID number;
    const char* name;
    const char* value;
};

inline constexpr host_token_row host_token_rows[] = {
#define HOST_TOKEN(number, name, form, unit) {number, #name, FORM_##form, unit},
#include "tokens.def"
#undef HOST_TOKEN
};

inline constexpr key_event_row key_event_rows[] = {
#define KEY_EVENT(number, name, value) {number, #name, value},
#include "events.def"
#undef KEY_EVENT
};

// The catalogue row of a token or event, by number or by name; null when it has none.
inline const host_token_row* host_token_by_number(ID number)
{
    for (const host_token_row& row : host_token_rows)
        if (row.number == number)
            return &row;
    return 0;
}

inline const host_token_row* host_token_by_name(const char* name)
{
    for (const host_token_row& row : host_token_rows)
        if (strcmp(row.name, name) == 0)
            return &row;
    return 0;
}

inline const key_event_row* key_event_by_number(ID number)
{
    for (const key_event_row& row : key_event_rows)
        if (row.number == number)
            return &row;
    return 0;
}

inline const key_event_row* key_event_by_name(const char* name)
{
    for (const key_event_row& row : key_event_rows)
        if (strcmp(row.name, name) == 0)
            return &row;
    return 0;
}

// Host tokens whose value is the 32-bit BCD integer in the low half of var_value.
inline bool token_is_bcd(ID token)
{
    const host_token_row* row = host_token_by_number(token);
    return row && row->form == FORM_BCD;
}
