/*
 * Adapts the project code to a run with nobody at the keyboard: message boxes print to standard
 * error and answer on the user's behalf. A session installs the console services, the project item
 * factory and the project document types, and puts back what it replaced when it is destroyed. The
 * file also maps graph kinds to and from their command-line names.
 */
#include "app/cli/cli_project.h"

#include <iostream>

#include "app/project_items.h"
#include "depgraph/graph_item_node.h"
#include "project/project_item_factory.h"

namespace quill::cli {

KMsgAnswer KConsoleUIServices::MessageBox(const std::string& caption, const std::string& text,
                                          KMsgIcon /*icon*/, KMsgButtons buttons) {
  std::string line = text;
  // Newlines become spaces so that each box prints as one line on standard error.
  for (char& c : line)
    if (c == '\n') c = ' ';
  std::cerr << caption << ": " << line << '\n';
  switch (buttons) {
    case KMsgButtons::YesNo:
    case KMsgButtons::YesNoCancel:
      return KMsgAnswer::No;
    case KMsgButtons::OkCancel:
    case KMsgButtons::RetryCancel:
      return KMsgAnswer::Cancel;
    default:
      return KMsgAnswer::Ok;
  }
}

KCliProjectSession::KCliProjectSession() : docs_("quillvue-cli") {
  KPlatformServices services;
  services.ui = &ui_;
  previousServices_ = quill::platform::Install(services);
  quill::app::InstallProjectItemMakers(factory_);
  previousFactory_ = quill::project::InstallItemFactory(&factory_);
  // Both keys create the same KCliProjectDoc, so missing data files are recorded whether a project
  // or a template is opened.
  for (const char* key : {"prj", "pjt"})
    docs_.SetDocumentFactory(key,
                             [](KDocManager& m) { return std::make_unique<KCliProjectDoc>(m); });
}

KCliProjectSession::~KCliProjectSession() {
  // A project is destroyed only if this session's manager owns it; the factory and the services
  // are then restored in the reverse order of their install.
  if (KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
      project != nullptr && docs_.Owns(*project))
    docs_.DestroyDoc(*project);
  quill::project::InstallItemFactory(previousFactory_);
  quill::platform::Install(previousServices_);
}

KFileViewProjectDoc* KCliProjectSession::NewProject() {
  return dynamic_cast<KFileViewProjectDoc*>(
      docs_.CreateDoc(*docs_.FindTemplate("prj"), std::string(), KDocManager::kNewDoc));
}

KFileViewProjectDoc* KCliProjectSession::OpenProject(const std::string& path) {
  const KDocTemplate* pjt = docs_.FindTemplate("pjt");
  // A path that matches the "pjt" template opens as one; any other path is tried as "prj".
  const KDocTemplate* type = pjt->Matches(path) ? pjt : docs_.FindTemplate("prj");
  return dynamic_cast<KFileViewProjectDoc*>(docs_.CreateDoc(*type, path));
}

std::vector<TSimDataRecord> KCliProjectSession::MissingDataFiles() const {
  const auto* project = dynamic_cast<const KCliProjectDoc*>(KFileViewProjectDoc::Current());
  return project != nullptr ? project->MissingDataFiles() : std::vector<TSimDataRecord>();
}

const char* GraphKindName(int graphType) {
  switch (graphType) {
    case kGraphRect:
      return "rect";
    case kGraphSmith:
      return "smith";
    case kGraphPolar:
      return "polar";
    case kGraphTable:
      return "table";
    default:
      return "?";
  }
}

int GraphKindOfName(const std::string& name) {
  // "?" never matches, because only the four kinds are tried; an unknown name gives 0.
  for (int kind : {kGraphPolar, kGraphSmith, kGraphRect, kGraphTable})
    if (name == GraphKindName(kind)) return kind;
  return 0;
}

}  // namespace quill::cli
