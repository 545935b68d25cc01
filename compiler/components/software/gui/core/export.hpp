#pragma once
// Symbol visibility: the library is built with hidden visibility, and only
// what carries VISTREL_API is exported.

#if defined(VISTREL_BUILDING)
#define VISTREL_API __attribute__((visibility("default")))
#else
#define VISTREL_API
#endif
