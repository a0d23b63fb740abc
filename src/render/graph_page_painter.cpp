/*
 * Keeps a grid that matches the document's graph kind and drives it through the set-up, the
 * updates and the paints of a page. Each entry point first applies the current frequency and angle
 * units, makes the grid again if the kind changed, and refreshes the source before it touches the
 * page's plot area and legend. Paint draws the plot area's frame in page units. RenderGrid then
 * switches the context to one unit per device pixel with y up, draws the grid, restores the
 * context and scales the grid's weight widths back into page units for the legend.
 */
#include "render/graph_page_painter.h"

#include <cmath>
#include <exception>

#include "graph/graph_kind.h"
#include "graph/output_document.h"
#include "units/units.h"

namespace quill {

namespace {
// Clamping to ±2e9 keeps huge or infinite page coordinates inside the int32 range before they are
// rounded.
std::int32_t Round(double v) {
  return static_cast<std::int32_t>(std::lround(std::clamp(v, -2.0e9, 2.0e9)));
}

// Normalising first means a rectangle with flipped edges, such as a y-up device rectangle, still
// comes out with left <= right and top <= bottom.
TRect ToTRect(const KRectF& r) {
  const KRectF n = r.Normalised();
  return {Round(n.left), Round(n.top), Round(n.right), Round(n.bottom)};
}

KRectF ToRectF(const TRect& r) {
  return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
          static_cast<double>(r.bottom)};
}
}  // namespace

// A rectangular graph reads from the left axis when it is in use, otherwise from the right axis;
// when neither is in use its readout system is left unchanged.
void ApplyReadoutDefaults(TOutputDocument& document) {
  KGridData& s = document.Settings();
  switch (s.graphType) {
    case kGraphPolar:
      s.readoutFormat = kReadoutMagAngle;
      s.readoutSystem = kReadoutReflection;
      break;
    case kGraphSmith:
      s.readoutFormat = kReadoutRealImag;
      s.readoutSystem = s.smith.impedanceGrid ? kReadoutImpedance : kReadoutAdmittance;
      break;
    case kGraphRect:
      s.readoutFormat = kReadoutRealImag;
      if (s.rect.leftInUse)
        s.readoutSystem = kReadoutLeftAxis;
      else if (s.rect.rightInUse)
        s.readoutSystem = kReadoutRightAxis;
      break;
    default:
      break;
  }
}

KGraphPagePainter::KGraphPagePainter(TOutputDocument& document)
    : document_(document), source_(document) {
  MatchGridKind();
}

KGraphPagePainter::~KGraphPagePainter() = default;

// A missing grid whose remembered kind matches a nonzero kind means MakeGrid returned null for
// that kind, so it is not tried again. Kind 0 never counts as matched, so every call with it makes
// the grid again and returns true.
bool KGraphPagePainter::MatchGridKind() {
  const int kind = document_.Settings().graphType;
  if (grid_ && kind == gridKind_) return false;
  if (!grid_ && gridKind_ == kind && kind != 0) return false;
  grid_ = MakeGrid(source_);
  gridKind_ = kind;
  return true;
}

void KGraphPagePainter::UseCurrentUnits() {
  document_.SetFrequencyUnit(UnitName(kUnitFrequency), UnitFactor(kUnitFrequency));
  const double angle = UnitFactor(kUnitAngle);
  // The angle factor is inverted only when it is positive, which avoids a division by zero.
  if (angle > 0.0) document_.SetAngleUnit({UnitName(kUnitAngle), 1.0 / angle});
}

void KGraphPagePainter::CheckMeasurements() {
  // Measurements are numbered from 1; each one without traces is flagged as a record error.
  for (int i = 1; i <= document_.MeasurementCount(); ++i) {
    if (document_.TraceCount(i) <= 0) document_.SetRecordError(i, true);
  }
}

void KGraphPagePainter::SetUp(KDC* measure) {
  UseCurrentUnits();
  MatchGridKind();
  source_.Refresh();
  TGridDocImpBase& page = document_.Page();
  page.PlotArea().PlaceDefault(page.GetGridSpacing(), document_.Settings().graphType == kGraphRect);
  CheckMeasurements();
  if (grid_) grid_->ComputeLimits();
  document_.RebuildLegendNames();
  page.Legend().InitialLayout(measure, page.PlotArea().GetRect());
  lastMeasurementCount_ = document_.MeasurementCount();
}

