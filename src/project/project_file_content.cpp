// The project's part of the project file: signature, version, raw data format, data files
// and graphs; and putting what was read into the project.

#include <filesystem>
#include <system_error>

#include "datafile/file_data_document.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/ui_services.h"
#include "project/project_base.h"
#include "project/project_file_blocks.h"
#include "project/project_file_image.h"
#include "project/project_item_factory.h"

namespace pf = quill::project_file;

namespace {

// Turns a failed writer into an exception with a fixed message, so the caller needs only one error
// path.
void CheckWrite(const quill::KObjectStreamWriter& out) {
  if (out.Failed()) throw TBaseException("Write failed");
}

void CheckRead(const quill::KObjectStreamReader& in) {
  if (in.Failed()) throw TBaseException("Read failed");
}

// An empty path, a path that is not a regular file, or an error while checking all count as
// missing.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Lowers byte by byte with the C locale rules, enough for comparing file extensions.
std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Sections go in this order: signature, version, raw format, data file records, then each graph's
// name followed by its content. After each section a failed writer throws "Write failed". The
// graph loop stops early once the writer has failed.
void KProjectBase::WriteContent(quill::KObjectStreamWriter& out) {
  out.WriteString(pf::kSignature);
  out.WriteWord(pf::kFileVersion);
  pf::WriteRawFormat(out, rawFormat_);
  CheckWrite(out);

  const bool asTemplate = IsTemplate();
  // A template stores no data files, only a count of 0, and its graphs are written in template
  // mode.
  if (asTemplate) {
    out.WriteWord(0);
  } else {
    const std::vector<TSimDataRecord> records = RecordsAsSaved();
    out.WriteWord(static_cast<std::uint32_t>(records.size()));
    for (const TSimDataRecord& record : records)
      pf::WriteDataFileRecord(out, record, GetDocPath());
  }
  CheckWrite(out);

  out.WriteWord(static_cast<std::uint32_t>(graphs_->GraphCount()));
  for (std::size_t i = 1; i <= graphs_->GraphCount() && !out.Failed(); ++i) {
    TGraphItemNode& graph = graphs_->GraphAt(i);
    out.WriteString(graph.GetName());
    graph.WriteContent(out, asTemplate);
  }
  CheckWrite(out);
}

// Graph indexes start at 1. This list has the same order WriteContent uses, so a markers block
// written from it lines up with the graphs on reading.
std::vector<const TGraphItemNode*> KProjectBase::SavedGraphs() const {
  std::vector<const TGraphItemNode*> graphs;
  for (std::size_t i = 1; i <= graphs_->GraphCount(); ++i)
    graphs.push_back(&graphs_->GraphAt(i));
  return graphs;
}

std::vector<TSimDataRecord> KProjectBase::RecordsAsSaved() const {
  std::vector<TSimDataRecord> records;
  for (std::size_t i = 1; i <= dataFiles_->RecordCount(); ++i) {
    TSimDataRecord record = dataFiles_->RecordAt(i);
    // The settings the user sees are the open document's.
    const TSimDataDocument* document = dataFiles_->FindDocument(record.name);
    record.useInterpolation = document != nullptr && document->UseInterpolation();
    record.readOnly = document != nullptr && document->IsReadOnly();
    if (document != nullptr) record.path = document->GetFilePath();
    if (const auto* file = dynamic_cast<const KFileDataDocument*>(document)) {
      record.displayReference = file->DisplayReference();
      record.portPairing = file->PortPairing();
    }
    records.push_back(record);
  }
  return records;
}

// Fills only the image and leaves the project untouched, so a damaged file throws before anything
// changes. Signature and version must match exactly, and every later failure throws "Read failed".
void KProjectBase::ReadContent(quill::KObjectStreamReader& in, KProjectFileImage& image) {
  const std::string signature = in.ReadString();
  CheckRead(in);
  if (signature != pf::kSignature) throw TBaseException("Invalid project file");
  const std::uint32_t version = in.ReadWord();
  CheckRead(in);
  if (version != pf::kFileVersion) throw TBaseException("Invalid project file");

  image.rawFormat = pf::ReadRawFormat(in);
  CheckRead(in);

  // Counts are checked against the bytes left before anything is reserved or made.
  const std::uint32_t fileCount = in.ReadCount32(pf::kMinDataFileBytes);
  CheckRead(in);
  for (std::uint32_t i = 0; i < fileCount; ++i) {
    image.dataFiles.push_back(pf::ReadDataFileRecord(in, GetDocPath()));
    CheckRead(in);
    // A kind no reader has: the record is damaged, and dropping it would lose it on save.
    const std::int32_t kind = image.dataFiles.back().kind;
    if (kind != kDataFileTouchstone && kind != kDataFileRaw) throw TBaseException("Read failed");
  }

  const std::uint32_t graphCount = in.ReadCount32(pf::kMinGraphBytes);
  CheckRead(in);
  KProjectItemFactory* factory = quill::project::ItemFactory();
  for (std::uint32_t i = 0; i < graphCount; ++i) {
    const std::string name = in.ReadString();
    CheckRead(in);
    // Without an item factory, or when it makes no graph, reading stops with "Read failed".
    std::unique_ptr<TGraphItemNode> graph =
        factory != nullptr ? factory->CreateGraph(GetDocManager(), "grd") : nullptr;
    if (!graph) throw TBaseException("Read failed");
    // The name is set quietly and as the title before the graph's content is read.
    graph->SetNameQuiet(name);
    graph->SetDocumentTitle(name);
    graph->ReadContent(in);
    CheckRead(in);
    image.graphs.push_back(std::move(graph));
  }
}

// Graphs and then data files are removed from the last to the first; a data file's open document
// is removed before its record.
void KProjectBase::ClearContent() {
  while (graphs_->GraphCount() > 0)
    graphs_->RemoveGraph(graphs_->GraphAt(graphs_->GraphCount()), kRemoveFull);
  while (dataFiles_->RecordCount() > 0) {
    const std::string name = dataFiles_->RecordAt(dataFiles_->RecordCount()).name;
    if (TSimDataDocument* document = dataFiles_->FindDocument(name))
      dataFiles_->RemoveDocument(*document, kRemoveFull);
    dataFiles_->RemoveRecord(name);
  }
}

// Records whose file exists are added and each missing one asks the user in turn. The result is
// false when any file was missing, even if the user then browsed for it. Each graph is marked
// clean, moved into the project, adopted, rebuilt and shown again.
bool KProjectBase::ApplyContent(KProjectFileImage& image) {
  rawFormat_ = image.rawFormat;
  bool allFound = true;
  for (const TSimDataRecord& record : image.dataFiles) {
    if (FileExists(record.path)) {
      AddDataFileRecord(record, false);
      continue;
    }
    allFound = false;
    DataFileNotFound(record);
  }
  for (std::unique_ptr<TGraphItemNode>& graph : image.graphs) {
    // The reference is taken before the move, so the graph can still be reached after the project
    // takes ownership of it.
    TGraphItemNode& added = *graph;
    if (auto* document = dynamic_cast<KDocument*>(&added)) document->SetDirty(false);
    graphs_->AddGraph(std::move(graph));
    AdoptGraphDocument(added, "grd");
    added.RebuildRecords();
    added.NotifyGraphViews(kNotifyRebuild);
  }
  // Only empty pointers remain after the moves; clearing drops them.
  image.graphs.clear();
  NotifyTreeViews();
  return allFound;
}

void KProjectBase::DataFileNotFound(const TSimDataRecord& record) {
  const KMsgAnswer answer = quill::platform::UI().MessageBox(
      "Error", "Could not find file '" + record.name + "'\nDo you want to browse for it?",
      KMsgIcon::Question, KMsgButtons::YesNo);
  // Answering Yes opens the add-data-files dialog, where the user can pick the file again.
  if (answer == KMsgAnswer::Yes) AddDataFiles("", false);
}

// Returns false for an unknown type key, or when the current type has the same default extension
// ignoring case ("QVP" equals "qvp"). Otherwise the document loses its path, takes the new type
// and is marked changed.
bool KProjectBase::MakeUntitled(const std::string& typeKey) {
  const KDocTemplate* type = GetDocManager().FindTemplate(typeKey);
  if (type == nullptr) return false;
  if (GetTemplate() != nullptr && Lower(GetTemplate()->defaultExt) == Lower(type->defaultExt))
    return false;
  SetDocPath(std::string());
  SetTemplate(type);
  SetDirty(true);
  return true;
}

// The project counts as changed when its own flag is set or when any graph that is a document is
// changed.
bool KProjectBase::IsDirty() const {
  if (KDocument::IsDirty()) return true;
  for (std::size_t i = 1; i <= graphs_->GraphCount(); ++i) {
    if (const auto* document = dynamic_cast<const KDocument*>(&graphs_->GraphAt(i));
        document != nullptr && document->IsDirty())
      return true;
  }
  return false;
}
