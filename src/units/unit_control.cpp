/*
 * Keeps one category's chosen unit code between a list widget and its target. Setup fills the view
 * with the category's names and selects the current code. SelectIndex turns a list index back into
 * a code, echoes it to the view and notifies the parent. Commit writes the code to the bound
 * variable or makes it the current unit.
 */
#include "units/unit_control.h"

#include "units/units.h"

KUnitControl::KUnitControl(int category, int controlId)
    : category_(category), code_(UnitCode(category)), controlId_(controlId) {}

KUnitControl::KUnitControl(int category, int* boundCode, int controlId)
    : category_(category), code_(*boundCode), bound_(boundCode), controlId_(controlId) {}

std::vector<std::string> KUnitControl::Names() const {
  std::vector<std::string> names;
  const int count = UnitCount(category_);
  for (int i = 0; i < count; ++i)
    names.push_back(UnitListName(category_, i));
  return names;
}

int KUnitControl::CodeIndex() const {
  return CodeToListIndex(category_, code_);
}

void KUnitControl::Setup(IUnitControlView* view) {
  view_ = view;
  if (view_ == nullptr) return;
  view_->SetItems(Names());
  view_->SetSelectedIndex(CodeIndex());
}

void KUnitControl::SetEnabled(bool enabled) {
  if (view_ != nullptr) view_->SetEnabled(enabled);
}

void KUnitControl::SelectIndex(int index) {
  const int code = ListIndexToCode(category_, index);
  if (code < 0) return;  // spinning past either end stays put
  code_ = code;
  // Echoing the index keeps the view in step when the change came from SpinUp or SpinDown rather
  // than from the widget.
  if (view_ != nullptr) view_->SetSelectedIndex(index);
  if (notify_) notify_(controlId_);
}

void KUnitControl::Commit() {
  if (bound_ != nullptr) {
    *bound_ = code_;
  } else {
    SetUnit(category_, code_);
  }
}

double KUnitControl::Factor() const {
  return CodeFactor(category_, code_);
}

std::string KUnitControl::Name() const {
  return CodeName(category_, code_);
}
