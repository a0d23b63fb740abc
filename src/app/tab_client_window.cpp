/*
 * Keeps the tabbed client's ordered children, the 1-based active index (0 for none), the tab
 * labels and the selected tab. Adding or removing a child adjusts active_ and calls ActivateChild,
 * which hides the old child and merges the new view's menu. RebuildTabs or RefreshLabels then
 * fixes the labels. Every state change ends in Publish, which sends the labels, each with its
 * view's mark, to the widget. The navigation commands go through SelectTab into
 * TabSelectionChanged, the same path as a click on a tab.
 */
#include "app/tab_client_window.h"

#include "platform/clipboard.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/view.h"
#include "platform/view_names.h"

using namespace quill::cmd;

KTabDocViewClient::KTabDocViewClient(KTabClientUi& ui) : KTabClientWindow(ui) {
  children_.reserve(4);
  OnCommand(kProjectWindow, [this] { SelectFirst(); });
  OnCommand(kNextWindow, [this] { SelectNext(); });
  OnCommand(kPreviousWindow, [this] { SelectPrevious(); });
  OnCommand(kTabWindowsToClipboard,
            [this] { quill::platform::Clipboard().SetText(TabWindowsText()); });
  for (int id : {kProjectWindow, kNextWindow, kPreviousWindow})
    OnEnable(id, [this](KCommandEnabler& ce) { ce.Enable(!labels_.empty()); });
}

int KTabDocViewClient::IndexOf(const void* window) const {
  // The position is 1-based, and 0 means the window is not a child.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].window == window) return static_cast<int>(i + 1);
  return 0;
}

std::string KTabDocViewClient::LabelOf(int index) const {
  if (index < 1 || static_cast<std::size_t>(index) > children_.size()) return {};
  const Child& c = children_[static_cast<std::size_t>(index - 1)];
  // A child with no view, no project query, no project or an empty title falls back to its
  // position, such as "Child 3".
  if (c.view && hasProject_ && hasProject_()) {
    if (c.view->GetViewName() == quill::views::kErrorReportView) return "Errors";
    const std::string& title = c.view->GetDocument().GetTitle();
    if (!title.empty()) return title;
  }
  return "Child " + std::to_string(index);
}

KView* KTabDocViewClient::GetChildView(const void* window) const {
  const int i = IndexOf(window);
  return i ? children_[static_cast<std::size_t>(i - 1)].view : nullptr;
}

KView* KTabDocViewClient::GetActiveView() const {
  return active_ ? children_[static_cast<std::size_t>(active_ - 1)].view : nullptr;
}

void KTabDocViewClient::AddChild(const void* window, KView* view) {
  // A null window or one already added is ignored, so a repeated add never makes a second tab.
  if (!window || IndexOf(window)) return;
  // The old child is deactivated first, so its menu is taken back and it is hidden before the new
  // child takes the last position and becomes active.
  ActivateChild(false);
  children_.push_back({window, view});
  if (view) view->SetParentTarget(this);
  active_ = static_cast<int>(children_.size());
  RebuildTabs();
  ActivateChild(true);
  Ui().FocusChild(window);
}

void KTabDocViewClient::RemoveChild(const void* window) {
  const int index = IndexOf(window);
  if (!index) return;
  const bool wasActive = index == active_;
  if (wasActive) {
    // No active view while the menus are taken back: the going view's buttons must not
    // stay behind when it was the last window.
    activeChild_ = nullptr;
    active_ = 0;
    Ui().MergeViewMenu(0);
  }
  children_.erase(children_.begin() + (index - 1));
  const int count = static_cast<int>(children_.size());
  // For example, removing the active tab 3 of 4 makes tab 2 active. Removing the active tab 1
  // makes the old tab 2 active, now at position 1, or leaves none when it was the only one.
  // Removing tab 1 while tab 3 is active moves active_ to 2.
  if (wasActive)
    active_ = index > 1 ? index - 1 : (count > 0 ? 1 : 0);
  else if (index < active_)
    --active_;
  RebuildTabs();
  // When active_ is 0, ActivateChild leaves activeChild_ null, and the focus call is skipped.
  ActivateChild(true);
  if (activeChild_) Ui().FocusChild(activeChild_);
}

