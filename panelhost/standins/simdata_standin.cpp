// The simulator-data stand-in: a window of class "UIPCMAIN" that answers the link's messages
// from the host's 64 KiB of offset memory. It exists while the stand-in is present or failing;
// when failing it refuses every batch, as a simulator-data module that stopped answering.
#include "simdata_standin.h"

#include <cstring>

#include "bridge/link/link_protocol.h"

namespace panelhost {

namespace {

constexpr char window_class[] = "UIPCMAIN";

// The offset memory is little-endian, as the simulator's.
uint32_t simulator_version(const SimDataStandin& simdata)
{
    return simdata.memory[LINK_SIMULATOR_VERSION_OFFSET] |
           simdata.memory[LINK_SIMULATOR_VERSION_OFFSET + 1] << 8;
}

// Walks the batch; with apply, carries the requests out in order. Without, only checks that
// every header and its data lie inside the batch and every request inside the offset memory,
// so that a bad request refuses the whole batch before anything is touched.
bool walk_batch(SimDataStandin& simdata, uint8_t* batch, uint64_t length, bool apply)
{
    uint64_t at = 0;
    while (at < length) {
        if (length - at < sizeof(link_request))
            return false;
        link_request r;
        std::memcpy(&r, batch + at, sizeof r);
        const uint64_t request_length = link_request_length(r.size);
        if (request_length > length - at)
            return false;
        if ((r.kind != LINK_REQUEST_READ && r.kind != LINK_REQUEST_WRITE) ||
            static_cast<uint64_t>(r.offset) + r.size > simdata.memory.size())
            return false;
        uint8_t* data = batch + at + sizeof r;
        if (apply && r.size) {
            if (r.kind == LINK_REQUEST_READ)
                std::memcpy(data, simdata.memory.data() + r.offset, r.size);
            else
                std::memcpy(simdata.memory.data() + r.offset, data, r.size);
        }
        at += request_length;
    }
    return true;
}

void install_simdata_window(PanelHost& host)
{
    auto add = [&host] {
        if (host.find_window(window_class))
            return;  // failing and present again: the same window
        host.add_window(window_class, [&host](uint32_t message, uintptr_t wparam, intptr_t lparam) {
            return answer_link_message(host.simdata(), message, wparam, lparam);
        });
    };
    if (host.simdata().state != SimDataStandin::State::absent)
        add();
    host.add_standin("simdata", [&host, add](const std::string& state) {
        if (state == "absent")
            host.remove_window(window_class);
        else
            add();
        return true;
    });
}

const bool installed = register_standin_installer(install_simdata_window);

}  // namespace

intptr_t answer_link_message(SimDataStandin& simdata, uint32_t message, uintptr_t wparam,
                             intptr_t lparam)
{
    switch (message) {
    case LINK_MESSAGE_HELLO:
        return wparam == 0 || wparam == simulator_version(simdata) ? LINK_REPLY_SERVED
                                                                   : LINK_REPLY_OTHER_SIMULATOR;
    case LINK_MESSAGE_BATCH: {
        if (simdata.state == SimDataStandin::State::failing)
            return 0;  // the message fails
        auto* batch = reinterpret_cast<uint8_t*>(lparam);
        if (!batch || !walk_batch(simdata, batch, wparam, false))
            return LINK_REPLY_BATCH_REFUSED;
        walk_batch(simdata, batch, wparam, true);
        return LINK_REPLY_BATCH_DONE;
    }
    default:
        return 0;
    }
}

}  // namespace panelhost
