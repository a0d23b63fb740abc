#include "graph/marker_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quill {
namespace {

bool Ascending(TraceSpan trace) {
  const std::size_t n = trace.Size();
  return n < 2 || trace.frequency[0] <= trace.frequency[n - 1];
}

// The points in the order a search meets them: positions 0, 1, ... run towards higher
// frequency for kRight and towards lower for kLeft, whichever way the spans are stored. The
// way is a template argument so that the loops over a million points index plainly.
template <bool Forward>
class Walk {
 public:
  explicit Walk(TraceSpan trace)
      : f_(trace.frequency.data()), v_(trace.value.data()), n_(trace.Size()) {}

  std::size_t Size() const { return n_; }
  std::size_t Index(std::size_t p) const { return Forward ? p : n_ - 1 - p; }
  std::size_t Position(std::size_t index) const { return Index(index); }
  double F(std::size_t p) const { return f_[Index(p)]; }
  double V(std::size_t p) const { return v_[Index(p)]; }
  MarkerPoint Point(std::size_t p) const { return {Index(p), F(p), V(p)}; }

  // The first position for which pred is false; pred must hold for a leading run only.
  template <class Pred>
  std::size_t PartitionPoint(Pred pred) const {
    std::size_t lo = 0;
    std::size_t hi = n_;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (pred(F(mid))) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return lo;
  }

 private:
  const double* f_;
  const double* v_;
  std::size_t n_;
};

// Calls body with the walk over `trace` in direction `dir`.
template <class Body>
auto Visit(TraceSpan trace, SearchDirection dir, Body body) {
  if ((dir == SearchDirection::kRight) == Ascending(trace)) return body(Walk<true>(trace));
  return body(Walk<false>(trace));
}

bool Finite(double v) {
  return std::isfinite(v);
}

template <class W>
bool InRange(const W& up, double f) {
  return up.Size() > 0 && f >= up.F(0) && f <= up.F(up.Size() - 1);
}

// The point on segment a-b (a != b in value) where the line takes `target`, kept inside the
// segment against rounding.
double Interpolate(double fa, double va, double fb, double vb, double target) {
  const double f = fa + (fb - fa) * ((target - va) / (vb - va));
  return std::clamp(f, std::min(fa, fb), std::max(fa, fb));
}

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

template <class Better>
std::optional<MarkerPoint> FindExtreme(TraceSpan trace, Better better) {
  return Visit(trace, SearchDirection::kRight, [&](const auto& up) -> std::optional<MarkerPoint> {
    const std::size_t n = up.Size();
    std::size_t best = 0;
    while (best < n && !Finite(up.V(best)))
      ++best;
    if (best == n) return std::nullopt;
    double bestValue = up.V(best);
    for (std::size_t p = best + 1; p < n; ++p) {
      const double v = up.V(p);
      if (Finite(v) && better(v, bestValue)) {
        best = p;
        bestValue = v;
      }
    }
    return up.Point(best);
  });
}

}  // namespace

std::optional<double> ValueAt(TraceSpan trace, double f) {
  return Visit(trace, SearchDirection::kRight, [f](const auto& up) -> std::optional<double> {
    if (!InRange(up, f)) return std::nullopt;
    const std::size_t b = up.PartitionPoint([f](double x) { return x < f; });
    const double vb = up.V(b);
    if (up.F(b) == f) return Finite(vb) ? std::optional<double>(vb) : std::nullopt;
    // F(0) < f < F(b) here, so b > 0 and the segment has width.
    const double va = up.V(b - 1);
    if (!Finite(va) || !Finite(vb)) return std::nullopt;
    const double fa = up.F(b - 1);
    return va + (vb - va) * ((f - fa) / (up.F(b) - fa));
  });
}

std::optional<std::complex<double>> ComplexValueAt(std::span<const double> frequency,
                                                   std::span<const double> re,
                                                   std::span<const double> im, double f) {
  const std::size_t n = std::min({frequency.size(), re.size(), im.size()});
  const auto freq = frequency.first(n);
  const std::optional<double> r = ValueAt({freq, re.first(n)}, f);
  const std::optional<double> i = ValueAt({freq, im.first(n)}, f);
  if (!r || !i) return std::nullopt;
  return std::complex<double>(*r, *i);
}

std::optional<std::size_t> NearestPoint(TraceSpan trace, double f) {
  return Visit(trace, SearchDirection::kRight, [f](const auto& up) -> std::optional<std::size_t> {
    if (up.Size() == 0 || std::isnan(f)) return std::nullopt;
    const std::size_t b = up.PartitionPoint([f](double x) { return x < f; });
    if (b == 0) return up.Index(0);
    if (b == up.Size()) return up.Index(b - 1);
    return up.Index(f - up.F(b - 1) <= up.F(b) - f ? b - 1 : b);
  });
}

