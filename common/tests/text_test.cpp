// The bounded text writer against a buffer with guard bytes on both sides, as the host gives a
// string element its declared length plus one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "common/elements.h"
#include "common/text.h"

namespace {

constexpr char GUARD = '#';

struct TextCase {
    const char* what;
    bool buffer;              // the host gave a buffer
    int32_t declared_length;  // the element's; the buffer holds one byte more
    const char* text;
    const char* kept;         // null: nothing may be written at all
};

const TextCase text_cases[] = {
    {"fits", true, 5, "88.5", "88.5"},
    {"exactly fills", true, 4, "88.5", "88.5"},
    {"too long", true, 4, "102.5", "102."},
    {"zero length", true, 0, "88.5", ""},
    {"empty text", true, 3, "", ""},
    {"null buffer", false, 5, "88.5", nullptr},
    {"negative length", true, -1, "88.5", nullptr},
};

TEST(WriteBounded, NeverPastTheBufferAndAlwaysEnded)
{
    for (const TextCase& c : text_cases) {
        SCOPED_TRACE(c.what);
        char memory[32];
        std::memset(memory, GUARD, sizeof memory);
        char* buffer = memory + 8;  // guard bytes before and after the host's buffer
        const int32_t kept = write_bounded(c.buffer ? buffer : nullptr, c.declared_length, "%s", c.text);
        const size_t written = c.kept ? (size_t)c.declared_length + 1 : 0;  // bytes it may use
        if (c.kept) {
            EXPECT_STREQ(buffer, c.kept);
            EXPECT_EQ(kept, (int32_t)std::strlen(c.kept));
        } else {
            EXPECT_EQ(kept, 0);
        }
        for (size_t i = 0; i < sizeof memory; ++i) {
            if (i < 8 || i >= 8 + written) {
                EXPECT_EQ(memory[i], GUARD) << "byte " << i << " outside the buffer";
            }
        }
    }
}

TEST(ClearBounded, NothingWithoutABuffer)
{
    clear_bounded(nullptr, 10);  // no crash
    char byte = GUARD;
    clear_bounded(&byte, -1);
    EXPECT_EQ(byte, GUARD);
    clear_bounded(&byte, 0);
    EXPECT_EQ(byte, '\0');
}

TEST(WriteBounded, FormatsAsPrintfWithinTheBounds)
{
    char buffer[6];
    EXPECT_EQ(write_bounded(buffer, 5, "%02.0f", 7.0), 2);
    EXPECT_STREQ(buffer, "07");
    EXPECT_EQ(write_bounded(buffer, 5, "%.1f", -999.9), 5);  // cut at the declared length
    EXPECT_STREQ(buffer, "-999.");
}

// ----- The remembering number writers -----------------------------------------------------------

// A host buffer between guard bytes. A host that does not clear its buffers between cycles
// leaves last cycle's text or anything else in them: scribble() fills the buffer with no end.
struct GuardedBuffer {
    char memory[80];
    char* text() { return memory + 8; }
    // The text up to its end, or up to the guard bytes' end where a faulty writer left none.
    std::string shown() const
    {
        const char* end = static_cast<const char*>(std::memchr(memory + 8, '\0', sizeof memory - 8));
        return std::string(memory + 8, end ? end : memory + sizeof memory);
    }
    void scribble() { std::memset(memory, GUARD, sizeof memory); }
    // Nothing outside the declared length and its end was touched.
    bool guarded(int32_t declared_length) const
    {
        for (size_t i = 0; i < sizeof memory; ++i) {
            if ((i < 8 || i >= 8 + (size_t)declared_length + 1) && memory[i] != GUARD)
                return false;
        }
        return true;
    }
};

// What today's writer gives for the same number: the text the readouts have always shown.
std::string formatted_today(int32_t declared_length, const char* format, double value)
{
    char buffer[80];
    write_bounded(buffer, declared_length, format, value);
    return buffer;
}

const double not_a_number = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
    const char* what;
    int32_t declared_length;
    const char* format;
    double value;
    const char* shown;
    bool remembered;  // the text and its format fit the memory
};

