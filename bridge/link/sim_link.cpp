/*
 * Queues reads and writes of simulator memory in a buffer the caller lends, then hands them to the
 * simulator's window in one message. The calls run open, any number of reads and writes, process,
 * and finally close; process may be repeated with new requests. The static state below holds a
 * single connection, shared by all callers. A read's destination is filled only during a
 * successful process, so it must stay valid until then.
 */
#include "sim_link.h"

#include <string.h>

#include "host/os.h"
#include "link_protocol.h"

enum {
    LINK_MIN_BUFFER = 32,     // room for at least one request of a few bytes
    LINK_MAX_REQUESTS = 256,  // reads and writes queued for one Process
};

// Where each queued read's data lies in the buffer and where it goes after a good Process.
struct queued_read {
    void* destination;
    // Offset from the start of the buffer to the data, past the header: 16 for a read queued
    // first.
    uint32_t at;
    uint32_t size;
};

// Doubles as the open flag: zero means closed.
static os_window link_window;
static uint8_t* link_buffer;
static uint32_t link_buffer_size;
static uint32_t link_used;  // bytes of the buffer holding queued requests
static uint32_t link_requests;
static uint32_t link_reads;
static queued_read link_read_list[LINK_MAX_REQUESTS];

static const char link_window_class[] = "UIPCMAIN";

// Returns 1 for LINK_OK and 0 for any other code; callers that don't want the code may pass a null
// result.
static int link_result(uint32_t* result, uint32_t code)
{
    if (result)
        *result = code;
    return code == LINK_OK;
}

static void link_empty_queue(void)
{
    link_used = 0;
    link_requests = 0;
    link_reads = 0;
}

int link_open(uint32_t version, uint32_t* result, void* buffer, uint32_t size)
{
    if (link_window)
        return link_result(result, LINK_ALREADY_OPEN);
    if (!buffer || size < LINK_MIN_BUFFER)
        return link_result(result, LINK_BAD_BUFFER);
    os_window window = os_find_window(link_window_class, 0);
    if (!window)
        return link_result(result, LINK_NOT_RUNNING);
    const intptr_t reply = os_send_message(window, LINK_MESSAGE_HELLO, version, 0);
    if (reply == LINK_REPLY_OTHER_SIMULATOR)
        return link_result(result, LINK_WRONG_SIMULATOR);
    // A window that vanished after the lookup replies 0 and ends up here too.
    if (reply != LINK_REPLY_SERVED)
        return link_result(result, LINK_VERSION);
    // Stored only after the handshake succeeds, so a failed open leaves the link closed. The
    // buffer is borrowed, not copied, and must outlive the connection.
    link_window = window;
    link_buffer = (uint8_t*)buffer;
    link_buffer_size = size;
    link_empty_queue();
    return link_result(result, LINK_OK);
}

// One request into the buffer: its header, then the data (a write's) or room for it (a read's).
static int link_queue(uint32_t kind, uint32_t offset, uint32_t size, const void* source,
                      void* destination, uint32_t* result)
{
    if (!link_window)
        return link_result(result, LINK_NOT_OPEN);
    // A null pointer is accepted when size is 0, since nothing is copied then.
    if (size && !(kind == LINK_REQUEST_READ ? destination : source))
        return link_result(result, LINK_BAD_BUFFER);
    // Computed in 64 bits so that a huge size cannot wrap to a small length. A size of 5 takes 16
    // + 8 = 24 bytes. The request cap also bounds link_read_list, as reads never outnumber
    // requests.
    const uint64_t length = link_request_length(size);
    if (link_requests == LINK_MAX_REQUESTS || length > (uint64_t)(link_buffer_size - link_used))
        return link_result(result, LINK_BUFFER_FULL);

    uint8_t* at = link_buffer + link_used;
    const link_request header = {kind, offset, size, 0};
    memcpy(at, &header, sizeof header);
    uint8_t* data = at + sizeof header;
    // Clears the padding as well as a read's room, so no stale buffer bytes travel with the batch.
    memset(data, 0, (size_t)(length - sizeof header));
    if (kind == LINK_REQUEST_WRITE && size)
        memcpy(data, source, size);
    else if (kind == LINK_REQUEST_READ)
        link_read_list[link_reads++] = {destination, (uint32_t)(data - link_buffer), size};
    link_used += (uint32_t)length;
    ++link_requests;
    return link_result(result, LINK_OK);
}

int link_read(uint32_t offset, uint32_t size, void* destination, uint32_t* result)
{
    return link_queue(LINK_REQUEST_READ, offset, size, 0, destination, result);
}

int link_write(uint32_t offset, uint32_t size, const void* source, uint32_t* result)
{
    return link_queue(LINK_REQUEST_WRITE, offset, size, source, 0, result);
}

int link_process(uint32_t* result)
{
    if (!link_window)
        return link_result(result, LINK_NOT_OPEN);
    if (!link_requests)
        return link_result(result, LINK_NOTHING_QUEUED);
    const intptr_t reply =
        os_send_message(link_window, LINK_MESSAGE_BATCH, link_used, (intptr_t)link_buffer);
    // A batch the window did not apply fills nothing: every destination keeps its value.
    if (reply == LINK_REPLY_BATCH_DONE)
        for (uint32_t i = 0; i < link_reads; ++i)
            if (link_read_list[i].size)
                memcpy(link_read_list[i].destination, link_buffer + link_read_list[i].at,
                       link_read_list[i].size);
    // Emptied after a failure too, so the caller must queue the requests again to retry.
    link_empty_queue();
    return link_result(result, reply == LINK_REPLY_BATCH_DONE ? LINK_OK : LINK_MESSAGE_FAILED);
}

void link_close(void)
{
    // Requests still queued are dropped unsent, and the buffer stays the caller's to release.
    link_window = 0;
    link_buffer = 0;
    link_buffer_size = 0;
    link_empty_queue();
}
