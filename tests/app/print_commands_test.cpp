// Print, Print View, Print Preview and Print Setup as the application runs them: which
// window and mode, the printer object's life and use count, "Invalid Printer Setup", a
// change of the default printer; and the preview window's page rules.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_frame.h"
#include "app/file_view_mdi_client.h"
#include "app/file_viewer_app.h"
#include "app/preview_window.h"
#include "app/print_devices.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/kdc.h"
#include "platform/printout.h"
#include "platform/scripted_services.h"
#include "platform/view.h"

namespace {

using namespace quill::cmd;

// Printer whose error code and device, driver and output names the tests set directly; a non-zero
// error makes the application reject it.
struct FakePrinter : KPrinter {
  int error = 0;
  std::string device = "lab", driver = "PS", output = "lab";
  int Error() const override { return error; }
  std::string Device() const override { return device; }
  std::string Driver() const override { return driver; }
  std::string Output() const override { return output; }
};

// Print devices that count printer creations, log print, setup and preview calls and remember the
// last printer used, so tests see which object served each command.
struct FakeDevices : KPrintDevices {
  int nextError = 0;
  int created = 0;
  // Device, driver and output joined by commas; it matches FakePrinter's names, so by default a
  // change announcement keeps the printer.
  std::optional<std::string> entry = std::string("lab,PS,lab");
  bool changed = false;
  // Client size reported for the active window; the preview cases below show it must be at least
  // 100 x 50.
  std::pair<int, int> clientSize{400, 300};
  std::vector<std::string> log;  // "print <title> <mode>", "setup", "preview <mode>"
  KPrinter* lastPrinter = nullptr;
  // Print callback handed to Preview, kept so the test can run the preview's print later.
  std::function<void()> previewPrint;

  std::unique_ptr<KPrinter> CreatePrinter() override {
    ++created;
    auto p = std::make_unique<FakePrinter>();
    // Each new printer takes the error set at that moment, so changing nextError only affects
    // printers made afterwards.
    p->error = nextError;
    return p;
  }
  std::optional<std::string> DefaultPrinterEntry() const override { return entry; }
  // Reports a pending change once, then clears it.
  bool TakeDefaultPrinterChange() override { return std::exchange(changed, false); }
  void Print(KPrinter& printer, quill::KPrintoutZUK& printout) override {
    lastPrinter = &printer;
    // Logs title and numeric mode, for example "print Gain 2".
    log.push_back("print " + printout.Title() + " " + std::to_string(printout.Mode()));
  }
  void PrintSetup(KPrinter& printer) override {
    lastPrinter = &printer;
    log.push_back("setup");
  }
  std::pair<int, int> ClientSize(const void*) const override { return clientSize; }
  void Preview(KPrinter&, quill::KPrintableView&, int mode,
               const std::function<void()>& print) override {
    log.push_back("preview " + std::to_string(mode));
    previewPrint = print;
  }
};

/// A view that prints, in the mode and with the Print View ability given.
class PrintingView : public KView, public quill::KPrintableView {
 public:
  // mode is returned as the print mode; visible decides whether Print View is offered.
  PrintingView(KDocument& doc, int mode, bool visible)
      : KView(doc), mode_(mode), visible_(visible) {}
  std::string GetViewName() const override { return "Grid Document View"; }
  int GetPrintMode() const override { return mode_; }
  bool CanPrintVisible() const override { return visible_; }
  void PrintViewPage(quill::KDC&, const quill::KRectF&, const quill::KPrintSetup&, int,
                     int) override {}

