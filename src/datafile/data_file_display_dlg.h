#pragma once
// KDataFileDisplayDlg: the rules of a data file's Display Options dialog, where the user
// sets the reference impedances its S-based measurements are shown at and how its ports
// pair for mixed-mode measurements. It works on a copy; the caller applies Reference()
// and Pairing() when Ok() returns true.

#include <string>

#include "datafile/display_reference.h"
#include "netmath/mixed_mode.h"

/// What the dialog needs of its widgets.
class IDataFileDisplayView {
 public:
  virtual ~IDataFileDisplayView() = default;
  virtual std::string ReferenceText() const = 0;
  virtual void SetReferenceText(const std::string& text) = 0;
  /// The checked pairing button.
  virtual KPortPairing PairingChoice() const = 0;
  virtual void SetPairingChoice(KPortPairing pairing) = 0;
};

class KDataFileDisplayDlg {
 public:
  static constexpr int kCommand = 6535;
  static constexpr int kHelpContext = 152;
  static constexpr const char* kCaption = "Display Options";

  KDataFileDisplayDlg(std::string fileName, const KDisplayReference& reference,
                      KPortPairing pairing)
      : fileName_(std::move(fileName)), reference_(reference), pairing_(pairing) {}

  /// "Display Options of 'name'".
  std::string Caption() const { return std::string(kCaption) + " of '" + fileName_ + "'"; }
  /// Shows the copy's values.
  void Setup(IDataFileDisplayView& view) const;
  /// Validates and takes the text and the pairing into the copy; false (after a warning box saying
  /// why) keeps the dialog open and the copy as it was.
  bool Ok(const IDataFileDisplayView& view);
  /// Opens the dialog's help page.
  static void Help();

  const KDisplayReference& Reference() const { return reference_; }
  KPortPairing Pairing() const { return pairing_; }

 private:
  std::string fileName_;
  KDisplayReference reference_;
  KPortPairing pairing_;
};
