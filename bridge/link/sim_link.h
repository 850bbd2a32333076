// The simulator-data link: the client of the simulator-data module, which reads and writes
// numbered offsets of the simulator in batches. Requests are queued in the caller's request
// buffer and sent together by one Process, one window message to the window of class
// "UIPCMAIN". Reached only through host/os.h, so the same code runs with the real window
// services on Windows and with the substitute host's elsewhere.
//
// Every operation writes a result code into the caller's word (when given) and returns
// non-zero on success. One link per module: the state is this library's, compiled into the
// module that uses it.
#pragma once

#include <stdint.h>

enum : uint32_t {
    LINK_OK = 0,
    LINK_ALREADY_OPEN = 1,
    LINK_NOT_RUNNING = 2,     // no simulator-data window
    LINK_BAD_BUFFER = 6,      // no request buffer, or one too small; or a request without data
    LINK_VERSION = 7,         // the window does not speak this link
    LINK_WRONG_SIMULATOR = 8, // not the simulator version wanted
    LINK_NOT_OPEN = 9,
    LINK_NOTHING_QUEUED = 10,
    LINK_MESSAGE_FAILED = 13,
    LINK_BUFFER_FULL = 15,
};

// Finds the window and takes the buffer for the batches. version: the simulator version
// wanted, 0 for any.
int link_open(uint32_t version, uint32_t* result, void* buffer, uint32_t size);

// Queues one read; the destination is filled only by a Process that succeeds.
int link_read(uint32_t offset, uint32_t size, void* destination, uint32_t* result);

// Queues one write; the data is copied at once, so the source may change afterwards.
int link_write(uint32_t offset, uint32_t size, const void* source, uint32_t* result);

// Sends the queued batch in one message, copies every read's data to its destination when the
// window applied it, and empties the queue either way.
int link_process(uint32_t* result);

// Forgets the window, the buffer and anything queued.
void link_close(void);
