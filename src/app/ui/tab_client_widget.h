#pragma once
// The frame's client window: one child visible at a time above a strip of tabs. The
// rules live in KFileViewMDIClient; this widget shows what they decide.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/file_view_mdi_client.h"

class KSrollNoteTab;
class KView;

class KTabClientWidget : public QWidget, public KTabClientUi {
 public:
  explicit KTabClientWidget(QWidget* parent);
  ~KTabClientWidget() override;

  KFileViewMDIClient& Client() { return *client_; }
  KSrollNoteTab* TabStrip() const { return tabs_; }

  /// Makes the window a child (it is reparented here) and a tab; its destruction removes it.
  void AddWindow(QWidget* window, KView* view);
  /// Reparents the window here and tracks it, without making it a tab yet; the
  /// application's new-view handling adds the tab, and it must find the widget then.
  void AdoptWindow(QWidget* window);
  QWidget* ActiveWindow() const;
  QWidget* WindowOf(const KView* view) const;
  /// Called when the active view's menu should merge into the frame's.
  /// buttons: the active view's tool bar buttons.
  void SetMenuMerger(
      std::function<void(int menuId, int acceleratorId, const std::vector<int>& buttons)> merger) {
    merger_ = std::move(merger);
  }

  // KTabClientUi
  void ShowChild(const void* window, bool visible) override;
  void FocusChild(const void* window) override;
  void SetTabs(const std::vector<std::string>& labels, int selected) override;
  void MergeViewMenu(int menuId) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void Relayout();

 private:
  QRect ChildArea() const;
  QWidget* Find(const void* window) const;

  KSrollNoteTab* tabs_;
  std::unique_ptr<KFileViewMDIClient> client_;
  std::map<const void*, QPointer<QWidget>> windows_;
  std::function<void(int menuId, int acceleratorId, const std::vector<int>& buttons)> merger_;
};