 private:
  int mode_;
  bool visible_;
};

// View that does not print, so every print command except setup is greyed for it.
class PlainView : public KView {
 public:
  using KView::KView;
  std::string GetViewName() const override { return "Edit View"; }
};

struct NoWidgets : KTabClientUi {
  void ShowChild(const void*, bool) override {}
  void FocusChild(const void*) override {}
  void SetTabs(const std::vector<std::string>&, int) override {}
  void MergeViewMenu(int) override {}
};

struct NoFrame : KAppFrame {
  void ShowToolBar(bool) override {}
  bool IsToolBarVisible() const override { return true; }
  void SetDocumentTitle(const std::string&) override {}
  void CloseFrame() override {}
  void DestroySplash() override {}
  void ShowAboutBox() override {}
  KWindowPosition GetWindowPosition() const override { return {}; }
};

struct PrintTest : ::testing::Test {
  NoFrame frame;
  KScriptedPlatform platform;
  NoWidgets widgets;
  KFileViewMDIClient client{widgets};
  // Built after the frame, platform and client above it, since members are built in declaration
  // order.
  KFileViewerApp app{"/tmp/", false, std::nullopt};
  FakeDevices devices;
  KDocument graph{app.GetDocManager()};
  KDocument table{app.GetDocManager()};
  KDocument text{app.GetDocManager()};
  // The graph prints whole and offers Print View; the table prints paged and does not.
  PrintingView graphView{graph, quill::kPrintWhole, true};
  PrintingView tableView{table, quill::kPrintPaged, false};
  PlainView textView{text};
  // The addresses of these three ints serve as the window handles of the three children.
  int windows[3] = {};

