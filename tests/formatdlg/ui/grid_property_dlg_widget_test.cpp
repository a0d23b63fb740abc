// The format dialog on a real graph window (offscreen): opened by double click, the
// popup and the Edit command; its edits reach the stored graph and the painted page as
// one undo step; Apply then Cancel keeps what was applied.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sstream>

#include "../../support/graph_project.h"
#include "formatdlg/labels_dlg_page.h"
#include "formatdlg/limits_dlg_page.h"
#include "formatdlg/polar_dlg_page.h"
#include "formatdlg/smith_dlg_page.h"
#include "formatdlg/traces_dlg_page.h"
#include "formatdlg/ui/grid_property_dlg_widget.h"
#include "formatdlg/ui/property_page_widget.h"
#include "formatdlg/ui/spin_edits.h"
#include "graph/graph_kind.h"
#include "graph/grid_menu_handler.h"
#include "platform/command_ids.h"
#include "platform/object_stream_writer.h"
#include "platform/scripted_ui_services.h"
#include "platform/services.h"
#include "render/grid_view_base.h"
#include "render/ui/grid_view_widget.h"
#include "support/stored_bytes.h"
#include "support/test_application.h"

namespace quill {
namespace {

using Script = std::function<void(KGridPropertyDlgWidget&)>;

// Fixture for every test. Open builds a project with an amplifier and one graph, attaches a view
// that the graph owns and shows a window on it. The helpers then drive the modal dialog from a
// zero-delay timer, because the call that opens the dialog only returns once it has closed.
struct FormatDialog : ::testing::Test {
  // The test application is made before any widget, and the format runner is installed before
  // anything can ask for the dialog. p.Update() runs before the view and window are built on the
  // graph.
  void Open(int kind, const std::vector<std::string>& entries) {
    quill::testing::TestApplication();
    InstallGridFormatRunner();
    p.AddAmplifier("amp");
    graph = &p.AddGraph("Gain", kind, entries);
    p.Update();
    // The graph owns its view, as in the program, so its notifications reach the window.
    view = &static_cast<TGridViewBase&>(graph->AttachView(std::make_unique<TGridViewBase>(*graph)));
    // A fixed window size gives the page the same size each time, so pictures taken within one
    // test can be compared pixel for pixel.
    widget = std::make_unique<KGridViewWidget>(*view);
    widget->resize(900, 600);
    widget->show();
    // The first Settle lets the window lay out and paint before a test reads any bytes or
    // pictures.
    Settle();
  }
  // Teardown runs in reverse order. The window goes first, before the view it draws. The graph
  // then drops the view it owns. The runner is reset so that no later test sees this fixture's
  // dialog.
  ~FormatDialog() override {
    widget.reset();
    if (graph != nullptr) graph->DestroyView(*view);
    SetGridFormatRunner(nullptr);
  }

