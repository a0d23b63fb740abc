#pragma once
// The project's dialogs as windows.

#include <QWidget>
#include <functional>

#include "project/project_dialogs.h"

class KQtProjectDialogs : public KProjectDialogs {
 public:
  /// The measurement dialog of the measurement subsystem, when it is installed.
  using TMeasurementDialog =
      std::function<std::optional<std::string>(const KMeasurementDialogRequest&, QWidget*)>;

  /// `parent` supplies the window the dialogs are centred on (may return null).
  explicit KQtProjectDialogs(std::function<QWidget*()> parent);

  void SetMeasurementDialog(TMeasurementDialog dialog) { measurementDialog_ = std::move(dialog); }
  /// The data format dialog of the data file subsystem, when it is installed.
  using TRawFormatDialog = std::function<bool(KFileFormatBuffer&, QWidget*)>;
  void SetRawFormatDialog(TRawFormatDialog dialog) { rawFormatDialog_ = std::move(dialog); }
  /// A data file's display options dialog, when the data file subsystem installs it.
  using TDisplayDialog = std::function<bool(KDataFileDisplayDlg&, QWidget*)>;
  void SetDataFileDisplayDialog(TDisplayDialog dialog) { displayDialog_ = std::move(dialog); }
  /// A data file's Save Data As dialog, when the data file subsystem installs it.
  using TSaveDialog = std::function<bool(KDataFileSaveDlg&, QWidget*)>;
  void SetDataFileSaveDialog(TSaveDialog dialog) { saveDialog_ = std::move(dialog); }

  std::optional<KAddDataFilesAnswer> AddDataFiles(const KFileDialogOptions& options) override;
  bool NewGraph(KNewGraphDlg& dialog) override;
  std::optional<std::string> Rename(const std::string& oldName) override;
  std::optional<std::string> Measurement(const KMeasurementDialogRequest& request) override;
  bool RawDataFormat(KFileFormatBuffer& format) override;
  bool DataFileDisplay(KDataFileDisplayDlg& dialog) override;
  bool DataFileSave(KDataFileSaveDlg& dialog) override;

 private:
  std::function<QWidget*()> parent_;
  TMeasurementDialog measurementDialog_;
  TRawFormatDialog rawFormatDialog_;
  TDisplayDialog displayDialog_;
  TSaveDialog saveDialog_;
};
