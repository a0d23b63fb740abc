// The graph view without a window system: readout defaults of each kind, the page it
// paints, and Export... with its file dialog, the remembered folder and the failure box.

#include <gtest/gtest.h>

#include "graph/graph_kind.h"
#include "graph/output_document.h"
#include "platform/command_ids.h"
#include "platform/doc_manager.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui_services.h"
#include "platform/services.h"
#include "render/grid_view_base.h"

namespace quill {
namespace {

KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

TEST(GridViewBase, ReadoutDefaultsOfEachKind) {
  struct Case {
    int type;
    bool impedance;
    int format;
    int system;
  };
  for (const Case c : {Case{kGraphPolar, true, kReadoutMagAngle, kReadoutReflection},
                       Case{kGraphSmith, true, kReadoutRealImag, kReadoutImpedance},
                       Case{kGraphSmith, false, kReadoutRealImag, kReadoutAdmittance},
                       Case{kGraphRect, true, kReadoutRealImag, kReadoutLeftAxis}}) {
    TOutputDocument doc(Manager(), "G", c.type);
    doc.Settings().smith.impedanceGrid = c.impedance;
    doc.Settings().readoutFormat = 99;
    TGridViewBase view(doc);
    EXPECT_EQ(doc.Settings().readoutFormat, c.format) << c.type;
    EXPECT_EQ(doc.Settings().readoutSystem, c.system) << c.type;
    EXPECT_EQ(doc.Settings().painted, 0);
  }
}

TEST(GridViewBase, EmptyGraphPaintsItsFramedPlotAreaAndNoLegend) {
  TOutputDocument doc(Manager(), "Empty", kGraphRect);
  TGridViewBase view(doc);
  view.SetClientSize(600, 400);
  view.AttachWindow({});
  KRecordingDC dc(600, 400);
  view.Paint(dc);
  // Background, two shadow rectangles and the white framed plot area.
  EXPECT_EQ(dc.OfKind(KDrawKind::FillRect).size(), 1u);
  EXPECT_EQ(dc.OfKind(KDrawKind::Rectangle).size(), 3u);
  const std::vector<std::string> texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Empty"), texts.end());
  EXPECT_EQ(doc.Page().Legend().EntryCount(), 0);
  EXPECT_EQ(doc.Settings().painted, 1);
  // The plot area's default place: wider to the left on a rectangular graph.
  EXPECT_EQ(doc.Page().PlotArea().GetRect(), (TRect{-3000, -1500, 1500, 1500}));
}

TEST(GridViewBase, ExportAsksForAFileAndRemembersTheFolder) {
  KScriptedUIServices ui;
  KPlatformServices services;
  services.ui = &ui;
  const KPlatformServices previous = quill::platform::Install(services);
  TOutputDocument doc(Manager(), "Gain", kGraphRect);
  TGridViewBase view(doc);
  std::vector<std::string> written;
  bool fail = false;
  TGridViewBase::TWindow window;
  window.exportPage = [&](const std::string& path, std::string& error) {
    written.push_back(path);
    error = path + ": cannot be written";
    return !fail;
  };
  view.AttachWindow(std::move(window));
  TGridViewBase::ExportFolder() = "";
  // A name without an extension takes the chosen type's.
  ui.fileAnswers.push_back(KFileDialogResult{"/tmp/pictures/gain", 2});
  EXPECT_TRUE(view.ProcessCommand(cmd::kExportGraph));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], "/tmp/pictures/gain.svg");
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].fileOptions.initialName, "Gain");
  // The next export starts where the last went; a failure is shown.
  fail = true;
  ui.fileAnswers.push_back(KFileDialogResult{"/tmp/pictures/gain.pdf", 1});
  view.ProcessCommand(cmd::kExportGraph);
  ASSERT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.dialogs[1].fileOptions.initialDir, "/tmp/pictures");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1], "/tmp/pictures/gain.pdf");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].caption, "Export Error");
  // Cancelled: nothing written.
  ui.fileAnswers.push_back(std::nullopt);
  view.ProcessCommand(cmd::kExportGraph);
  EXPECT_EQ(written.size(), 2u);
  quill::platform::Install(previous);
}

}  // namespace
}  // namespace quill
