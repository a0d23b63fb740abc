/*
 * Reads what each graph marker shows on its trace, moves tracking search markers, picks free
 * marker numbers, and writes and checks the stored marker list. ReadMarkers fills every reading
 * from its trace before it computes any delta. TrackMarkers edits a copy of the list and hands it
 * back only when a marker moved. ReadMarkerList rejects a damaged list as a whole.
 */
#include "graph/marker.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "graph/output_document.h"
#include "measure/output_data.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string FrequencyText(const TOutputDocument& graph, double hertz) {
  // A scale of zero or less counts as 1, so the text is in hertz; with scale 1e9, 12e9 Hz reads as
  // "12" followed by the unit name.
  const double scale = graph.FrequencyUnitScale() > 0.0 ? graph.FrequencyUnitScale() : 1.0;
  char text[64];
  std::snprintf(text, sizeof text, "%g", hertz / scale);
  return std::string(text) + " " + graph.FrequencyUnitName();
}

// Two or more value columns mean a complex trace: column 1 is taken as the real part and column 2
// as the imaginary part.
bool IsComplex(const TOutputData& trace) {
  return trace.ValueColumnCount() >= 2;
}

// Record 0 means the name matched no record; `record`, when asked for, is set even then. Only the
// record's first data set is read.
const TOutputData* TraceOf(TOutputDocument& graph, const std::string& name, std::string* problem,
                           int* record = nullptr) {
  const int i = graph.FindTraceRecord(name);
  if (record != nullptr) *record = i;
  if (i == 0) {
    *problem = "no trace " + name;
    return nullptr;
  }
  if (graph.TraceCount(i) < 1 || graph.TraceData(i, 1) == nullptr) {
    *problem = "trace failed";
    return nullptr;
  }
  return graph.TraceData(i, 1);
}

// A complex trace interpolates both columns at the marker frequency, and a real trace interpolates
// column 1. Without a value the reading carries a problem, and no bandwidth is searched.
void ReadValue(TOutputDocument& graph, const KMarker& marker, KMarkerReading& r) {
  int record = 0;
  const TOutputData* trace = TraceOf(graph, marker.trace, &r.problem, &record);
  if (trace == nullptr) return;
  r.unit = graph.ValueUnitName(record);
  r.toSi = graph.ValueUnitToSi(record);
  r.complex = IsComplex(*trace);
  if (r.complex) {
    const auto z = ComplexValueAt(trace->XColumn(), trace->ValueColumn(1), trace->ValueColumn(2),
                                  marker.frequency);
    if (z) {
      r.z = *z;
      // Admittance and impedance traces lie on a Smith chart through their reference.
      TOutputData one(1, 2);
      one.SetValue(1, z->real(), 1);
      one.SetValue(1, z->imag(), 2);
      one.SetDataKind(trace->DataKind());
      one.SetRefImpedance(trace->RefImpedance());
      r.reflection = one.ReflectionAt(1).ToStd();
    }
    r.hasValue = z.has_value();
  } else {
    const auto v = ValueAt({trace->XColumn(), trace->ValueColumn(1)}, marker.frequency);
    if (v) r.value = *v;
    r.hasValue = v.has_value();
  }
  if (!r.hasValue) {
    r.problem = "no data at " + FrequencyText(graph, marker.frequency);
    return;
  }
  if (marker.bandwidth) {
    // The bandwidth runs on the search values, so on a complex trace N is in dB of magnitude.
    const std::vector<double> values = SearchValues(*trace);
    r.bandwidth = FindBandwidth({trace->XColumn(), values}, marker.frequency, marker.bandwidthDb);
  }
}

