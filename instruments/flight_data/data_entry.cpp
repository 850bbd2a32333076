#include "data_entry.h"

#include <string.h>

int32_t highest_key_down(const uint8_t* state, bool except_right_alt)
{
    for (int32_t key = 255; key > 0; --key) {
        if (except_right_alt && key == KEY_RIGHT_ALT)
            continue;
        if (state[key] & KEY_DOWN)
            return key;
    }
    return 0;
}

int32_t alt_key(const uint8_t* state)
{
    return state[KEY_RIGHT_ALT] & KEY_DOWN ? highest_key_down(state, true) : 0;
}

// DirectInput's key codes: the main row 1..9 are 2..10 and 0 is 11, the letters lie in three
// rows (Q..P from 16, A..L from 30, Z..M from 44), the keypad digits in the keypad's layout.
char key_character(int32_t key)
{
    static const char main_row[] = "1234567890";  // codes 2..11
    static const struct {
        int32_t first;
        const char* letters;
    } letter_rows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};
    static const char keypad[] = "789-456+1230";  // codes 71..82, the minus and plus among them
    if (key >= 2 && key <= 11)
        return main_row[key - 2];
    if (key == 12)
        return '-';
    for (const auto& row : letter_rows)
        if (key >= row.first && key < row.first + (int32_t)strlen(row.letters))
            return row.letters[key - row.first];
    if (key >= 71 && key <= 82 && keypad[key - 71] != '+')
        return keypad[key - 71];
    return ' ';
}

size_t data_file_format(const stored_word fields[2], char* out, size_t size)
{
    size_t used = 0;
    for (int i = 0; i < 2; ++i) {
        const size_t length = strnlen(fields[i], DATA_FIELD_CHARS);
        if (size - used < length + 2)
            return 0;
        memcpy(out + used, fields[i], length);
        used += length;
        out[used++] = '\n';
    }
    out[used] = '\0';
    return used;
}
