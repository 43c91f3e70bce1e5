// A broken property aborts with the condition and its place: libFuzzer then keeps the input
// as a crash, and the message says which property it broke.
#pragma once

#include <cstdio>
#include <cstdlib>

#define SQ_FUZZ_CHECK(cond)                                                                        \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
