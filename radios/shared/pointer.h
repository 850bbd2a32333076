// The radio panels' slow pointers (the HF RF SENS knob, the voice recorder's test meter): one
// unit toward their target on every call of the element callback.
#pragma once

#include <stdint.h>

inline int32_t step_one_toward(int32_t* shown, int32_t target)
{
    if (*shown < target)
        ++*shown;
    else if (*shown > target)
        --*shown;
    return *shown;
}
