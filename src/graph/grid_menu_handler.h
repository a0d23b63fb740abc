#pragma once
// The graph's menu commands: Format Graph (300) edits the graph's settings and its
// measurement entries' options as one undoable step; the rest are the drawing's.

#include <functional>
#include <memory>
#include <vector>

#include "draw/command.h"
#include "draw/command_handler.h"
#include "graph/grid_data.h"
#include "graph/measurement_template.h"

namespace quill {

class TOutputDocument;

/// Runs the graph format dialog on copies of the settings and the entries; `apply`
/// is its Apply button. Returns true when the dialog ended with OK.
using KGridFormatRunner = std::function<bool(TOutputDocument& graph, KGridData& settings,
                                             std::vector<TMeasurementTemplate>& templates,
                                             const std::function<void()>& apply)>;

/// The dialog the Format Graph command runs (the program's windows set it; none: the
/// command is not available).
void SetGridFormatRunner(KGridFormatRunner runner);
bool HasGridFormatRunner();

/// A popup list of a graph's objects with Format Graph first (an empty list stays empty:
/// the next object or the page answers).
std::vector<std::int32_t> WithFormatGraph(std::vector<std::int32_t> commands);

/// A Format Graph command for graph, or null when there is no dialog to run.
std::unique_ptr<TCommand> CreateFormatCommand(TOutputDocument& graph);

class TEditGridCommand : public TCommand {
 public:
  explicit TEditGridCommand(TOutputDocument& graph) : graph_(graph) {}

  /// Runs the dialog; OK (or an Apply before Cancel) applies the edited copies.
  void Do() override;
  void Undo() override;
  void Redo() override;
  /// A dialog cancelled without Apply leaves no step.
  bool IsUndoable() const override { return applied_; }
  std::string Name() const override { return "Format Graph"; }

 private:
  void Take(const KGridData& settings, const std::vector<TMeasurementTemplate>& templates,
            long long updateType);

  TOutputDocument& graph_;
  KGridData before_;
  KGridData after_;
  std::vector<TMeasurementTemplate> templatesBefore_;
  std::vector<TMeasurementTemplate> templatesAfter_;
  bool applied_ = false;
};

class KGridMenHan : public TMenuComHandler {
 public:
  explicit KGridMenHan(TOutputDocument& graph) : graph_(graph) {}
  std::unique_ptr<TCommand> CreateCommand(std::int32_t id, std::int32_t arg) override;

 private:
  TOutputDocument& graph_;
};

}  // namespace quill
