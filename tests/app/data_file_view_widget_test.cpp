// A data file's text window in the real frame: opened from the project tree, edited,
// saved (safely), read-only, deleted with unsaved edits, and opened at the line of an
// error from the Errors tab.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/file_viewer_app.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_setup.h"
#include "app/ui/tab_client_widget.h"
#include "datafile/file_data_document.h"
#include "datafile/ui/file_data_edit_view_widget.h"
#include "datafile/ui/find_replace_dialog_widget.h"
#include "graph/output_document.h"
#include "measure/output_data.h"
#include "platform/command_ids.h"
#include "platform/safe_file_system.h"
#include "platform/scripted_services.h"
#include "platform/view_names.h"
#include "project/file_view_project_doc.h"
#include "project/ui/tree_view_widget.h"
#include "support/test_application.h"

namespace {

namespace fs = std::filesystem;
using namespace quill::cmd;

// Reads the file in binary mode, so the bytes come back with no line-end translation and can be
// compared exactly with what a test wrote or expects.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Line 4 holds the second point; |S21| there is 4.
const std::string kAmp =
    "! demo amplifier\n# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 4 80 0.1 0 0.3 5\n";

// Text of the question that closing a project with unsaved data-file edits is expected to ask. The
// delete-and-close test compares it whole with the box's text.
const std::string kSaved = "The document has been changed.\n\nDo you want to save the changes?";

// Each test gets a fresh folder holding amp.s2p, a shown main frame, and a new project that reads
// the file. The project has a rectangular graph "Gain" measuring |S[2,1]| of it, and the tests
// drive it through router commands and the scripted platform.
struct DataFileViewTest : ::testing::Test {
  // The process id in the folder name keeps separate runs of the suite apart. amp below is built
  // from dir, which works only because dir is declared first and members initialise in declaration
  // order.
  fs::path dir = fs::temp_directory_path() / ("quill_text_view_" + std::to_string(::getpid()));
  fs::path amp = dir / "amp.s2p";
  // Tests queue answers to message boxes in platform.ui.answers and read back every box shown from
  // platform.ui.boxes. Posted messages wait until platform.posted.RunPending() is called.
  KScriptedPlatform platform;
  std::unique_ptr<KFileViewerApp> app;
  std::unique_ptr<KMainFrame> frame;
  std::unique_ptr<KProjectSetup> setup;
  KFileViewProjectDoc* project = nullptr;
  quill::TOutputDocument* gain = nullptr;

  // The order of these steps matters: the file must exist before it is added, the frame needs the
  // app, and the setup needs the frame. A fatal ASSERT here stops the test body from running.
  void SetUp() override {
    quill::testing::TestApplication();
    fs::create_directories(dir);
    std::ofstream(amp, std::ios::binary) << kAmp;
    app = std::make_unique<KFileViewerApp>(dir.string() + "/", false, std::nullopt);
    frame = std::make_unique<KMainFrame>(*app, nullptr);
    setup = std::make_unique<KProjectSetup>(*app, frame.get());
    frame->resize(900, 600);
    frame->show();
    // File New through the router builds the project as the menu command would, and Current() then
    // returns it.
    app->Router().Execute(kFileNew);
    project = KFileViewProjectDoc::Current();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->AddDataFilePaths({amp.string()}, kDataFileTouchstone, false, true));
    gain = dynamic_cast<quill::TOutputDocument*>(project->AddNamedGraph("Gain", kGraphRect));
    ASSERT_NE(gain, nullptr);
    gain->AddTemplate("amp:|S[2,1]|");
    project->Update();
    // Baseline: the second point of kAmp has |S21| = 4. The later values 5, 6 and 8 therefore show
    // that a saved edit reached the graph.
    ASSERT_NEAR(Trace(), 4.0, 1e-9);
  }
  // Objects are torn down in reverse of how they depend on each other. The folder's permissions
  // are restored before remove_all, because the failed-save test leaves the folder read-only and
  // its files could not be deleted otherwise.
  void TearDown() override {
    setup.reset();
    frame.reset();
    app.reset();
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }

