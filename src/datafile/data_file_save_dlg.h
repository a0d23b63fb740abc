#pragma once
// KDataFileSaveDlg: the rules of the "Save Data As" dialog of a data file: the Touchstone
// version, number format, frequency unit and parameter the network is written in, the
// reference impedances it is written at, mixed-mode data, and whether the written file
// joins the project. The file name is asked for after OK.

#include <string>
#include <vector>

#include "datafile/touchstone_writer.h"

/// What the dialog needs of its widgets. The choices are list indexes: version 0 = 1,
/// 1 = 2; format RI, MA, DB; unit Hz, kHz, MHz, GHz; parameter S, Y, Z.
class IDataFileSaveView {
 public:
  enum Choice : int { kVersion = 0, kFormat = 1, kUnit = 2, kParameter = 3 };

  virtual ~IDataFileSaveView() = default;
  virtual int ChoiceIndex(Choice choice) const = 0;
  virtual void SetChoiceIndex(Choice choice, int index) = 0;
  virtual std::string ReferenceText() const = 0;
  virtual void SetReferenceText(const std::string& text) = 0;
  virtual bool MixedMode() const = 0;
  /// enabled: the file has an even number of ports.
  virtual void SetMixedMode(bool checked, bool enabled) = 0;
  virtual bool AddToProject() const = 0;
  virtual void SetAddToProject(bool checked) = 0;
};

/// The dialog's choices as values, and a view that holds them: what scripted runs type and
/// what they read back of the dialog.
struct KDataFileSaveChoices {
  int version = 0;    ///< index: 0 = version 1, 1 = version 2
  int format = 0;     ///< index: RI, MA, DB
  int unit = 3;       ///< index: Hz, kHz, MHz, GHz
  int parameter = 0;  ///< index: S, Y, Z
  std::string reference = "50";
  bool mixedMode = false;
  bool mixedModeEnabled = true;
  bool addToProject = false;
  bool operator==(const KDataFileSaveChoices&) const = default;
};

class KDataFileSaveChoicesView : public IDataFileSaveView {
 public:
  explicit KDataFileSaveChoicesView(KDataFileSaveChoices shown = {}) : choices(std::move(shown)) {}
  int ChoiceIndex(Choice choice) const override;
  void SetChoiceIndex(Choice choice, int index) override;
  std::string ReferenceText() const override { return choices.reference; }
  void SetReferenceText(const std::string& text) override { choices.reference = text; }
  bool MixedMode() const override { return choices.mixedMode; }
  void SetMixedMode(bool checked, bool enabled) override {
    choices.mixedMode = checked;
    choices.mixedModeEnabled = enabled;
  }
  bool AddToProject() const override { return choices.addToProject; }
  void SetAddToProject(bool checked) override { choices.addToProject = checked; }

  KDataFileSaveChoices choices;
};

class KDataFileSaveDlg {
 public:
  static constexpr int kCommand = 6536;
  static constexpr int kHelpContext = 153;
  static constexpr const char* kCaption = "Save Data As";

  /// The data file's name and port count, the options that follow it (its own version,
  /// format and unit), the impedances it declares and how its ports pair.
  KDataFileSaveDlg(std::string fileName, int ports, const KTouchstoneWriteOptions& options,
                   std::vector<double> reference, KPortPairing pairing);

  /// "Save Data of 'name' As".
  std::string Caption() const { return "Save Data of '" + fileName_ + "' As"; }
  /// Shows the choices.
  void Setup(IDataFileSaveView& view) const;
  /// Takes the choices; false (after a box saying why) keeps the dialog open with the
  /// choices as they were: an impedance that is not a number above 0, a list of another
  /// length than the port count, or a combination the writer refuses.
  bool Ok(const IDataFileSaveView& view);
  static void Help();

  const KTouchstoneWriteOptions& Options() const { return options_; }
  const std::vector<double>& Reference() const { return reference_; }
  bool AddToProject() const { return addToProject_; }
  /// The file name offered in the file dialog: the data file's name with the version
  /// written and the extension of the port count ("amp_v2.s2p"), "_mixed" before it for
  /// mixed-mode data.
  std::string SuggestedName() const;
  /// The filter of the file dialog.
  static std::string Filter();

 private:
  std::string fileName_;
  int ports_;
  KTouchstoneWriteOptions options_;
  std::vector<double> reference_;
  bool addToProject_ = false;
};
