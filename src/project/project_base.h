#pragma once
// The project: data files, graphs and the measurements on them, with every operation that
// adds, renames, deletes or modifies an item.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "datafile/file_format_buffer.h"
#include "datafile/interp_settings.h"
#include "depgraph/oli_event_handler.h"
#include "depgraph/owning_node_container.h"
#include "platform/document.h"
#include "project/new_graph_dlg.h"
#include "project/out_doc_manager.h"
#include "project/sim_data_manager.h"
#include "project/simulator_manager.h"

class KView;
struct KProjectFileImage;
namespace quill {
class KObjectStreamWriter;
class KObjectStreamReader;
}  // namespace quill

/// Result codes of the rename operations.
enum KRenameResult : int { kRenamed = 0, kNameTaken = 2, kNoSuchItem = 3 };

/// View notifications the project sends.
inline constexpr int kNotifyRebuild = 103;       ///< tree and error report views rebuild
inline constexpr int kNotifyGraphUpdated = 120;  ///< graph views recompute and redraw

class KProjectBase : public KDocument, public KOLIEventHandler {
 public:
  explicit KProjectBase(KDocManager& manager);
  ~KProjectBase() override;

  // ---- Managers
  TSimDataManager& DataFiles() { return *dataFiles_; }
  TSimulatorManager& Simulators() { return *simulators_; }
  TOwningNodeContainer& Measurements() { return *measurements_; }
  TOutDocManager& Graphs() { return *graphs_; }

  // ---- Data files
  /// Runs the "Add Data Document" dialog and adds the chosen files (kind from the filter
  /// index: 2 raw data, otherwise Touchstone). False when cancelled or a file failed.
  bool AddDataFiles(const std::string& typeKey, bool refreshTree);
  /// Adds the files as the dialog would have: display name = file name without extension.
  bool AddDataFilePaths(const std::vector<std::string>& paths, std::int32_t kind, bool readOnly,
                        bool refreshTree);
  /// Adds a data file from a record (project files, command line). Kinds 2 and 3 only.
  bool AddDataFileRecord(const TSimDataRecord& record, bool refreshTree);
  /// Whether a data file or a graph of the project has the name.
  bool HasDocumentNamed(const std::string& name) const;
  /// 0 renamed, 2 the new name is taken by a data file or a graph (its own name included),
  /// 3 no such data file.
  int RenameDataFile(const std::string& oldName, const std::string& newName);
  /// Asks as needed (confirm flag, unsaved edits), then removes the data file. False when
  /// cancelled or not found.
  bool DeleteDataFile(const std::string& name);
  /// Flips the document's read-only flag; nothing when the file is read-only on disk.
  void ToggleReadOnly(const std::string& name);
  /// Flips the document's interpolation, marks it changed and updates.
  void ToggleInterpolation(const std::string& name);
  /// Runs the data file's display options dialog (reference impedances, port pairing);
  /// OK applies the settings, marks the project modified and updates. False on Cancel or
  /// when there is no such data file.
  bool EditDataFileDisplay(const std::string& name);
  /// "Save Data As": runs the dialog on the data file's choices, asks for the file name
  /// and writes the file's network (interpolated where the file uses interpolation) as a
  /// Touchstone file through a temporary file. Writing over the data file itself needs a
  /// Yes first. With "Add to project" checked the written file joins the project. A
  /// failure is shown under "Error saving data file" and leaves any older file as it was.
  /// True when a file was written.
  bool SaveDataFileAs(const std::string& name);

  // ---- Graphs
  /// Runs "Create Graph" and adds the graph; opens its window when asked.
  bool AddGraph(bool openWindow);
  /// Adds a graph of that name and kind without asking (scripts, the command-line tool).
  /// Null when the name is taken or no graph can be made.
  TGraphItemNode* AddNamedGraph(const std::string& name, int graphType);
  /// 0 renamed, 2 the new name is taken by a graph or a data file, 3 no such graph.
  int RenameGraph(const std::string& oldName, const std::string& newName);
  /// Removes the graph (mode 2: fully, the graph and its views are destroyed). No question.
  bool DeleteGraph(const std::string& name, int mode);

  // ---- Measurements
  /// Adds a measurement to the named graph; with an empty name the user chooses one (or
  /// creates one when there is none).
  bool AddMeasurement(const std::string& graphName);
  bool ModifyMeasurement(const std::string& measurementName, const std::string& graphName);
  void DeleteMeasurement(const std::string& measurementName, const std::string& graphName);