  // Returns Value(2, 1) of the first trace data only when it has exactly two points. Otherwise it
  // returns -1, so a missing trace or a three-point file fails the EXPECT_NEAR checks instead of
  // crashing.
  double Trace() const {
    const TOutputData* data = gain->TraceData(1, 1);
    return data != nullptr && data->PointCount() == 2 ? data->Value(2, 1) : -1.0;
  }
  KTabClientWidget& Client() const { return frame->ClientWidget(); }
  // Looks up the frame window that shows the project's view of the given name. It throws rather
  // than return null, so a missing view fails the test with a message instead of dereferencing
  // nothing.
  KTreeViewWidget& WindowOfView(const char* name) const {
    for (const auto& view : project->GetViews()) {
      if (view->GetViewName() == name) {
        if (auto* w = dynamic_cast<KTreeViewWidget*>(Client().WindowOf(view.get()))) return *w;
      }
    }
    throw std::runtime_error("no window");
  }
  // The data file's tree label starts with "amp [", so it is matched as a prefix and searched at
  // any depth of the tree.
  QTreeWidgetItem* DataFileItem() const {
    QTreeWidget& tree = WindowOfView(quill::views::kProjectTreeView).TreeWidget();
    const auto found =
        tree.findItems(QStringLiteral("amp ["), Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // Null when the active window is not a data-file text window; tests use this to check that the
  // window has closed.
  KFileDataEditWidget* TextWindow() const {
    return dynamic_cast<KFileDataEditWidget*>(Client().ActiveWindow());
  }
  /// Double-clicks the data file in the project tree; the text window comes forward.
  KFileDataEditWidget& OpenFromTree() {
    // Brings the project tree window forward so the clicks below land on its tree.
    app->Router().Execute(kProjectWindow);
    QTreeWidget& tree = WindowOfView(quill::views::kProjectTreeView).TreeWidget();
    // Expanding and processing events gives the item a laid-out, visible rectangle; a collapsed
    // child would have no area to click.
    tree.expandAll();
    QApplication::processEvents();
    QTreeWidgetItem* item = DataFileItem();
    EXPECT_NE(item, nullptr);
    tree.setCurrentItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    // Press and release select the item, then the double-click event is sent straight to the
    // viewport, as a real double click ends.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, tree.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &twice);
    platform.posted.RunPending();  // the tree brings the window forward by a posted message
    KFileDataEditWidget* text = TextWindow();
    if (text == nullptr) throw std::runtime_error("the text window did not come forward");
    // LoadStep keeps returning true while more of the file is left to load. Looping until it
    // returns false means the editor holds the whole text before the test inspects it.
    while (text->LoadStep()) {
    }
    return *text;
  }
  /// Types `with` over the first `what` of the text, with real key presses.
  static void TypeOver(KFileDataEditWidget& text, const QString& what, const QString& with) {
    // find returns a cursor selecting the first match, so the typed keys replace exactly that
    // text. For example, " 4 80" becomes " 5 80".
    QPlainTextEdit& editor = text.Editor();
    editor.setTextCursor(editor.document()->find(what));
    QTest::keyClicks(&editor, with);
  }
  /// The project tree's popup for the data file; the action of that text.
  QAction* PopupAction(std::unique_ptr<QMenu>& menu, const QString& text) {
    KTreeViewWidget& window = WindowOfView(quill::views::kProjectTreeView);
    // Builds the menu a right-click on the data file item would show. The menu is handed to the
    // caller's unique_ptr so the returned action stays alive while it is triggered.
    menu = window.BuildPopup(window.TreeWidget().visualItemRect(DataFileItem()).center());
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
};

TEST_F(DataFileViewTest, OpenEditWarnOnUpdateSaveAndTheGraphFollows) {
  KFileDataEditWidget& text = OpenFromTree();
  EXPECT_TRUE(text.Editor().toPlainText().toStdString() == kAmp);
  EXPECT_EQ(text.Editor().document()->findBlockByNumber(1).text(),
            QStringLiteral("# GHZ S MA R 50"));
  const auto& labels = Client().Client().TabLabels();
  // SelectedTab is taken as one-based here, hence the -1 to index the labels.
  EXPECT_EQ(labels.at(static_cast<std::size_t>(Client().Client().SelectedTab() - 1)), "amp");
  EXPECT_FALSE(text.Editor().isReadOnly());
  // Opening again brings the same window forward.
  const std::size_t windows = Client().Client().Children().size();
  KFileDataEditWidget& again = OpenFromTree();
  EXPECT_EQ(&again, &text);
  EXPECT_EQ(Client().Client().Children().size(), windows);

  // The project's dirty state is recorded before typing so the check after saving can show that
  // text edits do not mark the project.
  const bool projectDirty = project->IsDirty();
  TypeOver(text, QStringLiteral(" 4 80"), QStringLiteral(" 5 80"));
  TSimDataDocument* data = project->FindDataFile("amp");
  ASSERT_TRUE(data->HasUnsavedEdits());
  app->Router().Execute(kUpdate);
  // Update with unsaved edits shows exactly one box, a warning, and the graph keeps the value from
  // disk.
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Warning");
  EXPECT_EQ(
      platform.ui.boxes[0].text,
      "'amp' has not been saved.\nMeasurements only use data that has been commited to disk.");
  EXPECT_NEAR(Trace(), 4.0, 1e-9) << "the graph uses what is on disk";

  // Ctrl+S in the text window saves the text and updates the graphs.
  Client().Client().ActivateWindow(&text);
  app->Router().Execute(kFileSave);
  // Still one box: the save raised no message of its own.
  EXPECT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(Slurp(amp),
            "! demo amplifier\n# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n"
            "2 0.4 10 5 80 0.1 0 0.3 5\n");
  EXPECT_FALSE(data->HasUnsavedEdits());
  EXPECT_NEAR(Trace(), 5.0, 1e-9);
  // The temporary file used while saving must not be left in the folder.
  EXPECT_FALSE(fs::exists(dir / "__zuk.tmp"));
  EXPECT_EQ(project->IsDirty(), projectDirty) << "text edits are the data file's";

  // Undo comes back through the Edit menu's command, and Find Next through the search.
  KCommandEnabler undo = app->Router().Query(kEditUndo);
  EXPECT_TRUE(undo.enabled);
  text.SearchDialog().FindText().setText(QStringLiteral("0.4 0"));
  ASSERT_TRUE(text.SearchDialog().FindNext());
  EXPECT_EQ(text.Editor().textCursor().blockNumber(), 2);
  text.SearchDialog().ReplaceText().setText(QStringLiteral("0.45 0"));
  EXPECT_EQ(text.SearchDialog().ReplaceAll(), 1);
  EXPECT_TRUE(data->HasUnsavedEdits());
  app->Router().Execute(kEditUndo);
  EXPECT_EQ(text.Editor().document()->findBlockByNumber(2).text(),
            QStringLiteral("1 0.5 0 2 90 0.1 0 0.4 0"));

  // Renaming the data file relabels its tab.
  ASSERT_EQ(project->RenameDataFile("amp", "preamp"), kRenamed);
  const auto& renamed = Client().Client().TabLabels();
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), "preamp"), renamed.end());
}

