#pragma once
// A broken promise of a reader stops the fuzzer like a crash, with the promise named. The
// line goes where the sanitizers report, which stays open when the fuzzer is told to close
// standard error (-close_fd_mask=2, to keep the game's warnings out of its output).
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                        \
    do {                                                                                                             \
        if (!(condition)) {                                                                                          \
            char fuzzCheckLine[512];                                                                                 \
            std::snprintf(fuzzCheckLine, sizeof fuzzCheckLine, "%s:%d: broken: %s", __FILE__, __LINE__, #condition); \
            __sanitizer_report_error_summary(fuzzCheckLine);                                                         \
            std::abort();                                                                                            \
        }                                                                                                            \
    } while (false)
