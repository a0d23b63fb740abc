/*
 * Implements the project document: it owns four managers chained data files, simulators,
 * measurements, graphs, and turns commands from the tree view into changes on them. Adding,
 * renaming and deleting items mark the project dirty and rebuild the tree views. Some changes then
 * run Update, which checks the data files on disk, lets every graph re-evaluate its slots, updates
 * the changed measurements, tells the graph views, and opens or closes the error report. Data
 * files and graphs share one namespace, so a name is taken if either kind holds it.
 */
#include "project/project_base.h"

#include <filesystem>
#include <system_error>

#include "datafile/data_file_display_dlg.h"
#include "datafile/data_file_export.h"
#include "datafile/data_file_save_dlg.h"
#include "datafile/file_data_document.h"
#include "datafile/simulator.h"
#include "depgraph/node_registry.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/fp_errors.h"
#include "platform/ui_services.h"
#include "platform/view.h"
#include "platform/view_names.h"
#include "project/project_dialogs.h"
#include "project/project_item_factory.h"

namespace {

constexpr const char* kDataFileFilter =
    "Touchstone Files (*.s?\?)|*.s?\?;*.s?\?\?;*.ts|Raw Data Files (*.*)|*.*|";

std::string CanonicalPath(const std::string& path) {
  // weakly_canonical resolves only the part of the path that exists; on any error the path is
  // returned as it was given.
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : canonical.string();
}

KDocument* AsDocument(TBiGraphNode& node) {
  return dynamic_cast<KDocument*>(&node);
}

// The entry an All-Files entry would have produced a record of that name from: the tree
// lists records, and a record "amp:S[1,1]" of "All Files:S[1,1]" has no entry of its own.
std::string AllFilesEntryOf(const std::string& recordName) {
  // A name with no colon is returned unchanged; otherwise everything from the first colon on is
  // kept.
  const auto colon = recordName.find(':');
  if (colon == std::string::npos) return recordName;
  return "All Files" + recordName.substr(colon);
}

std::string SourceOf(const std::string& name) {
  // Returns the text before the first colon, or the whole name when there is none: "amp:S[1,1]"
  // gives "amp".
  return name.substr(0, name.find(':'));
}

}  // namespace

int MeasurementDialogMode(int graphType) {
  // Rectangular gives 1, Smith and Polar give 2, and any other type, tables included, gives 0.
  if (graphType == kGraphRect) return 1;
  if (graphType == kGraphSmith || graphType == kGraphPolar) return 2;
  return 0;
}

std::string DisplayNameOfPath(const std::string& path) {
  // Returns the file name without directory or last extension: "data/amp.s2p" gives "amp".
  return std::filesystem::path(path).stem().string();
}

KProjectBase::KProjectBase(KDocManager& manager)
    : KDocument(manager),
      simulators_(std::make_unique<TSimulatorManager>()),
      dataFiles_(std::make_unique<TSimDataManager>()),
      graphs_(std::make_unique<TOutDocManager>()) {
  // Without an item factory no simulator can be created by name, no data file or graph document
  // can be made, and measurements fall back to the empty container below.
  KProjectItemFactory* factory = quill::project::ItemFactory();
  if (factory != nullptr) {
    simulators_->SetFactory(
        [factory](const std::string& name) { return factory->CreateSimulator(name); });
    measurements_ = factory->CreateMeasurementManager();
  }
  if (!measurements_) {
    // Without a measurement catalogue nothing is found by name; the chain still holds.
    measurements_ =
        std::make_unique<TOwningNodeContainer>(kContainerMeasurements, "MeasurementManager");
  }
  // Each manager is linked to the one it reads from, forming the chain graphs → measurements →
  // simulators → data files.
  simulators_->LinkContainer(*dataFiles_);
  measurements_->LinkContainer(*simulators_);
  graphs_->LinkContainer(*measurements_);
  dataFiles_->SetSimulatorManager(simulators_.get());
  dataFiles_->SetEventHandler(this);
  measurements_->SetEventHandler(this);
  graphs_->SetEventHandler(this);

  // Any change of items reported by the managers rebuilds the tree views. A query answers with
  // flagWord 1.
  AddEventEntry(kEventItemsChanged, [this](KEventArg&) {
    NotifyTreeViews();
    return 0;
  });
  AddEventEntry(kEventQuery, [](KEventArg& arg) {
    arg.flagWord = 1;
    return 0;
  });
  AddEventEntry(kEventShowErrorReport, [this](KEventArg&) {
    ShowErrorReport();
    return 0;
  });
}

