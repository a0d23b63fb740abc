#pragma once
// A document type of the document manager: what the user sees in file dialogs and which
// document and view classes it makes. The table itself is fixed (see KDocManager); the
// subsystems that own the classes plug in the factories at start-up:
//
//   docManager.SetDocumentFactory("prj", [](KDocManager& m) {
//     return std::make_unique<KFileViewProjectDoc>(m); });
//   docManager.SetViewFactory("prj", [](KDocument& d) { return std::make_unique<KProjTreeView>(d);
//   });

#include <functional>
#include <memory>
#include <string>

class KDocManager;
class KDocument;
class KView;

struct KDocTemplate {
  std::string key;          ///< "snp", "prn", "grd", "tbl", "prj", "pjt", "err"
  std::string description;  ///< "Project Files"
  std::string filter;       ///< "*.prj"
  std::string defaultExt;   ///< "prj"
  std::string viewName;     ///< name of the views it creates
  bool offered = false;     ///< shown in File Open and Save As
  bool openOnCreate = false;
  bool autoView = false;

  std::function<std::unique_ptr<KDocument>(KDocManager&)> createDoc;
  std::function<std::unique_ptr<KView>(KDocument&)> createView;

  /// True when the file name matches the filter ("*.s??" matches "amp.s2p"), case-blind.
  bool Matches(const std::string& path) const;
};
