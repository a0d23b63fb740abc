// The project as the command-line tool uses it: the real item factory, a document
// manager with the project types, and boxes written to standard error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/doc_manager.h"
#include "platform/services.h"
#include "platform/ui_services.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"

namespace quill::cli {

/// Message boxes go to standard error as "caption: text"; questions are answered No and
/// dialogs cancelled (there is nobody to ask).
class KConsoleUIServices : public KUIServices {
 public:
  KMsgAnswer MessageBox(const std::string& caption, const std::string& text, KMsgIcon icon,
                        KMsgButtons buttons) override;
  std::optional<KFileDialogResult> OpenFileDialog(const KFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<KFileDialogResult> SaveFileDialog(const KFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<std::string> InputDialog(const std::string&, const std::string&,
                                         const std::string&) override {
    return std::nullopt;
  }
  std::optional<int> ListDialog(const std::string&, const std::string&,
                                const std::vector<std::string>&, int) override {
    return std::nullopt;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
};

/// The project as the tool reads it: a data file missing from the disk is noted for the
/// command to report (there is nobody to browse for it), and the rest is read.
class KCliProjectDoc : public KFileViewProjectDoc {
 public:
  using KFileViewProjectDoc::KFileViewProjectDoc;
  void DataFileNotFound(const TSimDataRecord& record) override { missing_.push_back(record); }
  /// The data files of the project file that were not found, in file order.
  const std::vector<TSimDataRecord>& MissingDataFiles() const { return missing_; }

 private:
  std::vector<TSimDataRecord> missing_;
};

/// Everything a command needs to build, open and save projects; undone when it goes.
class KCliProjectSession {
 public:
  KCliProjectSession();
  ~KCliProjectSession();
  KCliProjectSession(const KCliProjectSession&) = delete;
  KCliProjectSession& operator=(const KCliProjectSession&) = delete;

  KDocManager& Docs() { return docs_; }
  /// A new, empty project.
  KFileViewProjectDoc* NewProject();
  /// Opens a project file or template (by its extension); null when it failed (the reason
  /// was written to standard error).
  KFileViewProjectDoc* OpenProject(const std::string& path);
  /// The data files the last project opened names but the disk does not hold.
  std::vector<TSimDataRecord> MissingDataFiles() const;

 private:
  KConsoleUIServices ui_;
  KPlatformServices previousServices_;
  KDefaultProjectItemFactory factory_;
  KProjectItemFactory* previousFactory_ = nullptr;
  KDocManager docs_;
};

/// "rect", "smith", "polar", "table" for a graph kind; "?" otherwise.
const char* GraphKindName(int graphType);
/// The graph kind of such a name; 0 for none.
int GraphKindOfName(const std::string& name);

}  // namespace quill::cli