KProjectBase::~KProjectBase() {
  // The teardown scope stays in place while the views are destroyed and all four managers are
  // reset.
  const KDocManager::TeardownScope teardown(GetDocManager());
  DestroyViews();
  // Readers go before what they read: graphs, measurements, simulators, data files.
  graphs_.reset();
  measurements_.reset();
  simulators_.reset();
  dataFiles_.reset();
}

KNewGraphSettings& KProjectBase::SharedNewGraphSettings() {
  // The settings are static, so every project document starts its Create Graph dialog from the
  // last accepted choice.
  static KNewGraphSettings settings;
  return settings;
}

// ---- Data files

bool KProjectBase::AddDataFiles(const std::string& /*typeKey*/, bool refreshTree) {
  KFileDialogOptions options;
  options.title = "Add Data Document";
  options.filter = kDataFileFilter;
  options.defaultExt = "s2p";
  options.filterIndex = 1;
  options.mustExist = true;
  options.hideReadOnly = false;
  options.overwritePrompt = false;
  auto answer = quill::project::Dialogs().AddDataFiles(options);
  // Cancelling the dialog or choosing no file returns false with nothing added. Filter 2 reads the
  // files as raw data; any other filter reads them as Touchstone.
  if (!answer || answer->paths.empty()) return false;
  const std::int32_t kind = answer->filterIndex == 2 ? kDataFileRaw : kDataFileTouchstone;
  return AddDataFilePaths(answer->paths, kind, answer->readOnly, refreshTree);
}

bool KProjectBase::AddDataFilePaths(const std::vector<std::string>& paths, std::int32_t kind,
                                    bool readOnly, bool refreshTree) {
  bool ok = true;
  KProjectItemFactory* factory = quill::project::ItemFactory();
  // Each path is tried on its own: a failed one sets ok to false and the loop goes on. The tree is
  // refreshed once, after all paths.
  for (const std::string& path : paths) {
    std::unique_ptr<TSimDataDocument> document =
        factory != nullptr ? factory->CreateDataFileDocument(GetDocManager(), CanonicalPath(path))
                           : nullptr;
    if (!document) {
      ok = false;
      continue;
    }
    // A new data file is named after its file, e.g. "amp" for "amp.s2p", and starts without
    // interpolation.
    document->SetNameQuiet(DisplayNameOfPath(path));
    document->SetReadOnly(readOnly);
    document->SetUseInterpolation(false);
    // The reference is taken before ownership moves into the manager and is used only after
    // AddDocument succeeds.
    TSimDataDocument& added = *document;
    if (!dataFiles_->AddDocument(std::move(document), false, kind)) {
      ok = false;
      continue;
    }
    AfterDataFileAdded(added, kind);
  }
  if (refreshTree) NotifyTreeViews();
  return ok;
}

bool KProjectBase::AddDataFileRecord(const TSimDataRecord& record, bool refreshTree) {
  // Restores a data file from its saved record, including its name, flags and display settings.
  // Kinds other than Touchstone and raw are refused before any document is made.
  if (record.kind != kDataFileTouchstone && record.kind != kDataFileRaw) return false;
  KProjectItemFactory* factory = quill::project::ItemFactory();
  std::unique_ptr<TSimDataDocument> document =
      factory != nullptr
          ? factory->CreateDataFileDocument(GetDocManager(), CanonicalPath(record.path))
          : nullptr;
  if (!document) return false;
  document->SetNameQuiet(record.name);
  document->SetReadOnly(record.readOnly);
  document->SetUseInterpolation(record.useInterpolation);
  if (auto* file = dynamic_cast<KFileDataDocument*>(document.get())) {
    file->SetDisplayReference(record.displayReference);
    file->SetPortPairing(record.portPairing);
  }
  TSimDataDocument& added = *document;
  if (!dataFiles_->AddDocument(std::move(document), record.confirmDelete, record.kind))
    return false;
  AfterDataFileAdded(added, record.kind);
  if (refreshTree) NotifyTreeViews();
  return true;
}