TEST_F(DataFileViewTest, ReadOnlyDataFileRefusesTypingUntilItIsEditableAgain) {
  KFileDataEditWidget& text = OpenFromTree();
  std::unique_ptr<QMenu> menu;
  // The menu is rebuilt each time, because its checked and enabled states reflect the data file at
  // build time.
  QAction* readOnly = PopupAction(menu, QStringLiteral("Read Only"));
  ASSERT_NE(readOnly, nullptr);
  EXPECT_FALSE(readOnly->isChecked());
  readOnly->trigger();
  EXPECT_TRUE(project->FindDataFile("amp")->IsReadOnly());
  EXPECT_TRUE(text.Editor().isReadOnly());

  // Typing into a read-only editor changes neither the text nor the unsaved-edits state.
  QTest::keyClicks(&text.Editor(), QStringLiteral("typed"));
  EXPECT_EQ(text.Editor().toPlainText().toStdString(), kAmp);
  EXPECT_FALSE(project->FindDataFile("amp")->HasUnsavedEdits());
  Client().Client().ActivateWindow(&text);
  // With the text window active, commands that would change the text are disabled, while Find
  // stays available.
  EXPECT_FALSE(app->Router().Query(kEditPaste).enabled);
  EXPECT_FALSE(app->Router().Query(kEditReplace).enabled);
  EXPECT_TRUE(app->Router().Query(kEditFind).enabled);

  readOnly = PopupAction(menu, QStringLiteral("Read Only"));
  ASSERT_NE(readOnly, nullptr);
  EXPECT_TRUE(readOnly->isChecked());
  readOnly->trigger();
  EXPECT_FALSE(text.Editor().isReadOnly());
  TypeOver(text, QStringLiteral("demo"), QStringLiteral("test"));
  EXPECT_TRUE(project->FindDataFile("amp")->HasUnsavedEdits());
  // With unsaved edits the flag cannot be set: that would strand the edits.
  readOnly = PopupAction(menu, QStringLiteral("Read Only"));
  ASSERT_NE(readOnly, nullptr);
  EXPECT_FALSE(readOnly->isEnabled());

  // A data file read-only from the start opens read-only.
  app->Router().Execute(kProjectWindow);
  // Clearing the editor's modified mark leaves no unsaved edits. The read-only toggle can then be
  // set, and the close below asks nothing, since no answer is queued.
  text.Editor().document()->setModified(false);
  project->ToggleReadOnly("amp");
  Client().Client().ActivateWindow(&text);
  app->Router().Execute(kFileClose);
  EXPECT_EQ(TextWindow(), nullptr);
  // Reopening after the close gives a new window, which starts read-only because the flag is
  // already set.
  EXPECT_TRUE(OpenFromTree().Editor().isReadOnly());
}

