#pragma once
// A view shows a document in a window of the tabbed client. The view holds the logic;
// its widget (Qt side) is created for it by view name when the view is announced to the
// application, and is destroyed before the view.
//
// Use: class KProjTreeView : public KView {
//        std::string GetViewName() const override { return quill::views::kProjectTreeView; }
//        bool VnEvent(int event, long long item) override { ...; return true; }
//      };
// The document owns its views. A view is a command target: its parent in the command
// chain is set by the window system (tab window -> client -> frame).

#include <functional>
#include <string>
#include <vector>

#include "platform/command_target.h"

class KDocument;

class KView : public KCommandTarget {
 public:
  explicit KView(KDocument& doc);
  ~KView() override;

  KDocument& GetDocument() const { return *doc_; }
  virtual std::string GetViewName() const = 0;

  /// A menu merged into the frame's Edit group while the view is active (4002, 4127), or 0.
  virtual int GetMenuId() const { return 0; }
  /// The accelerator table active with the view (4002, 4128), or 0.
  virtual int GetAcceleratorId() const { return 0; }
  /// Commands whose buttons join the frame's tool bar while the view is active.
  virtual std::vector<int> GetToolBarButtons() const { return {}; }

  /// A notification from the document (numbers are the document's, e.g. 103, 120).
  /// Return true when handled.
  virtual bool VnEvent(int event, long long item);
  /// Shown after the view's tab label: " *" for unsaved edits, " (read-only)"; empty for none.
  virtual std::string GetTabMark() const { return {}; }
  /// Asked before the view's document closes; false refuses.
  virtual bool CanClose() { return true; }

  /// The window system hooks the view into the command chain.
  void SetParentTarget(KCommandTarget* parent) { parent_ = parent; }
  KCommandTarget* ParentTarget() const override { return parent_; }

  /// Unique id of the view for its life (used to find its window).
  int GetViewId() const { return id_; }

 private:
  KDocument* doc_;
  KCommandTarget* parent_ = nullptr;
  int id_;
};
