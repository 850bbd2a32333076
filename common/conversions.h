// The fixed ratios the modules convert by, each written with its working: the constant is the
// very double that the working gives, so a value converted here is the value a spelt-out
// decimal gave.
#pragma once

// ----- Units -----------------------------------------------------------------------------------

// A foot is taken as 0.305 metres (the host's radio height comes in metres).
constexpr double FEET_PER_METRE = 1 / 0.305;  // 3.278688524590164

// The radio height in feet as the warning computers work it out: divided by 0.305, which
// differs from x FEET_PER_METRE in the last bits, and the callouts' 2-ft windows see those.
constexpr double feet_from_metres(double metres) { return metres / 0.305; }

// The host's ground speed in feet per second as knots: x 3600 s an hour x 0.305 m a foot / 1852
// m a nautical mile, worked in that order as the readouts' computers do it.
constexpr double feet_per_second_to_knots(double feet_per_second)
{
    return feet_per_second * 3600 * 0.305 / 1852;
}

// ----- The systems core's laws -----------------------------------------------------------------

// A battery's voltage below its knee falls with its charge counter: one tenth of a volt for
// every 55.2 counts, so the knee of 16000 counts reads 289 tenths.
constexpr double BATTERY_TENTHS_OF_A_VOLT_PER_COUNT = 1 / 55.2;  // 0.018115942028985508

// In flight the cabin altitude is drawn toward this share of the aircraft's altitude.
constexpr double CABIN_ALTITUDE_SHARE = 5.0 / 24.0;  // 0.20833333333333334
