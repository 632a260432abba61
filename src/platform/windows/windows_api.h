#pragma once
// The system's API header, without its min and max macros and its rarely
// used parts. Every Windows platform file includes it this way.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