  // Runs pending events and then has the window repaint its page. Bytes and Picture therefore see
  // the state after any queued notification from the graph.
  void Settle() {
    QCoreApplication::processEvents();
    widget->RefreshPage();
  }
  // The graph's stored form. Equal bytes before and after undo show that every stored field came
  // back.
  std::string Bytes() {
    Settle();
    return quill::testing::StoredBytes(*graph);
  }
  // The window's painted page. It is compared whole and counted for red pixels.
  QImage Picture() {
    Settle();
    return widget->PagePicture();
  }
  // Picks a point inside the plot area, halfway across and a third of the way down, and maps it to
  // pixels. For example, a logical plot rect left 0, top 0, 900 by 600 gives (450, 200) before
  // mapping.
  QPoint PlotCentre() const {
    const TRect r = graph->Page().PlotArea().GetRect();
    const TPoint pixel =
        view->Mapping().LogicalToPixel({r.left + r.Width() / 2, r.top + r.Height() / 3});
    return {pixel.x, pixel.y};
  }
  /// Runs `script` on the dialog once it is up, then lets `open` open it. The dialog is
  /// cancelled if the script leaves it open. True when the dialog appeared.
  bool WithDialog(const std::function<void()>& open, const Script& script) {
    bool seen = false;
    // The timer fires inside the dialog's own event loop, because open() blocks until the dialog
    // closes. If no modal dialog is up when it fires, seen stays false and the script never runs.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<KGridPropertyDlgWidget*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      seen = true;
      script(*dialog);
      // Rejecting a dialog that is still visible lets open() return, so a script that leaves the
      // dialog open cannot hang the test.
      if (dialog->isVisible()) dialog->reject();
    });
    open();
    return seen;
  }
  // Double-clicking inside the plot area is one of the ways to open the format dialog.
  void DoubleClickPlot() {
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, PlotCentre());
  }

  // Makes the tab current first, as a user would, then returns that tab's page window.
  static KPropertyPageWidget& Page(KGridPropertyDlgWidget& d, int index) {
    d.Tabs()->setCurrentIndex(index);
    KPropertyPageWidget* page = d.PageWindow(index);
    EXPECT_NE(page, nullptr);
    return *page;
  }
  template <typename W>
  static W* Control(KPropertyPageWidget& page, int id) {
    auto* w = qobject_cast<W*>(page.Control(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  // Selects all the text first, so the typed characters replace the old value instead of being
  // added to it.
  static void Type(KPropertyPageWidget& page, int id, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(page, id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // In Qt, setCurrentIndex does not emit activated, which only user choices raise. The signal is
  // emitted by hand so the page reacts as it would to a real choice.
  static void Choose(KPropertyPageWidget& page, int id, int position) {
    QComboBox* combo = Control<QComboBox>(page, id);
    combo->setCurrentIndex(position);
    Q_EMIT combo->activated(position);
  }
  // Clicks a standard button of the dialog's button box.
  static void Press(KGridPropertyDlgWidget& d, QDialogButtonBox::StandardButton which) {
    d.findChild<QDialogButtonBox*>()->button(which)->click();
  }
  // The Apply button is found by its object name, "button" followed by the dialog's Apply id, not
  // through the button box.
  static QPushButton* ApplyButton(KGridPropertyDlgWidget& d) {
    auto* apply =
        d.findChild<QPushButton*>(QStringLiteral("button%1").arg(KGridPropertyDlg::kApplyButton));
    EXPECT_NE(apply, nullptr);
    return apply;
  }
  // A pixel counts as red when red is above 200 and green and blue are both below 60. Pure red
  // (255, 0, 0) counts; pink (255, 150, 150) and grey do not.
  static int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        count += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60 ? 1 : 0;
      }
    return count;
  }

  /// Warning boxes are recorded; the other services stay as they are.
  struct RecordedBoxes {
    // Copies the current services, replaces only the ui pointer with the scripted one, and keeps
    // the previous set so the destructor can install it again.
    RecordedBoxes() {
      KPlatformServices services = platform::Current();
      services.ui = &ui;
      previous = platform::Install(services);
    }
    ~RecordedBoxes() { platform::Install(previous); }
    KScriptedUIServices ui;
    KPlatformServices previous;
  } platform;
  testing::KGraphProject p;
  TOutputDocument* graph = nullptr;
  TGridViewBase* view = nullptr;
  std::unique_ptr<KGridViewWidget> widget;
};

// Row 0 of the trace list edits traceFormats[1], because formats are counted from 1.
TEST_F(FormatDialog, DoubleClickLeftAxisAndRedDashedTraceWithOkIsOneUndoStep) {
  // The match in dB lies within 0 ... -40 dB.
  Open(kGraphRect, {"amp:DB(|S[1,1]|)", "amp:DB(|S[2,1]|)"});
  const std::string before = Bytes();
  const QImage shown = Picture();
  // The trace must not already be red, or the red-pixel checks further down would prove nothing.
  ASSERT_NE(graph->Settings().traceFormats[1].colour, kColourRed);
  int comboRed = 0;
  int rowRed = 0;
  const bool opened = WithDialog(
      [&] { DoubleClickPlot(); },
      [&](KGridPropertyDlgWidget& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Grid Format Options"));
        // The rectangular graph's dialog has eight tabs.
        EXPECT_EQ(d.Tabs()->count(), 8);
        KPropertyPageWidget& limits = Page(d, 0);
        const auto& leftY = KLimitsDlgPage::kAxes[KPropertyPage::kLeftAxis];
        // Clicking the auto box turns automatic limits off, which enables the min and max edits
        // checked next.
        Control<QCheckBox>(limits, leftY.autoBox)->click();  // left Y: own limits
        EXPECT_TRUE(Control<QLineEdit>(limits, leftY.minEdit)->isEnabled());
        Type(limits, leftY.minEdit, QStringLiteral("-40"));
        Type(limits, leftY.maxEdit, QStringLiteral("0"));
        KPropertyPageWidget& traces = Page(d, 2);
        EXPECT_EQ(Control<QListWidget>(traces, KTracesDlgPage::kTraceList)->currentRow(), 0);
        Choose(traces, KTracesDlgPage::kColour, kColourRed);
        Choose(traces, KTracesDlgPage::kLine, 2);  // dashed
        // The owner-drawn combo and the trace row show the colour the graph will draw.
        comboRed = RedPixels(Control<QComboBox>(traces, KTracesDlgPage::kColour)->grab().toImage());
        QListWidget* list = Control<QListWidget>(traces, KTracesDlgPage::kTraceList);
        rowRed = RedPixels(list->viewport()->grab(list->visualItemRect(list->item(0))).toImage());
        // OK writes every page's edits to the graph and closes the dialog.
        Press(d, QDialogButtonBox::Ok);
        EXPECT_FALSE(d.isVisible());
      });
  ASSERT_TRUE(opened);
  // The counts are checked outside the script, after the dialog is gone. Each must pass a
  // threshold, so small rendering differences do not matter.
  EXPECT_GT(comboRed, 50);
  EXPECT_GT(rowRed, 20);

  const AxisSettings& left = graph->Settings().rect.leftAxis;
  EXPECT_FALSE(left.autoLimits);
  EXPECT_EQ(left.minimum, -40);
  EXPECT_EQ(left.maximum, 0);
  EXPECT_EQ(graph->Settings().traceFormats[1], (KTraceFormat{0, 2, kColourRed, 0}));
  // OK also remembers the tab shown last, the traces page at index 2.
  EXPECT_EQ(graph->Settings().lastFormatPage, 2);
  const std::string after = Bytes();
  const QImage changed = Picture();
  EXPECT_NE(after, before);
  EXPECT_NE(changed, shown);
  EXPECT_GT(RedPixels(changed), RedPixels(shown) + 80);  // a thin dashed red line

  // Undo restores both the stored bytes and the painted page to their state before the dialog;
  // redo restores the state after OK. All the dialog's edits therefore form a single step.
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Picture(), shown);
  view->ProcessCommand(cmd::kEditRedo);
  EXPECT_EQ(Bytes(), after);
  EXPECT_EQ(Picture(), changed);
}

// The dialog is opened here by the Format Graph command rather than by a click.
TEST_F(FormatDialog, ApplyThenCancelFromTheEditCommandKeepsTheAppliedChange) {
  Open(kGraphRect, {"amp:DB(|S[2,1]|)"});
  const std::string before = Bytes();
  ASSERT_TRUE(WithDialog([&] { view->ProcessCommand(cmd::kFormatGraph); },
                         [&](KGridPropertyDlgWidget& d) {
                           KPropertyPageWidget& labels = Page(d, 4);
                           Type(labels, KLabelsDlgPage::kLeftTitle, QStringLiteral("Gain (dB)"));
                           // Apply writes the settings to the graph at once while the dialog stays
                           // open.
                           ApplyButton(d)->click();
                           EXPECT_EQ(graph->Settings().rect.leftTitle, "Gain (dB)");
                           // This title is typed after Apply, so Cancel discards it while the
                           // applied title stays.
                           Type(labels, KLabelsDlgPage::kLeftTitle, QStringLiteral("Not applied"));
                           Press(d, QDialogButtonBox::Cancel);
                         }));
  EXPECT_EQ(graph->Settings().rect.leftTitle, "Gain (dB)");
  const std::string applied = Bytes();
  // The applied change is one undo step of its own: undo returns to the bytes from before the
  // dialog.
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_EQ(Bytes(), before);
  view->ProcessCommand(cmd::kEditRedo);
  EXPECT_EQ(Bytes(), applied);
  // A refusal keeps the dialog open on its page, and Cancel without Apply leaves no step.
  view->ProcessCommand(cmd::kEditUndo);
  ASSERT_TRUE(WithDialog([&] { view->ProcessCommand(cmd::kFormatGraph); },
                         [&](KGridPropertyDlgWidget& d) {
                           // Undo took the remembered page back with the settings.
                           EXPECT_EQ(d.Tabs()->currentIndex(), 0);
                           // The limits page is index 0, which is also the tab the dialog reopened
                           // on.
                           KPropertyPageWidget& limits = Page(d, 0);
                           const auto& x = KLimitsDlgPage::kAxes[KPropertyPage::kXAxis];
                           Control<QCheckBox>(limits, x.autoBox)->click();
                           // A trailing space is enough for the entry to be refused. OK then
                           // leaves the dialog visible and records exactly one warning box.
                           Type(limits, x.minEdit, QStringLiteral("1 "));
                           Press(d, QDialogButtonBox::Ok);
                           EXPECT_TRUE(d.isVisible());
                           ASSERT_EQ(platform.ui.boxes.size(), 1u);
                           EXPECT_EQ(platform.ui.boxes[0].caption, "Parameter Entry Error");
                           EXPECT_EQ(platform.ui.boxes[0].text, "Min X must be a number");
                           Press(d, QDialogButtonBox::Cancel);
                         }));
  // Cancelling after a refused OK changes nothing and adds no step, so the bytes equal those from
  // before the first dialog.
  EXPECT_EQ(Bytes(), before);
}

// A polar graph, so the dialog title names the polar grid.
TEST_F(FormatDialog, ThePopupOffersFormatGraph) {
  Open(kGraphPolar, {"amp:S[1,1]"});
  bool opened = false;
  // The outer timer runs while the context menu's own loop is up. The nested timer waits for the
  // dialog that the menu's first action opens and rejects it.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* format = menu->actions().value(0);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->text(), QStringLiteral("Format &Graph..."));
    EXPECT_TRUE(format->isEnabled());
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<KGridPropertyDlgWidget*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      opened = dialog->windowTitle() == QStringLiteral("Polar Grid Format Options");
      dialog->reject();
    });
    menu->setActiveAction(format);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // A right click near the window corner opens the popup menu.
  QTest::mousePress(widget->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseRelease(widget->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(opened);
  // Opening and then rejecting the dialog leaves nothing to undo.
  EXPECT_FALSE(graph->Handler().CanUndo());
}

// The division count edits must be at least as wide as the text "50" in their own font, so
// two-digit counts show in full.
TEST_F(FormatDialog, ThePolarDivisionCountsShowTwoDigits) {
  Open(kGraphPolar, {"amp:S[1,1]"});
  ASSERT_TRUE(WithDialog(
      [&] { DoubleClickPlot(); },
      [&](KGridPropertyDlgWidget& d) {
        KPropertyPageWidget& grid = Page(d, 0);
        // Events are processed so that layout gives the edits their final width before it is
        // measured.
        QApplication::processEvents();
        // The magnitude and the angle division counts.
        for (int id : {KPolarDlgPage::kMagDivs, KPolarDlgPage::kAngDivs}) {
          auto* spin = Control<KRangeSpinEdit>(grid, id);
          const QLineEdit* text = spin->findChild<QLineEdit*>();
          ASSERT_NE(text, nullptr);
          EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(QStringLiteral("50")))
              << id;
        }
      }));
}

