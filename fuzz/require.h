// A promise a fuzz target checks beyond "no crash": a broken one names itself and stops the
// fuzzer, which keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define require(promise)                                                                      \
    do {                                                                                      \
        if (!(promise)) {                                                                     \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #promise);        \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
