// quillvue-cli test: runs a regression test script without a window, with the engine of
// the Test menu. The script's own directory stands for the program's directory.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/project_items.h"
#include "platform/doc_manager.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "testing/test_project.h"
#include "testing/test_script_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "Usage: quillvue-cli test SCRIPT [--results FILE]\n";

// Gives the script runner the current project and opens projects through the run's document
// manager.
class KCliScriptHost : public quill::KTestScriptHost {
 public:
  explicit KCliScriptHost(KDocManager& docs) : docs_(docs) {}
  KProjectBase* CurrentProject() override { return KFileViewProjectDoc::Current(); }
  bool OpenProject(const std::string& path) override { return quill::OpenTestProject(docs_, path); }

 private:
  KDocManager& docs_;
};

/// The factory and the current directory of the run, put back afterwards; the project is
/// closed while the factory that made its items is still installed.
class KRunScope {
 public:
  // Installs the run's factory and keeps the previous one. It then moves to dir after saving the
  // starting directory. Errors are ignored, so a failed change leaves the run in the starting
  // directory.
  KRunScope(KDocManager& docs, KProjectItemFactory& factory, const fs::path& dir)
      : docs_(docs), previous_(quill::project::InstallItemFactory(&factory)) {
    std::error_code ignored;
    start_ = fs::current_path(ignored);
    fs::current_path(dir, ignored);
  }
  // The current project is destroyed first, but only when this manager owns it, while its factory
  // is still installed. Only then are the previous factory and directory restored.
  ~KRunScope() {
    if (KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
        project != nullptr && docs_.Owns(*project))
      docs_.DestroyDoc(*project);
    quill::project::InstallItemFactory(previous_);
    std::error_code ignored;
    fs::current_path(start_, ignored);
  }
  KRunScope(const KRunScope&) = delete;
  KRunScope& operator=(const KRunScope&) = delete;

 private:
  KDocManager& docs_;
  KProjectItemFactory* previous_;
  fs::path start_;
};

// Sets up a factory, a document manager and a run scope. It runs the script with the script's
// folder as the program's folder, then reports problems and counts. The exit status is 2 when the
// script or its results file cannot be opened, 1 for failed cases, and 0 when the run passes.
int RunTest(const std::vector<std::string>& args) {
  std::optional<fs::path> script;
  std::optional<fs::path> results;
  quill::cli::CliSyntax syntax{
      .command = "test",
      .usage = kUsage,
      .options = {{"--results",
                   {"FILE"},
                   "write the results here instead of the file the script's first line names",
                   [&](const std::vector<std::string>& v) {
                     // Made absolute now, because the run changes the current directory; a
                     // relative name means the shell's directory.
                     results = fs::absolute(v[0]);
                     return std::string();
                   }}},
      .arguments = {{"SCRIPT", "the test script; its folder stands for the program's folder"}},
      .takePositional =
          [&](const std::string& arg) {
            // Returning false refuses a second script.
            if (script) return false;
            script = fs::absolute(arg);
            return true;
          },
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  if (!script) return quill::cli::UsageError(syntax);
  const fs::path programDir = script->parent_path();

  KDefaultProjectItemFactory factory;
  quill::app::InstallProjectItemMakers(factory);
  KDocManager docs("quillvue-cli");
  // Files of type "prj" open as KFileViewProjectDoc.
  docs.SetDocumentFactory("prj",
                          [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
  quill::KTestScriptRun run;
  {
    KRunScope scope(docs, factory, programDir);
    KCliScriptHost host(docs);
    run = quill::RunTestScript(*script, programDir, host, results, &std::cout);
  }

  if (!run.scriptOpened) {
    std::cerr << "quillvue-cli test: cannot open " << script->string() << '\n';
    return 2;
  }
  if (!run.resultsCreated) {
    std::cerr << "quillvue-cli test: cannot create the results file '" << run.resultsPath << "'\n";
    return 2;
  }
  for (const std::string& problem : run.problems)
    std::cerr << "quillvue-cli test: " << problem << '\n';
  if (run.stopped) std::cerr << "quillvue-cli test: stopped: " << run.stopReason << '\n';
  std::cerr << "quillvue-cli test: " << run.cases << " cases, " << run.failedCases << " failed\n";
  return run.Passed() ? 0 : 1;
}

const quill::cli::CommandRegistrar kRegisterTest({
    "test",
    "test SCRIPT [--results FILE]",
    "runs a regression test script (the Test menu's \"Run Output Test Script\") and prints the "
    "results; the script's directory stands for the program's directory",
    RunTest,
});

}  // namespace
