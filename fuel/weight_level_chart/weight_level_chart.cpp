// The gross-weight/flight-level card on the flight engineer's station: three gross weights
// from the aircraft's present weight upward, each with the flight level the aircraft can reach
// at it, printed as a card would be.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/truncate.h"
#include "fuel/shared/readouts.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR weight_exp;  // the aircraft's gross weight, pounds (the weight panel's slot)

static const var_binding bound[] = {
    {"weight_exp", &weight_exp},
};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t {
    ROWS = 3,
    ROW_STEP = 10,      // thousands of pounds between rows
    LIGHTEST_ROW = 200, // thousands of pounds: the card starts there
};

struct card_row {
    int32_t weight;        // thousands of pounds
    int32_t flight_level;
};

static gauge_state state;
static card_row rows[ROWS];

// The flight level reachable at each gross weight (thousands of pounds); outside the card's
// range the weight's own figure is printed.
struct ceiling_row {
    int32_t weight;
    int32_t flight_level;
};

static const ceiling_row ceilings[] = {
    {200, 390}, {210, 390}, {220, 390}, {230, 390},
    {240, 380},
    {250, 370}, {260, 370},
    {270, 360},
    {280, 350},
    {290, 340},
    {300, 330}, {310, 330},
    {320, 320},
    {330, 310}, {340, 310},
    {350, 300},
    {360, 290},
};

static int32_t flight_level_at(int32_t weight)
{
    for (const ceiling_row& row : ceilings)
        if (row.weight == weight)
            return row.flight_level;
    return weight;
}

// ----- Per-update logic -----------------------------------------------------------------------

// The gross weight rounded up to the next 10,000 pounds (an exact multiple goes up one step),
// in thousands; worked wide, so no weight the bridge writes overflows it.
static int32_t first_row_weight(int32_t pounds)
{
    const int64_t w = pounds;
    return saturate_int32((w - w % 10000 + 10000) / 1000);
}

static int32_t lower_row_weight(int32_t first, int32_t steps_down)
{
    const int64_t weight = (int64_t)first - (int64_t)steps_down * ROW_STEP;
    return weight < LIGHTEST_ROW ? LIGHTEST_ROW : (int32_t)weight;
}

static void update(void)
{
    const int32_t first = first_row_weight(var_get(&weight_exp));
    for (int32_t r = 0; r < ROWS; ++r) {
        rows[r].weight = r == 0 ? first : lower_row_weight(first, r);
        rows[r].flight_level = flight_level_at(rows[r].weight);
    }
}

// ----- Element callbacks ----------------------------------------------------------------------

static double write_text(ELEMENT_HEADER* e, const char* text)
{
    ELEMENT_STRING* s = (ELEMENT_STRING*)e;
    write_bounded(s->string, s->max_string_length, "%2s", text);
    return 0;
}

static double write_number(ELEMENT_HEADER* e, int32_t figure)
{
    ELEMENT_STRING* s = (ELEMENT_STRING*)e;
    write_bounded_integer(s->string, s->max_string_length, "%3d", figure);
    return 0;
}

static double PANEL_CALL weight_heading_cb(ELEMENT_HEADER* e) { return write_text(e, "GW"); }
static double PANEL_CALL level_heading_cb(ELEMENT_HEADER* e) { return write_text(e, "FL"); }

template <int32_t row>
static double PANEL_CALL row_weight_cb(ELEMENT_HEADER* e) { return write_number(e, rows[row].weight); }

template <int32_t row>
static double PANEL_CALL row_level_cb(ELEMENT_HEADER* e) { return write_number(e, rows[row].flight_level); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID { BMP_CARD = 0x7450 };

// Dark grey print on the white card.
constexpr readout_face CARD_FACE = {"Arial", 100, 0x1F1F1F, 0xFFFFFF};

constexpr ELEMENT_STRING card_text(PIXPOINT position, int32_t max_length, ELEMENT_CALLBACK callback)
{
    return readout(position, max_length, callback, CARD_FACE);
}

static ELEMENT_STRING weight_heading = card_text({10, 5}, 2, weight_heading_cb);
static ELEMENT_STRING level_heading = card_text({50, 5}, 2, level_heading_cb);
static ELEMENT_STRING row1_weight = card_text({10, 25}, 3, row_weight_cb<0>);
static ELEMENT_STRING row1_level = card_text({50, 25}, 3, row_level_cb<0>);
static ELEMENT_STRING row2_weight = card_text({10, 45}, 3, row_weight_cb<1>);
static ELEMENT_STRING row2_level = card_text({50, 45}, 3, row_level_cb<1>);
static ELEMENT_STRING row3_weight = card_text({10, 65}, 3, row_weight_cb<2>);
static ELEMENT_STRING row3_level = card_text({50, 65}, 3, row_level_cb<2>);

static constinit auto card_children = element_list({
    {&weight_heading.header, "GW heading"},
    {&level_heading.header, "FL heading"},
    {&row1_weight.header, "row 1 GW"},
    {&row1_level.header, "row 1 FL"},
    {&row2_weight.header, "row 2 GW"},
    {&row2_level.header, "row 2 FL"},
    {&row3_weight.header, "row 3 GW"},
    {&row3_level.header, "row 3 FL"},
});
static ELEMENT_STATIC_IMAGE card = static_image(BMP_CARD, {0, 0}, card_children.items);
static constinit auto elements_list = element_list({{&card.header}});

MODULE_LABELS = {
    label_table(card_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def weight_level_chart = {
    .state = &state,
    .bound = table(bound),
    .update = update,
};

PANEL_MODULE(weight_level_chart, "weight_level_chart", elements_list, nullptr);
