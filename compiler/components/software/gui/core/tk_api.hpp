#pragma once
// Tk's C API. Its X11 headers define macros (None, Bool, ...) that collide
// with ordinary C++ names, so they are dropped right after the include.

#include <tk.h>

#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Always
