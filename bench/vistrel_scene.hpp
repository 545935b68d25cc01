#pragma once
// The vistrel forms' Screen: one for the whole run, the size and colour of
// the floor's root window.

#include <tcl.h>

#include <vistrel.hpp>

namespace bench {

vistrel::Screen& vistrel_screen();
/// The Screen's interpreter, where the vistrel forms settle.
Tcl_Interp* vistrel_interp();

}  // namespace bench
