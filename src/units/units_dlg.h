#pragma once
// KFAUnitsDlg: the rules of the Units dialog, which sets the frequency and angle display
// units. Nothing changes before Ok(); Cancel simply drops the dialog.

#include <memory>
#include <vector>

#include "units/unit_control.h"

/// A dialog that owns unit controls and commits them all on OK.
class KUnitsDlgBase {
 public:
  static constexpr int kMaxControls = 7;
  virtual ~KUnitsDlgBase() = default;

  /// Writes every control's choice.
  void Ok();
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  /// Control i, 0-based.
  KUnitControl& Control(int i) { return *controls_.at(static_cast<std::size_t>(i)); }

 protected:
  KUnitControl& AddControl(int category, int controlId);

 private:
  std::vector<std::unique_ptr<KUnitControl>> controls_;
};

class KFAUnitsDlg : public KUnitsDlgBase {
 public:
  static constexpr int kCommand = 6532;
  static constexpr int kHelpContext = 14;
  static constexpr int kFrequencyControl = 101;
  static constexpr int kAngleControl = 103;
  static constexpr const char* kCaption = "Units";

  KFAUnitsDlg();
  /// Fills the two controls' widgets.
  void Setup(IUnitControlView* frequency, IUnitControlView* angle);
  static void Help();

  KUnitControl& Frequency() { return Control(0); }
  KUnitControl& Angle() { return Control(1); }
};
