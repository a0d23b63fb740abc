/*
 * Implements the in-memory source's indexed lookups, where measurements and traces both count from
 * 1. A bad measurement index throws std::out_of_range from At, which every per-measurement lookup
 * goes through, while a bad trace index only makes Trace return nullptr. SetWeightWidth grows its
 * vector on demand, so any position from 1 upwards can be stored.
 */
#include "render/simple_graph_source.h"

#include <stdexcept>

namespace quill {

KSimpleGraphSource::Measurement& KSimpleGraphSource::Add(std::string measurementName,
                                                         std::shared_ptr<const TOutputData> trace,
                                                         bool left) {
  Measurement m;
  m.name = std::move(measurementName);
  m.leftAxis = left;
  // The format index is the new measurement's 1-based position, so the third Add gives format 3.
  m.format = static_cast<std::int32_t>(measurements.size()) + 1;
  // A null trace leaves the measurement with no traces, so TraceCount returns 0 for it.
  if (trace) m.traces.push_back(std::move(trace));
  measurements.push_back(std::move(m));
  // The reference points into the vector, so a later Add that reallocates invalidates it.
  return measurements.back();
}

std::int32_t KSimpleGraphSource::MeasurementCount() const {
  return static_cast<std::int32_t>(measurements.size());
}

std::int32_t KSimpleGraphSource::TraceCount(std::int32_t m) const {
  return static_cast<std::int32_t>(At(m).traces.size());
}

const TOutputData* KSimpleGraphSource::Trace(std::int32_t m, std::int32_t t) const {
  const auto& traces = At(m).traces;
  // Only the measurement index is checked by At; a trace index outside 1..count returns nullptr
  // instead of throwing.
  if (t < 1 || t > static_cast<std::int32_t>(traces.size())) return nullptr;
  return traces[static_cast<std::size_t>(t - 1)].get();
}

void KSimpleGraphSource::SetWeightWidth(std::int32_t position, std::int32_t width) {
  if (position < 1) return;
  // Growing zero-fills the new entries: with five entries, position 7 resizes to seven, leaves
  // entry 6 at 0 and sets entry 7.
  if (static_cast<std::size_t>(position) > weightWidths.size()) {
    weightWidths.resize(static_cast<std::size_t>(position), 0);
  }
  weightWidths[static_cast<std::size_t>(position - 1)] = width;
}

const KSimpleGraphSource::Measurement& KSimpleGraphSource::At(std::int32_t m) const {
  if (m < 1 || m > MeasurementCount()) throw std::out_of_range("measurement index");
  return measurements[static_cast<std::size_t>(m - 1)];
}

}  // namespace quill
