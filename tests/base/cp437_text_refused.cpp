// Must not compile: the euro sign has no code page 437 code. The test that
// builds this file expects the compiler to say so.
#include "base/cp437_text.h"

std::string_view Refused() {
  using kk::operator""_cp437;
  return "5 €"_cp437;
}