const NumberCase number_cases[] = {
    {"frequency", 7, "%6.3f", 118.35, "118.350", true},
    {"leading zeros", 5, "%05.1f", 7.3, "007.3", true},
    {"cut at the declared length", 3, "%04.0f", 12345.0, "123", true},
    {"text around the number", 7, "ATC%4.0f", 1.0, "ATC   1", true},
    {"negative zero", 5, "%.1f", -0.0, "-0.0", true},
    {"not a number", 5, "%.1f", not_a_number, "nan", true},
    {"negative not a number", 5, "%.1f", -not_a_number, "-nan", true},
    {"infinity", 5, "%4.0f", INFINITY, " inf", true},
    {"huge, cut", 6, "%.0f", 1e300, "100000", true},
    {"zero length", 0, "%.1f", 3.5, "", true},
    {"text too long to remember", 40, "%.3f", 1e30, "1000000000000000019884624838656.000", false},
    {"format too long to remember", 20, "value %.1f is shown", 2.5, "value 2.5 is shown", false},
};

// The second time a buffer asks for the same number the text is copied from memory: right
// after the buffer was scribbled on, and with nothing formatted.
TEST(WriteBoundedNumber, RepeatedNumberIsCopiedNotFormatted)
{
    static GuardedBuffer b;
    for (const NumberCase& c : number_cases) {
        SCOPED_TRACE(c.what);
        const std::string today = formatted_today(c.declared_length, c.format, c.value);
        ASSERT_EQ(today, c.shown);
        for (int cycle = 0; cycle < 3; ++cycle) {
            SCOPED_TRACE(cycle);
            b.scribble();
            const uint32_t formatted = bounded_numbers_formatted();
            const int32_t kept = write_bounded_number(b.text(), c.declared_length, c.format, c.value);
            EXPECT_EQ(b.shown(), today);
            EXPECT_EQ(kept, (int32_t)today.size());
            EXPECT_TRUE(b.guarded(c.declared_length));
            if (cycle > 0) {
                EXPECT_EQ(bounded_numbers_formatted() - formatted, c.remembered ? 0u : 1u);
            }
        }
    }
}

struct NumberAsked {
    int32_t declared_length;
    const char* format;
    double value;
};

struct ChangeCase {
    const char* what;
    NumberAsked before, after;
};

const ChangeCase change_cases[] = {
    {"value", {5, "%.1f", 1.2}, {5, "%.1f", 1.3}},
    {"value one bit away, same text", {5, "%.1f", 1.0}, {5, "%.1f", std::nextafter(1.0, 2.0)}},
    {"zero to negative zero", {5, "%.1f", 0.0}, {5, "%.1f", -0.0}},
    {"sign of not a number", {5, "%.1f", not_a_number}, {5, "%.1f", -not_a_number}},
    {"shorter length", {5, "%.1f", 123.4}, {3, "%.1f", 123.4}},
    {"longer length", {3, "%.1f", 123.4}, {5, "%.1f", 123.4}},
    {"format text", {5, "%.1f", 2.5}, {5, "%.2f", 2.5}},
    {"format text grown at its end", {6, "%.1f", 2.5}, {6, "%.1f%%", 2.5}},
    {"format text cut at its end", {6, "%.1f%%", 2.5}, {6, "%.1f", 2.5}},
};