void KProjectBase::AfterDataFileAdded(TSimDataDocument& document, std::int32_t kind) {
  if (auto* fileData = dynamic_cast<KFileDataDocument*>(&document)) {
    // Every file data document points at the same rawFormat_ member, so EditRawDataFormat changes
    // the format for all of them at once.
    fileData->SetRawFormat(&rawFormat_);
    // The type tells the file commands that this is a data file, not the project.
    if (const KDocTemplate* type =
            GetDocManager().FindTemplate(kind == kDataFileRaw ? "prn" : "snp"))
      fileData->SetTemplate(type);
  }
  SetDirty(true);
  // Graphs rebuild their records so that entries covering all data files gain records for the new
  // one.
  graphs_->RebuildAllRecords();
  document.SetReaderKind(kind == kDataFileRaw ? kReaderRaw : kReaderTouchstone);
}

// Data files and graphs share one name space: the tree, the tabs and the renaming
// message ("already contains a document named") speak of documents, not of kinds.
bool KProjectBase::HasDocumentNamed(const std::string& name) const {
  return dataFiles_->FindRecord(name) != nullptr || graphs_->FindGraph(name) != nullptr;
}

int KProjectBase::RenameDataFile(const std::string& oldName, const std::string& newName) {
  // Renaming a file to its own current name returns kNameTaken, because HasDocumentNamed finds the
  // file itself.
  TSimDataRecord* record = dataFiles_->FindRecord(oldName);
  if (record == nullptr) return kNoSuchItem;
  if (HasDocumentNamed(newName)) return kNameTaken;
  if (TSimDataDocument* document = dataFiles_->FindDocument(oldName)) {
    document->SetName(newName);
    document->SetDocumentTitle(newName);
  }
  record->name = newName;
  // Graph records carry the data file's name as their source, e.g. "amp:S[1,1]", so they are
  // rebuilt under the new name.
  graphs_->RebuildAllRecords();
  SetDirty(true);
  NotifyTreeViews();
  NotifyGraphs();
  return kRenamed;
}

bool KProjectBase::DeleteDataFile(const std::string& name) {
  TSimDataRecord* record = dataFiles_->FindRecord(name);
  TSimDataDocument* document = dataFiles_->FindDocument(name);
  if (record == nullptr || document == nullptr) return false;
  auto& ui = quill::platform::UI();
  // A record with confirmDelete asks OK/Cancel. Otherwise only a file with unsaved edits asks
  // Yes/No/Cancel, and No removes it without saving.
  if (record->confirmDelete) {
    if (ui.MessageBox("Delete Document", "Do you want to delete '" + name + "' from the project?",
                      KMsgIcon::Exclamation, KMsgButtons::OkCancel) == KMsgAnswer::Cancel) {
      return false;
    }
  } else if (document->HasUnsavedEdits()) {
    const KMsgAnswer answer = ui.MessageBox(
        "Delete Document", "Do you want to save '" + name + "' before removing from the project?",
        KMsgIcon::Exclamation, KMsgButtons::YesNoCancel);
    if (answer == KMsgAnswer::Cancel) return false;
    // Edits that could not be saved are not thrown away with the data file.
    if (answer == KMsgAnswer::Yes && !document->SaveEdits()) return false;
  }
  // The document is removed before its record, and the graphs then drop the records that came from
  // it.
  dataFiles_->RemoveDocument(*document, kRemoveFull);
  dataFiles_->RemoveRecord(name);
  graphs_->RebuildAllRecords();
  SetDirty(true);
  NotifyTreeViews();
  return true;
}

