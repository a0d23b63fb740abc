#pragma once
// KDataFormatDlg: the rules of the raw data format dialog ("Specify data file format").
// It works on a copy of the project's format; the caller applies the copy when Ok()
// returns true.

#include <string>

#include "datafile/file_format_buffer.h"
#include "units/unit_control.h"

/// What the dialog needs of its widgets.
class IDataFormatView {
 public:
  virtual ~IDataFormatView() = default;
  virtual void SetImpedanceLabel(const std::string& text) = 0;
  /// Checks the radio of data type 0 (S), 1 (Y) or 2 (Z) and clears the others.
  virtual void SetDataType(int type) = 0;
  virtual void SetImpedanceText(const std::string& text) = 0;
  /// Checks the radio of number format 0 (Real/Imag), 1 (Mag/Ang) or 2 (Real).
  virtual void SetNumberFormat(int format) = 0;
  virtual void SetDb(bool checked, bool enabled) = 0;
  virtual void SetAngleUnitEnabled(bool enabled) = 0;
  /// Checks "One matrix per line" (true) or "Specify" (false).
  virtual void SetOneMatrixPerLine(bool oneMatrixPerLine) = 0;
  /// Enables the "Matrix size" label and edit and shows text in the edit.
  virtual void SetMatrixSize(const std::string& text, bool enabled) = 0;
  virtual void SetRowMajor(bool rowMajor) = 0;
  virtual bool RowMajorChecked() const = 0;
  virtual bool DbChecked() const = 0;
  virtual IUnitControlView* FrequencyUnitView() = 0;
  virtual IUnitControlView* AngleUnitView() = 0;
};

class KDataFormatDlg {
 public:
  static constexpr int kCommand = 5201;
  static constexpr int kHelpContext = 35;
  static constexpr const char* kCaption = "Specify data file format";
  // Control ids of the dialog resource.
  enum : int {
    kRadioS = 127,
    kRadioY = 126,
    kRadioZ = 125,
    kImpedanceLabel = 124,
    kImpedanceEdit = 122,
    kRadioSpecify = 117,
    kRadioOnePerLine = 116,
    kMatrixSizeLabel = 115,
    kMatrixSizeEdit = 114,
    kFrequencyUnit = 113,
    kAngleUnit = 112,
    kRadioRealImag = 121,
    kRadioMagAngle = 120,
    kRadioReal = 6023,
    kCheckDb = 118,
    kRadioRowMajor = 111,
    kRadioColumnMajor = 110,
  };

  explicit KDataFormatDlg(const KFileFormatBuffer& format);

  /// Opening: the data order, then the refresh.
  void Setup(IDataFormatView& view);
  /// Shows the copy in the controls.
  void Refresh();

  void ClickDataType(int id);
  /// A format radio or "DB" was clicked; dbChecked is the state of the check box.
  void ClickFormat(int id, bool dbChecked);
  void ClickMatrixSize(int id);
  void EditMatrixSize(const std::string& text);
  void EditImpedance(const std::string& text);
  /// Validates; false (after a warning box) keeps the dialog open. On true the copy holds
  /// the data order, dB and the two unit codes as well.
  bool Ok();
  static void Help();

  const KFileFormatBuffer& Format() const { return format_; }
  KUnitControl& FrequencyControl() { return frequency_; }
  KUnitControl& AngleControl() { return angle_; }

 private:
  KFileFormatBuffer format_;
  KUnitControl frequency_;
  KUnitControl angle_;
  IDataFormatView* view_ = nullptr;
};
