#pragma once
// How a marker's reading is written on the graph and in the marker table: numbers in the
// graph's read-out format, frequencies in the display unit.

#include <string>

#include "graph/marker.h"

namespace quill {

class TGridDocBase;

/// A frequency in the graph's display unit with the unit ("1.75 GHz").
std::string MarkerFrequencyText(const TGridDocBase& graph, double hertz);
/// The value: a real trace's value (with its unit when the graph names one); a complex
/// value in the chart's read-out system and format on Smith and polar charts, as real and
/// imaginary parts elsewhere. Empty without a value.
std::string MarkerValueText(const TGridDocBase& graph, const KMarkerReading& r);
/// A delta marker's difference to its reference: the frequency step, then the value's
/// difference (real traces) or ratio in dB and degrees (complex ones). Empty without one.
std::string MarkerDeltaText(const TGridDocBase& graph, const KMarkerReading& r);
/// The short label drawn beside the marker: "1: -5.02", "2Δ1: 0.25 GHz, -3.1".
std::string MarkerLabel(const TGridDocBase& graph, const KMarkerReading& r);

}  // namespace quill
