#pragma once
// TPolarGrid: complex values in the plane, inside magnitude circles and radial angle
// lines. Drawn in chart units (the complex plane, y up) mapped with equal scales into
// the plot rectangle.

#include <cstdint>
#include <string>

#include "render/grid.h"

namespace quill {

/// The number of rings of an automatic magnitude scale up to `limit`.
double MagnitudeDivisions(double limit);

/// A number at `angleDeg` on the circle of `radius` (chart units), upright, inside or
/// outside the circle; where it would touch another it may move up to `slide` chart
/// units further along its ray.
void RadialLabel(KDrawLayer& layer, double angleDeg, double radius, const std::string& text,
                 const KFontDescription& font, double height, KColour colour, bool inside,
                 double slide = 0.0);

class TPolarGrid : public TGrid {
 public:
  explicit TPolarGrid(KGraphSource& document) : TGrid(document) {}

  void ComputeLimits() override;
  void DrawTrace(const TOutputData& trace, const KTraceFormat& format) override;
  void DrawData(int mode) override;
  void SetupFrame() override;
  void DrawGrid() override;
  double PrepareDataArea() override;

  /// Frequency range of the data (hertz), as the last scan found it.
  double SweepMinimum() const { return sweepMinimum_; }
  double SweepMaximum() const { return sweepMaximum_; }
  /// The chart's world window (chart units) as the last SetupFrame placed it.
  const KRectF& Window() const { return window_; }

 protected:
  struct Scan {
    double magnitude = 1.0;
    double sweepMinimum = 1.0;
    double sweepMaximum = 10.0;
    bool hasData = false;  ///< some point was seen
  };
  /// Largest magnitude and frequency range of the shown data; sets the automatic
  /// symbol interval.
  Scan ScanData(bool reflection);
  /// The data scale: L here, the chart radius R on a Smith chart.
  virtual double DataScale();
  /// Where a marker at frequency f of the trace lies on the chart (world), or nothing.
  virtual std::optional<KPointF> MarkerPoint(const TOutputData& trace, double f) const;
  /// The square window of +-1.05 R (raised for the title), widened by `margin` on every
  /// side, fitted into the plot rectangle.
  void SetupChartFrame(double r, double margin = 0.0);
  void DrawChartTitle(double r);
  /// The sweep range, when there is data to have one.
  void DrawSweepInfo(double r);
  double TitleHeight(double r);
  void PlotChartTrace(std::int32_t n, const KTraceFormat& format, double r);

  double sweepMinimum_ = 1.0;
  double sweepMaximum_ = 10.0;
  bool hasData_ = false;
  KRectF window_;
};

}  // namespace quill
