#pragma once
// A bounded stack of commands that owns them. The undo stack reports to its container:
// pushing marks the document modified, and popping the last command while the stack
// still reaches back to the last save marks it clean again.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "draw/command.h"

namespace quill {

class TCommandStack {
 public:
  static constexpr std::size_t kMaxDepth = 100;

  /// container: where state changes are reported; none for the redo stack.
  explicit TCommandStack(TDragDocImplementBase* container = nullptr) : container_(container) {}

  /// Pushes command; the oldest falls off the bottom beyond kMaxDepth (the saved state
  /// can then no longer be reached by undoing). report: mark the document modified.
  void Push(std::unique_ptr<TCommand> command, bool report);
  /// Takes the top command off (null when empty); report: tell the container whether
  /// the document is back at its saved state.
  std::unique_ptr<TCommand> Pop(bool report = true);
  /// Destroys every command; the empty stack is the saved state.
  void Flush();

  TCommand* Top() const { return commands_.empty() ? nullptr : commands_.back().get(); }
  bool IsEmpty() const { return commands_.empty(); }
  std::size_t Count() const { return commands_.size(); }
  bool AtSavePoint() const { return atSavePoint_; }

 private:
  std::deque<std::unique_ptr<TCommand>> commands_;
  bool atSavePoint_ = true;
  TDragDocImplementBase* container_;
};

}  // namespace quill
