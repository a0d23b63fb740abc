#include "platform/fp_errors.h"

#include <cfenv>

namespace quill::fp {

void ResetFloatingPoint() {
  std::feclearexcept(FE_ALL_EXCEPT);
}

void ThrowIfFloatingPointError() {
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (raised == 0) return;
  std::feclearexcept(FE_ALL_EXCEPT);
  // The most telling flag wins: a division by zero often raises nothing else,
  // while an invalid operation may follow an overflow.
  if (raised & FE_DIVBYZERO) throw TEvalError("Processor Error: float divide by zero");
  if (raised & FE_OVERFLOW) throw TEvalError("Processor Error: float overflow");
  throw TEvalError("Processor Error: float invalid operation");
}

TEvalError MathLibraryError(const std::string& function, int kind) {
  static const char* const kKinds[] = {"domain error", "singularity error", "overflow error",
                                       "underflow error", "total loss of sig. digits"};
  const char* text = (kind >= 1 && kind <= 5) ? kKinds[kind - 1] : "domain error";
  return TEvalError("Eval: math library fn \"" + function + "\" " + text, function, kind);
}

}  // namespace quill::fp