TEST_F(DataFileViewTest, DeletingOrClosingWithUnsavedEditsAsksAndCancelKeepsBoth) {
  KFileDataEditWidget& text = OpenFromTree();
  TypeOver(text, QStringLiteral("demo"), QStringLiteral("test"));

  // Delete from the tree: Cancel keeps the data file and the edits.
  app->Router().Execute(kProjectWindow);
  WindowOfView(quill::views::kProjectTreeView).TreeWidget().setCurrentItem(DataFileItem());
  // Answers are used in the order boxes appear; this Cancel answers the delete question.
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  app->Router().Execute(kEditDelete);
  // The tree updates after a delete, cancelled or not, and the update warns of the edits.
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[1].caption, "Warning");
  EXPECT_EQ(platform.ui.boxes[0].caption, "Delete Document");
  EXPECT_EQ(platform.ui.boxes[0].text,
            "Do you want to save 'amp' before removing from the project?");
  EXPECT_EQ(platform.ui.boxes[0].buttons, KMsgButtons::YesNoCancel);
  ASSERT_NE(project->FindDataFile("amp"), nullptr);
  EXPECT_TRUE(project->FindDataFile("amp")->HasUnsavedEdits());
  EXPECT_TRUE(text.Editor().toPlainText().startsWith(QStringLiteral("! test amplifier")));

  // Closing the project asks too; Cancel keeps the project.
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  // File New must close the current project first. It asks about the text's edits under the data
  // file's name, and Cancel leaves the same project current.
  app->Router().Execute(kFileNew);
  ASSERT_EQ(platform.ui.boxes.size(), 3u);
  EXPECT_EQ(platform.ui.boxes[2].caption, "amp");
  EXPECT_EQ(platform.ui.boxes[2].text, kSaved);
  EXPECT_EQ(KFileViewProjectDoc::Current(), project);

  // Closing the text window alone asks; Yes saves it.
  Client().Client().ActivateWindow(&text);
  // Yes saves before the window closes. Exactly one more box appears, making four.
  platform.ui.answers.push_back(KMsgAnswer::Yes);
  app->Router().Execute(kFileClose);
  EXPECT_EQ(platform.ui.boxes.size(), 4u);
  // rfind(..., 0) == 0 is a starts-with test: the save wrote the "test" edit.
  EXPECT_EQ(Slurp(amp).rfind("! test amplifier", 0), 0u);
  EXPECT_EQ(TextWindow(), nullptr);
  EXPECT_NE(project->FindDataFile("amp"), nullptr);

  // Delete with unsaved edits, No: the data file and its window go, the file stays.
  KFileDataEditWidget& reopened = OpenFromTree();
  TypeOver(reopened, QStringLiteral("test"), QStringLiteral("gone"));
  app->Router().Execute(kProjectWindow);
  WindowOfView(quill::views::kProjectTreeView).TreeWidget().setCurrentItem(DataFileItem());
  // No discards the "gone" edit. The data file leaves the project but the file on disk keeps the
  // last saved text.
  platform.ui.answers.push_back(KMsgAnswer::No);
  app->Router().Execute(kEditDelete);
  EXPECT_EQ(project->FindDataFile("amp"), nullptr);
  for (const auto& child : Client().Client().Children())
    EXPECT_NE(child.view->GetViewName(), quill::views::kEditView) << "its window went with it";
  EXPECT_EQ(Slurp(amp).rfind("! test amplifier", 0), 0u);
}

