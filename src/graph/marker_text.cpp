/*
 * Turns a marker's reading into the text drawn beside it and shown in the marker table. Every
 * number passes through one four-significant-digit formatter, and every frequency is divided by
 * the graph's unit scale. On Smith and polar charts a complex value goes through ChartValues, so
 * it reads like the mouse read-out in the same readout system and format.
 */
#include "graph/marker_text.h"

#include <cstdio>

#include "graph/graph_kind.h"
#include "graph/grid_doc_base.h"
#include "graph/mouse_readout.h"

namespace quill {

namespace {

std::string Number(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

}  // namespace

std::string MarkerFrequencyText(const TGridDocBase& graph, double hertz) {
  // A non-positive scale is treated as 1 so the division never flips sign or blows up; with a
  // scale of 1e9, 1.75e9 prints as 1.75.
  const double scale = graph.FrequencyUnitScale() > 0.0 ? graph.FrequencyUnitScale() : 1.0;
  return Number(hertz / scale) + " " + graph.FrequencyUnitName();
}

std::string MarkerValueText(const TGridDocBase& graph, const KMarkerReading& r) {
  if (!r.hasValue) return {};
  if (!r.complex) return Number(r.value) + (r.unit.empty() ? "" : " " + r.unit);
  const KGridData& s = graph.Settings();
  if (s.graphType == kGraphSmith || s.graphType == kGraphPolar) {
    // The Smith chart reads the reflection coefficient, the polar chart the reading's z.
    const std::complex<double> p = s.graphType == kGraphSmith ? r.reflection : r.z;
    const KReadout v = ChartValues(s, p.real(), p.imag(), graph.AngleUnit());
    return Number(v.first) + ", " + Number(v.second);
  }
  return Number(r.z.real()) + ", " + Number(r.z.imag());
}

std::string MarkerDeltaText(const TGridDocBase& graph, const KMarkerReading& r) {
  if (!r.hasDelta) return {};
  const std::string step = MarkerFrequencyText(graph, r.deltaFrequency);
  if (!r.complex) return step + ", " + Number(r.deltaValue) + (r.unit.empty() ? "" : " " + r.unit);
  return step + ", " + Number(r.deltaDb) + " dB, " + Number(r.deltaDegrees) + " deg";
}

std::string MarkerLabel(const TGridDocBase& graph, const KMarkerReading& r) {
  const std::string number = std::to_string(r.number);
  // A delta marker without its difference still gets the plain value label.
  if (r.isDelta && r.hasDelta) return number + "Δ: " + MarkerDeltaText(graph, r);
  return number + ": " + MarkerValueText(graph, r);
}

}  // namespace quill
