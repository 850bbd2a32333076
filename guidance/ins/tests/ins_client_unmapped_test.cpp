// The INS client while the block cannot be mapped: every operation's unmapped value, a block
// smaller than the records (a failed view, never a fault), the retry once the block is there,
// and no handle left behind by the failed attempts.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>

#include "guidance/ins/ins_client.h"
#include "ins_block_fixture.h"

namespace {

int open_descriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

void expect_unmapped_values()
{
    EXPECT_EQ(ins_count_status_a(), 0);
    EXPECT_EQ(ins_status_a(0), 0);
    EXPECT_EQ(ins_status_b(1), 0);
    EXPECT_EQ(ins_status_d(1), 0);
    EXPECT_EQ(ins_unit0_status_c(), 0);
    EXPECT_EQ(ins_unit1_status_c(), 0);
    EXPECT_EQ(ins_aux_flag(), 0);
    EXPECT_EQ(ins_unit_coupled(0), 0);
    EXPECT_EQ(ins_unit_state2(1), 0);
    EXPECT_EQ(ins_state2_value(0), 0);
    EXPECT_EQ(ins_unit_mode(0), 0);
    EXPECT_EQ(ins_aux_value(0), -1);
    EXPECT_EQ(ins_aux_value(1), -1);
    ins_request_coupled(0, 1);
    ins_request_state2(0, 1);
    ins_set_aux_flag(1);
    ins_steering d{};
    d.track = 77.0;
    EXPECT_EQ(ins_read_steering(0, &d), 0);
    EXPECT_EQ(d.track, 77.0);
    int32_t status = -1;
    EXPECT_EQ(ins_map_block(&status), nullptr);
    EXPECT_EQ(status, INS_MAP_MAPPING_FAILED);
}

// One story, in order: the client's mapping, once held, is kept for good.
TEST(InsClientUnmapped, FailsQuietlyThenMapsOnRetry)
{
    // A name the OS refuses (longer than a shared-memory name may be).
    const std::string refused(300, 'x');
    setenv("PANELHOST_SHM_PREFIX", refused.c_str(), 1);
    {
        SCOPED_TRACE("name refused");
        expect_unmapped_values();
    }

    // A block that exists but is smaller than the three records.
    const std::string prefix = test_shm_prefix("ins_client_unmapped_test");
    const std::string name = block_shm_name(prefix);
    setenv("PANELHOST_SHM_PREFIX", prefix.c_str(), 1);
    shm_unlink(name.c_str());
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 100), 0);
    {
        SCOPED_TRACE("block of 100 bytes");
        expect_unmapped_values();
    }

    // Every failed attempt closes what it opened.
    const int descriptors = open_descriptors();
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(ins_unit_mode(0), 0);
    EXPECT_EQ(open_descriptors(), descriptors);

    // The INS gauge sizes its block: the next operation maps it.
    ASSERT_EQ(ftruncate(fd, sizeof(ins_shared_block)), 0);
    close(fd);
    ins_shared_block* gauge = gauge_view();
    ASSERT_NE(gauge, nullptr);
    gauge->unit[1].mode = 3;
    gauge->unit[0].aux_value = 9;
    EXPECT_EQ(ins_unit_mode(1), 3);
    EXPECT_EQ(ins_aux_value(0), 9);
    EXPECT_EQ(ins_aux_value(2), 0);
    ins_request_coupled(1, 1);
    EXPECT_EQ(gauge->unit[1].request_coupled, 1);

    // Kept for good: the block's name going away does not unmap the client.
    shm_unlink(name.c_str());
    EXPECT_EQ(ins_unit_mode(1), 3);
}

}  // namespace
