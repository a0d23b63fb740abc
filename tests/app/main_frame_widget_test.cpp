/*
 * Builds the Qt main frame around a file viewer application and checks what it makes from the
 * command table: menu titles, menu and tool bar actions with text and status tips, enabling,
 * checking and the status bar. Attaching a view to a document adds a tab along the bottom of the
 * client widget and merges the view's menu into the menu bar; destroying the views removes both. A
 * view owning status fields gets sinks for them while active and loses them when another window
 * comes forward. Test mode adds a Test menu, and the tab strip is checked for windows added after
 * layout.
 */
#include "app/ui/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <filesystem>

#include "app/file_viewer_app.h"
#include "app/ui/about_dialog.h"
#include "app/ui/scroll_note_tab.h"
#include "app/ui/tab_client_widget.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/qt/qt_command_bars.h"
#include "platform/scripted_services.h"
#include "platform/status_fields.h"
#include "platform/view.h"
#include "platform/view_names.h"
#include "support/test_application.h"

namespace {

using namespace quill::cmd;

// Reads the top-level menu titles in menu bar order, mnemonic ampersands included.
QStringList MenuTitles(QMainWindow& w) {
  QStringList titles;
  for (QAction* a : w.menuBar()->actions())
    titles << a->text();
  return titles;
}

// Minimal graph view whose menu id makes the frame add the View menu while it is active.
class GraphView : public KView {
 public:
  using KView::KView;
  std::string GetViewName() const override { return quill::views::kGridDocumentView; }
  int GetMenuId() const override { return kGraphViewMenu; }
};

struct FrameTest : ::testing::Test {
  // Named after the process id, and used as the application's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill_frame_" + std::to_string(::getpid()));
  KScriptedPlatform platform;
  void SetUp() override {
    // Makes sure the Qt application exists before any widget is built.
    quill::testing::TestApplication();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FrameTest, MenusToolBarAndStatusBarFromTheCommandTable) {
  KFileViewerApp app(dir.string() + "/", false, std::nullopt);
  KMainFrame frame(app, nullptr);
  EXPECT_EQ(MenuTitles(frame), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                            QStringLiteral("&Project"), QStringLiteral("&Window"),
                                            QStringLiteral("&Help")}));
  KQtCommandBars& bars = frame.CommandBars();
  ASSERT_EQ(bars.MenuActions(kFileOpen).size(), 1u);
  // The menu text carries its shortcut after a tab.
  EXPECT_EQ(bars.MenuActions(kFileOpen)[0]->text(), QStringLiteral("&Open...\tCtrl+O"));
  EXPECT_EQ(bars.MenuActions(kFileOpen)[0]->statusTip(),
            QStringLiteral("Open an existing project"));
  EXPECT_EQ(bars.Menus()[0]->menuAction()->statusTip(), QStringLiteral("File/document operations"));

  // Enabling is only brought up to date on request, so it runs before the greyed and checked
  // states are read.
  bars.UpdateEnabling();
  EXPECT_FALSE(bars.MenuActions(kUpdate)[0]->isEnabled()) << "no project: greyed";
  EXPECT_TRUE(bars.MenuActions(kDefaultTemplate)[0]->isEnabled());
  EXPECT_TRUE(bars.MenuActions(kShowToolBar)[0]->isChecked());

  QToolBar* tools = frame.ToolBar();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->windowTitle(), QStringLiteral("Tools"));
  ASSERT_NE(bars.ToolBarAction(kUpdate), nullptr);
  EXPECT_EQ(bars.ToolBarAction(kUpdate)->statusTip(), QStringLiteral("Update all measurements"));
  EXPECT_EQ(tools->actions().size(), 8);
  EXPECT_NE(frame.statusBar(), nullptr);

  // A view becomes a tab along the bottom; its menu joins the frame's.
  KDocument doc(app.GetDocManager());
  doc.SetTitle("Gain");
  // Attaching a view is what adds the tab; processEvents lets the queued UI work run before the
  // strip is read.
  doc.AttachView(std::make_unique<GraphView>(doc));
  QApplication::processEvents();
  EXPECT_EQ(frame.ClientWidget().TabStrip()->count(), 1);
  EXPECT_EQ(frame.ClientWidget().TabStrip()->shape(), QTabBar::TriangularSouth);
  // The first view's window is the one shown, not merely tracked.
  QWidget* shown = frame.ClientWidget().ActiveWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisibleTo(&frame.ClientWidget()));
  EXPECT_EQ(MenuTitles(frame), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                            QStringLiteral("&View"), QStringLiteral("&Project"),
                                            QStringLiteral("&Window"), QStringLiteral("&Help")}));
  EXPECT_EQ(bars.MenuActions(kViewAll)[0]->text(), QStringLiteral("View &All \tCtrl+A"));
  // Destroying the view removes its tab and the View menu, leaving the five frame menus.
  doc.DestroyViews();
  EXPECT_EQ(frame.ClientWidget().TabStrip()->count(), 0);
  EXPECT_EQ(MenuTitles(frame).size(), 5);
}

