// The simulator-data stand-in's answer to the link's window messages, apart from the window
// itself so that tests can watch the messages go by.
#pragma once

#include <cstdint>

#include "../host.h"

namespace panelhost {

// Answers one message to the "UIPCMAIN" window from the stand-in's offset memory and state.
intptr_t answer_link_message(SimDataStandin& simdata, uint32_t message, uintptr_t wparam,
                             intptr_t lparam);

}  // namespace panelhost
