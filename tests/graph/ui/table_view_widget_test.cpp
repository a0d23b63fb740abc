// The tabular graph view's window and the "Tabular Graph Format" dialog's real widgets,
// offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "../../support/graph_project.h"
#include "graph/graph_kind.h"
#include "graph/output_data_table.h"
#include "graph/table_options.h"
#include "graph/ui/output_data_table_widget.h"
#include "graph/ui/tab_format_dlg_widget.h"
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/scripted_services.h"
#include "support/test_application.h"

namespace quill {
namespace {

// Returns the given standard button of the first button box found among the dialog's children.
QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// displayFormat 1 shows as the magnitude/angle radio checked, and the default precision appears as
// "5". On Ok, the dB magnitude/angle choice stores displayFormat 2, and the entered precision 99
// is stored as 30.
TEST(TabFormatDlgWidget, ShowsTheOptionsAndOkStoresTheEdits) {
  // Ensures a QApplication exists before any widget is built.
  quill::testing::TestApplication();
  // The scripted platform records the help pages shown and the clipboard text, so the test can
  // check them.
  KScriptedPlatform platform;
  KODTableOptions options;
  options.displayFormat = 1;
  KTabFormatDlg rules(options);
  KTabFormatDlgWidget dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tabular Graph Format"));
  auto radio = [&](int id) {
    return dialog.findChild<QRadioButton*>(QStringLiteral("radio%1").arg(id));
  };
  auto* precision = dialog.findChild<QLineEdit*>(QStringLiteral("edit221"));
  ASSERT_NE(precision, nullptr);
  EXPECT_TRUE(radio(KTabFormatDlg::kMagAngle)->isChecked());
  EXPECT_EQ(precision->text(), QStringLiteral("5"));

  Button(dialog, QDialogButtonBox::Help)->click();
  EXPECT_EQ(platform.help.shown, std::vector<std::string>{"tabular_graph_format.html"});

  radio(KTabFormatDlg::kDbMagAngle)->click();
  precision->setText(QStringLiteral("99"));  // more than the formats can use
  Button(dialog, QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(rules.Options().displayFormat, 2);
  EXPECT_EQ(rules.Options().precision, 30);
}

// The edit to 9 is dropped on Cancel, so the precision stays at the default 5.
TEST(TabFormatDlgWidget, CancelKeepsTheOptions) {
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  KTabFormatDlg rules(KODTableOptions{});
  KTabFormatDlgWidget dialog(rules);
  dialog.findChild<QLineEdit*>(QStringLiteral("edit221"))->setText(QStringLiteral("9"));
  Button(dialog, QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(rules.Options().precision, 5);
}

// A table of amp:S[2,1] over 6 points in its window.
struct AmpTable {
  // Members initialise in declaration order. The platform and the project exist before Graph(p)
  // runs, and view and window are built only after g.
  KScriptedPlatform platform;
  testing::KGraphProject p;
  TOutputDocument& g = Graph(p);
  KOutputDataTable view{g};
  KOutputDataTableWidget window{view};

  // Adds a 6-point amplifier "amp" and a table graph of amp:S[2,1]. Update runs before returning,
  // so the view and its window see resolved data.
  static TOutputDocument& Graph(testing::KGraphProject& project) {
    quill::testing::TestApplication();
    project.AddAmplifier("amp", 6);
    TOutputDocument& graph = project.AddGraph("Table", kGraphTable, {"amp:S[2,1]"});
    project.Update();
    return graph;
  }
};

// One row per sweep point, so 6 rows. The header of column 1 stacks the label, the source and the
// display part on three lines.
TEST(OutputDataTableWidget, ShowsTheCellsAndFollowsUpdates) {
  AmpTable t;
  TOutputDocument& g = t.g;
  KOutputDataTable& view = t.view;
  QTableWidget& table = t.window.Table();
  ASSERT_EQ(table.columnCount(), 3);
  ASSERT_EQ(table.rowCount(), 6);
  EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("S[2,1]\namp\n(Real)"));
  EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("0.5"));
  EXPECT_EQ(table.item(5, 0)->text(), QStringLiteral("6"));
  EXPECT_GE(table.horizontalHeader()->sectionSize(1), 100);

  // A changed display format shows after the graph's update notification.
  g.TableOptions().displayFormat = 1;
  // Changing the table options alone does not redraw the table; the view picks up the change only
  // when VnEvent is called.
  view.VnEvent(120, 0);
  EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("S[2,1]\namp\n(Mag)"));
  EXPECT_EQ(table.item(0, 1)->text().toStdString(), view.Cells()[0][1]);
}

// The popup's commands that the view does not handle (Add Graph, Print, ...) go along the
// chain to the application; Ctrl+C in the table copies the whole table, not one cell.
TEST(OutputDataTableWidget, PopupCommandsReachTheApplicationAndCtrlCCopiesTheTable) {
  // The application target sits at the tail of the router. SetAppRouter returns the router it
  // replaces, and that router is put back at the end.
  AmpTable t;
  KOutputDataTable& view = t.view;
  KOutputDataTableWidget& window = t.window;
  window.show();

  struct Application : KCommandTarget {
    std::vector<int> ran;
    Application() {
      for (int id : {cmd::kAddDataFile, cmd::kAddMeasurement, cmd::kAddGraph})
        OnCommand(id, [this, id] { ran.push_back(id); });
    }
  } application;
  KCommandRouter router;
  router.SetTail({&application});
  KCommandRouter* previous = platform::SetAppRouter(&router);

  // Of the six non-separator items, 1 to 3 are handled only by the tail, so triggering them runs
  // the application's handlers in that order.
  std::unique_ptr<QMenu> menu = window.BuildPopup();
  std::vector<QAction*> items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items.push_back(a);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(items[0]->isEnabled());   // Format Graph: the view's own
  EXPECT_FALSE(items[4]->isEnabled());  // Print: nobody handles it here
  for (int k : {1, 2, 3})
    items[static_cast<std::size_t>(k)]->trigger();
  EXPECT_EQ(application.ran,
            (std::vector<int>{cmd::kAddDataFile, cmd::kAddMeasurement, cmd::kAddGraph}));

  // One cell is current before Ctrl+C, yet the clipboard must receive the view's whole text form.
  window.Table().setCurrentCell(2, 1);
  window.Table().setFocus();
  QTest::keyClick(&window.Table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(t.platform.clipboard.text, view.TextForm());
  platform::SetAppRouter(previous);
}

}  // namespace
}  // namespace quill
