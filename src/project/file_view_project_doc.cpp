/*
 * Reads and writes the project document and keeps at most one of them current. Creating a project
 * destroys the earlier current one if its manager owns it, then posts the auto-update timer
 * message; destroying the current project posts it again. Saving writes the base content, then
 * units, auto-update, interpolation and display blocks, checking the stream after each step.
 * Loading reads the same order into an image first and clears or applies nothing unless the whole
 * read succeeded.
 */
#include "project/file_view_project_doc.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/doc_manager.h"
#include "platform/errors.h"
#include "platform/fp_errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/posted_calls.h"
#include "platform/safe_file_system.h"
#include "platform/services.h"
#include "platform/ui_services.h"
#include "project/project_file_blocks.h"
#include "project/project_file_image.h"
#include "units/units.h"

namespace fs = std::filesystem;
namespace pf = quill::project_file;

namespace {

KFileViewProjectDoc* current = nullptr;

// Turns a failed stream state into an exception, which Commit and Load catch and report in a
// message box.
void CheckWrite(const quill::KObjectStreamWriter& out) {
  if (out.Failed()) throw TBaseException("Write failed");
}

void CheckRead(const quill::KObjectStreamReader& in) {
  if (in.Failed()) throw TBaseException("Read failed");
}

}  // namespace

KFileViewProjectDoc::KFileViewProjectDoc(KDocManager& manager) : KProjectBase(manager) {
  if (current != nullptr) {
    KFileViewProjectDoc* old = current;
    // current is cleared before DestroyDoc, so the old project's destructor does not see itself as
    // current and post the timer message a second time.
    current = nullptr;
    // Only a project the manager owns can be destroyed here; any other belongs to its maker.
    if (old->GetDocManager().Owns(*old)) old->GetDocManager().DestroyDoc(*old);
  }
  current = this;
  // A new project starts with auto update off: the timer of the one before must stop.
  quill::platform::Posted().Post(quill::platform::kMsgAutoUpdateTimer);
}

KFileViewProjectDoc::~KFileViewProjectDoc() {
  const KDocManager::TeardownScope teardown(GetDocManager());
  if (current == this) {
    current = nullptr;
    quill::platform::Posted().Post(quill::platform::kMsgAutoUpdateTimer);
  }
}

KFileViewProjectDoc* KFileViewProjectDoc::Current() {
  return current;
}

void KFileViewProjectDoc::SetAutoUpdate(bool on) {
  // Setting the same value must not clear a modification made elsewhere.
  if (on != autoUpdate_) SetDirty(true);
  autoUpdate_ = on;
}

// ---- Save

void KFileViewProjectDoc::WriteContent(quill::KObjectStreamWriter& out) {
  KProjectBase::WriteContent(out);
  out.WriteInt32(UnitCode(kUnitFrequency));
  CheckWrite(out);
  out.WriteInt32(UnitCode(kUnitAngle));
  CheckWrite(out);
  out.WriteBool(autoUpdate_);
  CheckWrite(out);
  pf::WriteInterpSettings(out, InterpSettings());
  CheckWrite(out);
  // A template omits the data file display block, and the graph marker writer is told it is a
  // template.
  if (!IsTemplate()) pf::WriteDataFileDisplay(out, RecordsAsSaved());
  CheckWrite(out);
  pf::WriteGraphMarkers(out, SavedGraphs(), IsTemplate());
  CheckWrite(out);
}

void KFileViewProjectDoc::Save() {
  ReplaceFileSafely(GetDocPath(), [this](std::ostream& file) {
    quill::KObjectStreamWriter out(file);
    WriteContent(out);
    // Flushes before the last check so that buffered write failures are caught too.
    out.Flush();
    CheckWrite(out);
  });
}

bool KFileViewProjectDoc::Commit(bool force) {
  // A clean document is written only when forced; a failed save returns false and leaves it dirty.
  if (!IsDirty() && !force) return true;
  KWaitCursor wait;
  try {
    Save();
  } catch (const TBaseException& error) {
    quill::platform::UI().MessageBox("Error saving project", error.what(), KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  }
  SetDirty(false);
  return true;
}

// ---- Load

void KFileViewProjectDoc::ReadContent(quill::KObjectStreamReader& in, KProjectFileImage& image) {
  KProjectBase::ReadContent(in, image);
  image.frequencyUnit = in.ReadIntWord();
  CheckRead(in);
  image.angleUnit = in.ReadIntWord();
  CheckRead(in);
  image.autoUpdate = in.ReadWord() != 0;
  CheckRead(in);
  image.interpolation = pf::ReadInterpSettings(in);
  CheckRead(in);
  std::vector<TGraphItemNode*> graphs;
  for (const auto& graph : image.graphs)
    graphs.push_back(graph.get());
  pf::ReadTrailingBlocks(in, image.dataFiles, graphs);
  CheckRead(in);
}

bool KFileViewProjectDoc::ApplyContent(KProjectFileImage& image) {
  const bool allFound = KProjectBase::ApplyContent(image);
  SetUnit(kUnitFrequency, image.frequencyUnit);
  SetUnit(kUnitAngle, image.angleUnit);
  autoUpdate_ = image.autoUpdate;
  quill::platform::Posted().Post(quill::platform::kMsgAutoUpdateTimer);
  InterpSettings() = image.interpolation;
  return allFound;
}

bool KFileViewProjectDoc::Load(bool clearFirst) {
  quill::fp::ResetFloatingPoint();
  const std::string path = GetDocPath();
  std::error_code ec;
  // An empty path, or one ending in a separator so that it has no file name, returns false without
  // a message.
  if (path.empty() || fs::path(path).filename().empty()) return false;
  KWaitCursor wait;
  KProjectFileImage image;
  try {
    std::ifstream file(fs::path(path), std::ios::binary);
    // A directory path is also reported as a read failure.
    if (!file || fs::is_directory(path, ec)) throw TBaseException("Read failed");
    quill::KObjectStreamReader in = quill::KObjectStreamReader::FromStream(file, kMaxFileBytes);
    CheckRead(in);
    ReadContent(in, image);
  } catch (const TBaseException& error) {
    quill::platform::UI().MessageBox("Error Opening Project", error.what(), KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  }
  if (clearFirst) ClearContent();
  const bool allFound = ApplyContent(image);
  // When ApplyContent reports that not all was found, the project is marked dirty so that a later
  // commit writes what was found.
  SetDirty(!allFound);
  return true;
}

bool KFileViewProjectDoc::Open(const std::string& path) {
  // An empty path reloads from the current document path.
  if (!path.empty()) SetDocPath(path);
  return Load(false);
}

bool KFileViewProjectDoc::Revert(bool /*clear*/) {
  // The graphs that had windows get them back once they are read again.
  std::vector<std::string> shown;
  // Graphs are numbered from 1 to GraphCount. Names rather than pointers are kept because
  // Load(true) calls ClearContent before applying the image.
  for (std::size_t i = 1; i <= GraphCount(); ++i) {
    if (const auto* graph = dynamic_cast<const KDocument*>(&Graphs().GraphAt(i));
        graph != nullptr && !graph->GetViews().empty())
      shown.push_back(GraphName(i));
  }
  if (!Load(true)) return false;
  for (const std::string& name : shown) {
    // Only graphs found again by name get their "*grf" view back.
    if (auto* graph = dynamic_cast<KDocument*>(FindGraph(name))) OpenView(*graph, "*grf");
  }
  Update();
  return true;
}
