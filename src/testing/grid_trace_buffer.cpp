/*
 * Builds the trace snapshots on top of TOutputData, and names the value formats that regression
 * set files write and then match when reading back.
 */
#include "testing/grid_trace_buffer.h"

namespace quill {

KGridTraceBuffer::KGridTraceBuffer(std::int32_t pointCount, std::int32_t valueColumns)
    : TOutputData(pointCount, valueColumns) {}

KGridTraceBuffer::KGridTraceBuffer(const TOutputData& data) : TOutputData(data) {}

KGridTraceBuffer KGridTraceBuffer::InError() {
  // It has zero points and one value column; only the inError flag tells it apart from an empty
  // computed trace.
  KGridTraceBuffer trace(0, 1);
  trace.inError = true;
  return trace;
}

const char* ValueFormatName(std::int32_t valueFormat) {
  switch (valueFormat) {
    case KGridTraceBuffer::kMagnitudeAngle:
      return "Magnitude/Angle";
    case KGridTraceBuffer::kDbAngle:
      return "DB(Magnitude)/Angle";
    default:
      // Any unknown format, as well as kRealImaginary, gets this name.
      return "Real/Imaginary";
  }
}

}  // namespace quill