std::optional<MarkerPoint> FindMaximum(TraceSpan trace) {
  return FindExtreme(trace, [](double v, double best) { return v > best; });
}

std::optional<MarkerPoint> FindMinimum(TraceSpan trace) {
  return FindExtreme(trace, [](double v, double best) { return v < best; });
}

std::optional<MarkerPoint> FindNextPeak(TraceSpan trace, std::size_t from, SearchDirection dir) {
  return Visit(trace, dir, [from](const auto& walk) -> std::optional<MarkerPoint> {
    const std::size_t n = walk.Size();
    if (from >= n) return std::nullopt;
    const std::size_t start = walk.Position(from);
    // The value of the plateau just behind the next one the walk meets (NaN: none). The rest
    // of the start's own plateau is met first, and with its own value behind it it is no peak.
    double behind = walk.V(start);
    for (std::size_t q = start; !Finite(behind) && q-- > 0;)
      behind = walk.V(q);
    std::size_t p = start + 1;
    while (p < n) {
      const double v = walk.V(p);
      if (!Finite(v)) {
        ++p;
        continue;
      }
      std::size_t next = p + 1;
      while (next < n && (walk.V(next) == v || !Finite(walk.V(next))))
        ++next;
      if (behind < v && next < n && walk.V(next) < v) return walk.Point(p);
      behind = v;
      p = next;
    }
    return std::nullopt;
  });
}

std::optional<double> FindCrossing(TraceSpan trace, double from, double target,
                                   SearchDirection dir) {
  if (std::isnan(from) || !Finite(target)) return std::nullopt;
  const bool right = dir == SearchDirection::kRight;
  const auto beyond = [from, right](double f) { return right ? f > from : f < from; };
  return Visit(trace, dir, [&](const auto& walk) -> std::optional<double> {
    const std::size_t n = walk.Size();
    const std::size_t first = walk.PartitionPoint([&](double f) { return !beyond(f); });
    // The last finite point at or behind `from` (NaN value: none): the segment from it may
    // cross beyond `from`.
    std::size_t last = first;
    double va = kNoValue;
    for (std::size_t q = first; q-- > 0;) {
      if (Finite(walk.V(q))) {
        last = q;
        va = walk.V(q);
        break;
      }
    }
    for (std::size_t p = first; p < n; ++p) {
      const double vb = walk.V(p);
      if (!Finite(vb)) continue;
      if (vb == target) return walk.F(p);
      if ((va < target && target < vb) || (vb < target && target < va)) {
        const double f = Interpolate(walk.F(last), va, walk.F(p), vb, target);
        // Only the segment across `from` can cross at or behind it.
        if (beyond(f)) return f;
      }
      last = p;
      va = vb;
    }
    return std::nullopt;
  });
}
NdbBandwidth FindBandwidth(TraceSpan trace, double marker, double n) {
  NdbBandwidth result;
  const std::optional<double> reference = ValueAt(trace, marker);
  if (!reference) {
    result.problem = "no data at the marker";
    return result;
  }
  result.reference = *reference;
  result.level = *reference - n;
  result.lower = FindCrossing(trace, marker, result.level, SearchDirection::kLeft);
  result.upper = FindCrossing(trace, marker, result.level, SearchDirection::kRight);
  if (result.lower && result.upper) {
    result.centre = (*result.lower + *result.upper) / 2.0;
    result.bandwidth = *result.upper - *result.lower;
    result.q = result.centre / result.bandwidth;
  } else if (result.upper) {
    result.problem = "no crossing below the marker";
  } else if (result.lower) {
    result.problem = "no crossing above the marker";
  } else {
    result.problem = "no crossing on either side of the marker";
  }
  return result;
}

std::optional<Ripple> FindRipple(TraceSpan trace, double f1, double f2) {
  const double lo = std::min(f1, f2);
  const double hi = std::max(f1, f2);
  const std::optional<double> atLo = ValueAt(trace, lo);
  const std::optional<double> atHi = ValueAt(trace, hi);
  return Visit(trace, SearchDirection::kRight, [&](const auto& up) -> std::optional<Ripple> {
    if (!InRange(up, lo) || !InRange(up, hi)) return std::nullopt;
    double minimum = kNoValue;
    double maximum = kNoValue;
    const auto take = [&](double v) {
      if (!Finite(v)) return;
      // std::min and std::max keep their first argument against a NaN second one.
      minimum = std::isnan(minimum) ? v : std::min(minimum, v);
      maximum = std::isnan(maximum) ? v : std::max(maximum, v);
    };
    if (atLo) take(*atLo);
    if (atHi) take(*atHi);
    for (std::size_t p = up.PartitionPoint([lo](double f) { return f < lo; });
         p < up.Size() && up.F(p) <= hi; ++p)
      take(up.V(p));
    if (std::isnan(minimum)) return std::nullopt;
    return Ripple{minimum, maximum, maximum - minimum};
  });
}

}  // namespace quill