  void SetUp() override {
    graph.SetTitle("Gain");
    table.SetTitle("Stability");
    app.Attach(frame, client);
    client.AddChild(&windows[0], &graphView);
    client.AddChild(&windows[1], &tableView);
    client.AddChild(&windows[2], &textView);
  }
  // Activates child i, whose view the print commands then act on.
  void Activate(int i) { client.ActivateWindow(&windows[i]); }
  bool Enabled(int id) { return app.Router().Query(id).enabled; }
};

TEST_F(PrintTest, CommandsFollowTheActiveWindowAndPrintInItsMode) {
  // Without the window system's printing nothing is offered.
  Activate(0);
  for (int id : {kFilePrint, kPrintView, kFilePrintPreview, kFilePrintSetup})
    EXPECT_FALSE(Enabled(id)) << id;
  // Plugging in devices is what makes the commands available for the printing graph view.
  app.SetPrintDevices(&devices);
  for (int id : {kFilePrint, kPrintView, kFilePrintPreview, kFilePrintSetup})
    EXPECT_TRUE(Enabled(id)) << id;
  app.Router().Execute(kFilePrint);
  app.Router().Execute(kPrintView);
  // Print logs the view's own mode, 2, while Print View logs 1.
  EXPECT_EQ(devices.log, (std::vector<std::string>{"print Gain 2", "print Gain 1"}));

  // A table prints paged and has no Print View; a text window does not print.
  Activate(1);
  EXPECT_TRUE(Enabled(kFilePrint));
  EXPECT_FALSE(Enabled(kPrintView));
  app.Router().Execute(kFilePrint);
  // The table prints in its paged mode, logged as 3.
  EXPECT_EQ(devices.log.back(), "print Stability 3");
  Activate(2);
  for (int id : {kFilePrint, kPrintView, kFilePrintPreview})
    EXPECT_FALSE(Enabled(id)) << id;
  // Print Setup needs no printable view, so it stays enabled for the text window.
  EXPECT_TRUE(Enabled(kFilePrintSetup));
  app.Router().Execute(kFilePrintSetup);
  EXPECT_EQ(devices.log.back(), "setup");

  // One printer object serves every command; each use is released.
  EXPECT_EQ(devices.created, 1);
  EXPECT_EQ(app.PrinterUseCount(), 0);
  EXPECT_EQ(app.GetPrinterObject(), devices.lastPrinter);
  EXPECT_TRUE(platform.ui.boxes.empty());
}

TEST_F(PrintTest, AnUnusablePrinterIsReportedAndForgotten) {
  app.SetPrintDevices(&devices);
  Activate(0);
  // A non-zero error on the printer made next makes Print report it instead of printing.
  devices.nextError = 4108;
  app.Router().Execute(kFilePrint);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Printer Error");
  EXPECT_EQ(platform.ui.boxes[0].text, "Invalid Printer Setup");
  EXPECT_TRUE(devices.log.empty());
  // The rejected printer object is dropped, so the next command must create another.
  EXPECT_EQ(app.GetPrinterObject(), nullptr);
  EXPECT_EQ(app.PrinterUseCount(), 0);
  // Once a printer is there again, the next command makes a new object and prints.
  devices.nextError = 0;
  app.Router().Execute(kFilePrint);
  EXPECT_EQ(devices.created, 2);
  EXPECT_EQ(devices.log, (std::vector<std::string>{"print Gain 2"}));
}

TEST_F(PrintTest, PreviewNeedsARealWindowAndItsPrintPrintsTheWindow) {
  app.SetPrintDevices(&devices);
  Activate(1);
  struct Case {
    int w, h;
    bool previewed;
  };
  // 99 wide or 49 high skips the preview while 100 x 50 exactly shows it, so both limits are
  // inclusive.
  for (const Case c : {Case{99, 300, false}, Case{400, 49, false}, Case{100, 50, true}}) {
    devices.log.clear();
    devices.clientSize = {c.w, c.h};
    app.Router().Execute(kFilePrintPreview);
    EXPECT_EQ(devices.log.size(), c.previewed ? 1u : 0u) << c.w << "x" << c.h;
    // The printer use is released whether the preview ran or not.
    EXPECT_EQ(app.PrinterUseCount(), 0);
  }
  EXPECT_EQ(devices.log.back(), "preview 3");
  ASSERT_TRUE(devices.previewPrint);
  // Running the kept callback prints the previewed table in its paged mode.
  devices.previewPrint();
  EXPECT_EQ(devices.log.back(), "print Stability 3");
}

TEST_F(PrintTest, ADefaultPrinterChangeReplacesAPrinterThatNoLongerMatches) {
  app.SetPrintDevices(&devices);
  Activate(0);
  // Print Setup creates the printer object the change checks below compare against.
  app.Router().Execute(kFilePrintSetup);
  KPrinter* first = app.GetPrinterObject();
  ASSERT_NE(first, nullptr);
  // The announcement with the same printer keeps the object (and the user's setup).
  devices.changed = true;
  app.Router().Execute(kFilePrint);
  EXPECT_EQ(app.GetPrinterObject(), first);
  EXPECT_EQ(devices.lastPrinter, first);
  struct Case {
    std::optional<std::string> entry;
    bool replaced;
  };
  // A different entry, no entry, or one with only two parts replaces the printer; only an exact
  // match of device, driver and output keeps it.
  for (const Case& c : {Case{"office,PCL,office", true}, Case{std::nullopt, true},
                        Case{"lab,PS", true}, Case{"lab,PS,lab", false}}) {
    KPrinter* before = app.GetPrinterObject();
    const int created = devices.created;
    devices.entry = c.entry;
    app.DefaultPrinterChanged();
    EXPECT_EQ(devices.created - created, c.replaced ? 1 : 0) << c.entry.value_or("(none)");
    if (!c.replaced) {
      EXPECT_EQ(app.GetPrinterObject(), before);
    }
  }
  // Without a printer object there is nothing to replace.
  app.SetPrintDevices(nullptr);
  app.SetPrintDevices(&devices);
  const int created = devices.created;
  devices.entry = "office,PCL,office";
  app.DefaultPrinterChanged();
  EXPECT_EQ(devices.created, created);
  EXPECT_EQ(app.GetPrinterObject(), nullptr);
}

// Preview UI that records the pages and text last shown and counts end and print requests.
struct RecordingPreview : KPreviewWindowUi {
  int first = 0, second = 0;
  std::string text;
  int ended = 0, printed = 0;
  void ShowPages(int f, int s) override {
    first = f;
    second = s;
  }
  void SetPageText(const std::string& t) override { text = t; }
  void EndPreview() override { ++ended; }
  void PrintWindow() override { ++printed; }
};

TEST(PreviewWindow, StepsThroughOneOrTwoPages) {
  RecordingPreview ui;
  KPreviewWindow w(ui);
  // Five portrait pages; the preview starts on page 1 in one-page mode.
  w.SetupWindow(5, true);
  EXPECT_EQ(ui.text, "Page 1");
  EXPECT_EQ(ui.first, 1);
  EXPECT_EQ(ui.second, 0);
  EXPECT_FALSE(w.IsEnabled(kPreviewPrevious));
  EXPECT_TRUE(w.IsEnabled(kPreviewNext));
  EXPECT_TRUE(w.IsChecked(kPreviewOnePage));

  // Each step: command, then the pages shown and the text.
  struct Step {
    int command;
    int first, second;
    const char* text;
  };
  // Two pages from page 2 shows 2 and 3; Next moves one page, to 3-4 then 4-5, and stops because 5
  // is last. Two pages on the last page shows 4-5, not 5 and 6; Previous stops at page 1.
  const Step steps[] = {
      {kPreviewNext, 2, 0, "Page 2"},         {kPreviewTwoPages, 2, 3, "Page 2 - 3"},
      {kPreviewNext, 3, 4, "Page 3 - 4"},     {kPreviewNext, 4, 5, "Page 4 - 5"},
      {kPreviewNext, 4, 5, "Page 4 - 5"},  // at the end: disabled
      {kPreviewOnePage, 4, 0, "Page 4"},      {kPreviewNext, 5, 0, "Page 5"},
      {kPreviewTwoPages, 4, 5, "Page 4 - 5"},  // on the last page: the last two
      {kPreviewOnePage, 4, 0, "Page 4"},      {kPreviewPrevious, 3, 0, "Page 3"},
      {kPreviewPrevious, 2, 0, "Page 2"},     {kPreviewPrevious, 1, 0, "Page 1"},
      {kPreviewPrevious, 1, 0, "Page 1"},  // at the start: disabled
      {kPreviewTwoPages, 1, 2, "Page 1 - 2"},
  };
  for (const Step& s : steps) {
    w.Command(s.command);
    EXPECT_EQ(ui.first, s.first) << s.text;
    EXPECT_EQ(ui.second, s.second) << s.text;
    EXPECT_EQ(ui.text, s.text);
    EXPECT_EQ(w.PageText(), s.text);
  }
  EXPECT_TRUE(w.IsChecked(kPreviewTwoPages));
  // Print inside the preview goes to the UI's print request.
  w.Command(kFilePrint);
  EXPECT_EQ(ui.printed, 1);
  // A key press ends the preview as Done does, so two ends are counted.
  w.KeyPressed();
  w.Command(kPreviewDone);
  EXPECT_EQ(ui.ended, 2);
}

TEST(PreviewWindow, TwoPagesOnlyForAPortraitPageWithMoreThanOnePage) {
  struct Case {
    int pages;
    bool portrait, offered;
  };
  // Two-page mode needs a portrait page and more than one page; when it is refused the command
  // leaves one-page mode.
  for (const Case c : {Case{1, true, false}, Case{3, false, false}, Case{2, true, true}}) {
    RecordingPreview ui;
    KPreviewWindow w(ui);
    w.SetupWindow(c.pages, c.portrait);
    EXPECT_EQ(w.IsEnabled(kPreviewTwoPages), c.offered) << c.pages << c.portrait;
    w.Command(kPreviewTwoPages);
    EXPECT_EQ(w.TwoPages(), c.offered);
    // Next stays available only in one-page mode with more than one page; two pages of two show
    // both, so Next is greyed.
    EXPECT_EQ(w.IsEnabled(kPreviewNext), c.pages > 1 && !c.offered);
  }
}

}  // namespace
