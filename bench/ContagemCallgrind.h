#pragma once

// The client requests that let a benchmark count each side's instructions
// under valgrind --tool=callgrind --instr-atstart=no (bench/razao_callgrind.py
// reads the dumps); without valgrind's header they do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(x)
#endif