void KProjectBase::ToggleReadOnly(const std::string& name) {
  TSimDataDocument* document = dataFiles_->FindDocument(name);
  // A file read-only on disk cannot be toggled. The record copies the new flag, so the setting is
  // saved with the project.
  if (document == nullptr || document->IsFileReadOnlyOnDisk()) return;
  document->SetReadOnly(!document->IsReadOnly());
  if (TSimDataRecord* record = dataFiles_->FindRecord(name))
    record->readOnly = document->IsReadOnly();
  SetDirty(true);
}

void KProjectBase::ToggleInterpolation(const std::string& name) {
  TSimDataDocument* document = dataFiles_->FindDocument(name);
  if (document == nullptr) return;
  document->SetUseInterpolation(!document->UseInterpolation());
  if (TSimDataRecord* record = dataFiles_->FindRecord(name)) {
    record->useInterpolation = document->UseInterpolation();
  }
  // Marking the file changed before Update makes its measurements recompute with the new
  // interpolation setting.
  document->MarkChanged(TGraphNode::kMarkChanged);
  SetDirty(true);
  Update();
}

bool KProjectBase::EditDataFileDisplay(const std::string& name) {
  auto* document = dynamic_cast<KFileDataDocument*>(dataFiles_->FindDocument(name));
  if (document == nullptr) return false;
  KDataFileDisplayDlg dialog(name, document->DisplayReference(), document->PortPairing());
  if (!quill::project::Dialogs().DataFileDisplay(dialog)) return false;
  // Closing the dialog without changing anything returns true without dirtying the project or
  // running Update.
  if (dialog.Reference() == document->DisplayReference() &&
      dialog.Pairing() == document->PortPairing())
    return true;
  // Each setter marks the document changed, and with it the measurements of the file.
  document->SetDisplayReference(dialog.Reference());
  document->SetPortPairing(dialog.Pairing());
  SetDirty(true);
  Update();
  return true;
}

bool KProjectBase::SaveDataFileAs(const std::string& name) {
  auto* document = dynamic_cast<KFileDataDocument*>(dataFiles_->FindDocument(name));
  if (document == nullptr) return false;
  KUIServices& ui = quill::platform::UI();
  const auto failed = [&](const std::string& text) {
    ui.MessageBox("Error saving data file", text, KMsgIcon::Exclamation, KMsgButtons::Ok);
    return false;
  };
  int ports = 0;
  try {
    // PortCount may throw while reading the file. The document's own error message is preferred
    // over the exception text.
    ports = document->PortCount();
  } catch (const std::exception& e) {
    const TBaseException* error = document->GetError();
    return failed(error != nullptr ? error->Message() : std::string(e.what()));
  }
  if (ports <= 0) return failed("Data file '" + name + "' holds no network data");
  KDataFileSaveDlg dialog(name, ports, InputWriteOptions(*document), InputReference(*document),
                          document->PortPairing());
  if (!quill::project::Dialogs().DataFileSave(dialog)) return false;
  KFileDialogOptions options;
  options.title = KDataFileSaveDlg::kCaption;
  options.filter = KDataFileSaveDlg::Filter();
  // The default extension is what follows the suggested name's last ".": "amp.s2p" gives "s2p".
  // Without a ".", npos + 1 wraps to 0 and the whole name is used.
  options.defaultExt = dialog.SuggestedName().substr(dialog.SuggestedName().rfind('.') + 1);
  options.initialDir = std::filesystem::path(document->GetFilePath()).parent_path().string();
  options.initialName = dialog.SuggestedName();
  const auto answer = ui.SaveFileDialog(options);
  if (!answer || answer->path.empty()) return false;
  const std::string path = answer->path;
  // Writing over the data file itself needs a Yes. Afterwards the document is marked out of date
  // and Update rereads it.
  const bool itself = IsSameFile(path, document->GetFilePath());
  if (itself && ui.MessageBox(KDataFileSaveDlg::kCaption,
                              "'" + path + "' is the data file itself. Write over it?",
                              KMsgIcon::Question, KMsgButtons::YesNo) != KMsgAnswer::Yes)
    return false;
  // The file's simulator is looked up under "FIL:" plus the data file name, with creation allowed.
  auto* simulator =
      dynamic_cast<TSimulator*>(simulators_->FindItem(std::string("FIL:") + name, true));
  if (simulator == nullptr) return failed("Data file '" + name + "' cannot be read");
  KTouchstoneWriteOptions written = dialog.Options();
  KNetworkSweep described;
  described.ports = ports;
  described.reference = dialog.Reference();
  // The two comment lines name the source file, and describe the sweep and options written, adding
  // ", interpolated" when the file uses interpolation.
  written.comments = {"Written by QuillView from " +
                          std::filesystem::path(document->GetFilePath()).filename().string(),
                      TouchstoneDescription(described, written) +
                          (document->UseInterpolation() ? ", interpolated" : "")};
  try {
    ExportNetwork(*simulator, dialog.Reference(), written, path);
  } catch (const TBaseException& e) {
    return failed("'" + path + "' was not written: " + e.Message());
  }
  if (itself) {
    document->MarkOutOfDate();
    Update();
  } else if (dialog.AddToProject()) {
    // A copy added to the project is read as Touchstone and starts writable.
    AddDataFilePaths({path}, kDataFileTouchstone, false, true);
  }
  return true;
}

