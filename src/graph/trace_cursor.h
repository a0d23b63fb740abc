#pragma once
// The trace cursor: a press inside a graph's data area picks the trace nearest to it; while
// the button is held a cross follows that trace under the mouse and the read-out box and
// the status fields show the frequency and the values at the cross. It changes nothing.
//
// The nearest point is searched on the page: every trace segment, cut to the plot's
// horizontal range, gives the foot of the perpendicular from the mouse (or its nearer
// end). A summary of each trace (the bounding box of every block of 16, 256, ... points,
// kept while the trace is unchanged) lets the search pass over blocks that cannot hold a
// nearer point, so a million-point trace is searched in a few thousand steps; the point
// found is the true nearest all the same.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/command.h"
#include "draw/geometry.h"
#include "platform/dc_types.h"

class TOutputData;

namespace quill {

class TGridDocBase;

/// What the search found on a trace.
struct KTracePick {
  bool found = false;
  KPointF page;           ///< the point on the trace (page units, not rounded)
  double distance = 0.0;  ///< from the mouse, page units
  double first = 0.0;     ///< the read-out values there (as the status fields show them)
  double second = 0.0;
  double frequency = 0.0;  ///< in the display frequency unit
};

/// The point of trace t of measurement m nearest to page point p.
KTracePick NearestPointOnTrace(TGridDocBase& graph, std::int32_t m, std::int32_t t, KPointF p);

/// The nearest trace of all: measurement and trace index (measurement 0: none).
struct KTraceChoice {
  std::int32_t measurement = 0;
  std::int32_t trace = 0;
  KTracePick pick;
};
KTraceChoice FindNearestTrace(TGridDocBase& graph, KPointF p);

class KGridTraceCursorCom : public TMouseCommand {
 public:
  KGridTraceCursorCom(TGridDocBase& graph, TPoint start, float tolerance);

  /// Picks the nearest trace; without one the command never becomes active.
  void Do() override;
  void Undo() override {}
  void Redo() override {}
  bool IsUndoable() const override { return false; }
  bool SelectsTarget() const override { return false; }
  bool CanSnap() const override { return false; }
  void MouseMove(TPoint point, bool force) override;
  bool MouseUp(TPoint point) override;
  /// Up to three lines: the frequency (when the graph shows it), on a chart the first
  /// value, and the second value, in the graph's read-out format.
  std::vector<std::string> FormatReadout(TPoint point) const override;
  /// The box belongs to the cross, not to the mouse.
  TPoint ReadoutPoint(TPoint /*mouse*/) const override { return cross_; }
  /// As wide as 1.05 times the widest line, as high as the lines, above and right of the
  /// cross by a quarter of a line.
  KReadoutLayout ReadoutLayout(KDC& dc, const std::vector<std::string>& lines) const override;
  /// A cross whose arms reach a quarter of the menu bar's height either way.
  void DrawFeedback(KDC& dc) const override;
  TPoint StartPoint() const override { return start_; }
  std::string Name() const override { return "Trace Cursor"; }

  std::int32_t Measurement() const { return measurement_; }
  std::int32_t Trace() const { return trace_; }
  TPoint Cross() const { return cross_; }
  double First() const { return first_; }
  double Second() const { return second_; }
  double Frequency() const { return frequency_; }
  const std::string& Message() const { return message_; }

 private:
  void Take(const KTracePick& pick);
  void ShowValues();

  TGridDocBase& graph_;
  TPoint start_;
  std::int32_t tolerance_;
  TPoint cross_;
  std::int32_t measurement_ = 0;
  std::int32_t trace_ = 0;
  double first_ = 0.0;
  double second_ = 0.0;
  double frequency_ = 0.0;
  std::string message_;
};

}  // namespace quill
