/*
 * Shows, edits and checks the fixed limits and the log-scale flags of the X, left Y and right Y
 * axes. The controls form three two-column groups, one per axis, and AutoRows pairs each Auto
 * limits box with its limit labels and edits. The edits show either the linear or the log pair of
 * limits, chosen by the axis's stored log flag; clicking a Log scale box saves the typed values
 * and switches the display. StorePage checks each axis in turn and refuses with that axis's own
 * message.
 */
#include "formatdlg/limits_dlg_page.h"

#include <algorithm>
#include <cmath>

#include "formatdlg/number_text.h"

namespace quill {

namespace {
// Error texts of one axis; logMin holds a %g that WithFloor fills in.
struct AxisTexts {
  const char* name;
  const char* minNumber;
  const char* maxNumber;
  const char* order;
  const char* range;
  const char* logMin;
};
// X, left Y, right Y.
constexpr AxisTexts kTexts[3] = {
    {"X axis", "Min X must be a number", "Max X must be a number",
     "Max X must be greater than min X", "Min X to Max X range must be greater",
     "Min X cannot be less than %g for log scale"},
    {"Left Y axis", "Min Y left must be a number", "Max Y left must be a number",
     "Max Y left must be greater than min Y left", "Left Min Y to Max Y range must be greater",
     "Min Y left cannot be less than %g for log scale"},
    {"Right Y axis", "Min Y right must be a number", "Max Y right must be a number",
     "Max Y right must be greater than min Y right", "Right Min Y to Max Y range must be greater",
     "Min Y right cannot be less than %g for log scale"},
};

// Replaces the %g with kLogFloor as NumberText writes it.
std::string WithFloor(const char* message) {
  std::string text = message;
  text.replace(text.find("%g"), 2, NumberText(KLimitsDlgPage::kLogFloor));
  return text;
}
}  // namespace

std::vector<KControlDef> KLimitsDlgPage::Controls() const {
  using K = KControlKind;
  std::vector<KControlDef> c;
  for (int i = 0; i < 3; ++i) {
    const AxisIds& a = kAxes[i];
    // Axis i takes columns 2i and 2i + 1: labels on the left, edits on the right.
    const int col = 2 * i;
    c.push_back(Ctl(0, K::Group, kTexts[i].name, 0, col, 2));
    c.push_back(Ctl(a.autoBox, K::Check, "Auto limits", 1, col, 2));
    c.push_back(Ctl(a.minLabel, K::Label, "Minimum", 2, col));
    c.push_back(Ctl(a.minEdit, K::Edit, "", 2, col + 1));
    c.push_back(Ctl(a.maxLabel, K::Label, "Maximum", 3, col));
    c.push_back(Ctl(a.maxEdit, K::Edit, "", 3, col + 1));
    c.push_back(Ctl(a.logBox, K::Check, "Log scale", 4, col, 2));
  }
  return c;
}

std::vector<KAutoRow> KLimitsDlgPage::AutoRows() const {
  std::vector<KAutoRow> rows;
  for (const AxisIds& a : kAxes)
    rows.push_back({a.autoBox, {a.minLabel, a.minEdit, a.maxLabel, a.maxEdit}});
  return rows;
}

void KLimitsDlgPage::ShowLimits(KDlgControls& view) {
  for (int i = 0; i < 3; ++i) {
    const AxisSettings& axis = RectAxis(i);
    // A log axis shows logMinimum and logMaximum, a linear one minimum and maximum.
    view.SetText(kAxes[i].minEdit, NumberText(axis.logScale ? axis.logMinimum : axis.minimum));
    view.SetText(kAxes[i].maxEdit, NumberText(axis.logScale ? axis.logMaximum : axis.maximum));
  }
}

void KLimitsDlgPage::Setup(KDlgControls& view) {
  for (int i = 0; i < 3; ++i) {
    view.SetChecked(kAxes[i].autoBox, RectAxis(i).autoLimits);
    view.SetChecked(kAxes[i].logBox, RectAxis(i).logScale);
  }
  ShowLimits(view);
}

void KLimitsDlgPage::OnClicked(KDlgControls& view, int id) {
  if (id != kAxes[0].logBox && id != kAxes[1].logBox && id != kAxes[2].logBox) return;
  // What was typed goes into the pair the axis showed before the click.
  for (int i = 0; i < 3; ++i) {
    AxisSettings& axis = RectAxis(i);
    // An edit that does not read as a number leaves its stored value as it was.
    if (const auto v = ReadNumberText(view.Text(kAxes[i].minEdit)))
      (axis.logScale ? axis.logMinimum : axis.minimum) = *v;
    if (const auto v = ReadNumberText(view.Text(kAxes[i].maxEdit)))
      (axis.logScale ? axis.logMaximum : axis.maximum) = *v;
  }
  // The flags change only after the save, so a linear axis switched to log with 1 and 100 typed
  // keeps them as minimum and maximum, then shows its log limits.
  for (int i = 0; i < 3; ++i)
    RectAxis(i).logScale = view.IsChecked(kAxes[i].logBox);
  ShowLimits(view);
}

bool KLimitsDlgPage::StorePage(KDlgControls& view) {
  for (int i = 0; i < 3; ++i) {
    // The flags are stored first so that logScale picks which pair receives the checked numbers.
    RectAxis(i).autoLimits = view.IsChecked(kAxes[i].autoBox);
    RectAxis(i).logScale = view.IsChecked(kAxes[i].logBox);
  }
  for (int i = 0; i < 3; ++i) {
    AxisSettings& axis = RectAxis(i);
    const AxisTexts& t = kTexts[i];
    const auto minimum = ReadNumberText(view.Text(kAxes[i].minEdit));
    // Each refusal shows a message and stops; axes checked earlier have already been written.
    if (!minimum) return RefuseEntry(t.minNumber), false;
    const auto maximum = ReadNumberText(view.Text(kAxes[i].maxEdit));
    if (!maximum) return RefuseEntry(t.maxNumber), false;
    if (!(*minimum < *maximum)) return RefuseEntry(t.order), false;
    // Since minimum < maximum here, span is positive.
    const double span = std::max(std::fabs(*minimum), std::fabs(*maximum));
    // The range must be at least 1e-5 of the larger magnitude: 0 to 1 passes, while 1 to 1.00001
    // gives about 9.99999e-6 and is refused.
    if (!((*maximum - *minimum) / span >= 1e-5)) return RefuseEntry(t.range), false;
    if (axis.logScale && !(*minimum / kLogFloor >= 0.1))
      return RefuseEntry(WithFloor(t.logMin)), false;
    (axis.logScale ? axis.logMinimum : axis.minimum) = *minimum;
    (axis.logScale ? axis.logMaximum : axis.maximum) = *maximum;
  }
  return true;
}

}  // namespace quill