// ---- Graphs

bool KProjectBase::AddGraph(bool openWindow) {
  // The dialog checks the new name against the existing graph names, and its choice is kept in the
  // shared settings for the next use.
  KNewGraphDlg dialog(graphs_->Names(), SharedNewGraphSettings());
  if (!quill::project::Dialogs().NewGraph(dialog)) return false;
  TGraphItemNode* added = AddNamedGraph(dialog.Name(), dialog.GraphTypeCode());
  if (added == nullptr) return false;
  if (openWindow) {
    if (KDocument* document = AsDocument(*added)) OpenView(*document, dialog.TypeKey());
  }
  return true;
}

TGraphItemNode* KProjectBase::AddNamedGraph(const std::string& name, int graphType) {
  // A name already used by a graph returns null, as does a missing factory or a failed creation.
  if (graphs_->FindGraph(name) != nullptr) return nullptr;
  KProjectItemFactory* factory = quill::project::ItemFactory();
  // The key matches the dialog's TypeKey: "tbl" for tables, "grd" for every other type.
  const std::string key = graphType == kGraphTable ? "tbl" : "grd";
  std::unique_ptr<TGraphItemNode> graph =
      factory != nullptr ? factory->CreateGraph(GetDocManager(), key) : nullptr;
  if (!graph) return nullptr;
  graph->SetNameQuiet(name);
  graph->SetDocumentTitle(name);
  graph->SetGraphType(graphType);
  TGraphItemNode* added = graph.get();
  if (!graphs_->AddGraph(std::move(graph))) return nullptr;
  // The graph document is made a child of this project, with the view type for its key when the
  // manager knows one.
  AdoptGraphDocument(*added, key);
  SetDirty(true);
  NotifyTreeViews();
  return added;
}

void KProjectBase::AdoptGraphDocument(TGraphItemNode& graph, const std::string& typeKey) {
  KDocument* document = AsDocument(graph);
  if (document == nullptr) return;
  document->SetParentDoc(this);
  if (const KDocTemplate* type = GetDocManager().FindTemplate(typeKey)) document->SetTemplate(type);
}

int KProjectBase::RenameGraph(const std::string& oldName, const std::string& newName) {
  // As with data files, the new name must be free among both graphs and data files. No records are
  // rebuilt, since measurement records name data files, not graphs.
  TGraphItemNode* graph = graphs_->FindGraph(oldName);
  if (graph == nullptr) return kNoSuchItem;
  if (HasDocumentNamed(newName)) return kNameTaken;
  graph->SetName(newName);
  graph->SetDocumentTitle(newName);
  SetDirty(true);
  NotifyTreeViews();
  return kRenamed;
}

