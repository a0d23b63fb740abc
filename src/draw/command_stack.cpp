#include "draw/command_stack.h"

#include <utility>

#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object_document.h"

namespace quill {

void TCommandStack::Push(std::unique_ptr<TCommand> command, bool report) {
  if (!command) return;
  // A document changed by something that is not a command (a table format) is not at
  // its saved state when its stack is empty again.
  if (commands_.empty() && atSavePoint_ && container_ != nullptr &&
      container_->Owner() != nullptr && container_->Owner()->IsDirty())
    atSavePoint_ = false;
  if (commands_.size() >= kMaxDepth) {
    atSavePoint_ = false;
    commands_.pop_front();
  }
  commands_.push_back(std::move(command));
  if (container_ != nullptr && report) container_->ChangeState(2);
}

std::unique_ptr<TCommand> TCommandStack::Pop(bool report) {
  if (commands_.empty()) return nullptr;
  std::unique_ptr<TCommand> top = std::move(commands_.back());
  commands_.pop_back();
  if (container_ != nullptr && report)
    container_->ChangeState(commands_.empty() && atSavePoint_ ? 8 : 2);
  return top;
}

void TCommandStack::Flush() {
  // Commands may tell the views as they go; the stack is empty before that.
  std::deque<std::unique_ptr<TCommand>> old = std::move(commands_);
  commands_.clear();
  old.clear();
  atSavePoint_ = true;
}

}  // namespace quill
