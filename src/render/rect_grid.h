#pragma once
// TRectGrid: the rectangular graph: X axis of frequency, left and right Y axes, each
// linear or logarithmic with automatic limits and divisions.

#include <cstdint>
#include <optional>

#include "graph/axis_settings.h"
#include "render/grid.h"

namespace quill {

class TRectGrid : public TGrid {
 public:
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
  KAxisMapping MappingOf(const AxisSettings& axis, double factor, double lo, double hi) const;
  void DrawAxis(const AxisSettings& axis, Side side, std::int32_t divisionStyle);
  std::string XTitle();
  /// How far above the axes box the graph's title stands.
  double TitleLift() const;
  /// The world width of a line weight, which is in drawing units of the page.
  double WeightWidth(std::int32_t weight) const;

  std::uint32_t axisFlags_ = 0x8130;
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
