// The link's client operations against the simulator-data stand-in of the substitute host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge/link/link_protocol.h"
#include "bridge/link/sim_link.h"
#include "panelhost/host.h"
#include "panelhost/platform.h"
#include "panelhost/standins/simdata_standin.h"

using panelhost::PanelHost;
using panelhost::SimDataStandin;

namespace {

// Gives each test its own host, temporary folder and request buffer. The link's state belongs to
// the module and not to the fixture, so a link that one test left open would be met by the next.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() : root_(panelhost::make_temp_dir("sim-link-test")), host_(".", root_) {}
    ~LinkTest() override
    {
        // Closes the link while buffer_ and host_ still exist, and so that the next test's open
        // does not get LINK_ALREADY_OPEN.
        link_close();
        panelhost::remove_tree(root_);
    }

    void open()
    {
        // 99 is none of the link's codes, so a call that leaves the word unwritten shows.
        uint32_t result = 99;
        ASSERT_TRUE(link_open(0, &result, buffer_, sizeof buffer_));
        ASSERT_EQ(result, LINK_OK);
    }

    // Replaces the stand-in's window by one that counts the messages it answers.
    void count_messages()
    {
        host_.add_window("UIPCMAIN", [this](uint32_t message, uintptr_t w, intptr_t l) {
            ++messages_;
            return panelhost::answer_link_message(host_.simdata(), message, w, l);
        });
    }