// Whatever differs from what the buffer last asked for is formatted afresh. The format lives
// in one writable buffer, written over between the two: its address never changes.
TEST(WriteBoundedNumber, AnythingChangedIsFormattedAfresh)
{
    static GuardedBuffer b;
    for (const ChangeCase& c : change_cases) {
        SCOPED_TRACE(c.what);
        char format[32];
        std::strcpy(format, c.before.format);
        write_bounded_number(b.text(), c.before.declared_length, format, c.before.value);
        write_bounded_number(b.text(), c.before.declared_length, format, c.before.value);
        std::strcpy(format, c.after.format);
        b.scribble();
        const uint32_t formatted = bounded_numbers_formatted();
        write_bounded_number(b.text(), c.after.declared_length, format, c.after.value);
        EXPECT_EQ(bounded_numbers_formatted() - formatted, 1u);
        EXPECT_EQ(b.shown(), formatted_today(c.after.declared_length, c.after.format, c.after.value));
        EXPECT_TRUE(b.guarded(c.after.declared_length));
    }
}

// Each buffer shows its own number, however many there are: a module with a handful of
// readouts has them all copied from the second cycle on, in whatever order they are asked, and
// more buffers than the memory holds still show the right texts.
TEST(WriteBoundedNumber, EachBufferShowsItsOwnNumber)
{
    static GuardedBuffer buffers[40];
    for (size_t count : {size_t{6}, std::size(buffers)}) {
        SCOPED_TRACE(count);
        for (int cycle = 0; cycle < 3; ++cycle) {
            const uint32_t formatted = bounded_numbers_formatted();
            for (size_t n = 0; n < count; ++n) {
                const size_t i = cycle == 2 ? count - 1 - n : n;  // the last cycle backwards
                buffers[i].scribble();
                write_bounded_number(buffers[i].text(), 7, "%6.1f", 100.0 * count + (double)i);
            }
            for (size_t i = 0; i < count; ++i) {
                EXPECT_EQ(buffers[i].shown(), formatted_today(7, "%6.1f", 100.0 * count + (double)i))
                    << "buffer " << i;
            }
            if (count <= 6 && cycle > 0) {
                EXPECT_EQ(bounded_numbers_formatted(), formatted);
            }
        }
    }
}

// Whatever the records held before (buffers the host has since moved, readouts no longer
// asked for), every buffer asked for in one cycle is copied in the next: a new buffer never
// takes the record of one asked for in the same cycle.
TEST(WriteBoundedNumber, ACyclesBuffersAreAllCopiedInTheNext)
{
    static GuardedBuffer others[29], readouts[6];
    auto ask = [](GuardedBuffer& b, double value) { write_bounded_number(b.text(), 7, "%6.1f", value); };
    for (size_t i = 0; i < 16; ++i)
        ask(others[i], 500.0 + (double)i);  // every record taken, in turn
    for (size_t i = 0; i < 3; ++i)
        ask(readouts[i], 600.0 + (double)i);
    for (size_t i = 16; i < std::size(others); ++i)
        ask(others[i], 500.0 + (double)i);  // the next records taken are the first three's
    for (int cycle = 0; cycle < 2; ++cycle) {
        const uint32_t formatted = bounded_numbers_formatted();
        for (size_t i = 0; i < std::size(readouts); ++i) {
            readouts[i].scribble();
            ask(readouts[i], 600.0 + (double)i);
            EXPECT_EQ(readouts[i].shown(), formatted_today(7, "%6.1f", 600.0 + (double)i));
        }
        if (cycle > 0) {
            EXPECT_EQ(bounded_numbers_formatted(), formatted);
        }
    }
}

// The host may move an element's text to another buffer, and give the old one to another
// element: each shows the number it is given, not the one the other address had.
TEST(WriteBoundedNumber, MovedBufferShowsItsOwnNumber)
{
    static GuardedBuffer old_place, new_place;
    write_bounded_number(old_place.text(), 5, "%.1f", 1.5);
    write_bounded_number(old_place.text(), 5, "%.1f", 1.5);
    new_place.scribble();
    write_bounded_number(new_place.text(), 5, "%.1f", 2.5);
    EXPECT_EQ(new_place.shown(), "2.5");
    old_place.scribble();
    write_bounded_number(old_place.text(), 5, "%.1f", 3.5);
    EXPECT_EQ(old_place.shown(), "3.5");
    write_bounded_number(new_place.text(), 5, "%.1f", 2.5);
    EXPECT_EQ(new_place.shown(), "2.5");
}

