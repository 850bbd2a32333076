// wiper_left: the left WIPER selector, its positions from the left along the arc. Closing the
// panel that holds it stops every sound the sound module is playing: it takes the sound module
// again at every update and at kill, calls TerminateSounds there, and frees only the one
// reference of its own, so a sound module that another panel loaded first stays loaded for it.
#include "common/gauge.h"

static constexpr const char* GAUGE_NAME = "wiper_left";
static constexpr sound_use WIPER_SOUND_FORM = SOUND_RETAKE;
static constexpr int32_t OFF_X = 16, SLOW_X = 40, FAST_X = 64;

#include "air/wiper_selector/wiper_selector.inc"