TEST_F(DataFileViewTest, FailedSaveKeepsTheOldFileAndTheEdits) {
  KFileDataEditWidget& text = OpenFromTree();
  TypeOver(text, QStringLiteral(" 4 80"), QStringLiteral(" 6 80"));
  // Read and execute only: the folder can be listed but no file can be created in it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // As root the folder's permissions do not stop a write: the file system refuses the
  // temporary file as a read-only folder would.
  struct ReadOnlyFolder : KSafeFileSystem {
    // Returning null refuses every new file, standing in for the folder's refusal when permissions
    // do not apply.
    std::unique_ptr<std::ostream> CreateNew(const std::string&) override { return nullptr; }
  } readOnlyFolder;
  // If creating the probe file succeeds despite the read-only folder, permissions are not enforced
  // for this process. Only then is the refusing file system installed; the probe is removed
  // further down.
  const bool root = std::ofstream(dir / "probe").good();
  KSafeFileSystem* previous = root ? KSafeFileSystem::Install(&readOnlyFolder) : nullptr;

  Client().Client().ActivateWindow(&text);
  app->Router().Execute(kFileSave);
  // The previous file system is restored right after the failed save so the second save below uses
  // the normal one.
  if (root) KSafeFileSystem::Install(previous);
  // Two boxes: the specific reason first, then the generic write error.
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Error saving data file");
  EXPECT_EQ(platform.ui.boxes[0].text,
            "Could not create a temporary file in the folder of " + amp.string());
  EXPECT_EQ(platform.ui.boxes[1].text, "Document write error.");
  // After the failure, the old file, the typed edits and the graph's value of 4 all remain as they
  // were.
  EXPECT_EQ(Slurp(amp), kAmp);
  EXPECT_TRUE(project->FindDataFile("amp")->HasUnsavedEdits());
  EXPECT_TRUE(text.Editor().toPlainText().contains(QStringLiteral(" 6 80")));
  EXPECT_NEAR(Trace(), 4.0, 1e-9);

  fs::permissions(dir, fs::perms::owner_all);
  fs::remove(dir / "probe");
  app->Router().Execute(kFileSave);
  // The retry adds no box, and the graph now shows the saved 6.
  EXPECT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_NEAR(Trace(), 6.0, 1e-9);
}

TEST_F(DataFileViewTest, TheTextFollowsTheFileOnDiskUnlessItHoldsEdits) {
  KFileDataEditWidget& text = OpenFromTree();
  // GoToLine(3) puts the caret on block 2, and the reload is expected to leave it there.
  text.GoToLine(3);
  const std::string rewritten = kAmp + "3 0.3 20 6 70 0.1 0 0.2 9\n";
  std::ofstream(amp, std::ios::binary | std::ios::trunc) << rewritten;
  // Moving the modification time 2 s ahead makes the rewrite visible even if it lands within the
  // file system's time resolution.
  fs::last_write_time(amp, fs::file_time_type::clock::now() + std::chrono::seconds(2));
  ASSERT_TRUE(project->CheckDataFilesOnDisk());
  // The reload arrives in pieces, so it is stepped to the end before the text is compared.
  while (text.LoadStep()) {
  }
  EXPECT_EQ(text.Editor().toPlainText().toStdString(), rewritten);
  EXPECT_EQ(text.Editor().textCursor().blockNumber(), 2) << "the caret keeps its line";
  EXPECT_FALSE(project->FindDataFile("amp")->HasUnsavedEdits());

  // Its own save is not read back: the undo history stays.
  TypeOver(text, QStringLiteral("demo"), QStringLiteral("test"));
  Client().Client().ActivateWindow(&text);
  app->Router().Execute(kFileSave);
  // Undo history surviving the save shows that the window did not reload its own write.
  EXPECT_TRUE(text.Editor().document()->isUndoAvailable());

  // Unsaved edits are never replaced by what another program wrote.
  TypeOver(text, QStringLiteral("test"), QStringLiteral("mine"));
  std::ofstream(amp, std::ios::binary | std::ios::trunc) << kAmp;
  fs::last_write_time(amp, fs::file_time_type::clock::now() + std::chrono::seconds(4));
  // The check still reports a change read from disk, but the text window keeps "mine" and its
  // unsaved state.
  ASSERT_TRUE(project->CheckDataFilesOnDisk());
  EXPECT_TRUE(text.Editor().toPlainText().startsWith(QStringLiteral("! mine amplifier")));
  EXPECT_TRUE(project->FindDataFile("amp")->HasUnsavedEdits());
}