// Fills r's delta fields against the reference reading; deltaProblem says why when hasDelta stays
// false. Real traces subtract, complex ones divide: z = 2 against 1 gives 20·log10(2) ≈ 6.02 dB
// and 0 degrees.
void ReadDelta(const KMarkerReading* reference, std::int32_t number, KMarkerReading& r) {
  r.isDelta = true;
  if (reference == nullptr) {
    r.deltaProblem = "no marker " + std::to_string(number);
    return;
  }
  if (!reference->hasValue || !r.hasValue) {
    r.deltaProblem = "marker " + std::to_string(number) + " has no value";
    // When this marker itself has no value, its own reason replaces the message about the pair.
    if (!r.hasValue) r.deltaProblem = r.problem;
    return;
  }
  if (reference->complex != r.complex) {
    r.deltaProblem = "marker " + std::to_string(number) + " reads another kind of value";
    return;
  }
  r.deltaFrequency = r.frequency - reference->frequency;
  if (!r.complex) {
    r.deltaValue = r.value - reference->value;
  } else if (std::abs(reference->z) == 0.0) {
    r.deltaProblem = "marker " + std::to_string(number) + " reads zero";
    return;
  } else {
    const std::complex<double> ratio = r.z / reference->z;
    r.deltaDb = 20.0 * std::log10(std::abs(ratio));
    r.deltaDegrees = std::arg(ratio) * 180.0 / kPi;
  }
  r.hasDelta = true;
}

}  // namespace

// A complex point (3, 4) gives 20·log10(5) ≈ 13.98 dB; a zero point gives minus infinity, which
// the searches skip as not finite.
std::vector<double> SearchValues(const TOutputData& trace) {
  const std::span<const double> first = trace.ValueColumn(1);
  if (!IsComplex(trace)) return {first.begin(), first.end()};
  const std::span<const double> second = trace.ValueColumn(2);
  std::vector<double> values(first.size());
  for (std::size_t k = 0; k < values.size(); ++k)
    values[k] = 20.0 * std::log10(std::hypot(first[k], second[k]));
  return values;
}

std::optional<double> SearchFrequency(const TOutputData& trace, KMarkerSearch search) {
  if (search == KMarkerSearch::kNone) return std::nullopt;
  // Holds the dB values so that `values` still points at live storage during the search.
  std::vector<double> own;
  std::span<const double> values = trace.ValueColumn(1);
  if (IsComplex(trace)) {
    own = SearchValues(trace);
    values = own;
  }
  const TraceSpan span{trace.XColumn(), values};
  const auto found = search == KMarkerSearch::kMaximum ? FindMaximum(span) : FindMinimum(span);
  if (!found) return std::nullopt;
  return found->frequency;
}

std::vector<KMarkerReading> ReadMarkers(TOutputDocument& graph) {
  const std::vector<KMarker>& markers = graph.Markers();
  std::vector<KMarkerReading> readings(markers.size());
  for (std::size_t i = 0; i < markers.size(); ++i) {
    KMarkerReading& r = readings[i];
    r.number = markers[i].number;
    r.trace = markers[i].trace;
    r.frequency = markers[i].frequency;
    ReadValue(graph, markers[i], r);
  }
  // Second pass: a reference may come later in the list, so every reading is filled before any
  // delta. The reference's reading sits at the same index as its marker.
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const std::int32_t reference = markers[i].reference;
    if (reference == 0) continue;
    const auto it = std::find_if(markers.begin(), markers.end(),
                                 [&](const KMarker& m) { return m.number == reference; });
    ReadDelta(
        it == markers.end() ? nullptr : &readings[static_cast<std::size_t>(it - markers.begin())],
        reference, readings[i]);
  }
  return readings;
}

bool TrackMarkers(TOutputDocument& graph) {
  // A copy: the graph's list stays as it is unless some marker moved.
  std::vector<KMarker> markers = graph.Markers();
  bool moved = false;
  for (KMarker& marker : markers) {
    if (!marker.tracking || marker.search == KMarkerSearch::kNone) continue;
    std::string problem;
    const TOutputData* trace = TraceOf(graph, marker.trace, &problem);
    if (trace == nullptr) continue;  // the reading says why; the marker keeps its place
    const auto f = SearchFrequency(*trace, marker.search);
    // An unchanged frequency is no move, so data that leave every extreme in place return false
    // and the graph is not touched.
    if (f && *f != marker.frequency) {
      marker.frequency = *f;
      moved = true;
    }
  }
  if (moved) graph.SetMarkersQuiet(std::move(markers));
  return moved;
}

