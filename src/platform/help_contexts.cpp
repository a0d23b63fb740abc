/*
 * Keeps one table from help context number to page. The table is built on first use with the main
 * window's commands and a few others, and Register changes it. PageFor reads the table and falls
 * back to the index page.
 */
#include "platform/help_contexts.h"

#include <map>

#include "platform/command_ids.h"

namespace {

std::map<int, std::string>& Table() {
  // The main window's commands all lead to the page on the main window by default.
  static std::map<int, std::string> table = [] {
    std::map<int, std::string> t;
    using namespace quill::cmd;
    // Each of these commands maps to the main window's page; a later Register call can replace any
    // of these entries.
    for (int id : {kFileNew,
                   kFileOpen,
                   kFileClose,
                   kFileSave,
                   kFileSaveAs,
                   kFilePrint,
                   kPrintView,
                   kFilePrintPreview,
                   kFilePrintSetup,
                   kExit,
                   kEditDelete,
                   kUpdate,
                   kAutoUpdate,
                   kShowToolBar,
                   kProjectWindow,
                   kNextWindow,
                   kPreviousWindow,
                   kHelpContents,
                   kHelpUsing,
                   kRunOutputTest,
                   kRunRegressionTest,
                   kMakeRegressionCase,
                   kProjectStateToClipboard,
                   kTabWindowsToClipboard})
      t[id] = "main_window.html";
    t[kDefaultTemplate] = "default_template.html";
    t[kAddDataFile] = "data_files.html";
    for (int id : {kEditFind, kEditReplace, kEditFindNext, kEditGoToLine})
      t[id] = "data_file_text.html";
    t[kAbout] = "about.html";
    return t;
  }();
  return table;
}

}  // namespace

namespace KHelpContexts {

void Register(int context, const std::string& page) {
  // A context already in the table is overwritten, so the last registration wins.
  Table()[context] = page;
}

std::string PageFor(int context) {
  const auto it = Table().find(context);
  // An unknown context, for example one never registered, yields kIndexPage.
  return it == Table().end() ? std::string(kIndexPage) : it->second;
}

}  // namespace KHelpContexts
