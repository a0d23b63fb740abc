/*
 * Connects Format Graph and the marker commands to a graph. The format dialog is a process-wide
 * callback; while none is set, no format command is made. TEditGridCommand snapshots the settings
 * and templates in Do and lets the dialog edit copies; Take pushes a state into the graph and
 * notifies its views, and Undo and Redo replay the snapshots. KGridMenHan reads and clears the
 * popup place stored by the plot area's popup before it builds a marker command.
 */
#include "graph/grid_menu_handler.h"

#include <utility>

#include "graph/marker_commands.h"
#include "graph/output_document.h"
#include "platform/command_ids.h"
#include "platform/ui_services.h"

namespace quill {

namespace {
constexpr int kGraphUpdated = 120;

// A function-local static exists on first use, whatever the initialisation order of other files.
KGridFormatRunner& Runner() {
  static KGridFormatRunner runner;
  return runner;
}
}  // namespace

void SetGridFormatRunner(KGridFormatRunner runner) {
  Runner() = std::move(runner);
}

bool HasGridFormatRunner() {
  return static_cast<bool>(Runner());
}

std::vector<std::int32_t> WithFormatGraph(std::vector<std::int32_t> commands) {
  if (!commands.empty()) commands.insert(commands.begin(), cmd::kFormatGraph);
  return commands;
}

std::unique_ptr<TCommand> CreateFormatCommand(TOutputDocument& graph) {
  if (!HasGridFormatRunner()) return nullptr;
  return std::make_unique<TEditGridCommand>(graph);
}

void TEditGridCommand::Take(const KGridData& settings,
                            const std::vector<TMeasurementTemplate>& templates,
                            long long updateType) {
  // Settings first, then templates, then the views are told; updateType is 4 from the dialog and 0
  // from Undo and Redo.
  graph_.Settings() = settings;
  graph_.CopyTemplateOptions(templates);
  graph_.NotifyViews(kGraphUpdated, updateType);
}

void TEditGridCommand::Do() {
  after_ = graph_.Settings();
  templatesAfter_ = graph_.Templates();
  // Before and after start equal; only an apply moves the after state.
  before_ = after_;
  templatesBefore_ = templatesAfter_;
  applied_ = false;
  // The dialog edits working copies; "after" is what the graph last took, so edits
  // cancelled after an Apply never come back with Redo.
  KGridData working = after_;
  std::vector<TMeasurementTemplate> templates = templatesAfter_;
  // Apply may run several times, and each run records the current copies as the after state.
  const auto apply = [this, &working, &templates] {
    applied_ = true;
    after_ = working;
    templatesAfter_ = templates;
    Take(after_, templatesAfter_, 4);
  };
  // An OK calls apply once more, so the copies at OK become the after state.
  if (Runner() && Runner()(graph_, working, templates, apply)) apply();
}

void TEditGridCommand::Undo() {
  Take(before_, templatesBefore_, 0);
  done_ = false;
}

void TEditGridCommand::Redo() {
  Take(after_, templatesAfter_, 0);
  done_ = true;
}

std::unique_ptr<TCommand> KGridMenHan::CreateCommand(std::int32_t id, std::int32_t arg) {
  if (id == cmd::kFormatGraph) return CreateFormatCommand(graph_);
  if (id == cmd::kAddMarker || id == cmd::kDeleteMarker || id == cmd::kDeleteAllMarkers) {
    // A popup's place serves one command; the menu bar's have none.
    const std::optional<KPointF> point = graph_.PopupPoint();
    const std::int32_t hit = graph_.PopupMarker();
    graph_.SetPopupPlace(std::nullopt, 0);
    if (id == cmd::kDeleteAllMarkers) return DeleteAllMarkersCommand(graph_);
    if (id == cmd::kDeleteMarker) {
      const auto& markers = graph_.Markers();
      if (hit == 0 && markers.empty()) return nullptr;
      // Without a marker under the pointer, the last marker in the list is deleted; with neither,
      // no command is made.
      return DeleteMarkerCommand(graph_, hit != 0 ? hit : markers.back().number);
    }
    std::string problem;
    std::unique_ptr<TCommand> add = AddMarkerCommand(graph_, point, &problem);
    // A refused add shows its reason and returns null.
    if (!add)
      platform::UI().MessageBox("Add Marker", problem, KMsgIcon::Exclamation, KMsgButtons::Ok);
    return add;
  }
  return TMenuComHandler::CreateCommand(id, arg);
}

}  // namespace quill
