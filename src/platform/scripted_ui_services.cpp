/*
 * Records every message box and dialog request of the scripted UI and answers each from its own
 * queue, oldest first. Next pops the front of a queue, or yields the fallback when the queue is
 * empty. For a message box the fallback is the first button from FirstButton; for every dialog it
 * is an empty optional, read as cancelled. Open and save dialogs draw from the one shared
 * fileAnswers queue. The wait cursor keeps a nesting depth and a separate count of how often it
 * was begun.
 */
#include "platform/scripted_ui_services.h"

namespace {

// Gives Yes for the yes/no sets and Retry for RetryCancel. Ok, OkCancel and any value not listed
// reach the final return Ok.
KMsgAnswer FirstButton(KMsgButtons buttons) {
  switch (buttons) {
    case KMsgButtons::YesNo:
    case KMsgButtons::YesNoCancel:
      return KMsgAnswer::Yes;
    case KMsgButtons::RetryCancel:
      return KMsgAnswer::Retry;
    case KMsgButtons::Ok:
    case KMsgButtons::OkCancel:
      break;
  }
  return KMsgAnswer::Ok;
}

template <typename T>
T Next(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

KMsgAnswer KScriptedUIServices::MessageBox(const std::string& caption, const std::string& text,
                                           KMsgIcon icon, KMsgButtons buttons) {
  boxes.push_back({caption, text, icon, buttons});
  return Next(answers, FirstButton(buttons));
}

std::optional<KFileDialogResult> KScriptedUIServices::OpenFileDialog(
    const KFileDialogOptions& options) {
  dialogs.push_back({"open", options.title, options.filter, {}, options});
  return Next(fileAnswers, std::optional<KFileDialogResult>());
}

std::optional<KFileDialogResult> KScriptedUIServices::SaveFileDialog(
    const KFileDialogOptions& options) {
  dialogs.push_back({"save", options.title, options.filter, {}, options});
  return Next(fileAnswers, std::optional<KFileDialogResult>());
}

std::optional<std::string> KScriptedUIServices::InputDialog(const std::string& caption,
                                                            const std::string& prompt,
                                                            const std::string&) {
  dialogs.push_back({"input", caption, prompt, {}, {}});
  return Next(inputAnswers, std::optional<std::string>());
}

std::optional<int> KScriptedUIServices::ListDialog(const std::string& caption,
                                                   const std::string& prompt,
                                                   const std::vector<std::string>& items, int) {
  dialogs.push_back({"list", caption, prompt, items, {}});
  return Next(listAnswers, std::optional<int>());
}

void KScriptedUIServices::BeginWaitCursor() {
  ++waitDepth;
  ++waitCursors;
}

void KScriptedUIServices::EndWaitCursor() {
  // Clamped at zero, so an unmatched End leaves the depth at 0; waitCursors is never lowered.
  if (waitDepth > 0) --waitDepth;
}