bool KProjectBase::DeleteGraph(const std::string& name, int mode) {
  TGraphItemNode* graph = graphs_->FindGraph(name);
  if (graph == nullptr) return false;
  graphs_->RemoveGraph(*graph, mode);
  SetDirty(true);
  NotifyTreeViews();
  return true;
}

// ---- Measurements

bool KProjectBase::AddMeasurement(const std::string& graphName) {
  // There are three ways to reach a graph. A given name is used as it is. With no name and graphs
  // present, a list dialog picks one. With no graphs, AddGraph runs and the first graph is used.
  auto& ui = quill::platform::UI();
  std::string name = graphName;
  if (name.empty() && graphs_->GraphCount() > 0) {
    const std::vector<std::string> names = graphs_->Names();
    std::optional<int> chosen = ui.ListDialog("Select Grid for Measurement", "", names, 0);
    if (!chosen) return false;
    if (*chosen < 1 || static_cast<std::size_t>(*chosen) > names.size()) {
      ui.MessageBox("Add Measurement Error", "Must Select Grid for Display of Measurement",
                    KMsgIcon::Exclamation, KMsgButtons::Ok);
      return false;
    }
    // The list answer counts from 1: for names {"A", "B"}, 2 picks "B". An answer of 0 or past the
    // end shows the error above instead.
    name = names[static_cast<std::size_t>(*chosen) - 1];
  } else if (name.empty()) {
    AddGraph(true);
    if (graphs_->GraphCount() == 0) {
      ui.MessageBox("Add Measurement Error", "Must Create Grid For Measurement",
                    KMsgIcon::Exclamation, KMsgButtons::Ok);
      return false;
    }
    name = graphs_->NameAt(1);
  }
  TGraphItemNode* graph = graphs_->FindGraph(name);
  if (graph == nullptr) {
    ui.MessageBox("Add Measurement Error", "Could Not Find Grid", KMsgIcon::Exclamation,
                  KMsgButtons::Ok);
    return false;
  }
  return AddMeasurementTo(*graph);
}

bool KProjectBase::AddMeasurementTo(TGraphItemNode& graph) {
  const std::string graphName = graph.GetName();
  // The same callback serves the dialog's Apply and the final OK, so a measurement can be added
  // several times before the dialog closes. An empty measurement adds nothing.
  auto add = [this, graphName](const std::string& measurement) {
    // The graph may be gone by the time Apply is pressed again; look it up each time.
    TGraphItemNode* target = graphs_->FindGraph(graphName);
    if (target == nullptr || measurement.empty()) return;
    target->AddTemplate(measurement);
    NotifyTreeViews();
    target->NotifyGraphViews(kNotifyRebuild);
    SetDirty(true);
  };
  KMeasurementDialogRequest request;
  request.title = "Add Measurement to '" + graphName + "'";
  request.mode = MeasurementDialogMode(graph.GetGraphType());
  request.apply = add;
  std::optional<std::string> result = quill::project::Dialogs().Measurement(request);
  if (!result) return false;
  add(*result);
  return true;
}

