// Linked into the loading tests' copy of the library only: records in the
// environment that the copy's initialisation ran, which tells a load that
// ran the library's code from one refused before any of it ran.
#include <cstdlib>

namespace {

[[gnu::constructor]] void mark_loaded() { setenv("VISTREL_COPY_INITIALISED", "1", 1); }

}  // namespace
