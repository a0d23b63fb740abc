#pragma once
// The tabbed client's logic, free of widgets: KTabClientWindow keeps the active child,
// KTabDocViewClient the ordered children, the tab labels and the add/remove/activate and
// navigation rules, KFileViewMDIClient (file_view_mdi_client.h) the frame's own settings.
// A widget implements KTabClientUi and mirrors what it is told.
//
// Children are windows identified by an opaque pointer (the widget's address); a child
// that shows a view carries it, so its label can follow the document's title.

#include <functional>
#include <string>
#include <vector>

#include "platform/command_target.h"

class KView;

/// What the tabbed client asks of its widget.
class KTabClientUi {
 public:
  virtual ~KTabClientUi() = default;
  /// Shows the child filling the client area above the tab band, or hides it.
  virtual void ShowChild(const void* window, bool visible) = 0;
  virtual void FocusChild(const void* window) = 0;
  /// The tab strip must show exactly these labels with tab `selected` (1-based, 0: none).
  virtual void SetTabs(const std::vector<std::string>& labels, int selected) = 0;
  /// The active view's menu (4002, 4127) merges into the frame's Edit group; 0 restores.
  virtual void MergeViewMenu(int menuId) = 0;
};

class KTabClientWindow : public KCommandTarget {
 public:
  explicit KTabClientWindow(KTabClientUi& ui) : ui_(&ui) {}

  virtual const void* GetActiveChild() const { return activeChild_; }
  /// The user (or a navigation command) selected tab `index` (1-based).
  virtual void TabSelectionChanged(int index) = 0;
  virtual void RebuildTabs() = 0;
  virtual KView* GetChildView(const void* window) const = 0;

 protected:
  KTabClientUi& Ui() const { return *ui_; }
  const void* activeChild_ = nullptr;

 private:
  KTabClientUi* ui_;
};

class KTabDocViewClient : public KTabClientWindow {
 public:
  struct Child {
    const void* window = nullptr;
    KView* view = nullptr;
  };

  explicit KTabDocViewClient(KTabClientUi& ui);

  /// Whether a project exists; labels fall back to "Child %d" without one.
  void SetProjectQuery(std::function<bool()> hasProject) { hasProject_ = std::move(hasProject); }
  /// The parent of the client in the command chain (the frame).
  void SetParentTarget(KCommandTarget* parent) { parent_ = parent; }
  KCommandTarget* ParentTarget() const override { return parent_; }

  void AddChild(const void* window, KView* view);
  /// The child's window is being destroyed.
  void RemoveChild(const void* window);
  void ActivateChild(bool activate);

  void TabSelectionChanged(int index) override;
  void RebuildTabs() override;
  KView* GetChildView(const void* window) const override;

  /// Message 0x4DC: bring the window's tab forward (a stranger changes nothing).
  void ActivateWindow(const void* window);
  /// A document title changed: every tab is labelled again.
  void RefreshLabels();
  /// The views' marks (unsaved edits, read-only) are asked again; the tabs change only
  /// when a mark did.
  void RefreshMarks();

  /// Commands 5305, 5306, 5307.
  void SelectFirst();
  void SelectNext();
  void SelectPrevious();
  /// Text of Tab Windows to Clipboard (5207).
  std::string TabWindowsText() const;

  const std::vector<Child>& Children() const { return children_; }
  int ActiveIndex() const { return active_; }
  const std::vector<std::string>& TabLabels() const { return labels_; }
  int SelectedTab() const { return selected_; }
  std::string LabelOf(int index) const;
  KView* GetActiveView() const;

 private:
  int IndexOf(const void* window) const;
  void SelectTab(int index);
  void Publish();

  std::vector<Child> children_;
  int active_ = 0;
  std::vector<std::string> labels_;
  std::vector<std::string> marks_;
  int selected_ = 0;
  std::function<bool()> hasProject_;
  KCommandTarget* parent_ = nullptr;
};
