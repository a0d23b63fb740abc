#pragma once
// One per drawing document: turns presses, drags, releases, double clicks and menu
// choices into commands, runs them, and keeps the undo and redo stacks.

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/command.h"
#include "draw/command_stack.h"

namespace quill {

class TDragObject;

/// Turns menu command ids into commands: Cut, Copy, Paste, Delete, Flip and Rotate.
class TMenuComHandler {
 public:
  virtual ~TMenuComHandler() = default;
  /// The command for id, or null when the id has none.
  virtual std::unique_ptr<TCommand> CreateCommand(std::int32_t id, std::int32_t arg);
};

class TCommandHandler {
 public:
  explicit TCommandHandler(TDragDocImplementBase& container);
  ~TCommandHandler();
  TCommandHandler(const TCommandHandler&) = delete;
  TCommandHandler& operator=(const TCommandHandler&) = delete;

  /// Returns whether a command took the press (false: nothing was hit; the view starts
  /// a rubber band).
  bool MouseDown(std::uint32_t keys, TPoint point, float tolerance);
  void MouseMove(TPoint point, bool force);
  /// True when the command ended (or none ran).
  bool MouseUp(TPoint point);
  bool DoubleClick(TPoint point, float tolerance);
  /// The popup's command ids at point: the object's under the pointer, or the drawing's
  /// own list; none while a mouse command runs (it is told of the right button instead).
  std::vector<std::int32_t> QueryPopup(std::uint32_t keys, TPoint point, float tolerance);
  bool RightDoubleClick(TPoint point);

  /// Runs the command the menu handler makes for id; false when there is none.
  bool ExecuteMenuCommand(std::int32_t id, std::int32_t arg = 0);
  void ExecuteCommand(std::unique_ptr<TCommand> command);
  /// Places a new object with the mouse.
  void AddObject(std::unique_ptr<TDragObject> object);
  /// Drops a running mouse command; true when there was one.
  bool CancelActive();

  void Undo();
  void Redo();
  /// A command to undo: a running mouse command (the top while active) is none yet.
  bool CanUndo() const;
  bool CanRedo() const { return !redo_.IsEmpty(); }
  bool CanPaste() const;
  /// Empties both stacks (after a save).
  void ClearStacks();

  /// The mouse command that is receiving the mouse now, or null.
  TMouseCommand* ActiveCommand() const;
  const TCommandStack& UndoStack() const { return undo_; }
  const TCommandStack& RedoStack() const { return redo_; }
  void SetMenuHandler(std::unique_ptr<TMenuComHandler> handler);

 private:
  /// Pushes a command that a press or double click created and runs it.
  void Start(std::unique_ptr<TCommand> command, bool report);

  TDragDocImplementBase& container_;
  TCommandStack undo_;
  TCommandStack redo_;
  std::unique_ptr<TMenuComHandler> menuHandler_;
};

}  // namespace quill
