/*
 * Edits a copy of a raw data format. Clicks and edits in the view change format_ through the Click
 * and Edit methods, each followed by Refresh, which redraws every control from format_ so that
 * enabled states follow the data type, number format and matrix layout. Refresh does nothing until
 * Setup has given it a view. Ok checks the values, then reads the row-order and dB boxes from the
 * view and commits the two unit choosers, which were given pointers to format_'s unit fields.
 */
#include "datafile/data_format_dlg.h"

#include <cstdio>

#include "datafile/dialog_text.h"
#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/ui_services.h"
#include "units/units.h"

namespace {

const bool kHelpRegistered = [] {
  KHelpContexts::Register(KDataFormatDlg::kHelpContext, "raw_data_format.html");
  KHelpContexts::Register(KDataFormatDlg::kCommand, "raw_data_format.html");
  return true;
}();

// Up to six significant digits: 50 shows as "50", 1234567 as "1.23457e+06".
std::string SixDigits(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

KDataFormatDlg::KDataFormatDlg(const KFileFormatBuffer& format)
    : format_(format),
      frequency_(kUnitFrequency, &format_.frequencyUnit, kFrequencyUnit),
      angle_(kUnitAngle, &format_.angleUnit, kAngleUnit) {}

void KDataFormatDlg::Setup(IDataFormatView& view) {
  view_ = &view;
  view.SetRowMajor(format_.rowMajor);
  frequency_.Setup(view.FrequencyUnitView());
  angle_.Setup(view.AngleUnitView());
  Refresh();
}

void KDataFormatDlg::Refresh() {
  if (view_ == nullptr) return;
  IDataFormatView& v = *view_;
  // Data type 0 is referenced to the impedance; the other types are normalised by it.
  v.SetImpedanceLabel(format_.dataType == 0 ? "Ref. impedance" : "Norm. impedance");
  v.SetDataType(format_.dataType);
  v.SetImpedanceText(SixDigits(format_.impedance));
  v.SetNumberFormat(format_.numberFormat);
  switch (format_.numberFormat) {
    case 0:  // real/imaginary: dB makes no sense and there are no angles
      v.SetDb(false, false);
      v.SetAngleUnitEnabled(false);
      break;
    // Magnitude/angle: both dB and the angle unit apply.
    case 1:
      v.SetDb(format_.dB, true);
      v.SetAngleUnitEnabled(true);
      break;
    // Real part only, and any other value: dB applies but there is no angle unit.
    default:
      v.SetDb(format_.dB, true);
      v.SetAngleUnitEnabled(false);
      break;
  }
  v.SetOneMatrixPerLine(format_.oneMatrixPerLine);
  // With one matrix per line the size field shows "default" disabled; matrixSize keeps its value
  // for a later switch back.
  if (format_.oneMatrixPerLine) {
    v.SetMatrixSize("default", false);
  } else {
    v.SetMatrixSize(std::to_string(format_.matrixSize), true);
  }
}

void KDataFormatDlg::ClickDataType(int id) {
  // Any id other than the S and Y buttons selects type 2.
  format_.dataType = id == kRadioS ? 0 : id == kRadioY ? 1 : 2;
  Refresh();
}

void KDataFormatDlg::ClickFormat(int id, bool dbChecked) {
  // While Real/Imag is chosen "DB" shows cleared and disabled; the stored setting is kept
  // for when a format with magnitudes is chosen again.
  const bool boxInUse = format_.numberFormat != 0;
  // Ids of other controls leave the number format alone but still pass the dB state below.
  if (id == kRadioRealImag || id == kRadioMagAngle || id == kRadioReal) {
    format_.numberFormat = id == kRadioRealImag ? 0 : id == kRadioMagAngle ? 1 : 2;
  }
  // Judged by the format before this click, so leaving Real/Imag does not take the cleared,
  // disabled box as the dB choice.
  if (boxInUse) format_.dB = dbChecked;
  Refresh();
}

void KDataFormatDlg::ClickMatrixSize(int id) {
  format_.oneMatrixPerLine = id == kRadioOnePerLine;
  Refresh();
}

void KDataFormatDlg::EditMatrixSize(const std::string& text) {
  // Text DialogInteger does not accept keeps the last accepted size; Ok checks the value.
  if (const auto size = DialogInteger(text)) format_.matrixSize = *size;
}

void KDataFormatDlg::EditImpedance(const std::string& text) {
  // Text DialogDecimal does not accept keeps the last accepted impedance; Ok checks the value.
  if (const auto value = DialogDecimal(text)) format_.impedance = *value;
}

bool KDataFormatDlg::Ok() {
  const char* problem = nullptr;
  // Only the first failing check is shown; the size matters only when matrices are not one per
  // line, and !(x > 0) also refuses NaN.
  if (!format_.oneMatrixPerLine && format_.matrixSize <= 0) {
    problem = "Matrix size must be greater than zero";
  } else if (format_.dataType == 0 && !(format_.impedance > 0)) {
    problem = "Reference impedance must be greater than zero";
  } else if (!(format_.impedance > 0)) {
    problem = "Normalization impedance must be greater than zero";
  }
  if (problem != nullptr) {
    quill::platform::UI().MessageBox(kParameterEntryError, problem, KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  }
  // The row-order and dB boxes are read only here, not tracked by clicks; with Real/Imag the
  // stored dB setting is kept.
  if (view_ != nullptr) {
    format_.rowMajor = view_->RowMajorChecked();
    if (format_.numberFormat != 0) format_.dB = view_->DbChecked();
  }
  // Runs only after every check passed, so a refused OK leaves the unit choosers uncommitted.
  frequency_.Commit();
  angle_.Commit();
  return true;
}

void KDataFormatDlg::Help() {
  (void)kHelpRegistered;
  quill::platform::Help().ShowContext(kHelpContext);
}
