// wiper_right: the right WIPER selector, its positions from the right along the arc. It holds
// the sound module as every panel does, from pre-initialize to pre-kill.
#include "common/gauge.h"

static constexpr const char* GAUGE_NAME = "wiper_right";
static constexpr sound_use WIPER_SOUND_FORM = SOUND_LOAD;
static constexpr int32_t OFF_X = 64, SLOW_X = 40, FAST_X = 16;

#include "air/wiper_selector/wiper_selector.inc"