// Changing the Smith chart size must change the painted page, and undo must restore both the page
// and the stored bytes.
TEST_F(FormatDialog, SmithChartSizeChangesThePictureAndUndoRestoresIt) {
  Open(kGraphSmith, {"amp:S[1,1]"});
  const std::string before = Bytes();
  const QImage shown = Picture();
  ASSERT_TRUE(WithDialog([&] { DoubleClickPlot(); },
                         [&](KGridPropertyDlgWidget& d) {
                           EXPECT_EQ(d.windowTitle(), QStringLiteral("Smith Chart Format Options"));
                           KPropertyPageWidget& grid = Page(d, 0);
                           auto* autoSize = Control<QCheckBox>(grid, KSmithDlgPage::kAutoSize);
                           // Automatic size is switched off if it is on, which enables the size
                           // control.
                           if (autoSize->isChecked()) autoSize->click();
                           auto* size = Control<KListSpinEdit>(grid, KSmithDlgPage::kSize);
                           EXPECT_TRUE(size->isEnabled());
                           // Always picks a value that differs from the current one: 0 becomes 2,
                           // and anything else becomes 0. The shown text follows the value, so 0
                           // reads Compressed and 2 reads Expanded.
                           size->setValue(size->value() == 0 ? 2 : 0);
                           EXPECT_EQ(size->text(), size->value() == 0 ? QStringLiteral("Compressed")
                                                                      : QStringLiteral("Expanded"));
                           Press(d, QDialogButtonBox::Ok);
                         }));
  EXPECT_NE(Picture(), shown);
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Picture(), shown);
}

}  // namespace
}  // namespace quill