// A graph view's three status fields join the status bar while it is active and go with
// it; the view writes them and the message bar through what the frame handed it.
TEST_F(FrameTest, TheActiveViewsStatusFieldsJoinTheStatusBar) {
  // Graph view that also owns three status fields and keeps the sinks the frame hands it, so the
  // test can write through them.
  struct StatusView : GraphView, KStatusFieldOwner {
    using GraphView::GraphView;
    std::vector<TStatusSink> fields;
    TStatusSink message;
    int GetStatusFieldCount() const override { return 3; }
    void AttachStatusBar(std::vector<TStatusSink> f, TStatusSink m) override {
      fields = std::move(f);
      message = std::move(m);
    }
  };
  KFileViewerApp app(dir.string() + "/", false, std::nullopt);
  KMainFrame frame(app, nullptr);
  KDocument doc(app.GetDocManager());
  doc.SetTitle("Gain");
  auto& view = static_cast<StatusView&>(doc.AttachView(std::make_unique<StatusView>(doc)));
  QApplication::processEvents();
  ASSERT_EQ(view.fields.size(), 3u);
  // The sink list is zero-based while the labels are numbered from 1, so fields[1] writes the
  // label named StatusField2.
  view.fields[1]("  3.25 GHz");
  view.message("x : 12");
  auto* second = frame.statusBar()->findChild<QLabel*>(QStringLiteral("StatusField2"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(), QStringLiteral("  3.25 GHz"));
  EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("x : 12"));

  // Another window comes forward: the fields go and the view is told.
  KDocument other(app.GetDocManager());
  // A view on another document brings its window forward, which takes the first view's sinks away
  // and removes its labels.
  other.AttachView(std::make_unique<GraphView>(other));
  QApplication::processEvents();
  EXPECT_TRUE(view.fields.empty());
  EXPECT_EQ(frame.statusBar()->findChild<QLabel*>(QStringLiteral("StatusField2")), nullptr);
  // Views are destroyed before their documents leave scope.
  other.DestroyViews();
  doc.DestroyViews();
}

TEST_F(FrameTest, TestModeAddsTheTestMenu) {
  // The second argument true turns on test mode.
  KFileViewerApp app(dir.string() + "/", true, std::nullopt);
  KMainFrame frame(app, nullptr);
  EXPECT_EQ(MenuTitles(frame).back(), QStringLiteral("&Test"));
  ASSERT_EQ(frame.CommandBars().MenuActions(kTabWindowsToClipboard).size(), 1u);
}

TEST_F(FrameTest, AboutBoxShowsTheVersion) {
  // The dialog is given the bare version string and shows it after "Version ".
  KAboutDialog about(nullptr, QStringLiteral("1.2.3"));
  EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("Version 1.2.3"));
  EXPECT_FALSE(about.NoticeLabel()->text().isEmpty());
}

}  // namespace

namespace {

// The client is laid out while it has no tabs (an empty strip has no height); windows added
// afterwards must still get a visible strip with their labels, above which they sit.
TEST_F(FrameTest, TabStripAppearsForWindowsAddedAfterLayout) {
  KTabClientWidget client(nullptr);
  // Lets the widget be shown and laid out without appearing on screen.
  client.setAttribute(Qt::WA_DontShowOnScreen);
  client.resize(800, 600);
  client.show();
  quill::testing::TestApplication().processEvents();
  auto* first = new QWidget;
  auto* second = new QWidget;
  // Windows added with no view get default labels numbered from 1.
  client.AddWindow(first, nullptr);
  client.AddWindow(second, nullptr);
  quill::testing::TestApplication().processEvents();
  const KSrollNoteTab* strip = client.TabStrip();
  ASSERT_EQ(strip->count(), 2);
  EXPECT_EQ(strip->tabText(0).toStdString(), "Child 1");
  EXPECT_GE(strip->height(), strip->sizeHint().height());
  EXPECT_GT(strip->height(), 0);
  // The strip sits on the client's bottom edge and the second window ends at or above its top.
  EXPECT_EQ(strip->geometry().bottom(), client.rect().bottom());
  EXPECT_LE(second->geometry().bottom(), strip->geometry().top());
}

}  // namespace
