#pragma once
// KInterpSetDlg: the rules of the Interpolation Options dialog. It works on a copy of
// the project's settings; the caller applies the copy when Ok() returns true.

#include <string>

#include "datafile/interp_settings.h"

/// What the dialog needs of its widgets.
class IInterpSetView {
 public:
  virtual ~IInterpSetView() = default;
  virtual std::string PointsText() const = 0;
  virtual std::string WindowText() const = 0;
  virtual void SetPointsText(const std::string& text) = 0;
  virtual void SetWindowText(const std::string& text) = 0;
};

class KInterpSetDlg {
 public:
  static constexpr int kCommand = 5202;
  static constexpr int kHelpContext = 151;
  static constexpr int kPointsEdit = 108;
  static constexpr int kWindowEdit = 107;
  static constexpr const char* kCaption = "Interpolation Options";

  explicit KInterpSetDlg(const KInterpSettings& settings) : settings_(settings) {}

  /// Shows the copy's values.
  void Setup(IInterpSetView& view) const;
  /// Validates and takes the texts into the copy; false (after a warning box) keeps the
  /// dialog open.
  bool Ok(const IInterpSetView& view);
  /// Opens the dialog's help page.
  static void Help();

  const KInterpSettings& Settings() const { return settings_; }

 private:
  KInterpSettings settings_;
};
