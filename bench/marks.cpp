// Callgrind's collection toggles for the Python peer, which loads this
// library with ctypes: the same client requests the C++ forms make inline.

#include <valgrind/callgrind.h>

extern "C" {

__attribute__((visibility("default"))) void bench_toggle_collect() { CALLGRIND_TOGGLE_COLLECT; }
__attribute__((visibility("default"))) void bench_zero_stats() { CALLGRIND_ZERO_STATS; }
__attribute__((visibility("default"))) void bench_dump_stats(const char* name) { CALLGRIND_DUMP_STATS_AT(name); }
__attribute__((visibility("default"))) int bench_on_valgrind() { return RUNNING_ON_VALGRIND; }
}
