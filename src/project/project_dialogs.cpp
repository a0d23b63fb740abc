/*
 * Sends the project's dialogs to one installed KProjectDialogs, and when none is installed
 * Dialogs() falls back to a static set that cancels every dialog. InstallDialogs swaps the
 * installed pointer and hands back the previous one. KScriptedProjectDialogs installs itself when
 * constructed and restores the previous set when destroyed. Each scripted dialog records what it
 * was asked, then takes the front answer from its queue, and an empty queue acts as Cancel. For
 * dialogs that check their own input, one answer is a list of tries passed to the dialog's check
 * until one is accepted.
 */
#include "project/project_dialogs.h"

#include "datafile/data_file_display_dlg.h"
#include "datafile/data_file_save_dlg.h"
#include "project/new_graph_dlg.h"
#include "project/scripted_project_dialogs.h"

KProjectDialogs::~KProjectDialogs() = default;

namespace {

// Cancels every dialog: what windowless runs get until something is installed.
class KCancellingDialogs : public KProjectDialogs {
 public:
  std::optional<KAddDataFilesAnswer> AddDataFiles(const KFileDialogOptions&) override { return {}; }
  bool NewGraph(KNewGraphDlg&) override { return false; }
  std::optional<std::string> Rename(const std::string&) override { return {}; }
  std::optional<std::string> Measurement(const KMeasurementDialogRequest&) override { return {}; }
  bool RawDataFormat(KFileFormatBuffer&) override { return false; }
  bool DataFileDisplay(KDataFileDisplayDlg&) override { return false; }
  bool DataFileSave(KDataFileSaveDlg&) override { return false; }
};

// A function-local static, so the pointer starts as null before any install and needs no separate
// definition.
KProjectDialogs*& Installed() {
  static KProjectDialogs* installed = nullptr;
  return installed;
}

}  // namespace

namespace quill::project {

// The cancelling set is built on first call and lives for the whole program; an installed set is
// returned only while its pointer stays installed.
KProjectDialogs& Dialogs() {
  static KCancellingDialogs cancelling;
  KProjectDialogs* installed = Installed();
  return installed != nullptr ? *installed : cancelling;
}

// Takes no ownership: the caller keeps the object alive while it is installed, and null brings
// back the cancelling set.
KProjectDialogs* InstallDialogs(KProjectDialogs* dialogs) {
  KProjectDialogs* previous = Installed();
  Installed() = dialogs;
  return previous;
}

}  // namespace quill::project

// Installing in the initializer stores the set that was active before; scripted sets must be
// destroyed in reverse order of construction for the restored pointer to be the one still alive.
KScriptedProjectDialogs::KScriptedProjectDialogs()
    : previous_(quill::project::InstallDialogs(this)) {}

KScriptedProjectDialogs::~KScriptedProjectDialogs() {
  quill::project::InstallDialogs(previous_);
}

// The request is recorded even when no answer is queued, so a test can check what was asked of a
// cancelled dialog.
std::optional<KAddDataFilesAnswer> KScriptedProjectDialogs::AddDataFiles(
    const KFileDialogOptions& options) {
  addRequests.push_back(options);
  if (addAnswers.empty()) return {};
  auto answer = addAnswers.front();
  addAnswers.pop_front();
  return answer;
}

// One queued answer is used per run, and it is a list of (name, button) tries; the first one
// CanClose accepts closes the dialog, and if every try is rejected the run counts as Cancel.
bool KScriptedProjectDialogs::NewGraph(KNewGraphDlg& dialog) {
  ++newGraphRuns;
  if (newGraphAnswers.empty()) return false;
  const auto tries = newGraphAnswers.front();
  newGraphAnswers.pop_front();
  for (const auto& [name, button] : tries) {
    if (dialog.CanClose(name, button)) return true;
  }
  return false;
}

std::optional<std::string> KScriptedProjectDialogs::Rename(const std::string& oldName) {
  renameRequests.push_back(oldName);
  if (renameAnswers.empty()) return {};
  auto answer = renameAnswers.front();
  renameAnswers.pop_front();
  return answer;
}

// Before answering, each name in the answer's applied list goes through the request's Apply step,
// as if Apply had been pressed once per name; this is skipped when the request has no Apply.
std::optional<std::string> KScriptedProjectDialogs::Measurement(
    const KMeasurementDialogRequest& request) {
  measurementRequests.push_back(request);
  if (measurementAnswers.empty()) return {};
  auto [applied, answer] = measurementAnswers.front();
  measurementAnswers.pop_front();
  for (const auto& name : applied) {
    if (request.apply) request.apply(name);
  }
  return answer;
}

// A queued empty optional stands for Cancel: the format is left untouched and false is returned.
bool KScriptedProjectDialogs::RawDataFormat(KFileFormatBuffer& format) {
  ++rawFormatRuns;
  if (rawFormatAnswers.empty()) return false;
  auto answer = rawFormatAnswers.front();
  rawFormatAnswers.pop_front();
  if (!answer) return false;
  format = *answer;
  return true;
}

namespace {

// The text a scripted answer types into the dialog's only edit.
class KTypedDisplayView : public IDataFileDisplayView {
 public:
  KTypedDisplayView(std::string text, KPortPairing pairing)
      : text_(std::move(text)), pairing_(pairing) {}
  std::string ReferenceText() const override { return text_; }
  // Captures the text the dialog puts into its edit during Setup; the pairing the dialog sets is
  // ignored, so the view always reports the pairing given to it.
  void SetReferenceText(const std::string& text) override { shown = text; }
  KPortPairing PairingChoice() const override { return pairing_; }
  void SetPairingChoice(KPortPairing /*pairing*/) override {}
  std::string shown;

 private:
  std::string text_;
  KPortPairing pairing_;
};

}  // namespace

// A blank view first goes through Setup to capture the caption and the text the dialog shows, and
// these are recorded; each (text, pairing) try is then offered to Ok until one is accepted.
bool KScriptedProjectDialogs::DataFileDisplay(KDataFileDisplayDlg& dialog) {
  KTypedDisplayView setup("", kPairAdjacent);
  dialog.Setup(setup);
  displayRequests.push_back({dialog.Caption(), setup.shown});
  if (displayAnswers.empty()) return false;
  const auto tries = displayAnswers.front();
  displayAnswers.pop_front();
  for (const auto& [text, pairing] : tries) {
    if (dialog.Ok(KTypedDisplayView(text, pairing))) return true;
  }
  return false;
}

// Works like DataFileDisplay: the choices Setup shows are recorded with the caption, then each
// queued set of choices is offered to Ok in turn.
bool KScriptedProjectDialogs::DataFileSave(KDataFileSaveDlg& dialog) {
  KDataFileSaveChoicesView shown;
  dialog.Setup(shown);
  saveRequests.push_back({dialog.Caption(), shown.choices});
  if (saveAnswers.empty()) return false;
  const auto tries = saveAnswers.front();
  saveAnswers.pop_front();
  for (const KDataFileSaveChoices& choices : tries) {
    if (dialog.Ok(KDataFileSaveChoicesView(choices))) return true;
  }
  return false;
}
