#pragma once
// The snapshot of one trace: its points and what identifies it in its graph.

#include <cstdint>
#include <string>

#include "measure/output_data.h"

namespace quill {

class KGridTraceBuffer : public TOutputData {
 public:
  /// Meanings of two value columns.
  enum : std::int32_t { kRealImaginary = 0, kMagnitudeAngle = 1, kDbAngle = 2 };

  /// A trace of that many points (zero for a trace in error).
  KGridTraceBuffer(std::int32_t pointCount, std::int32_t valueColumns);
  /// A copy of computed trace data: not in error, value format 0.
  explicit KGridTraceBuffer(const TOutputData& data);
  /// A trace whose measurement had no data: no points.
  static KGridTraceBuffer InError();

  std::int32_t formatNumber = 0;
  std::string sourceName;
  std::string label;
  bool inError = false;
  std::int32_t valueFormat = kRealImaginary;
};

/// "Real/Imaginary", "Magnitude/Angle" or "DB(Magnitude)/Angle".
const char* ValueFormatName(std::int32_t valueFormat);

}  // namespace quill
