#include "graph/marker_search.h"

#include <algorithm>
#include <cmath>

namespace quill {
namespace {

bool Ascending(TraceSpan trace) {
  const std::size_t n = trace.Size();
  return n < 2 || trace.frequency[0] <= trace.frequency[n - 1];
}

// The points in the order a search meets them: positions 0, 1, ... run towards higher
// frequency for kRight and towards lower for kLeft, whichever way the spans are stored.
class Walk {
 public:
  Walk(TraceSpan trace, SearchDirection dir)
      : trace_(trace),
        n_(trace.Size()),
        forward_((dir == SearchDirection::kRight) == Ascending(trace)) {}

  std::size_t Size() const { return n_; }
  std::size_t Index(std::size_t p) const { return forward_ ? p : n_ - 1 - p; }
  std::size_t Position(std::size_t index) const { return forward_ ? index : n_ - 1 - index; }
  double F(std::size_t p) const { return trace_.frequency[Index(p)]; }
  double V(std::size_t p) const { return trace_.value[Index(p)]; }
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
  TraceSpan trace_;
  std::size_t n_;
  bool forward_;
};

bool Finite(double v) {
  return std::isfinite(v);
}

bool InRange(const Walk& up, double f) {
  return up.Size() > 0 && f >= up.F(0) && f <= up.F(up.Size() - 1);
}

// The point on segment a-b (a != b in value) where the line takes `target`, kept inside the
// segment against rounding.
double Interpolate(double fa, double va, double fb, double vb, double target) {
  const double f = fa + (fb - fa) * ((target - va) / (vb - va));
  return std::clamp(f, std::min(fa, fb), std::max(fa, fb));
}

template <class Better>
std::optional<MarkerPoint> FindExtreme(TraceSpan trace, Better better) {
  const Walk up(trace, SearchDirection::kRight);
  std::optional<std::size_t> best;
  double bestValue = 0.0;
  for (std::size_t p = 0; p < up.Size(); ++p) {
    const double v = up.V(p);
    if (Finite(v) && (!best || better(v, bestValue))) {
      best = p;
      bestValue = v;
    }
  }
  if (!best) return std::nullopt;
  return up.Point(*best);
}

}  // namespace

std::optional<double> ValueAt(TraceSpan trace, double f) {
  const Walk up(trace, SearchDirection::kRight);
  if (!InRange(up, f)) return std::nullopt;
  const std::size_t b = up.PartitionPoint([f](double x) { return x < f; });
  const double vb = up.V(b);
  if (up.F(b) == f) return Finite(vb) ? std::optional<double>(vb) : std::nullopt;
  // F(0) < f < F(b) here, so b > 0 and the segment has width.
  const double va = up.V(b - 1);
  if (!Finite(va) || !Finite(vb)) return std::nullopt;
  const double fa = up.F(b - 1);
  return va + (vb - va) * ((f - fa) / (up.F(b) - fa));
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
  const Walk up(trace, SearchDirection::kRight);
  if (up.Size() == 0 || std::isnan(f)) return std::nullopt;
  const std::size_t b = up.PartitionPoint([f](double x) { return x < f; });
  if (b == 0) return up.Index(0);
  if (b == up.Size()) return up.Index(b - 1);
  return up.Index(f - up.F(b - 1) <= up.F(b) - f ? b - 1 : b);
}

std::optional<MarkerPoint> FindMaximum(TraceSpan trace) {
  return FindExtreme(trace, [](double v, double best) { return v > best; });
}

std::optional<MarkerPoint> FindMinimum(TraceSpan trace) {
  return FindExtreme(trace, [](double v, double best) { return v < best; });
}

std::optional<MarkerPoint> FindNextPeak(TraceSpan trace, std::size_t from, SearchDirection dir) {
  const Walk walk(trace, dir);
  const std::size_t n = walk.Size();
  if (from >= n) return std::nullopt;
  const std::size_t start = walk.Position(from);
  // The value of the plateau just behind the next one the walk meets. The rest of the start's
  // own plateau is met first, and with its own value behind it it is no peak.
  std::optional<double> behind;
  std::size_t p = start + 1;
  if (const double v = walk.V(start); Finite(v)) {
    behind = v;
  } else {
    for (std::size_t q = start; q-- > 0;) {
      if (Finite(walk.V(q))) {
        behind = walk.V(q);
        break;
      }
    }
  }
  while (p < n) {
    const double v = walk.V(p);
    if (!Finite(v)) {
      ++p;
      continue;
    }
    std::size_t next = p + 1;
    while (next < n && (!Finite(walk.V(next)) || walk.V(next) == v))
      ++next;
    if (behind && *behind < v && next < n && walk.V(next) < v) return walk.Point(p);
    behind = v;
    p = next;
  }
  return std::nullopt;
}

std::optional<double> FindCrossing(TraceSpan trace, double from, double target,
                                   SearchDirection dir) {
  const Walk walk(trace, dir);
  const std::size_t n = walk.Size();
  if (n == 0 || std::isnan(from) || !Finite(target)) return std::nullopt;
  const bool right = dir == SearchDirection::kRight;
  const auto beyond = [from, right](double f) { return right ? f > from : f < from; };
  const std::size_t first = walk.PartitionPoint([&](double f) { return !beyond(f); });
  // The last finite point at or behind `from`: the segment from it may cross beyond `from`.
  std::optional<std::size_t> last;
  for (std::size_t q = first; q-- > 0;) {
    if (Finite(walk.V(q))) {
      last = q;
      break;
    }
  }
  for (std::size_t p = first; p < n; ++p) {
    const double vb = walk.V(p);
    if (!Finite(vb)) continue;
    if (vb == target) return walk.F(p);
    if (last) {
      const double va = walk.V(*last);
      if ((va < target && target < vb) || (vb < target && target < va)) {
        const double f = Interpolate(walk.F(*last), va, walk.F(p), vb, target);
        // Only the segment across `from` can cross at or behind it.
        if (beyond(f)) return f;
      }
    }
    last = p;
  }
  return std::nullopt;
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
  const Walk up(trace, SearchDirection::kRight);
  const double lo = std::min(f1, f2);
  const double hi = std::max(f1, f2);
  if (!InRange(up, lo) || !InRange(up, hi)) return std::nullopt;
  std::optional<Ripple> result;
  const auto take = [&result](double v) {
    if (!Finite(v)) return;
    if (!result) {
      result = Ripple{v, v, 0.0};
    } else {
      result->minimum = std::min(result->minimum, v);
      result->maximum = std::max(result->maximum, v);
    }
  };
  if (const auto v = ValueAt(trace, lo)) take(*v);
  if (const auto v = ValueAt(trace, hi)) take(*v);
  for (std::size_t p = up.PartitionPoint([lo](double f) { return f < lo; });
       p < up.Size() && up.F(p) <= hi; ++p)
    take(up.V(p));
  if (result) result->ripple = result->maximum - result->minimum;
  return result;
}

}  // namespace quill
