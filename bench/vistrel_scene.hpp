#pragma once
// The vistrel forms' Screen: one for the whole run, the size and colour of
// the floor's root window.

#include <vistrel.hpp>

namespace bench {

vistrel::Screen& vistrel_screen();

}  // namespace bench