TEST(WriteBoundedNumber, NothingWithoutABuffer)
{
    GuardedBuffer b;
    b.scribble();
    const uint32_t formatted = bounded_numbers_formatted();
    EXPECT_EQ(write_bounded_number(nullptr, 5, "%.1f", 1.5), 0);
    EXPECT_EQ(write_bounded_number(b.text(), -1, "%.1f", 1.5), 0);
    EXPECT_EQ(write_bounded_integer(b.text(), -1, "%3d", 7), 0);
    EXPECT_TRUE(b.guarded(-1));
    EXPECT_EQ(bounded_numbers_formatted(), formatted);
}

// The integer form: copied while the number stays, formatted when it changes, cut like any text.
TEST(WriteBoundedInteger, RepeatsWithoutFormattingAndChangesAfresh)
{
    static GuardedBuffer b;
    struct {
        int32_t value;
        const char* shown;
    } const asked[] = {{7, "  7"}, {-12, "-12"}, {INT32_MIN, "-21"}};
    for (const auto& a : asked) {
        SCOPED_TRACE(a.value);
        b.scribble();
        uint32_t formatted = bounded_numbers_formatted();
        write_bounded_integer(b.text(), 3, "%3d", a.value);
        EXPECT_EQ(b.shown(), a.shown);
        EXPECT_EQ(bounded_numbers_formatted() - formatted, 1u);
        b.scribble();
        formatted = bounded_numbers_formatted();
        EXPECT_EQ(write_bounded_integer(b.text(), 3, "%3d", a.value), 3);
        EXPECT_EQ(b.shown(), a.shown);
        EXPECT_EQ(bounded_numbers_formatted(), formatted);
        EXPECT_TRUE(b.guarded(3));
    }
}

// ----- Figures read from digits --------------------------------------------------------------

struct FigureCase {
    const char* what;
    const char* pattern;
    uint32_t digits;
    int32_t count;
    const char* read;  // the text the figure is read from
    uint32_t made;     // asked again: 1 where the pattern is too long to remember
};

const FigureCase figure_cases[] = {
    {"VHF frequency", "1%d%d.%d%d", 0x1835, 4, "118.35", 0},
    {"bits above the digits", "1%d%d.%d%d", 0xABC1835, 4, "118.35", 0},
    {"digit above 9", "1%d%d.%d%d", 0x1A35, 4, "1110.35", 0},
    {"transponder code", "%d%d%d%d", 0x7700, 4, "7700", 0},
    {"ADF thousands to tenths", "%d%d%d%d.%d", 0x12345, 5, "1234.5", 0},
    {"eight digits of 15, pattern too long to remember", "%d%d%d%d%d%d%d%d", 0xFFFFFFFF, 8,
     "1515151515151515", 1},
    {"fewer digits than the pattern takes", "%d%d.%d", 0x35, 2, "35.0", 0},
    {"no digits", "%d", 0x5, 0, "0", 0},
    {"more digits than a token holds", "%d", 0x5, 9, "0", 0},
};

// The figure is what the digits' text reads as, to the bit; asked again, it is not made again.
TEST(DigitsFigure, ReadsTheDigitsTextAndRemembersIt)
{
    for (const FigureCase& c : figure_cases) {
        SCOPED_TRACE(c.what);
        const double read = std::strtod(c.read, nullptr);
        EXPECT_EQ(digits_figure(c.pattern, c.digits, c.count), read);
        const uint32_t made = digits_figures_made();
        EXPECT_EQ(digits_figure(c.pattern, c.digits, c.count), read);
        EXPECT_EQ(digits_figures_made() - made, c.made);
    }
}

