// Reads arbitrary bytes as a project file with the real graph documents and measurement
// manager. A read may fail only with the two load messages; whatever it accepts must go
// into a project, write again and read back to the same data files and graphs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/project_items.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "platform/errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/scripted_services.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "project/project_file_image.h"
#include "project/scripted_project_dialogs.h"

namespace {

struct Session {
  Session() : docs("fuzz") {
    quill::app::InstallProjectItemMakers(factory);
    quill::project::InstallItemFactory(&factory);
  }
  KScriptedPlatform platform;
  KScriptedProjectDialogs dialogs;
  KDefaultProjectItemFactory factory;
  KDocManager docs;
};

Session& TheSession() {
  static Session session;
  return session;
}

bool Read(KFileViewProjectDoc& project, const std::string& bytes, KProjectFileImage& image) {
  quill::KObjectStreamReader in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  try {
    project.ReadContent(in, image);
  } catch (const TBaseException& e) {
    const std::string text = e.what();
    if (text != "Read failed" && text != "Invalid project file") std::abort();
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Session& s = TheSession();
  s.platform.ui.boxes.clear();
  // Missing data files are not browsed for.
  s.platform.ui.answers.assign(64, KMsgAnswer::No);
  KFileViewProjectDoc project(s.docs);
  project.SetDocPath("/nonexistent/fuzz.prj");
  KProjectFileImage image;
  if (!Read(project, std::string(data, data + size), image)) return 0;
  project.ApplyContent(image);
  s.platform.posted.RunPending();

  std::ostringstream out;
  {
    quill::KObjectStreamWriter writer(out);
    try {
      project.WriteContent(writer);
    } catch (const TBaseException&) {
      std::abort();
    }
  }
  KFileViewProjectDoc again(s.docs);
  again.SetDocPath("/nonexistent/fuzz.prj");
  KProjectFileImage back;
  if (!Read(again, out.str(), back)) std::abort();
  if (back.graphs.size() != project.GraphCount() ||
      back.dataFiles.size() != project.DataFileCount())
    std::abort();
  return 0;
}