TEST_F(DataFileViewTest, SavingOneEditedLineWritesEveryOtherLineByteForByte) {
  // Past the first 256 KiB, which is all ASCII: comments in Latin-1 (micro and degree
  // signs), and line ends of three kinds.
  std::string head = "! demo amplifier\r\n# GHZ S MA R 50\r\n";
  while (head.size() < 300 * 1024)
    head += "! padding line to push the rest past the first piece read\n";
  const std::string bytes = head +
                            "! 25 \xB0"
                            "C, 3 \xB5m gate\r\n" +
                            "! ends in a lone CR\r" + "! \xE9t\xE9 \xB1 1 dB\n" +
                            "1 0.5 0 2 90 0.1 0 0.4 0\r\n" + "2 0.4 10 4 80 0.1 0 0.3 5\n";
  std::ofstream(amp, std::ios::binary | std::ios::trunc) << bytes;
  fs::last_write_time(amp, fs::file_time_type::clock::now() + std::chrono::seconds(2));
  // Update makes the project read the new file before its text window opens.
  project->Update();
  KFileDataEditWidget& text = OpenFromTree();
  EXPECT_TRUE(text.Editor().toPlainText().contains(QStringLiteral("25 \u00B0C, 3 \u00B5m gate")))
      << "read as Latin-1, not as U+FFFD";

  TypeOver(text, QStringLiteral(" 4 80"), QStringLiteral(" 5 80"));
  Client().Client().ActivateWindow(&text);
  app->Router().Execute(kFileSave);
  // The streamed message is evaluated only when the check fails, which is exactly when boxes is
  // non-empty and at(0) exists.
  EXPECT_TRUE(platform.ui.boxes.empty()) << platform.ui.boxes.at(0).text;
  std::string expected = bytes;
  // " 4 80" occurs once in bytes, so expected differs from the written file only on that line.
  expected.replace(expected.find(" 4 80"), 5, " 5 80");
  EXPECT_TRUE(Slurp(amp) == expected) << "only the edited line differs";
  EXPECT_NEAR(Trace(), 5.0, 1e-9);

  // A character Latin-1 cannot hold is refused by name and shown; nothing is written.
  QPlainTextEdit& editor = text.Editor();
  QTextCursor before = editor.document()->find(QStringLiteral("gate"));
  // Collapsing the found selection to its start puts the caret just before "gate".
  before.setPosition(before.selectionStart());
  editor.setTextCursor(before);
  // Key_unknown with text inserts the character itself, as typing it would.
  QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QStringLiteral("\u20AC"),
                      Qt::NoModifier);
  ASSERT_TRUE(editor.toPlainText().contains(QStringLiteral("m \u20ACgate")));
  app->Router().Execute(kFileSave);
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Error saving data file");
  const int line = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 1;
  EXPECT_EQ(platform.ui.boxes[0].text,
            "Line " + std::to_string(line) +
                " holds '\xE2\x82\xAC' (U+20AC), which Latin-1, the encoding of this file, "
                "cannot hold. Nothing was saved: replace or remove the character and save again.");
  EXPECT_EQ(platform.ui.boxes[1].text, "Document write error.");
  // Nothing was written, the offending character is selected for the user, and the edits stay
  // unsaved.
  EXPECT_TRUE(Slurp(amp) == expected);
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("\u20AC"));
  EXPECT_TRUE(project->FindDataFile("amp")->HasUnsavedEdits());
}

