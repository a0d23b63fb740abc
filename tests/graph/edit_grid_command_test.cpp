// Format Graph as a command: the dialog (scripted here) edits copies of the settings and
// the entries; OK and Apply make one undo step, Cancel without Apply none.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "draw/command_handler.h"
#include "graph/graph_kind.h"
#include "graph/grid_menu_handler.h"
#include "graph/output_document.h"
#include "platform/command_ids.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_writer.h"
#include "support/stored_bytes.h"

namespace quill {
namespace {

KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

struct FormatGraph : ::testing::Test {
  FormatGraph() { doc.AddTemplate("amp:DB(|S[2,1]|)"); }
  ~FormatGraph() override { SetGridFormatRunner(nullptr); }
  std::string Bytes() const { return quill::testing::StoredBytes(doc); }
  /// The dialog: sets the left title, presses Apply `applies` times, sets the right title,
  /// ends with OK or not.
  void Dialog(int applies, bool ok) {
    SetGridFormatRunner([=](TOutputDocument&, KGridData& settings,
                            std::vector<TMeasurementTemplate>& templates,
                            const std::function<void()>& apply) {
      settings.rect.leftTitle = "Gain (dB)";
      templates.at(0).leftAxis = false;
      for (int i = 0; i < applies; ++i)
        apply();
      // Typed after the last Apply: reaches the graph only with OK.
      settings.rect.rightTitle = "Typed later";
      return ok;
    });
  }

  TOutputDocument doc{Manager(), "G", kGraphRect};
};

TEST_F(FormatGraph, OkAndApplyAreOneStepCancelWithoutApplyNone) {
  EXPECT_FALSE(doc.Handler().ExecuteMenuCommand(cmd::kFormatGraph));  // no dialog, no command
  const std::string before = Bytes();
  struct Case {
    int applies;
    bool ok;
    bool step;
  };
  for (const Case c : {Case{0, true, true}, Case{1, false, true}, Case{0, false, false}}) {
    Dialog(c.applies, c.ok);
    ASSERT_TRUE(doc.Handler().ExecuteMenuCommand(cmd::kFormatGraph));
    EXPECT_EQ(doc.Handler().CanUndo(), c.step) << c.applies << c.ok;
    if (!c.step) {
      EXPECT_EQ(Bytes(), before);
      continue;
    }
    EXPECT_EQ(doc.Settings().rect.leftTitle, "Gain (dB)");
    EXPECT_FALSE(doc.Templates().at(0).leftAxis);
    EXPECT_EQ(doc.Settings().rect.rightTitle, c.ok ? "Typed later" : "");
    const std::string after = Bytes();
    doc.Handler().Undo();
    EXPECT_EQ(Bytes(), before);
    doc.Handler().Redo();
    EXPECT_EQ(Bytes(), after);
    EXPECT_EQ(doc.Settings().rect.rightTitle, c.ok ? "Typed later" : "");
    doc.Handler().Undo();
    doc.Handler().ClearStacks();
  }
}

}  // namespace
}  // namespace quill