  // ---- Settings
  /// Edits a copy of the raw data format; OK replaces it and marks the data files changed.
  void EditRawDataFormat();
  const KFileFormatBuffer& RawDataFormat() const { return rawFormat_; }
  void SetRawDataFormat(const KFileFormatBuffer& format) { rawFormat_ = format; }
  /// The interpolation settings of the run (saved with the project).
  static KInterpSettings& InterpSettings();

  // ---- Updating
  /// Every open data file document reads its file again when next used; modified.
  virtual void InvalidateDataFiles();
  /// The update of all measurements and graphs, then the error report.
  virtual void Update();
  /// Updates once when a data file changed on disk; false when none did.
  bool CheckDataFilesOnDisk();

  // ---- Windows
  /// Opens a window for each graph.
  void OpenGraphWindows();
  /// The view of that type on the document, created when missing ("*grf": "tbl" or "grd"
  /// by the graph's kind). Null when the type is unknown or the view cannot be made.
  KView* OpenView(KDocument& document, const std::string& typeKey);
  /// Tells the project tree views to rebuild.
  void NotifyTreeViews();
  /// Opens (or refreshes) the error report view.
  void ShowErrorReport();
  /// A box with an OK button.
  void ShowMessage(const std::string& text, const std::string& caption);

  // ---- Project file
  /// Writes the signature, version, raw data format, data files (none in a template) and
  /// graphs. Throws TBaseException("Write failed") when the stream failed at a checkpoint.
  virtual void WriteContent(quill::KObjectStreamWriter& out);
  /// Reads what WriteContent wrote into image (nothing reaches the project). Throws
  /// TBaseException "Invalid project file" (signature, version) or "Read failed".
  virtual void ReadContent(quill::KObjectStreamReader& in, KProjectFileImage& image);
  /// Puts what was read into the project, replacing its data files and graphs. A data
  /// file that cannot be found is dropped (DataFileNotFound). False when one was missing.
  virtual bool ApplyContent(KProjectFileImage& image);
  /// A data file of the project file is not on disk: the user is offered to browse for
  /// it. A project read without a user (the command-line tool) notes it instead.
  virtual void DataFileNotFound(const TSimDataRecord& record);
  /// Removes every graph and data file (before a Revert fills the project again).
  void ClearContent();
  /// Turns the project into an untitled one of the type with that key; false when its
  /// type has that extension already.
  bool MakeUntitled(const std::string& typeKey);
  /// Modified, itself or any of its graphs.
  bool IsDirty() const override;
  /// Offers every data file with unsaved text edits for saving first (Cancel refuses),
  /// then asks as every document does.
  bool CanClose() override;

  /// The data file records as the project file stores them: flags, path and display
  /// settings taken from the open documents.
  std::vector<TSimDataRecord> RecordsAsSaved() const;
  /// The graphs in the order the project file stores them.
  std::vector<const TGraphItemNode*> SavedGraphs() const;

  // ---- Accessors
  bool IsTemplate() const;
  std::size_t DataFileCount() const { return dataFiles_->RecordCount(); }
  const TSimDataRecord& DataFileRecord(std::size_t i) const { return dataFiles_->RecordAt(i); }
  std::size_t GraphCount() const { return graphs_->GraphCount(); }
  const std::string& GraphName(std::size_t i) const { return graphs_->NameAt(i); }
  TGraphItemNode* FindGraph(const std::string& name) const { return graphs_->FindGraph(name); }
  TSimDataDocument* FindDataFile(const std::string& name) const {
    return dataFiles_->FindDocument(name);
  }

  /// The choices of the last "Create Graph" dialog, shared by all projects of the run.
  static KNewGraphSettings& SharedNewGraphSettings();

 private:
  bool AddMeasurementTo(TGraphItemNode& graph);
  /// Makes a graph document the project's own: the project is its parent and it has the
  /// graph type of that key, so the file commands on a graph window act on the project.
  void AdoptGraphDocument(TGraphItemNode& graph, const std::string& typeKey);
  void AfterDataFileAdded(TSimDataDocument& document, std::int32_t kind);
  void NotifyGraphs();

  std::unique_ptr<TSimulatorManager> simulators_;
  std::unique_ptr<TSimDataManager> dataFiles_;
  std::unique_ptr<TOwningNodeContainer> measurements_;
  std::unique_ptr<TOutDocManager> graphs_;
  KFileFormatBuffer rawFormat_;
};

/// The measurement dialog's mode for a graph kind: 1 real (rectangular), 2 complex (Smith,
/// polar), 0 otherwise.
int MeasurementDialogMode(int graphType);
/// The file name without directory and extension.
std::string DisplayNameOfPath(const std::string& path);
