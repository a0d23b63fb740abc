#pragma once
// KUnitControl: the rules of the list spin edit that picks a unit. It works either on
// the current unit of its category or on a bound code variable (a raw data format's
// file units), and reports every change of selection to its parent.

#include <functional>
#include <string>
#include <vector>

/// What the control needs from its widget.
class IUnitControlView {
 public:
  virtual ~IUnitControlView() = default;
  virtual void SetItems(const std::vector<std::string>& names) = 0;
  virtual void SetSelectedIndex(int index) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class KUnitControl {
 public:
  /// Called with the control id whenever the selection changes.
  using Notify = std::function<void(int controlId)>;

  /// Works on the current unit of category.
  KUnitControl(int category, int controlId);
  /// Works on *boundCode (not owned; must outlive the control).
  KUnitControl(int category, int* boundCode, int controlId);

  void SetNotify(Notify notify) { notify_ = std::move(notify); }
  /// Window setup: fill the list and select the entry of the code.
  void Setup(IUnitControlView* view);
  void SetEnabled(bool enabled);

  /// A selection change from the widget (spin up/down or a chosen entry).
  void SelectIndex(int index);
  void SpinUp() { SelectIndex(CodeIndex() + 1); }
  void SpinDown() { SelectIndex(CodeIndex() - 1); }

  /// Writes the code to the bound variable, or makes it the category's current unit.
  void Commit();

  int Category() const { return category_; }
  int Code() const { return code_; }
  int ControlId() const { return controlId_; }
  double Factor() const;
  std::string Name() const;
  std::vector<std::string> Names() const;

 private:
  int CodeIndex() const;

  int category_;
  int code_;
  int* bound_ = nullptr;
  int controlId_;
  IUnitControlView* view_ = nullptr;
  Notify notify_;
};
