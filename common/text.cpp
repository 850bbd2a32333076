#include "text.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void clear_bounded(char* buffer, int32_t declared_length)
{
    if (buffer && declared_length >= 0)
        buffer[0] = '\0';
}

// The bounded write itself. `reported` is false where the runtime gave up on the text (a
// negative count): what such a runtime leaves in the buffer is not known, so it is not kept.
static int32_t write_listed(char* buffer, int32_t declared_length, bool* reported, const char* format,
                            va_list arguments)
{
    const size_t size = (size_t)declared_length + 1;
    *reported = vsnprintf(buffer, size, format, arguments) >= 0;
    // Some runtimes leave a text that exactly fills the buffer unended, or give up on a text
    // that does not fit: the last byte ends the text either way.
    buffer[size - 1] = '\0';
    return (int32_t)strlen(buffer);
}

static int32_t write_reported(char* buffer, int32_t declared_length, bool* reported, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int32_t kept = write_listed(buffer, declared_length, reported, format, arguments);
    va_end(arguments);
    return kept;
}

int32_t write_bounded(char* buffer, int32_t declared_length, const char* format, ...)
{
    if (!buffer || declared_length < 0)
        return 0;
    bool reported;
    va_list arguments;
    va_start(arguments, format);
    const int32_t kept = write_listed(buffer, declared_length, &reported, format, arguments);
    va_end(arguments);
    return kept;
}

// ----- Remembered readout texts ---------------------------------------------------------------

enum : int32_t {
    REMEMBERED_TEXTS = 16,         // records: more number readouts than any one module has
    REMEMBERED_FORMAT_BYTES = 16,  // a format text and its end
    REMEMBERED_TEXT_BYTES = 24,    // a readout's text and its end
};

enum number_kind : uint8_t { NUMBER_REAL, NUMBER_INTEGER };

// What one buffer was last given and the text it made (whole and ended), or NO_TEXT kept.
enum : int32_t { NO_TEXT = -1 };

struct remembered_text {
    const char* buffer;
    uint64_t value_bits;
    uint64_t used;  // when it was last looked up
    int32_t declared_length;
    int32_t kept;
    uint8_t kind;
    char format[REMEMBERED_FORMAT_BYTES];
    char text[REMEMBERED_TEXT_BYTES];
};

static remembered_text remembered[REMEMBERED_TEXTS];
static int32_t in_use;  // records taken so far: the first ones
// The host asks for its elements' texts in the same order every cycle, so the record after the
// last one used (round the records in use) is where the search starts.
static int32_t last_used;
static uint64_t lookups;  // a clock for the records' last use
static uint32_t formatted;

uint32_t bounded_numbers_formatted(void) { return formatted; }

static remembered_text* record_of(const char* buffer)
{
    ++lookups;
    for (int32_t step = 1; step <= in_use; ++step) {
        int32_t at = last_used + step;
        if (at >= in_use)
            at -= in_use;
        if (remembered[at].buffer == buffer) {
            last_used = at;
            remembered[at].used = lookups;
            return &remembered[at];
        }
    }
    return nullptr;
}

// The format text is compared, not its address: a format may be a buffer written over.
static bool same_number(const remembered_text* r, int32_t declared_length, const char* format, uint8_t kind,
                        uint64_t value_bits)
{
    return r->kept != NO_TEXT && r->kind == kind && r->value_bits == value_bits &&
           r->declared_length == declared_length && strcmp(r->format, format) == 0;
}

// The record of a buffer met for the first time: one never used, or else the one used longest
// ago, so that every buffer asked for in one cycle (up to the number of records) is remembered
// in the next, however the records were taken before.
static remembered_text* record_taken(void)
{
    int32_t at = in_use;
    if (in_use < REMEMBERED_TEXTS) {
        ++in_use;
    } else {
        at = 0;
        for (int32_t i = 1; i < REMEMBERED_TEXTS; ++i) {
            if (remembered[i].used < remembered[at].used)
                at = i;
        }
    }
    last_used = at;
    remembered[at].used = lookups;
    return &remembered[at];
}

