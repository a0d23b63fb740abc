#pragma once
// Copy, Cut, Delete and Paste of drawing objects through the drawing's own clipboard.

#include <memory>
#include <utility>
#include <vector>

#include "draw/command.h"

namespace quill {

class TDragObject;

class TClipBoardCommand : public TCommand {
 public:
  void Undo() override {}
  void Redo() override {}

 protected:
  TRect bounds_;
};

/// Puts copies of the selected top-level objects on the clipboard, one grid step away;
/// not undoable.
class TCopyCommand : public TClipBoardCommand {
 public:
  void Do() override;
  bool IsUndoable() const override { return false; }
};

/// Takes the selected top-level objects out (kept by the command) and puts copies on
/// the clipboard; objects that are never cut stay.
class TCutCommand : public TClipBoardCommand {
 public:
  ~TCutCommand() override;
  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return !cut_.empty(); }

 private:
  void TakeOut();

  std::vector<TDragObject*> cut_;  // in the order they were selected
  std::vector<std::pair<TDragObject*, std::int32_t>> ordinals_;
  std::vector<std::unique_ptr<TDragObject>> held_;  // while out of the drawing
};

/// Takes the selected objects out (group members from their group); not the clipboard.
class TDeleteCommand : public TClipBoardCommand {
 public:
  ~TDeleteCommand() override;
  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return !deleted_.empty(); }

 private:
  struct TEntry {
    TDragObject* object;
    TDragObject* parent;  // the group it belonged to, or null
  };
  std::vector<TEntry> deleted_;
  std::vector<std::pair<TDragObject*, std::int32_t>> ordinals_;
  std::vector<std::unique_ptr<TDragObject>> held_;
};

/// Inserts copies of the clipboard's objects, selected; the clipboard's objects move one
/// grid step on, so the next paste lands beside this one.
class TPasteCommand : public TClipBoardCommand {
 public:
  ~TPasteCommand() override;
  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return !pasted_.empty(); }

 private:
  std::vector<TDragObject*> pasted_;
  std::vector<std::unique_ptr<TDragObject>> held_;
};

}  // namespace quill
