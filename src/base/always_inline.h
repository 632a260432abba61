#pragma once
// KK_ALWAYS_INLINE asks the compiler to inline a function at every call,
// whatever its inlining budget; where the attribute is unknown it is empty
// and the function stays an ordinary inline one.

#if __has_cpp_attribute(gnu::always_inline)
#define KK_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define KK_ALWAYS_INLINE
#endif
