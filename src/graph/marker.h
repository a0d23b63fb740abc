#pragma once
// Markers of a graph: what the user placed (a trace, a frequency, a search, a reference
// marker), their stored form, and what they read off the traces.
//
// A marker names its trace by the graph's record name ("amp:DB(|S[2,1]|)", one data file of
// an All-Files entry). It keeps its frequency; a tracking search marker moves to what its
// search finds whenever the data change, a plain one reads the new value where it stands.

#include <complex>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graph/marker_search.h"

class TOutputData;

namespace quill {

class KObjectStreamReader;
class KObjectStreamWriter;
class TOutputDocument;

/// A graph holds at most this many markers, numbered 1 ... kMaxMarkers.
inline constexpr int kMaxMarkers = 16;

enum class KMarkerSearch : std::int32_t { kNone = 0, kMaximum = 1, kMinimum = 2 };

struct KMarker {
  std::int32_t number = 1;  ///< shown on the graph; unique within it
  std::string trace;        ///< the graph's record name
  double frequency = 0.0;   ///< hertz
  KMarkerSearch search = KMarkerSearch::kNone;
  bool tracking = false;       ///< search again when the data change
  bool bandwidth = false;      ///< read the N dB bandwidth around the marker
  double bandwidthDb = 3.0;    ///< N
  std::int32_t reference = 0;  ///< a delta marker's reference marker number; 0 for none

  bool operator==(const KMarker&) const = default;
};

/// What a marker reads now. Without a value `problem` says why ("no data at 12 GHz",
/// "trace failed"); nothing stale is kept.
struct KMarkerReading {
  std::int32_t number = 0;
  std::string trace;
  double frequency = 0.0;
  bool hasValue = false;
  bool complex = false;
  double value = 0.0;               ///< a real trace's value
  std::complex<double> z;           ///< a complex trace's value
  std::complex<double> reflection;  ///< where it lies on a Smith chart
  double toSi = 1.0;                ///< SI units per value unit (group delay is held in ns)
  std::string unit;                 ///< the value's unit where the graph names one ("ns")
  std::string problem;

  /// A delta marker: against its reference, when both have values.
  bool isDelta = false;
  bool hasDelta = false;
  double deltaFrequency = 0.0;
  double deltaValue = 0.0;    ///< real traces: the difference
  double deltaDb = 0.0;       ///< complex traces: the ratio in dB ...
  double deltaDegrees = 0.0;  ///< ... and degrees
  std::string deltaProblem;

  std::optional<NdbBandwidth> bandwidth;
};

/// The real values a search runs on: a real trace's values, a complex trace's magnitude in
/// dB.
std::vector<double> SearchValues(const TOutputData& trace);

/// Where the search puts the marker on this trace; nothing when the search finds no point
/// (no finite value) or the marker has no search.
std::optional<double> SearchFrequency(const TOutputData& trace, KMarkerSearch search);

/// The readings of all markers of a graph, in its marker order.
std::vector<KMarkerReading> ReadMarkers(TOutputDocument& graph);

/// Moves every tracking search marker of the graph to what its search finds now; true when
/// one moved.
bool TrackMarkers(TOutputDocument& graph);

/// The lowest number no marker of the list has; 0 when the list is full.
std::int32_t FreeMarkerNumber(const std::vector<KMarker>& markers);

/// The marker list's stored form: a count, then each marker's fields.
void WriteMarkerList(KObjectStreamWriter& out, const std::vector<KMarker>& markers);
/// Reads what WriteMarkerList wrote. A damaged list (too many markers, numbers out of range
/// or repeated, an unknown search, a frequency or N that is not a number, a reference to no
/// marker or to itself) fails the stream and sets `error`.
std::vector<KMarker> ReadMarkerList(KObjectStreamReader& in, std::string* error);

}  // namespace quill
