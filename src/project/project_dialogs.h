#pragma once
// The dialogs the project runs. The application installs the windowed set; tests install
// KScriptedProjectDialogs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datafile/file_format_buffer.h"
#include "platform/ui_services.h"

class KDataFileDisplayDlg;
class KDataFileSaveDlg;
class KNewGraphDlg;

/// The answer of the "Add Data Document" dialog.
struct KAddDataFilesAnswer {
  std::vector<std::string> paths;  ///< full names of the chosen files, in order
  int filterIndex = 1;             ///< 1 Touchstone, 2 raw data
  bool readOnly = false;           ///< the dialog's read-only box
};

/// What the Add or Modify Measurement dialog is asked to do.
struct KMeasurementDialogRequest {
  std::string title;        ///< "Add Measurement to 'g'" or "Modify Measurement"
  int mode = 0;             ///< 1 real values, 2 complex values, 0 tabular
  std::string initialName;  ///< the measurement being modified, empty when adding
  /// Runs the adding step for the Apply button; empty when the dialog has no Apply.
  std::function<void(const std::string& name)> apply;
};

class KProjectDialogs {
 public:
  virtual ~KProjectDialogs();
  /// The "Add Data Document" file dialog (several existing files); nothing on Cancel.
  virtual std::optional<KAddDataFilesAnswer> AddDataFiles(const KFileDialogOptions& options) = 0;
  /// The "Create Graph" dialog on its rules; true when OK closed it.
  virtual bool NewGraph(KNewGraphDlg& dialog) = 0;
  /// The "Rename Document" input (prompt "Enter new name"); the typed text or nothing.
  virtual std::optional<std::string> Rename(const std::string& oldName) = 0;
  /// The measurement dialog; the measurement name it produced, or nothing on Cancel.
  virtual std::optional<std::string> Measurement(const KMeasurementDialogRequest& request) = 0;
  /// The "Specify data file format" dialog on a copy of the raw data format; true on OK.
  virtual bool RawDataFormat(KFileFormatBuffer& format) = 0;
  /// A data file's "Display Options" dialog on its rules; true when OK closed it.
  virtual bool DataFileDisplay(KDataFileDisplayDlg& dialog) = 0;
  /// A data file's "Save Data As" dialog on its rules; true when OK closed it.
  virtual bool DataFileSave(KDataFileSaveDlg& dialog) = 0;
};

namespace quill::project {
/// The installed dialogs (a scripted set that cancels everything until one is installed).
KProjectDialogs& Dialogs();
/// Installs `dialogs` (null: the cancelling set); returns the previous one.
KProjectDialogs* InstallDialogs(KProjectDialogs* dialogs);
}  // namespace quill::project
