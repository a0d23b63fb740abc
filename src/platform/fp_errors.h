#pragma once
// Floating-point faults as errors. We never trap: the flags are cleared before a
// computation and tested after it, and a raised flag becomes a TEvalError with the
// text the user sees in the error report.

#include <string>
#include <type_traits>

#include "platform/errors.h"

namespace quill::fp {

/// Clears the floating-point exception flags (done before loading a project and
/// before each update, and at the start of every guarded computation).
void ResetFloatingPoint();

/// Throws TEvalError("Processor Error: float ...") when invalid operation, division
/// by zero or overflow was raised since the last reset. Underflow and inexact
/// results are ordinary in RF data and are not errors.
void ThrowIfFloatingPointError();

/// The text for a math-library error: "Eval: math library fn \"NAME\" KIND".
/// kind: 1 domain, 2 singularity, 3 overflow, 4 underflow, 5 total loss of significance.
TEvalError MathLibraryError(const std::string& function, int kind);

/// Runs f with the flags cleared and checks them afterwards.
template <typename F>
auto Guarded(F&& f) -> decltype(f()) {
  ResetFloatingPoint();
  if constexpr (std::is_void_v<decltype(f())>) {
    f();
    ThrowIfFloatingPointError();
  } else {
    auto result = f();
    ThrowIfFloatingPointError();
    return result;
  }
}

}  // namespace quill::fp