bool KProjectBase::ModifyMeasurement(const std::string& measurementName,
                                     const std::string& graphName) {
  TGraphItemNode* graph = graphs_->FindGraph(graphName);
  if (graph == nullptr) return false;
  KMeasurementDialogRequest request;
  request.title = "Modify Measurement";
  request.mode = MeasurementDialogMode(graph->GetGraphType());
  request.initialName = measurementName;
  std::optional<std::string> result = quill::project::Dialogs().Measurement(request);
  if (!result) return false;
  // The graph is looked up again after the dialog, which may have run for some time, and is not
  // touched when it is gone.
  graph = graphs_->FindGraph(graphName);
  if (graph == nullptr) return false;
  // When the name is not an entry of its own, the All-Files entry behind it is changed instead.
  // For "amp:S[1,1]" changed to "amp:S[2,1]", the entry "All Files:S[1,1]" becomes "All
  // Files:S[2,1]"; changed to "lna:S[2,1]", the entry becomes "lna:S[2,1]".
  if (!graph->ReplaceTemplate(measurementName, *result)) {
    // A record of an All-Files entry: modifying it modifies the entry, which keeps standing
    // for every data file unless another source was chosen.
    const std::string entry = AllFilesEntryOf(measurementName);
    const bool sameSource = SourceOf(*result) == SourceOf(measurementName);
    graph->ReplaceTemplate(entry, sameSource ? AllFilesEntryOf(*result) : *result);
  }
  graph->NotifyGraphViews(kNotifyRebuild);
  NotifyTreeViews();
  SetDirty(true);
  return true;
}

void KProjectBase::DeleteMeasurement(const std::string& measurementName,
                                     const std::string& graphName) {
  TGraphItemNode* graph = graphs_->FindGraph(graphName);
  if (graph == nullptr) return;
  // A record of an All-Files entry goes with its entry.
  if (!graph->RemoveTemplate(measurementName))
    graph->RemoveTemplate(AllFilesEntryOf(measurementName));
  graph->NotifyGraphViews(kNotifyRebuild);
  SetDirty(true);
  NotifyTreeViews();
}

// ---- Settings

void KProjectBase::EditRawDataFormat() {
  // The dialog edits a copy, so cancelling leaves the format untouched. OK marks every data file
  // changed but does not run Update.
  KFileFormatBuffer copy = rawFormat_;
  if (!quill::project::Dialogs().RawDataFormat(copy)) return;
  rawFormat_ = copy;
  InvalidateDataFiles();
}

KInterpSettings& KProjectBase::InterpSettings() {
  // The settings are static, so they are shared by all project documents.
  static KInterpSettings settings;
  return settings;
}

// ---- Updating

void KProjectBase::InvalidateDataFiles() {
  // Marks every data file document changed, so the next Update recomputes everything that reads
  // them.
  for (std::size_t i = 1; i <= dataFiles_->DocumentCount(); ++i) {
    dataFiles_->DocumentAt(i).MarkChanged(TGraphNode::kMarkChanged);
  }
  SetDirty(true);
}

void KProjectBase::Update() {
  KWaitCursor wait;
  // Floating-point state is reset before any evaluation. Each data file is checked for changes on
  // disk, and unsaved edits are only warned about, since measurements read the file as it is on
  // disk.
  quill::fp::ResetFloatingPoint();
  for (std::size_t i = 1; i <= dataFiles_->RecordCount(); ++i) {
    const std::string name = dataFiles_->RecordAt(i).name;
    TSimDataDocument* document = dataFiles_->FindDocument(name);
    if (document == nullptr) continue;
    document->CheckFileChanged();
    if (document->HasUnsavedEdits()) {
      quill::platform::UI().MessageBox(
          "Warning",
          "'" + name +
              "' has not been saved.\nMeasurements only use data that has been commited to disk.",
          KMsgIcon::Exclamation, KMsgButtons::Ok);
    }
  }
  // The order is fixed: the registry is reset, the graphs re-evaluate their slots, unused
  // measurements are purged, the changed ones are updated, the views are told, and only then are
  // the changed marks cleared, so this pass still sees them. Unused simulators are purged last.
  TNodeRegistry::Instance().Reset();
  graphs_->UpdateAllSlots();
  measurements_->PurgeUnused();
  measurements_->UpdateChangedItems();
  graphs_->NotifyAllViews(kNotifyGraphUpdated);
  graphs_->ClearChangedMarks();
  simulators_->PurgeUnused();
  if (TNodeRegistry::Instance().GetGlobalErrorLevel() != 0) {
    ShowErrorReport();
  } else {
    // With no global error, any error report views are closed. They are collected first, so the
    // loop over GetViews does not run while views are being destroyed.
    std::vector<KView*> reports;
    for (const auto& view : GetViews()) {
      if (view->GetViewName() == quill::views::kErrorReportView) reports.push_back(view.get());
    }
    for (KView* view : reports)
      DestroyView(*view);
  }
}