bool KGraphPagePainter::Update(int type, KDC* measure) {
  UseCurrentUnits();
  const int oldKind = gridKind_;
  const bool kindChanged = MatchGridKind();
  source_.Refresh();
  TGridDocImpBase& page = document_.Page();
  const int kind = document_.Settings().graphType;
  if (kindChanged) {
    page.PlotArea().SetPlaced(false);
    page.PlotArea().PlaceDefault(page.GetGridSpacing(), kind == kGraphRect);
  }
  CheckMeasurements();
  lastUpdateType_ = type;
  const std::int32_t count = document_.MeasurementCount();
  // Type 1 keeps the current limits and legend; every other type recomputes the limits and may lay
  // the legend out again.
  if (type != 1) {
    if (grid_) grid_->ComputeLimits();
    int bits = document_.RebuildLegendNames();
    // A switch to or from the rectangular kind forces the legend texts to be laid out again, even
    // when the rebuilt names report no change.
    if (kindChanged && (oldKind == kGraphRect || kind == kGraphRect))
      bits |= KLegendDragRect::kTextsChanged;
    if (count != lastMeasurementCount_) bits |= KLegendDragRect::kCountChanged;
    if (bits != 0) {
      // With no measurements left, the legend is deselected before its layout.
      if (count == 0) page.Legend().SetSelected(false);
      page.Legend().LayoutLegend(measure, page.PlotArea().GetRect(),
                                 bits | KLegendDragRect::kPlotHeight);
    }
  }
  lastMeasurementCount_ = count;
  return true;
}

void KGraphPagePainter::Paint(KDC& dc) {
  UseCurrentUnits();
  MatchGridKind();
  source_.Refresh();
  const KGridData& s = document_.Settings();
  const TGridDocImpBase& page = document_.Page();
  const TRect p = page.PlotArea().GetRect();
  // The old pen and brush are kept so the context is handed back unchanged before the grid and the
  // objects draw.
  const KPen oldPen = dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  const KBrush oldBrush = dc.SelectBrush(KBrush::SolidBrush(kWhite));
  if (s.border) {
    if (s.shadows) {
      dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kShadowGrey, false});
      dc.SelectBrush(KBrush::SolidBrush(kShadowGrey));
      // The shadow is two 20-unit strips, below and to the right of the frame, offset by 20 units
      // (page y runs down).
      dc.Rectangle(KRectF(p.left + 20, p.bottom, p.right + 20, p.bottom + 20));
      dc.Rectangle(KRectF(p.right, p.top + 20, p.right + 20, p.bottom + 20));
    }
    dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
    dc.SelectBrush(KBrush::SolidBrush(kWhite));
    dc.Rectangle(ToRectF(p));
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
  RenderGrid(dc, p);
  // Page objects from index 2 onward are drawn after the grid, so they lie over it.
  for (std::int32_t i = 2; i <= page.Count(); ++i)
    page.Object(i)->Draw(dc);
}

void KGraphPagePainter::RenderGrid(KDC& dc, const TRect& plot) {
  if (!grid_) return;
  const KRectF device = dc.LPtoDP(ToRectF(plot)).Normalised();
  // Written as !(>=) so that a NaN size is also skipped, like a plot area under 2 pixels.
  if (!(device.Width() >= 2.0) || !(device.Height() >= 2.0)) return;
  const KDCMapping pageMapping = dc.Mapping();
  // The source can turn a pixel rectangle back into page units through the captured page mapping
  // and store it as the data rectangle; the callback is cleared once the grid has rendered.
  source_.SetToPage([this, pageMapping](const KRectF& pixels) {
    const TRect r = ToTRect(pageMapping.ToLogical(pixels));
    document_.Page().PlotArea().SetDataRect(r);
    return r;
  });
  // The grid draws in device pixels with y up, so its lines and text are sharp at any
  // page scale.
  const int level = dc.SaveDC();
  // Window extent (1,-1) over viewport extent (1,1) maps logical (x, y) to device (x, -y), so the
  // plot rectangle is passed with negated y: a device top of 100 becomes -100.
  dc.SetMapMode(KMapMode::Anisotropic);
  dc.SetWindowOrg({0.0, 0.0});
  dc.SetWindowExt({1.0, -1.0});
  dc.SetViewportOrg({0.0, 0.0});
  dc.SetViewportExt({1.0, 1.0});
  grid_->SetPlotRect({device.left, -device.top, device.right, -device.bottom});
  grid_->SetViewRect({device.left, -device.top, device.right, -device.bottom});
  // For example, a plot 2000 page units wide over 500 pixels gives 4 page units per pixel.
  const double pagePerPixel = plot.Width() / device.Width();
  grid_->SetPageScale(pagePerPixel);
  try {
    // An exception from the grid becomes a level-3 document error instead of leaving this method,
    // so RestoreDC and the callback reset still run.
    grid_->Render(dc, lastUpdateType_ == 1 ? 2 : 0, false);
  } catch (const std::exception& e) {
    document_.SetError(3, document_.GetName() + " - " + e.what());
  }
  dc.RestoreDC(level);
  source_.SetToPage(nullptr);
  // The legend draws its samples in page units.
  for (std::int32_t& w : document_.WeightWidths())
    w = static_cast<std::int32_t>(std::trunc(w * pagePerPixel));
}

}  // namespace quill
