/*
 * Routes mouse and menu input to commands and keeps the undo and redo stacks. A press goes to the
 * running mouse command if there is one. Otherwise the object under the pointer creates a command,
 * which Start pushes and runs. MouseUp later keeps that command, clearing redo, or pops it if it
 * changed nothing. Menu and other commands run through ExecuteCommand, and Undo and Redo move
 * commands between the two stacks; all three cancel any running mouse command first.
 */
#include "draw/command_handler.h"

#include <utility>

#include "draw/clipboard_commands.h"
#include "draw/drag_clipboard.h"
#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object.h"
#include "draw/move_command.h"
#include "draw/turn_commands.h"

namespace quill {

namespace {

/// The deepest member of top's group hit at point (the first in chain order on a tie).
TDragObject* DeepestHit(TDragObject* top, TPoint point, float tolerance) {
  TDragObject* best = nullptr;
  if (top->HitTest(point, tolerance)) best = top;
  for (TDragObject* d : top->Descendants()) {
    // The best hit is replaced only by a strictly deeper level, so the first hit at a level wins.
    // A member can win even when top itself is not hit.
    if (d->HitTest(point, tolerance) && (best == nullptr || d->Level() > best->Level())) best = d;
  }
  return best;
}

}  // namespace

std::unique_ptr<TCommand> TMenuComHandler::CreateCommand(std::int32_t id, std::int32_t /*arg*/) {
  switch (id) {
    case kCmdEditCut:
      return std::make_unique<TCutCommand>();
    case kCmdEditCopy:
      return std::make_unique<TCopyCommand>();
    case kCmdEditPaste:
      return std::make_unique<TPasteCommand>();
    case kCmdEditDelete:
      return std::make_unique<TDeleteCommand>();
    case kCmdFlip:
      return std::make_unique<TFlipCommand>();
    case kCmdRotate:
      return std::make_unique<TRotateCommand>();
    default:
      return nullptr;
  }
}

TCommandHandler::TCommandHandler(TDragDocImplementBase& container)
    : container_(container), undo_(&container), menuHandler_(std::make_unique<TMenuComHandler>()) {}

TCommandHandler::~TCommandHandler() {
  // Commands may tell the views as they go; the stacks go while the container is alive.
  undo_.Flush();
  redo_.Flush();
}

void TCommandHandler::SetMenuHandler(std::unique_ptr<TMenuComHandler> handler) {
  // A null handler is ignored and the current one is kept.
  if (handler) menuHandler_ = std::move(handler);
}

TMouseCommand* TCommandHandler::ActiveCommand() const {
  TCommand* top = undo_.Top();
  if (top == nullptr || !top->IsActive()) return nullptr;
  // Also null when the active top is not a mouse command.
  return dynamic_cast<TMouseCommand*>(top);
}

void TCommandHandler::Start(std::unique_ptr<TCommand> command, bool report) {
  command->SetContainer(&container_);
  TCommand* raw = command.get();
  // The command is pushed before Do, so it is already the top that later mouse events reach.
  undo_.Push(std::move(command), report);
  // The redo stack goes once the command turns out to change something (MouseUp).
  raw->Do();
}

bool TCommandHandler::MouseDown(std::uint32_t keys, TPoint point, float tolerance) {
  if (TCommand* top = undo_.Top(); top != nullptr && top->IsActive()) {
    top->MouseDown(point);
    return true;
  }
  const KDragList& selection = container_.Selection();
  if (keys == (kKeyLeftButton | kKeyShift)) {
    // Extending the selection.
    if (!selection.IsEmpty() && selection[0]->EditState() == 1) {
      TDragObject* first = selection[0];
      container_.Deselect(first);
      first->SetEditState(0);
      container_.Select(first);
    }
    TDragObject* hit = nullptr;
    // The scan is ascending and keeps the last hit, so the hit under the highest ordinal wins.
    for (std::int32_t i = 1; i <= container_.Count(); ++i) {
      if (TDragObject* o = DeepestHit(container_.Object(i), point, tolerance)) hit = o;
    }
    if (hit == nullptr) return true;
    // A member of a selected group is not selected on its own.
    if (hit->Parent() != nullptr && hit->Parent()->IsSelected()) return true;
    const bool exclusive = hit->HasFlag(kDragExclusive) ||
                           (!selection.IsEmpty() && selection[0]->HasFlag(kDragExclusive));
    if (exclusive) container_.DeselectAll();
    // An already selected hit stays selected instead of being toggled off.
    if (hit->IsSelected()) container_.Deselect(hit);
    container_.Select(hit);
    return true;
  }

  std::unique_ptr<TCommand> command;
  // A selected object under the pointer gets the first chance to make a command, before any object
  // above it.
  if (TDragObject* target = container_.SelectedObjectAt(point, tolerance))
    command = target->CreateMouseCommand(keys, point, tolerance);
  if (!command) {
    // Otherwise objects are tried from the highest ordinal down, skipping selected hits. The first
    // command found wins, and only then is the selection replaced.
    for (std::int32_t i = container_.Count(); i >= 1 && !command; --i) {
      TDragObject* hit = DeepestHit(container_.Object(i), point, tolerance);
      if (hit == nullptr || hit->IsSelected()) continue;
      command = hit->CreateMouseCommand(keys, point, tolerance);
      if (command) {
        container_.DeselectAll();
        if (command->SelectsTarget()) container_.Select(hit);
      }
    }
  }
  if (!command) {
    // A press that no object takes clears the selection.
    container_.DeselectAll();
    return false;
  }
  Start(std::move(command), false);
  // A command that found nothing to do (a trace cursor with no trace) goes at once.
  if (TCommand* top = undo_.Top(); top != nullptr && !top->IsActive() && !top->IsUndoable())
    undo_.Pop(false);
  return true;
}

void TCommandHandler::MouseMove(TPoint point, bool force) {
  if (TCommand* top = undo_.Top(); top != nullptr && top->IsActive()) top->MouseMove(point, force);
}

bool TCommandHandler::MouseUp(TPoint point) {
  TCommand* top = undo_.Top();
  if (top == nullptr || !top->IsActive()) return true;
  const bool ended = top->MouseUp(point);
  // A command that stays active after the release is left on the stack as it is.
  if (top->IsActive()) return ended;
  if (!top->IsUndoable()) {
    // A press that changed nothing leaves the document as it was.
    undo_.Pop(false);
  } else {
    redo_.Flush();
    // A kept command clears redo and sets the container's state to 2.
    container_.ChangeState(2);
  }
  return ended;
}

bool TCommandHandler::DoubleClick(TPoint point, float tolerance) {
  if (TCommand* top = undo_.Top(); top != nullptr && top->IsActive()) {
    top->DoubleClick(point);
    return true;
  }
  std::unique_ptr<TCommand> command;
  bool changed = false;
  const auto ask = [&](TDragObject* o) {
    // If an object makes no command but its edit state changes, it is deselected and selected
    // again, and the click counts as handled.
    const std::int32_t state = o->EditState();
    command = o->CreateEditCommand(point, tolerance);
    if (!command && o->EditState() != state) {
      container_.Deselect(o);
      container_.Select(o);
      changed = true;
    }
  };
  bool selectedHit = false;
  // Copy: asking may change the selection.
  std::vector<TDragObject*> selected(container_.Selection().begin(), container_.Selection().end());
  for (TDragObject* o : selected) {
    if (command || changed) break;
    if (!o->HitTest(point, tolerance)) continue;
    selectedHit = true;
    ask(o);
  }
  // Unselected objects are asked, in ascending ordinal, only when no selected object was under the
  // point.
  if (!selectedHit) {
    for (std::int32_t i = 1; i <= container_.Count() && !command && !changed; ++i)
      ask(container_.Object(i));
  }
  if (command) {
    ExecuteCommand(std::move(command));
    return true;
  }
  return changed;
}

std::vector<std::int32_t> TCommandHandler::QueryPopup(std::uint32_t keys, TPoint point,
                                                      float tolerance) {
  if (TCommand* top = undo_.Top(); top != nullptr && top->IsActive()) {
    top->RightButtonDown(point);
    return {};
  }
  // Objects are asked highest ordinal first. A hit with an empty list lets lower objects answer
  // before the drawing's default list is used.
  for (std::int32_t i = container_.Count(); i >= 1; --i) {
    TDragObject* hit = DeepestHit(container_.Object(i), point, tolerance);
    if (hit == nullptr) continue;
    std::vector<std::int32_t> ids = hit->GetPopupCommands(keys, point, tolerance);
    if (!ids.empty()) return ids;
  }
  return container_.GetDefaultPopupCommands();
}

bool TCommandHandler::RightDoubleClick(TPoint point) {
  TCommand* top = undo_.Top();
  if (top == nullptr || !top->IsActive()) return false;
  top->RightDoubleClick(point);
  return true;
}

bool TCommandHandler::ExecuteMenuCommand(std::int32_t id, std::int32_t arg) {
  std::unique_ptr<TCommand> command = menuHandler_->CreateCommand(id, arg);
  if (!command) return false;
  ExecuteCommand(std::move(command));
  return true;
}

void TCommandHandler::ExecuteCommand(std::unique_ptr<TCommand> command) {
  if (!command) return;
  command->SetContainer(&container_);
  CancelActive();
  command->Do();
  // A command that is neither undoable nor active, such as Copy, is destroyed when this function
  // returns.
  if (command->IsUndoable()) {
    // A new change ends what could be redone: redoing it now would act on objects
    // that have moved on.
    redo_.Flush();
    undo_.Push(std::move(command), true);
  } else if (command->IsActive()) {
    // Reported when the mouse finishes it.
    undo_.Push(std::move(command), false);
  }
}

void TCommandHandler::AddObject(std::unique_ptr<TDragObject> object) {
  if (object) ExecuteCommand(std::make_unique<TAddObjectCommand>(std::move(object)));
}

bool TCommandHandler::CancelActive() {
  TCommand* top = undo_.Top();
  if (top == nullptr || !top->IsActive()) return false;
  // Destroying the active command runs its destructor, which restores the default cursor and
  // automatic scrolling. The views then get the end-capture and feedback notices.
  std::unique_ptr<TCommand> cancelled = undo_.Pop(false);
  cancelled.reset();
  container_.NotifyAll({vnDragEndCapture, std::nullopt, 0});
  container_.NotifyAll({vnDragFeedback, std::nullopt, 0});
  return true;
}

void TCommandHandler::Undo() {
  CancelActive();
  // A running mouse command is cancelled first, so Undo reverts the last finished command. An
  // empty stack gives null, and nothing happens.
  std::unique_ptr<TCommand> command = undo_.Pop(true);
  if (!command) return;
  command->Undo();
  redo_.Push(std::move(command), true);
}

void TCommandHandler::Redo() {
  CancelActive();
  std::unique_ptr<TCommand> command = redo_.Pop(true);
  if (!command) return;
  command->Redo();
  undo_.Push(std::move(command), true);
}

bool TCommandHandler::CanUndo() const {
  const TCommand* top = undo_.Top();
  if (top == nullptr) return false;
  // With an active top, a finished command below it can still be undone, because Undo cancels the
  // active one first.
  return !top->IsActive() || undo_.Count() > 1;
}

bool TCommandHandler::CanPaste() const {
  return !TDragClipboard::Global().IsEmpty();
}

void TCommandHandler::ClearStacks() {
  // A running command is cancelled through CancelActive, so the views also get the end-capture and
  // feedback notices.
  CancelActive();
  undo_.Flush();
  redo_.Flush();
}

}  // namespace quill