bool KProjectBase::CheckDataFilesOnDisk() {
  // At the first data file whose CheckFileChanged returns false, one Update runs and the method
  // returns true. It returns false when no file gives that result.
  for (std::size_t i = 1; i <= dataFiles_->RecordCount(); ++i) {
    TSimDataDocument* document = dataFiles_->FindDocument(dataFiles_->RecordAt(i).name);
    if (document != nullptr && !document->CheckFileChanged()) {
      Update();
      return true;
    }
  }
  return false;
}

// ---- Windows

void KProjectBase::OpenGraphWindows() {
  for (std::size_t i = 1; i <= graphs_->GraphCount(); ++i) {
    TGraphItemNode& graph = graphs_->GraphAt(i);
    if (KDocument* document = AsDocument(graph)) {
      OpenView(*document, graph.GetGraphType() == kGraphTable ? "tbl" : "grd");
    }
  }
}

KView* KProjectBase::OpenView(KDocument& document, const std::string& typeKey) {
  std::string key = typeKey;
  // "*grf" lets a caller open a graph without knowing its type: a table graph gets "tbl" and every
  // other document "grd".
  if (key == "*grf") {
    const auto* graph = dynamic_cast<const TGraphItemNode*>(&document);
    key = graph != nullptr && graph->GetGraphType() == kGraphTable ? "tbl" : "grd";
  }
  const KDocTemplate* type = GetDocManager().FindTemplate(key);
  // Without windows of that kind (the command-line tool) there is nothing to open.
  if (type == nullptr || !type->createView) return nullptr;
  // A view of the template's view name that already exists is returned instead of a second one
  // being created.
  for (const auto& view : document.GetViews()) {
    if (view->GetViewName() == type->viewName) return view.get();
  }
  KView* view = GetDocManager().CreateView(document, *type);
  if (view == nullptr) {
    ShowMessage("View could not be created", "Error");
    return nullptr;
  }
  // A read-only data file gets a read-only text view: setting the flag again reaches it.
  if (auto* data = dynamic_cast<TSimDataDocument*>(&document);
      data != nullptr && data->IsReadOnly()) {
    data->SetReadOnly(true);
  }
  return view;
}

bool KProjectBase::CanClose() {
  // Every dirty data file is flushed through the document manager first, and the first one that is
  // not flushed keeps the project open.
  for (std::size_t i = 1; i <= dataFiles_->DocumentCount(); ++i) {
    auto* document = dynamic_cast<KDocument*>(&dataFiles_->DocumentAt(i));
    if (document != nullptr && document->IsDirty() && !GetDocManager().FlushDoc(*document))
      return false;
  }
  return KDocument::CanClose();
}

void KProjectBase::NotifyTreeViews() {
  for (const auto& view : GetViews()) {
    // Only views named as project tree views are told to rebuild; other views of the project are
    // left alone.
    if (view->GetViewName() == quill::views::kProjectTreeView) view->VnEvent(kNotifyRebuild, 0);
  }
}

void KProjectBase::ShowErrorReport() {
  // The error report is opened or found through OpenView, then told to rebuild from the current
  // errors.
  if (KView* view = OpenView(*this, "err")) view->VnEvent(kNotifyRebuild, 0);
}

void KProjectBase::ShowMessage(const std::string& text, const std::string& caption) {
  quill::platform::UI().MessageBox(caption, text, KMsgIcon::None, KMsgButtons::Ok);
}

bool KProjectBase::IsTemplate() const {
  // A project counts as a template when its document type's default extension is "pjt"; the tree
  // view then refuses to add data files.
  return GetTemplate() != nullptr && GetTemplate()->defaultExt == "pjt";
}

void KProjectBase::NotifyGraphs() {
  graphs_->NotifyAllViews(kNotifyGraphUpdated);
}
