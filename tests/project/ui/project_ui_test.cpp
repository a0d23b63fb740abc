/*
 * Tests the Qt widgets of the project: the Create Graph and Rename dialogs, the tree widget with
 * its popups, and the printing of the tree view. ProjectUiTest adds a test application to the
 * ProjectTest fixture. The tests build widgets over the fixture's rule objects and views, then
 * drive them with setText, key events, popups and processEvents. They check both the widgets and
 * the project. The print test compares what the printout draws with what the tree window shows,
 * found by probing its viewport one pixel line at a time.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "../project_fixture.h"
#include "platform/command_ids.h"
#include "platform/printout.h"
#include "platform/recording_dc.h"
#include "project/ui/new_graph_dlg_widget.h"
#include "project/ui/rename_dlg_widget.h"
#include "project/ui/tree_view_widget.h"
#include "support/test_application.h"

namespace {

// Text counts as accepted only when the validator calls it Acceptable and it fits maxLength;
// validate takes non-const arguments, so copies are passed.
bool Accepts(QLineEdit& edit, const QString& text) {
  QString copy = text;
  int pos = 0;
  return edit.validator()->validate(copy, pos) == QValidator::Acceptable &&
         text.size() <= edit.maxLength();
}

struct ProjectUiTest : ProjectTest {
  // The test application exists before any test builds a widget.
  ProjectUiTest() { quill::testing::TestApplication(); }
};

TEST_F(ProjectUiTest, CreateGraphDialogWidget) {
  // The shared settings preset the polar button and the name Last, which the widget shows on open.
  KNewGraphSettings shared{KNewGraphDlg::kIdPolar, "Last"};
  KNewGraphDlg rules({"Gain"}, shared);
  KNewGraphDlgWidget dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Graph"));
  EXPECT_EQ(dialog.NameEdit().text(), QStringLiteral("Last"));
  EXPECT_EQ(dialog.Kinds().checkedId(), KNewGraphDlg::kIdPolar);
  EXPECT_FALSE(Accepts(dialog.NameEdit(), QStringLiteral("a-b")));
  EXPECT_TRUE(Accepts(dialog.NameEdit(), QStringLiteral("a_b 1")));
  // Eighty characters are refused here, while the rename dialog below accepts 80 and refuses 81.
  EXPECT_FALSE(Accepts(dialog.NameEdit(), QString(80, QLatin1Char('x'))));

  dialog.NameEdit().setText(QStringLiteral("Gain"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open: the name is taken
  // The widget consults the rules, so the same box text appears as in the rule test.
  EXPECT_EQ(platform.ui.boxes.back().text, "Project already contains a graph named 'Gain'");
  dialog.NameEdit().setText(QStringLiteral("  Match "));
  dialog.Kinds().button(KNewGraphDlg::kIdTabular)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // On acceptance the rules hold the trimmed name and the tabular key.
  EXPECT_EQ(rules.Name(), "Match");
  EXPECT_EQ(rules.TypeKey(), "tbl");
}

TEST_F(ProjectUiTest, RenameDialogWidget) {
  KRenameDlgWidget dialog(QStringLiteral("amp"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Document"));
  EXPECT_EQ(dialog.NameEdit().text(), QStringLiteral("amp"));
  // A dot is refused in document names.
  EXPECT_FALSE(Accepts(dialog.NameEdit(), QStringLiteral("amp.s2p")));
  EXPECT_TRUE(Accepts(dialog.NameEdit(), QString(80, QLatin1Char('x'))));
  EXPECT_FALSE(Accepts(dialog.NameEdit(), QString(81, QLatin1Char('x'))));
}

TEST_F(ProjectUiTest, TreeWidgetShowsTheProjectAndOffersItsPopups) {
  KProjTreeView& view = TreeView();
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, true);
  AddGraph("G").AddTemplate("amp:S21");
  // The tree views are notified before the widget is built, so the widget starts from the current
  // project.
  project->NotifyTreeViews();
  std::unique_ptr<QWidget> widget(CreateProjectViewWidget(view, nullptr));
  auto* treeWidget = dynamic_cast<KTreeViewWidget*>(widget.get());
  ASSERT_NE(treeWidget, nullptr);
  QTreeWidget& tree = treeWidget->TreeWidget();
  // The data files come first and the graphs second; a file item shows its name and its path.
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Data Files"));
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("amp [/d/amp.s2p]"));
  QTreeWidgetItem* graph = tree.topLevelItem(1)->child(0);
  ASSERT_NE(graph, nullptr);
  EXPECT_FALSE(graph->icon(0).isNull());

  // Rebuilds keep what the user expanded.
  tree.topLevelItem(1)->setExpanded(true);
  graph->setExpanded(true);
  // Adding H rebuilds the tree, yet the graph branch stays expanded and the new graph becomes
  // current.
  AddGraph("H");
  EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
  EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("H"));

  widget->resize(300, 300);
  widget->show();
  // Showing the widget and processing events gives visualItemRect real geometry for the popup
  // point.
  QApplication::processEvents();
  const QRect rect = tree.visualItemRect(graph);
  std::unique_ptr<QMenu> menu = treeWidget->BuildPopup(rect.center());
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << action->text();
  // The empty text is the separator between Add Measurement and the graph actions.
  EXPECT_EQ(texts,
            (QStringList{QStringLiteral("Add Measurement..."), QString(),
                         QStringLiteral("Delete Graph"), QStringLiteral("Rename Graph...")}));
  // Building the popup makes the item under the point current.
  EXPECT_EQ(tree.currentItem(), graph);

  // Enter on the measurement item opens Modify Measurement.
  tree.setCurrentItem(graph->child(0));
  dialogs.measurementAnswers.push_back({{}, "amp:S11"});
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&tree, &enter);
  // The Enter handling is posted, so pending posts must run before the template is checked.
  platform.posted.RunPending();
  EXPECT_EQ(Graph("G").templates, std::vector<std::string>{"amp:S11"});

  // The Delete Graph action removes it.
  menu = treeWidget->BuildPopup(tree.visualItemRect(tree.topLevelItem(1)->child(1)).center());
  ASSERT_NE(menu, nullptr);
  // Action 2, after the separator, is Delete Graph; here it deletes H, the second graph.
  menu->actions().at(2)->trigger();
  EXPECT_EQ(project->GraphCount(), 1u);
  EXPECT_EQ(tree.topLevelItem(1)->childCount(), 1);
}

// Print View prints what the tree window shows, on one page: items under collapsed
// branches and items scrolled out of sight are left out; Print still prints every item.
TEST_F(ProjectUiTest, PrintViewOfTheTreePrintsTheItemsTheWindowShows) {
  KProjTreeView& view = TreeView();
  for (const char* file : {"/d/amp.s2p", "/d/lna.s2p", "/d/mixer.s2p"})
    project->AddDataFilePaths({file}, kDataFileTouchstone, false, true);
  for (const char* name : {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8"})
    AddGraph(name).AddTemplate("amp:S21");
  project->NotifyTreeViews();
  std::unique_ptr<QWidget> widget(CreateProjectViewWidget(view, nullptr));
  auto* treeWidget = dynamic_cast<KTreeViewWidget*>(widget.get());
  ASSERT_NE(treeWidget, nullptr);
  QTreeWidget& tree = treeWidget->TreeWidget();
  // At 130 pixels high the window cannot hold every item, so scrolling hides some.
  widget->resize(300, 130);
  widget->show();
  QApplication::processEvents();
  // Data files folded; the graphs open, G8 open too, scrolled to the bottom.
  tree.topLevelItem(0)->setExpanded(false);
  tree.topLevelItem(1)->setExpanded(true);
  tree.topLevelItem(1)->child(7)->setExpanded(true);
  tree.scrollToBottom();
  QApplication::processEvents();

  // The window's own answer to what it shows: the item under each pixel line.
  std::vector<std::string> shown;
  // Probing x=5 on each pixel line and dropping repeats yields the visible item texts in order.
  for (int y = 0; y < tree.viewport()->height(); ++y) {
    if (QTreeWidgetItem* item = tree.itemAt(5, y)) {
      const std::string text = item->text(0).toStdString();
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
  }
  ASSERT_GE(shown.size(), 2u);
  ASSERT_EQ(shown.back(), "amp:S21");                                  // the measurement of G8
  ASSERT_EQ(std::count(shown.begin(), shown.end(), "Data Files"), 0);  // scrolled away

  quill::KPrintableView& printable = view;
  EXPECT_TRUE(printable.CanPrintVisible());
  const quill::KRectF page{40, 40, 754, 1083};
  quill::KPrintoutZUK visible("Project", printable, quill::kPrintVisible);
  quill::KRecordingDC measure(794, 1123);
  // Measuring first sets the page count, which comes out as one page for the visible items.
  visible.BeginPrinting(measure, page);
  EXPECT_EQ(visible.Setup().maxPage, 1);
  quill::KRecordingDC dc(794, 1123);
  visible.PrintPage(dc, page, 1);
  visible.EndPrinting();
  // The drawn texts must equal the probed list exactly, in order.
  EXPECT_EQ(dc.Texts(), shown);

  // Print: every item, folded or scrolled away, in tree order.
  quill::KPrintoutZUK whole("Project", printable, printable.GetPrintMode());
  whole.BeginPrinting(measure, page);
  quill::KRecordingDC all(794, 1123);
  whole.PrintPage(all, page, 1);
  whole.EndPrinting();
  const std::vector<std::string> texts = all.Texts();
  // Two branch items, three files and eight graphs, each with one measurement: 21 items.
  ASSERT_EQ(texts.size(), 2u + 3u + 8u + 8u);
  EXPECT_EQ(texts[0], "Data Files");
  EXPECT_EQ(texts[1], "amp [/d/amp.s2p]");
}

}  // namespace