// Numbers {1, 2, 4} give 3; a list holding 1 to 16 gives 0.
std::int32_t FreeMarkerNumber(const std::vector<KMarker>& markers) {
  for (std::int32_t n = 1; n <= kMaxMarkers; ++n)
    if (std::none_of(markers.begin(), markers.end(),
                     [n](const KMarker& m) { return m.number == n; }))
      return n;
  return 0;
}

// ---- Stored form

void WriteMarkerList(KObjectStreamWriter& out, const std::vector<KMarker>& markers) {
  // The count first, then each marker's fields in the fixed order ReadMarkerList reads them; the
  // search is stored as its integer value.
  out.WriteWord(static_cast<std::uint32_t>(markers.size()));
  for (const KMarker& m : markers) {
    out.WriteInt32(m.number);
    out.WriteString(m.trace);
    out.WriteDouble(m.frequency);
    out.WriteInt32(static_cast<std::int32_t>(m.search));
    out.WriteBool(m.tracking);
    out.WriteBool(m.bandwidth);
    out.WriteDouble(m.bandwidthDb);
    out.WriteInt32(m.reference);
  }
}

std::vector<KMarker> ReadMarkerList(KObjectStreamReader& in, std::string* error) {
  // Every failure sets `error` when given, fails the stream and returns an empty list, so a
  // damaged list yields no markers at all.
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    in.Fail();
    return std::vector<KMarker>{};
  };
  // At most 16 markers: the count needs no check against the bytes left.
  const std::uint32_t count = in.ReadWord32();
  if (in.Failed()) return fail("the marker list is cut short");
  if (count > static_cast<std::uint32_t>(kMaxMarkers))
    return fail(std::to_string(count) + " markers, more than " + std::to_string(kMaxMarkers));
  std::vector<KMarker> markers;
  std::set<std::int32_t> numbers;
  for (std::uint32_t i = 0; i < count; ++i) {
    KMarker m;
    m.number = in.ReadInt32();
    m.trace = in.ReadString();
    m.frequency = in.ReadDouble();
    const std::int32_t search = in.ReadInt32();
    m.tracking = in.ReadBool();
    m.bandwidth = in.ReadBool();
    m.bandwidthDb = in.ReadDouble();
    m.reference = in.ReadInt32();
    if (in.Failed()) return fail("the marker list is cut short");
    const std::string which = "marker " + std::to_string(m.number) + ": ";
    if (m.number < 1 || m.number > kMaxMarkers || !numbers.insert(m.number).second)
      return fail("marker number " + std::to_string(m.number) + " out of range or repeated");
    // Only 0, 1 and 2 (kNone, kMaximum, kMinimum) are known searches.
    if (search < 0 || search > static_cast<std::int32_t>(KMarkerSearch::kMinimum))
      return fail(which + "unknown search " + std::to_string(search));
    m.search = static_cast<KMarkerSearch>(search);
    if (!std::isfinite(m.frequency) || !std::isfinite(m.bandwidthDb))
      return fail(which + "a frequency or bandwidth level that is not a number");
    if (m.trace.empty()) return fail(which + "no trace");
    markers.push_back(std::move(m));
  }
  // References are checked after the loop because a marker may refer to one stored after it; a
  // self-reference fails too.
  for (const KMarker& m : markers)
    if (m.reference != 0 && (m.reference == m.number || !numbers.contains(m.reference)))
      return fail("marker " + std::to_string(m.number) + ": reference marker " +
                  std::to_string(m.reference) + " does not exist");
  return markers;
}

}  // namespace quill
