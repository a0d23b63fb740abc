#pragma once
// Project dialogs for tests and windowless runs: answers come from queues and every
// request is recorded. An empty queue cancels.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datafile/data_file_save_dlg.h"
#include "netmath/mixed_mode.h"
#include "project/project_dialogs.h"

class KScriptedProjectDialogs : public KProjectDialogs {
 public:
  /// Installs itself for its lifetime.
  KScriptedProjectDialogs();
  ~KScriptedProjectDialogs() override;

  std::deque<std::optional<KAddDataFilesAnswer>> addAnswers;
  std::vector<KFileDialogOptions> addRequests;
  /// Each entry is tried on the dialog in turn (typed name, radio button) until one closes
  /// it; an exhausted list cancels.
  std::deque<std::vector<std::pair<std::string, int>>> newGraphAnswers;
  std::deque<std::optional<std::string>> renameAnswers;
  std::vector<std::string> renameRequests;
  /// Names to pass to Apply first, then the OK answer.
  std::deque<std::pair<std::vector<std::string>, std::optional<std::string>>> measurementAnswers;
  std::vector<KMeasurementDialogRequest> measurementRequests;
  int newGraphRuns = 0;
  /// The format OK applies, or nothing for Cancel.
  std::deque<std::optional<KFileFormatBuffer>> rawFormatAnswers;
  int rawFormatRuns = 0;
  /// Texts typed into the Display Options dialog's edit, with the pairing chosen, tried
  /// with OK in turn until one closes it; an exhausted list cancels.
  std::deque<std::vector<std::pair<std::string, KPortPairing>>> displayAnswers;
  /// Each run's caption and the text the dialog showed.
  std::vector<std::pair<std::string, std::string>> displayRequests;
  /// The choices made in the Save Data As dialog, tried with OK in turn until one closes
  /// it; an exhausted list cancels.
  std::deque<std::vector<KDataFileSaveChoices>> saveAnswers;
  /// Each run's caption and the choices the dialog showed.
  std::vector<std::pair<std::string, KDataFileSaveChoices>> saveRequests;

  std::optional<KAddDataFilesAnswer> AddDataFiles(const KFileDialogOptions& options) override;
  bool NewGraph(KNewGraphDlg& dialog) override;
  std::optional<std::string> Rename(const std::string& oldName) override;
  std::optional<std::string> Measurement(const KMeasurementDialogRequest& request) override;
  bool RawDataFormat(KFileFormatBuffer& format) override;
  bool DataFileDisplay(KDataFileDisplayDlg& dialog) override;
  bool DataFileSave(KDataFileSaveDlg& dialog) override;

 private:
  KProjectDialogs* previous_;
};
