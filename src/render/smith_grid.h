#pragma once
// TSmithGrid: reflection data on the Smith chart, with constant-resistance circles and
// constant-reactance arcs of the impedance grid and, mirrored, the admittance grid.
// Three sizes (compressed, normal, expanded) and three contour densities.

#include <cstdint>
#include <span>

#include "graph/smith_grid_settings.h"
#include "render/polar_grid.h"

namespace quill {

/// One contour table entry: a value and the limit of its arc (0 for the whole).
struct KContour {
  double value;
  double limit;
};

/// Density index of a setting: 0 coarse, 2 fine, anything else medium.
std::int32_t SmithDensity(std::int32_t density);
/// The contour tables of a size and density: resistance circles and reactance arcs.
std::span<const KContour> SmithResistanceTable(std::int32_t size, std::int32_t density);
std::span<const KContour> SmithReactanceTable(std::int32_t size, std::int32_t density);

class TSmithGrid : public TPolarGrid {
 public:
  explicit TSmithGrid(KGraphSource& document) : TPolarGrid(document) {}

  void ComputeLimits() override;
  void DrawTrace(const TOutputData& trace, const KTraceFormat& format) override;
  void SetupFrame() override;
  void DrawGrid() override;
  double PrepareDataArea() override;

  std::int32_t Size() const;
  std::int32_t Density() const;

 protected:
  double DataScale() override;
  std::optional<KPointF> MarkerPoint(const TOutputData& trace, double f) const override;

 private:
  void DrawContours(bool admittance, std::int32_t pattern);
  void DrawValues(bool admittance);
  /// Height of the circle values (chart units).
  double ValueHeight() const;
};

}  // namespace quill
