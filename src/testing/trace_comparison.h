#pragma once
// Comparing one current trace with one reference trace.

#include <cstdint>
#include <string>

#include "testing/grid_trace_buffer.h"

namespace quill {

/// The largest relative error between two traces, where it is, and why.
struct KTraceError {
  double error = 0.0;  ///< percent
  std::int32_t index = 0;
  std::string reason;
};

/// |a - b| relative to a (the current value), or to b when a is about zero; in percent.
double RelativeError(double a, double b);

/// Largest relative error over the frequencies and values; 1000 % when the traces cannot
/// be compared point by point.
KTraceError CompareTraces(const KGridTraceBuffer& current, const KGridTraceBuffer& reference);

/// Whether the reference trace stands for the same measurement as the current one.
bool TracesMatch(const KGridTraceBuffer& current, const KGridTraceBuffer& reference,
                 bool compareSources);

}  // namespace quill
