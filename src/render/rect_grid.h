#pragma once
// TRectGrid: the rectangular graph: X axis of frequency, left and right Y axes, each
// linear or logarithmic with automatic limits and divisions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graph/axis_settings.h"
#include "render/grid.h"

namespace quill {

class TRectGrid : public TGrid {
 public:
  /// The bits of AxisFlags(): which titles SetupFrame found empty, over bits that are
  /// always set.
  enum AxisFlag : std::uint32_t {
    kAxisFlagsAlways = 0x8130,
    kNoGraphTitle = 0x2000,
    kNoXTitle = 0x100000,
    kNoLeftTitle = 0x1000000,
    kNoRightTitle = 0x2000000,
  };

  explicit TRectGrid(KGraphSource& document) : TGrid(document) {}

  void ComputeLimits() override;
  void DrawTrace(const TOutputData& trace, const KTraceFormat& format) override;
  void DrawData(int mode) override;
  void SetupFrame() override;
  void DrawGrid() override;
  double PrepareDataArea() override;

  /// The axes box in drawing units (y up, normalised), as the last SetupFrame placed it.
  const KRectF& AxesBox() const { return box_; }
  std::uint32_t AxisFlags() const { return axisFlags_; }
  std::int32_t XLabelWidth() const { return xLabelWidth_; }
  std::int32_t LeftLabelWidth() const { return leftLabelWidth_; }
  std::int32_t RightLabelWidth() const { return rightLabelWidth_; }

 private:
  enum class Side { Bottom, Left, Right };
  /// A tick of an axis: its world position along the axis and its number.
  struct Tick {
    double pos;
    std::string text;
    bool end = false;  ///< a limit added at an axis's end, not a step
  };
  /// An axis's ticks and the box's edges along it.
  struct AxisTicks {
    std::vector<Tick> ticks;
    std::vector<double> minor;  ///< the unnumbered decade lines of a log axis
    double lo = 0.0;            ///< the box's low edge: left, or the lowest y
    double hi = 0.0;
    /// Strictly between the edges, where a division line is drawn.
    bool Inside(double v) const;
  };
  KAxisMapping MappingOf(const AxisSettings& axis, double factor, double lo, double hi) const;
  /// The division lines, tick marks, numbers and title of one axis.
  void DrawAxis(const AxisSettings& axis, Side side, std::int32_t divisionStyle);
  AxisTicks TicksOf(const AxisSettings& axis, Side side) const;
  void DrawDivisionLines(const AxisTicks& t, Side side, std::int32_t divisionStyle);
  /// Selects the border's pen, then draws the marks inwards from the edge.
  void DrawTickMarks(const AxisTicks& t, Side side);
  /// Returns the width of the widest number.
  double DrawAxisNumbers(const AxisTicks& t, Side side);
  void DrawAxisTitle(Side side, bool showValues, double widest);
  std::string XTitle();
  std::string YTitle(bool left);
  /// How far above the axes box the graph's title stands.
  double TitleLift() const;
  /// The world width of a line weight, which is in drawing units of the page.
  double WeightWidth(std::int32_t weight) const;

  std::uint32_t axisFlags_ = kAxisFlagsAlways;
  std::int32_t xLabelWidth_ = 0;
  std::int32_t leftLabelWidth_ = 0;
  std::int32_t rightLabelWidth_ = 0;
  KRectF box_;
  double titleHeight_ = 0.0;
  double labelHeight_ = 0.0;
  double numberHeight_ = 0.0;
  double tick_ = 0.0;
  double charWidth_ = 0.0;
  std::optional<KRectF> savedClip_;
};

}  // namespace quill