// Keeps the text just written into `buffer` for the next time, where the runtime reported it
// and it and its format fit. Otherwise the record stays the buffer's but holds no text, so that
// a text formatted every cycle does not take the other buffers' records in turn.
static void remember(remembered_text* r, const char* buffer, int32_t declared_length, const char* format,
                     uint8_t kind, uint64_t value_bits, int32_t kept, bool reported)
{
    r->buffer = buffer;
    const size_t format_length = strlen(format);
    if (!reported || format_length >= REMEMBERED_FORMAT_BYTES || kept >= REMEMBERED_TEXT_BYTES) {
        r->kept = NO_TEXT;
        return;
    }
    r->declared_length = declared_length;
    r->kind = kind;
    r->value_bits = value_bits;
    r->kept = kept;
    memcpy(r->format, format, format_length + 1);
    memcpy(r->text, buffer, (size_t)kept + 1);
}

// Both number writers: the remembered text, copied in whole with its end (the host may have
// cleared the buffer since, or not), or the number formatted and remembered.
static int32_t write_remembered(char* buffer, int32_t declared_length, const char* format, uint8_t kind,
                                uint64_t value_bits, double real, int32_t integer)
{
    if (!buffer || declared_length < 0)
        return 0;
    remembered_text* r = record_of(buffer);
    if (r && same_number(r, declared_length, format, kind, value_bits)) {
        memcpy(buffer, r->text, (size_t)r->kept + 1);
        return r->kept;
    }
    ++formatted;
    bool reported;
    const int32_t kept = kind == NUMBER_REAL ? write_reported(buffer, declared_length, &reported, format, real)
                                             : write_reported(buffer, declared_length, &reported, format, (int)integer);
    remember(r ? r : record_taken(), buffer, declared_length, format, kind, value_bits, kept, reported);
    return kept;
}

int32_t write_bounded_number(char* buffer, int32_t declared_length, const char* format, double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return write_remembered(buffer, declared_length, format, NUMBER_REAL, bits, value, 0);
}

int32_t write_bounded_integer(char* buffer, int32_t declared_length, const char* format, int32_t value)
{
    return write_remembered(buffer, declared_length, format, NUMBER_INTEGER, (uint64_t)(uint32_t)value, 0.0, value);
}

// ----- Figures read from digits ----------------------------------------------------------------

enum : int32_t {
    REMEMBERED_FIGURES = 8,  // more than the windows of any one radio module
    MOST_DIGITS = 8,         // the digits a 32-bit token holds
};

// One figure and what it was read from; a count of 0 holds nothing.
struct remembered_figure {
    uint32_t digits;
    int32_t count;
    uint64_t used;  // when it was last read
    char pattern[REMEMBERED_FORMAT_BYTES];
    double figure;
};

static remembered_figure figures[REMEMBERED_FIGURES];
static uint64_t figure_reads;  // a clock for the records' last use
static uint32_t figures_made;

uint32_t digits_figures_made(void) { return figures_made; }

double digits_figure(const char* pattern, uint32_t digits, int32_t count)
{
    if (count < 1 || count > MOST_DIGITS)
        return 0.0;
    if (count < MOST_DIGITS)
        digits &= (UINT32_C(1) << (4 * count)) - 1;
    ++figure_reads;
    int32_t oldest = 0;  // the record a new figure takes: the one used longest ago
    for (int32_t i = 0; i < REMEMBERED_FIGURES; ++i) {
        remembered_figure& r = figures[i];
        if (r.count == count && r.digits == digits && strcmp(r.pattern, pattern) == 0) {
            r.used = figure_reads;
            return r.figure;
        }
        if (r.used < figures[oldest].used)
            oldest = i;
    }
    ++figures_made;
    // Every digit is passed, highest first, and the pattern takes as many as it has %d: those
    // after are passed but not used, as printf allows. The text holds eight digits of 15 with
    // whatever a pattern puts around them.
    int digit[MOST_DIGITS] = {};
    for (int32_t i = 0; i < count; ++i)
        digit[i] = (int)((digits >> (4 * (count - 1 - i))) & 0xF);
    char text[48];
    snprintf(text, sizeof text, pattern, digit[0], digit[1], digit[2], digit[3], digit[4], digit[5], digit[6],
             digit[7]);
    const double figure = strtod(text, nullptr);
    const size_t pattern_length = strlen(pattern);
    if (pattern_length < REMEMBERED_FORMAT_BYTES) {
        remembered_figure& r = figures[oldest];
        r.used = figure_reads;
        r.digits = digits;
        r.count = count;
        memcpy(r.pattern, pattern, pattern_length + 1);
        r.figure = figure;
    }
    return figure;
}