TEST_F(DataFileViewTest, AFileWrittenByAnotherProgramIsOverwrittenOnlyAfterAYes) {
  KFileDataEditWidget& text = OpenFromTree();
  TypeOver(text, QStringLiteral(" 4 80"), QStringLiteral(" 7 80"));
  const std::string other = kAmp + "3 0.3 20 6 70 0.1 0 0.2 9\n";
  // Another program overwrites the file while the text window holds edits, without the window
  // reading it back.
  std::ofstream(amp, std::ios::binary | std::ios::trunc) << other;
  Client().Client().ActivateWindow(&text);

  // Cancel: the file and the edits both stay, and no write error is reported.
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  app->Router().Execute(kFileSave);
  // Cancel on the overwrite question raises no write-error box after it.
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Save Data File");
  EXPECT_EQ(platform.ui.boxes[0].buttons, KMsgButtons::YesNoCancel);
  EXPECT_EQ(Slurp(amp), other);
  EXPECT_TRUE(text.Editor().toPlainText().contains(QStringLiteral(" 7 80")));
  EXPECT_TRUE(project->FindDataFile("amp")->HasUnsavedEdits());

  // Closing the window: "save the changes?" Yes, then the same question; Cancel keeps it.
  platform.ui.answers.push_back(KMsgAnswer::Yes);
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  app->Router().Execute(kFileClose);
  ASSERT_EQ(platform.ui.boxes.size(), 3u);
  EXPECT_EQ(platform.ui.boxes[2].caption, "Save Data File");
  EXPECT_EQ(TextWindow(), &text);
  EXPECT_EQ(Slurp(amp), other);

  // No: the edits go and the window shows the file as the other program wrote it.
  platform.ui.answers.push_back(KMsgAnswer::No);
  // No discards the edits and reloads the file as the other program wrote it.
  app->Router().Execute(kFileSave);
  ASSERT_EQ(platform.ui.boxes.size(), 4u);
  while (text.LoadStep()) {
  }
  EXPECT_EQ(text.Editor().toPlainText().toStdString(), other);
  EXPECT_FALSE(project->FindDataFile("amp")->HasUnsavedEdits());
  EXPECT_EQ(Slurp(amp), other);

  // Yes: the edits are written over it.
  TypeOver(text, QStringLiteral(" 4 80"), QStringLiteral(" 8 80"));
  // Another rewrite, back to two points, while " 8 80" is typed over the three-point text.
  std::ofstream(amp, std::ios::binary | std::ios::trunc) << kAmp;
  platform.ui.answers.push_back(KMsgAnswer::Yes);
  app->Router().Execute(kFileSave);
  ASSERT_EQ(platform.ui.boxes.size(), 5u);
  // Yes writes the editor's text, which is the three-point text with " 8 80", over the file.
  EXPECT_EQ(Slurp(amp),
            other.substr(0, other.find(" 4 80")) + " 8 80" + other.substr(other.find(" 4 80") + 5));
  // Read directly, because Trace() returns -1 for anything other than two points.
  const TOutputData* data = gain->TraceData(1, 1);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->PointCount(), 3);
  EXPECT_NEAR(data->Value(2, 1), 8.0, 1e-9) << "the graph follows the saved edits";
}

TEST_F(DataFileViewTest, AnErrorOpensTheTextAtItsLine) {
  std::ofstream(amp, std::ios::binary | std::ios::trunc)
      << "! demo amplifier\n# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 x 80 0.1 0 0.3 5\n";
  fs::last_write_time(amp, fs::file_time_type::clock::now() + std::chrono::seconds(2));
  app->Router().Execute(kUpdate);
  KTreeViewWidget& errors = WindowOfView(quill::views::kErrorReportView);
  QTreeWidget& tree = errors.TreeWidget();
  ASSERT_GE(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* error = tree.topLevelItem(0);
  EXPECT_TRUE(error->text(0).startsWith(QStringLiteral("amp : Error reading line 4")))
      << error->text(0).toStdString();
  Client().Client().ActivateWindow(&errors);
  tree.setCurrentItem(error);
  // Return on the error item asks for the data file's text, which arrives through a posted
  // message.
  QTest::keyClick(&tree, Qt::Key_Return);
  platform.posted.RunPending();
  KFileDataEditWidget* text = TextWindow();
  ASSERT_NE(text, nullptr);
  while (text->LoadStep()) {
  }
  EXPECT_EQ(text->Editor().textCursor().blockNumber(), 3);

  // Mend the line, save: the next update has no error and closes the Errors tab.
  TypeOver(*text, QStringLiteral("x"), QStringLiteral("3"));
  app->Router().Execute(kFileSave);
  EXPECT_NEAR(Trace(), 3.0, 1e-9);
  // A clean update leaves the project without its Errors view.
  for (const auto& view : project->GetViews())
    EXPECT_NE(view->GetViewName(), quill::views::kErrorReportView);
}

}  // namespace