// A four-digit code as the transponder reads it from its BCD token.
double transponder_code(int32_t code)
{
    const uint32_t bcd = (uint32_t)(code / 1000 << 12 | code / 100 % 10 << 8 | code / 10 % 10 << 4 | code % 10);
    return digits_figure("%d%d%d%d", bcd, 4);
}

// A pattern written over in its buffer, other digits or another count make the figure afresh,
// and more windows than the memory holds still read right.
TEST(DigitsFigure, AnythingChangedIsMadeAfresh)
{
    char pattern[16] = "1%d%d.%d%d";
    EXPECT_EQ(digits_figure(pattern, 0x1835, 4), 118.35);
    uint32_t made = digits_figures_made();
    std::strcpy(pattern, "1%d%d.%d");
    EXPECT_EQ(digits_figure(pattern, 0x1835, 4), 118.3);
    EXPECT_EQ(digits_figures_made() - made, 1u);
    made = digits_figures_made();
    EXPECT_EQ(digits_figure(pattern, 0x1836, 4), 118.3);
    EXPECT_EQ(digits_figures_made() - made, 1u);
    EXPECT_EQ(digits_figure("%d%d%d%d", 0x835, 4), 835.0);
    EXPECT_EQ(digits_figure("%d%d%d%d", 0x835, 3), 8350.0);  // the same bits, one digit fewer
    // More windows than the memory holds still read right.
    for (int round = 0; round < 2; ++round) {
        for (int32_t code = 3000; code < 3020; ++code)
            EXPECT_EQ(transponder_code(code), (double)code);
    }
}

// As with the readouts' texts, every figure read in one cycle is remembered in the next,
// whatever the records held before: four windows, as a COM panel reads its own, are read
// without making a figure again.
TEST(DigitsFigure, ACyclesFiguresAreAllRememberedInTheNext)
{
    for (int32_t code = 4000; code < 4008; ++code)
        transponder_code(code);  // every record taken
    for (int32_t code = 4100; code < 4102; ++code)
        transponder_code(code);
    for (int32_t code = 4008; code < 4014; ++code)
        transponder_code(code);  // the next records taken are the first two's
    for (int cycle = 0; cycle < 2; ++cycle) {
        const uint32_t made = digits_figures_made();
        for (int32_t code = 4100; code < 4104; ++code)
            EXPECT_EQ(transponder_code(code), (double)code);
        if (cycle > 0) {
            EXPECT_EQ(digits_figures_made(), made);
        }
    }
}

TEST(ClearElementText, EndsTheTextAtItsStart)
{
    char buffer[4] = {'a', 'b', 'c', '\0'};
    ELEMENT_STRING element{};
    element.string = buffer;
    element.max_string_length = 3;
    clear_element_text(&element);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(buffer[1], 'b');  // nothing else touched
}

// A styled readout takes the look and keeps what the constructor gave: its bound, callback and
// place in the tree.
double PANEL_CALL no_value(ELEMENT_HEADER*) { return 0.0; }

TEST(StyledReadout, TakesTheLookAndKeepsTheRest)
{
    ELEMENT_HEADER* children[] = {nullptr};
    const ELEMENT_STRING readout =
        styled(string_element({4, 5}, 3, no_value, children), {"Quartz", 100, 0x004080FF, 0x000000, 0x25});
    // The records are packed as the host lays them out: fields are read by value.
    EXPECT_TRUE(std::string(readout.font_name) == "Quartz");
    EXPECT_TRUE(readout.font_weight == 100);
    EXPECT_TRUE(readout.fg_color == 0x004080FFu);
    EXPECT_TRUE(readout.bg_color == 0u);
    EXPECT_TRUE(readout.draw_text_flags == 0x25u);
    EXPECT_TRUE(readout.max_string_length == 3);
    EXPECT_TRUE(readout.update_cb == no_value);
    EXPECT_TRUE(readout.header.next_element == children);
    EXPECT_TRUE(readout.header.position.x == 4);
}

}  // namespace
