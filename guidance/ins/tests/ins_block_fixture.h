// The INS gauge's side of the block in the client tests: its own view of the named block, under
// a shared-memory prefix of this test program, removed again at the end.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "guidance/ins/ins_block.h"
#include "host/os.h"

inline std::string test_shm_prefix(const char* program)
{
    return std::string(program) + std::to_string(getpid()) + "_";
}

// The POSIX name the OS layer gives the block under the prefix.
inline std::string block_shm_name(const std::string& prefix) { return "/" + prefix + INS_BLOCK_NAME; }

inline ins_shared_block* gauge_view()
{
    return static_cast<ins_shared_block*>(os_map_shared(INS_BLOCK_NAME, sizeof(ins_shared_block)));
}
