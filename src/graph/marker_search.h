#pragma once
// What a marker reads off a trace and where its searches land, as plain functions of the
// trace's points: no graph, no window.
//
// The trace is the polyline through its points in frequency order. Frequencies run one way,
// ascending or descending; "left" and "right" are lower and higher frequency, as on the
// graph, whichever way the points are stored. A point whose value is not finite (NaN, or an
// infinite dB of a zero magnitude) is a gap: a reading that needs it has no value, and the
// searches step over it, joining the finite points on either side.

#include <complex>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace quill {

/// One real value column of a trace and its frequencies (hertz, monotonic). When the spans
/// differ in length the shorter one sets the point count.
struct TraceSpan {
  std::span<const double> frequency;
  std::span<const double> value;

  std::size_t Size() const {
    return frequency.size() < value.size() ? frequency.size() : value.size();
  }
};

/// A point a search found.
struct MarkerPoint {
  std::size_t index = 0;  ///< into the spans
  double frequency = 0.0;
  double value = 0.0;

  bool operator==(const MarkerPoint&) const = default;
};

enum class SearchDirection { kLeft, kRight };  ///< lower, higher frequency

/// The value at frequency f, interpolated linearly between the two points around it (a
/// point's own value at its frequency; at a repeated frequency the first such point in
/// frequency order). Nothing when f lies outside the trace's frequencies or a point it needs
/// is a gap: the caller says "no data at f".
std::optional<double> ValueAt(TraceSpan trace, double f);

/// The same for a complex trace read from its real and imaginary columns.
std::optional<std::complex<double>> ComplexValueAt(std::span<const double> frequency,
                                                   std::span<const double> re,
                                                   std::span<const double> im, double f);

/// The point nearest to frequency f (of two equally near, the lower frequency); its value may
/// be a gap. Nothing for an empty trace.
std::optional<std::size_t> NearestPoint(TraceSpan trace, double f);

/// The largest and the smallest finite value; of equal ones the lowest frequency wins.
/// Nothing when no value is finite.
std::optional<MarkerPoint> FindMaximum(TraceSpan trace);
std::optional<MarkerPoint> FindMinimum(TraceSpan trace);

/// The next peak left or right of point `from`.
///
/// With the gaps taken out, a plateau is a run of points of equal value (a single point is a
/// run of one); a peak is a plateau whose neighbouring points on both sides are lower, so the
/// first and last points of a trace, and a flat trace, have none. The search passes over the
/// plateau that holds `from` (repeating the search walks from peak to peak) and returns the
/// first point of the next peak it reaches. When `from` is a gap, the plateau before it counts
/// as the neighbour of the first one after it. Nothing when no peak lies that way or `from` is
/// past the end.
std::optional<MarkerPoint> FindNextPeak(TraceSpan trace, std::size_t from, SearchDirection dir);

/// The first frequency strictly left or right of `from` at which the trace takes the value
/// `target`: interpolated inside a segment, a point's own frequency when the point has that
/// value exactly (touching counts), across a gap between the finite points on either side.
/// `from` may lie outside the trace. Nothing when the trace never reaches `target` that way.
std::optional<double> FindCrossing(TraceSpan trace, double from, double target,
                                   SearchDirection dir);

/// The N dB bandwidth around a marker.
struct NdbBandwidth {
  double reference = 0.0;       ///< the trace's value at the marker
  double level = 0.0;           ///< reference - N: where the edges are
  std::optional<double> lower;  ///< the first crossing of `level` left of the marker
  std::optional<double> upper;  ///< ... and right of it
  /// With both edges: their mean, their distance, and centre / bandwidth; NaN otherwise.
  double centre = std::numeric_limits<double>::quiet_NaN();
  double bandwidth = std::numeric_limits<double>::quiet_NaN();
  double q = std::numeric_limits<double>::quiet_NaN();
  /// Empty when both edges were found; else what is missing ("no crossing below the marker",
  /// below and above meaning lower and higher frequency).
  std::string problem;

  bool Complete() const { return problem.empty(); }
};

/// Edges where the trace has fallen `n` below its value at `marker` (a negative n gives the
/// edges of a notch, above it). When the trace has no value at the marker, `problem` says so
/// and no edge is searched.
NdbBandwidth FindBandwidth(TraceSpan trace, double marker, double n = 3.0);

/// The spread of the values between two frequencies.
struct Ripple {
  double minimum = 0.0;
  double maximum = 0.0;
  double ripple = 0.0;  ///< maximum - minimum
};

/// Minimum, maximum and their difference over the points between f1 and f2 (either order)
/// and the values interpolated at f1 and f2 themselves; gaps are passed over. Nothing when
/// f1 or f2 lies outside the trace or no finite value lies between them.
std::optional<Ripple> FindRipple(TraceSpan trace, double f1, double f2);

}  // namespace quill
