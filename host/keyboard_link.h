// The substitute host's keyboard stand-in as the modules' OS layer reaches it: one function the
// host program exports, "panelhost_keyboard", that plays DirectInput's keyboard. The POSIX layer
// finds it in the process (dlsym of the default scope, as it finds the host's windows); the
// Win32 layer finds it among the host program's exports (GetProcAddress of the program's own
// module), so under Wine both lanes read the same keys from the same stand-in. In the simulator
// no program exports it and the Win32 layer calls DirectInput itself.
#pragma once

#include <stdint.h>

enum keyboard_link_op {
    KEYBOARD_CREATE = 1,           // arg: version; data: the host program's module. Gives an interface
    KEYBOARD_CREATE_DEVICE = 2,    // object: the interface. Gives the system keyboard device
    KEYBOARD_SET_FORMAT = 3,       // object: the device; the standard 256-byte keyboard state
    KEYBOARD_SET_COOPERATION = 4,  // object: the device; data: the window; arg: the flags
    KEYBOARD_ACQUIRE = 5,          // object: the device
    KEYBOARD_STATE = 6,            // object: the device; data: 256 bytes, bit 7 set for a key held
    KEYBOARD_UNACQUIRE = 7,        // object: the device
    KEYBOARD_RELEASE_DEVICE = 8,   // object: the device
    KEYBOARD_RELEASE = 9,          // object: the interface
};

// The created object, or for the other operations 1 on success and 0 on failure.
typedef intptr_t (*keyboard_link_fn)(int op, void* object, uintptr_t arg, void* data);

#define KEYBOARD_LINK_NAME "panelhost_keyboard"
