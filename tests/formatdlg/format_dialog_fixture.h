#pragma once
// A format dialog over a settings copy of one graph kind, its pages driven through
// scripted controls, and every warning box recorded.

#include <memory>

#include "formatdlg/grid_property_dlg.h"
#include "graph/graph_kind.h"
#include "platform/scripted_services.h"
#include "scripted_controls.h"

namespace quill::testing {

struct KFormatDialogRun {
  explicit KFormatDialogRun(int kind, std::vector<TMeasurementTemplate> entries = {})
      : templates(std::move(entries)) {
    settings.SetGraphType(kind);
    settings.traceFormats.ExtendTo(KGridData::kInitialTraceFormats);
  }
  /// The dialog, made on first use (after the test has set up the copies).
  KGridPropertyDlg& Dialog() {
    if (!dialog) {
      dialog = std::make_unique<KGridPropertyDlg>(settings, templates, [this] { ++applies; });
      windows.resize(static_cast<std::size_t>(dialog->PageCount()));
    }
    return *dialog;
  }
  /// The index of the page with this tab text.
  int IndexOf(const std::string& title) {
    for (int i = 0; i < Dialog().PageCount(); ++i) {
      if (Dialog().Page(i).Title() == title) return i;
    }
    ADD_FAILURE() << "no page " << title;
    return 0;
  }
  /// Makes the page current (its window is made the first time) and gives its controls.
  KScriptedControls& Show(const std::string& title) {
    const int i = IndexOf(title);
    auto& window = windows[static_cast<std::size_t>(i)];
    if (!window) window = std::make_unique<KScriptedControls>(Dialog().Page(i));
    Dialog().ShowPage(i, *window);
    return *window;
  }
  KPropertyPage& Page(const std::string& title) { return Dialog().Page(IndexOf(title)); }
  /// The texts of the warning boxes so far (all must be "Parameter Entry Error" boxes).
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const KRecordedBox& box : platform.ui.boxes) {
      EXPECT_EQ(box.caption, "Parameter Entry Error");
      EXPECT_EQ(box.icon, KMsgIcon::Exclamation);
      texts.push_back(box.text);
    }
    return texts;
  }

  KScriptedPlatform platform;
  KGridData settings;
  std::vector<TMeasurementTemplate> templates;
  int applies = 0;
  std::unique_ptr<KGridPropertyDlg> dialog;
  std::vector<std::unique_ptr<KScriptedControls>> windows;
};

}  // namespace quill::testing