    // Stores the low byte first: poke16(0x0BC0, 5) puts 05 at 0x0BC0 and 00 at 0x0BC1. Two bytes
    // are written, so at may be 0xFFFE at most.
    void poke16(size_t at, uint16_t v)
    {
        memory()[at] = static_cast<uint8_t>(v);
        memory()[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    std::array<uint8_t, 65536>& memory() { return host_.simdata().memory; }
    void state(const char* s)
    {
        std::string error;
        ASSERT_TRUE(host_.control_standin("simdata", s, error)) << error;
    }

    // Declared before host_, which is constructed from it.
    std::string root_;
    PanelHost host_;
    uint8_t buffer_[3008] = {};
    int messages_ = 0;
};

TEST_F(LinkTest, OpenResultCodes)
{
    uint32_t result = 99;
    EXPECT_FALSE(link_open(0, &result, nullptr, 3008));
    EXPECT_EQ(result, LINK_BAD_BUFFER);
    EXPECT_FALSE(link_open(0, &result, buffer_, 8));
    EXPECT_EQ(result, LINK_BAD_BUFFER);

    poke16(LINK_SIMULATOR_VERSION_OFFSET, 9);
    EXPECT_FALSE(link_open(8, &result, buffer_, sizeof buffer_));
    EXPECT_EQ(result, LINK_WRONG_SIMULATOR);
    // Succeeds only if the refused open before it left the link closed; otherwise the result would
    // be LINK_ALREADY_OPEN.
    EXPECT_TRUE(link_open(9, &result, buffer_, sizeof buffer_));
    EXPECT_EQ(result, LINK_OK);
    EXPECT_FALSE(link_open(0, &result, buffer_, sizeof buffer_));
    EXPECT_EQ(result, LINK_ALREADY_OPEN);
    // Without this close the opens below would stop at LINK_ALREADY_OPEN and never get to the
    // window.
    link_close();

    // A window of that class that does not speak the link.
    host_.add_window("UIPCMAIN", [](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
    EXPECT_FALSE(link_open(0, &result, buffer_, sizeof buffer_));
    EXPECT_EQ(result, LINK_VERSION);

    state("absent");
    EXPECT_FALSE(link_open(0, &result, buffer_, sizeof buffer_));
    EXPECT_EQ(result, LINK_NOT_RUNNING);
}

TEST_F(LinkTest, NotOpenAndNothingQueued)
{
    uint32_t result = 99;
    uint32_t value = 0;
    EXPECT_FALSE(link_read(0x100, 4, &value, &result));
    EXPECT_EQ(result, LINK_NOT_OPEN);
    EXPECT_FALSE(link_write(0x100, 4, &value, &result));
    EXPECT_EQ(result, LINK_NOT_OPEN);
    EXPECT_FALSE(link_process(&result));
    EXPECT_EQ(result, LINK_NOT_OPEN);

    open();
    EXPECT_FALSE(link_process(&result));
    EXPECT_EQ(result, LINK_NOTHING_QUEUED);
    EXPECT_FALSE(link_read(0x100, 4, nullptr, &result));  // nowhere to put the data
    EXPECT_EQ(result, LINK_BAD_BUFFER);

    EXPECT_TRUE(link_read(0x100, 4, &value, &result));
    link_close();
    EXPECT_FALSE(link_process(&result));
    EXPECT_EQ(result, LINK_NOT_OPEN);
}

TEST_F(LinkTest, RequestsApplyInQueueOrderInOneMessage)
{
    // Must come before open(), which looks the window up.
    count_messages();
    open();
    // Opening talks to the window too, so only the messages after this point count towards the
    // batch.
    const int after_open = messages_;
    uint32_t result = 99;
    uint16_t first = 0x1111, second = 0x2222;
    uint16_t read_first = 0, read_second = 0, before = 0;
    poke16(0x0BC0, 0x0005);
    ASSERT_TRUE(link_read(0x0BC0, 2, &before, &result));
    ASSERT_TRUE(link_write(0x0BC0, 2, &first, &result));
    first = 0x7777;  // written data was copied when queued
    ASSERT_TRUE(link_read(0x0BC0, 2, &read_first, &result));
    ASSERT_TRUE(link_write(0x0BC0, 2, &second, &result));
    ASSERT_TRUE(link_read(0x0BC0, 2, &read_second, &result));
    EXPECT_EQ(read_first, 0);  // nothing filled before the Process
    // Each read sees the memory as it stands at its place in the queue: before gets 5, read_first
    // 0x1111 from the first write, read_second 0x2222 from the second.
    EXPECT_TRUE(link_process(&result));
    EXPECT_EQ(result, LINK_OK);
    EXPECT_EQ(messages_ - after_open, 1);
    EXPECT_EQ(before, 0x0005);
    EXPECT_EQ(read_first, 0x1111);
    EXPECT_EQ(read_second, 0x2222);
    // Little-endian in the offset memory.
    EXPECT_EQ(memory()[0x0BC0], 0x22);
    EXPECT_EQ(memory()[0x0BC1], 0x22);
    // The queue is empty again.
    EXPECT_FALSE(link_process(&result));
    EXPECT_EQ(result, LINK_NOTHING_QUEUED);
}

TEST_F(LinkTest, FailedProcessFillsNothingAndEmptiesTheQueue)
{
    open();
    uint32_t result = 99;
    uint32_t value = 0xABCD;
    const uint32_t written = 0x12345678;
    memory()[0x200] = 0x42;

    // Failing stand-in, a vanished window, and requests outside the 64 KiB (the last one
    // wraps round in 32 bits) all refuse the batch: nothing read, nothing written.
    struct Case {
        const char* what;
        const char* state;
        uint32_t bad_offset;
        uint32_t bad_size;
    } cases[] = {
        {"failing", "fail", 0, 0},
        {"absent", "absent", 0, 0},
        {"past the end", "present", 0xFFFF, 2},
        {"at the end", "present", 0x10000, 1},
        {"wrapping", "present", 0xFFFFFFFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link_close();
        state("present");
        open();
        ASSERT_TRUE(link_write(0x300, 4, &written, &result));
        ASSERT_TRUE(link_read(0x200, 4, &value, &result));
        if (c.bad_size) {
            uint8_t spare[4];
            // Queueing does not check the range, so this succeeds; the good requests ahead of it
            // must then be refused along with it.
            ASSERT_TRUE(link_read(c.bad_offset, c.bad_size, spare, &result));
        }
        // Changed after queueing, so it is the Process that meets the failure.
        state(c.state);
        EXPECT_FALSE(link_process(&result));
        EXPECT_EQ(result, LINK_MESSAGE_FAILED);
        EXPECT_EQ(value, 0xABCDu);
        EXPECT_EQ(memory()[0x300], 0);
        EXPECT_FALSE(link_process(&result));
        EXPECT_EQ(result, LINK_NOTHING_QUEUED);
    }
    // The last request of the memory is inside it.
    state("present");
    link_close();
    open();
    uint8_t last = 0;
    memory()[0xFFFF] = 0x5A;
    ASSERT_TRUE(link_read(0xFFFF, 1, &last, &result));
    EXPECT_TRUE(link_process(&result));
    EXPECT_EQ(last, 0x5A);
}

TEST_F(LinkTest, BufferFull)
{
    uint8_t small[64];
    uint32_t result = 99;
    ASSERT_TRUE(link_open(0, &result, small, sizeof small));
    uint32_t a = 1, b = 2, c = 3;
    // 16 header bytes and 4 data bytes a request: three fit in 64 bytes, a fourth does not.
    EXPECT_TRUE(link_write(0x10, 4, &a, &result));
    EXPECT_TRUE(link_write(0x14, 4, &b, &result));
    EXPECT_TRUE(link_write(0x18, 4, &c, &result));
    EXPECT_FALSE(link_write(0x1C, 4, &c, &result));
    EXPECT_EQ(result, LINK_BUFFER_FULL);
    EXPECT_FALSE(link_read(0x1C, 0xFFFFFFFF, &c, &result));  // no overflow in the length
    EXPECT_EQ(result, LINK_BUFFER_FULL);
    // The refused requests leave the three queued ones intact.
    EXPECT_TRUE(link_process(&result));
    EXPECT_EQ(memory()[0x18], 3);
    EXPECT_EQ(memory()[0x1C], 0);
}

// The window reads only inside the batch it is given, whatever the headers claim.
TEST(SimDataWindow, MalformedBatchesAreRefused)
{
    SimDataStandin simdata;
    struct Case {
        const char* what;
        link_request header;
        // Bytes handed over, which may be fewer than the header's 16. With 20 there is room for 4
        // bytes of data: a size of 64 overruns it, and 0xFFFFFFFF plus 16 wraps to 15 in 32 bits,
        // which would seem to fit.
        uintptr_t length;
    } cases[] = {
        {"data beyond the batch", {LINK_REQUEST_WRITE, 0x10, 64, 0}, 20},
        {"header cut short", {LINK_REQUEST_WRITE, 0x10, 4, 0}, 10},
        {"unknown kind", {7, 0x10, 4, 0}, 20},
        {"huge size", {LINK_REQUEST_READ, 0, 0xFFFFFFFF, 0}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The filler is non-zero, so data wrongly written at 0x10 would show.
        std::vector<uint8_t> batch(c.length, 0xEE);
        std::memcpy(batch.data(), &c.header, std::min(sizeof c.header, batch.size()));
        EXPECT_EQ(panelhost::answer_link_message(simdata, LINK_MESSAGE_BATCH, batch.size(),
                                                 reinterpret_cast<intptr_t>(batch.data())),
                  LINK_REPLY_BATCH_REFUSED);
        EXPECT_EQ(simdata.memory[0x10], 0);
    }
    // A null batch is refused even with a plausible length.
    EXPECT_EQ(panelhost::answer_link_message(simdata, LINK_MESSAGE_BATCH, 16, 0),
              LINK_REPLY_BATCH_REFUSED);
}

}  // namespace
