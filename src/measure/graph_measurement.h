#pragma once
// What a graph reads of a measurement it shows. The measurement node implements it; the
// graph finds the node by name through its container and reads it only through this.

#include <cstdint>
#include <string>

#include "measure/output_data.h"

namespace quill {

class KGraphMeasurement {
 public:
  virtual ~KGraphMeasurement() = default;
  /// The data file (source) part of the measurement's name.
  virtual std::string GetSourceName() const = 0;
  /// The label part of the measurement's name.
  virtual std::string GetLabel() const = 0;
  /// True while the last computation failed; the graph then draws the others.
  virtual bool InErrorState() const = 0;
  virtual std::int32_t TraceDataCount() const = 0;
  /// Trace k (1-based), or null.
  virtual const TOutputData* GetTraceData(std::int32_t k) const = 0;
  virtual bool IsPowerQuantity() const = 0;
  /// The unit a real measurement's values are held and shown in where the graph should
  /// name it ("ns" for group delay); empty for the others.
  virtual std::string ValueUnitName() const { return {}; }
  /// SI units per value unit (1e-9 for values held in ns); eval prints SI values.
  virtual double ValueUnitToSi() const { return 1.0; }
};

}  // namespace quill
