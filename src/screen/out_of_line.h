#pragma once
// KK_OUT_OF_LINE keeps a function out of its callers, so that the rare path
// it holds takes no room in their code; KK_COLD tells the compiler besides
// that the path is seldom taken. Where an attribute is unknown it is empty.

#if __has_cpp_attribute(gnu::noinline)
#define KK_OUT_OF_LINE [[gnu::noinline]]
#else
#define KK_OUT_OF_LINE
#endif

#if __has_cpp_attribute(gnu::cold)
#define KK_COLD [[gnu::cold]]
#else
#define KK_COLD
#endif
