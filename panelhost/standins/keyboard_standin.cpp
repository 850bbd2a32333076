// The keyboard stand-in: DirectInput's system keyboard as the modules' OS layer reaches it
// (host/keyboard_link.h), and the host's main window "FS98MAIN" that a keyboard device works
// with. The keys it reports held are those the scenario's `keys` names, at every read until the
// next `keys`. Absent, no interface can be made; failing, every read of the keys fails and the
// device loses its input, so a module must acquire it again.
#include <cstring>

#include "../../host/keyboard_link.h"
#include "../host.h"

namespace panelhost {

bool KeyboardStandin::any_acquired() const
{
    for (const auto& [id, device] : devices)
        if (device.acquired)
            return true;
    return false;
}

namespace {

constexpr char main_window_class[] = "FS98MAIN";

// DirectInput's cooperative levels: exactly one of exclusive and non-exclusive, and one of
// foreground and background.
bool cooperation_flags_usable(uintptr_t flags)
{
    constexpr uintptr_t exclusive = 0x1, nonexclusive = 0x2, foreground = 0x4, background = 0x8;
    if (flags & ~(exclusive | nonexclusive | foreground | background))
        return false;
    const bool one_sharing = ((flags & exclusive) != 0) != ((flags & nonexclusive) != 0);
    const bool one_focus = ((flags & foreground) != 0) != ((flags & background) != 0);
    return one_sharing && one_focus;
}

void install_keyboard(PanelHost& host)
{
    host.add_window(main_window_class, [](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
    host.add_standin("keyboard", [&host](const std::string& state) {
        KeyboardStandin& keyboard = host.keyboard();
        if (state == "absent")
            keyboard.state = KeyboardStandin::State::absent;
        else if (state == "fail")
            keyboard.state = KeyboardStandin::State::failing;
        else
            keyboard.state = KeyboardStandin::State::present;
        return true;
    });
}

const bool installed = register_standin_installer(install_keyboard);

intptr_t keyboard_operation(KeyboardStandin& keyboard, int op, uintptr_t object, uintptr_t arg, void* data)
{
    using State = KeyboardStandin::State;
    if (op == KEYBOARD_CREATE) {
        if (keyboard.state == State::absent)
            return 0;
        const uintptr_t id = keyboard.next_object++;
        keyboard.inputs.insert(id);
        return static_cast<intptr_t>(id);
    }
    if (op == KEYBOARD_RELEASE)
        return keyboard.inputs.erase(object) ? 1 : 0;
    if (op == KEYBOARD_CREATE_DEVICE) {
        if (keyboard.state == State::absent || !keyboard.inputs.count(object))
            return 0;
        const uintptr_t id = keyboard.next_object++;
        keyboard.devices[id].input = object;
        return static_cast<intptr_t>(id);
    }
    auto found = keyboard.devices.find(object);
    if (found == keyboard.devices.end())
        return 0;
    KeyboardStandin::Device& device = found->second;
    switch (op) {
    case KEYBOARD_SET_FORMAT:
        device.formatted = true;
        return 1;
    case KEYBOARD_SET_COOPERATION:
        if (!data || !cooperation_flags_usable(arg))
            return 0;
        device.cooperating = true;
        return 1;
    case KEYBOARD_ACQUIRE:
        if (keyboard.state == State::absent || !device.formatted || !device.cooperating)
            return 0;
        device.acquired = true;
        return 1;
    case KEYBOARD_STATE:
        if (keyboard.state == State::failing)
            device.acquired = false;  // the device has lost its input
        if (keyboard.state != State::present || !device.acquired || !data)
            return 0;
        std::memcpy(data, keyboard.held.data(), keyboard.held.size());
        return 1;
    case KEYBOARD_UNACQUIRE:
        device.acquired = false;
        return 1;
    case KEYBOARD_RELEASE_DEVICE:
        keyboard.devices.erase(found);
        return 1;
    default:
        return 0;
    }
}

}  // namespace

}  // namespace panelhost

// The modules' OS layer calls this in both lanes (see host/keyboard_link.h).
HOST_EXPORT intptr_t panelhost_keyboard(int op, void* object, uintptr_t arg, void* data)
{
    auto* host = panelhost::PanelHost::active();
    if (!host)
        return 0;
    return panelhost::keyboard_operation(host->keyboard(), op, reinterpret_cast<uintptr_t>(object), arg, data);
}
