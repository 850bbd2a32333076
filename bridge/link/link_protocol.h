// How the link's requests reach the simulator-data window (class "UIPCMAIN"), shared by the
// client (sim_link.cpp) and whoever answers the window.
//
// A batch is plain data in the client's request buffer: one request after another, each a
// 16-byte header and then its data, padded to a multiple of 4 bytes. One window message hands
// the whole batch over by its address and length. The window lives in the simulator's own
// process, which is also the panel's, so the address is valid while the message is answered.
// The window applies the requests in queue order (a write, then a read of the same offset,
// reads what was written), filling each read's data in place; it applies none of them when
// any request lies outside its 64 KiB of offsets.
#pragma once

#include <stdint.h>

enum : uint32_t {
    // wparam: the simulator version wanted (0 any). The window answers LINK_REPLY_SERVED, or
    // LINK_REPLY_OTHER_SIMULATOR when it runs another version.
    LINK_MESSAGE_HELLO = 0x0400 + 0x0C0,
    // wparam: the batch length in bytes; lparam: the batch's address. The window answers
    // LINK_REPLY_BATCH_DONE when it applied every request.
    LINK_MESSAGE_BATCH = 0x0400 + 0x0C1,
};

// Replies are distinct words, so that 0 (what sending to a vanished window gives) and any
// other window's answer count as failures.
constexpr intptr_t LINK_REPLY_SERVED = 0x4C4B0001;
constexpr intptr_t LINK_REPLY_OTHER_SIMULATOR = 0x4C4B0002;
constexpr intptr_t LINK_REPLY_BATCH_DONE = 0x4C4B0003;
constexpr intptr_t LINK_REPLY_BATCH_REFUSED = 0x4C4B0004;

enum : uint32_t { LINK_REQUEST_READ = 1, LINK_REQUEST_WRITE = 2 };

struct link_request {
    uint32_t kind;    // LINK_REQUEST_READ or LINK_REQUEST_WRITE
    uint32_t offset;  // first byte in the simulator's offset memory
    uint32_t size;    // bytes of data after this header
    uint32_t reserved;  // 0
};

// Where the simulator version sits in the offset memory (a 16-bit word).
enum : uint32_t { LINK_SIMULATOR_VERSION_OFFSET = 0x3308 };

// A request's length in the batch: its header and its data padded to 4 bytes.
inline uint64_t link_request_length(uint32_t size)
{
    return sizeof(link_request) + (((uint64_t)size + 3u) & ~(uint64_t)3u);
}