void KTabDocViewClient::ActivateChild(bool activate) {
  if (!activate) {
    if (activeChild_) {
      Ui().MergeViewMenu(0);
      Ui().ShowChild(activeChild_, false);
    }
    activeChild_ = nullptr;
    return;
  }
  if (active_ < 1) {
    activeChild_ = nullptr;
    return;
  }
  const Child& c = children_[static_cast<std::size_t>(active_ - 1)];
  activeChild_ = c.window;
  Ui().ShowChild(c.window, true);
  // A child without a view restores the frame's menu with 0.
  Ui().MergeViewMenu(c.view ? c.view->GetMenuId() : 0);
}

void KTabDocViewClient::RebuildTabs() {
  const std::size_t count = children_.size();
  bool deleted = false;
  // Only new positions get a label; the existing labels keep their texts when children are just
  // added.
  while (labels_.size() < count)
    labels_.push_back(LabelOf(static_cast<int>(labels_.size() + 1)));
  while (labels_.size() > count) {
    labels_.pop_back();
    deleted = true;
  }
  // After a removal every label is worked out again, because the positions shifted and the "Child
  // n" fallback depends on the position.
  if (deleted) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string label = LabelOf(static_cast<int>(i + 1));
      if (labels_[i] != label) labels_[i] = label;
    }
  }
  // The selected tab is reset to follow the active child.
  selected_ = active_;
  Publish();
}

void KTabDocViewClient::RefreshLabels() {
  for (std::size_t i = 0; i < labels_.size(); ++i)
    labels_[i] = LabelOf(static_cast<int>(i + 1));
  Publish();
}

void KTabDocViewClient::RefreshMarks() {
  std::vector<std::string> marks;
  marks.reserve(children_.size());
  for (const Child& c : children_)
    marks.push_back(c.view != nullptr ? c.view->GetTabMark() : std::string());
  // The widget is updated only when some mark differs from what was last published; Publish then
  // rebuilds marks_.
  if (marks != marks_) Publish();
}

// The labels keep their own texts (Tab Windows to Clipboard lists them); the strip shows
// each with its view's mark.
void KTabDocViewClient::Publish() {
  marks_.clear();
  std::vector<std::string> shown = labels_;
  // The loop is bounded by both vectors, since the labels can lag behind the children until
  // RebuildTabs runs.
  for (std::size_t i = 0; i < shown.size() && i < children_.size(); ++i) {
    const KView* view = children_[i].view;
    marks_.push_back(view != nullptr ? view->GetTabMark() : std::string());
    shown[i] += marks_.back();
  }
  Ui().SetTabs(shown, selected_);
}

void KTabDocViewClient::TabSelectionChanged(int index) {
  // An index outside 1..children is ignored.
  if (index < 1 || static_cast<std::size_t>(index) > children_.size()) return;
  selected_ = index;
  // Selecting the tab that is already active does not switch children; it only gives the focus
  // back.
  if (index != active_) {
    ActivateChild(false);
    active_ = index;
    ActivateChild(true);
    Publish();
  }
  if (activeChild_) Ui().FocusChild(activeChild_);
}

void KTabDocViewClient::SelectTab(int index) {
  if (labels_.empty()) return;
  selected_ = index;
  Publish();
  TabSelectionChanged(index);
}

void KTabDocViewClient::SelectFirst() {
  SelectTab(1);
}

void KTabDocViewClient::SelectNext() {
  const int count = static_cast<int>(labels_.size());
  // The selection wraps around: with 3 tabs, Next from tab 3 goes to tab 1, and Previous from tab
  // 1 goes to tab 3.
  SelectTab(selected_ >= count ? 1 : selected_ + 1);
}

void KTabDocViewClient::SelectPrevious() {
  const int count = static_cast<int>(labels_.size());
  SelectTab(selected_ <= 1 ? count : selected_ - 1);
}

void KTabDocViewClient::ActivateWindow(const void* window) {
  int index = IndexOf(window);
  // Tree views name the view whose window should come forward.
  for (std::size_t i = 0; index == 0 && i < children_.size(); ++i)
    if (children_[i].view == window) index = static_cast<int>(i + 1);
  // For a window that is not found, selected_ is left as it is, so the call below only gives the
  // focus back to the current child.
  if (index) selected_ = index;
  TabSelectionChanged(selected_);
}

std::string KTabDocViewClient::TabWindowsText() const {
  // The text is the tab count, then the selected tab, then each label without its mark, one per
  // line; for example "2\n1\nA\nB\n".
  std::string text = std::to_string(labels_.size()) + "\n" + std::to_string(selected_) + "\n";
  for (const auto& label : labels_)
    text += label + "\n";
  return text;
}
