// The print preview window and the print dialog on the real widgets: a long table
// previewed page by page (one and two pages, cut exactly as the print cuts them), a
// graph previewed on its one page, and Print through Qt's dialog into a PDF file
// (cancel prints nothing).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/file_viewer_app.h"
#include "app/ui/main_frame.h"
#include "app/ui/preview_window_widget.h"
#include "app/ui/qt_print_devices.h"
#include "app/ui/tab_client_widget.h"
#include "graph/graph_kind.h"
#include "graph/output_data_table.h"
#include "platform/command_ids.h"
#include "platform/qt/print_device.h"
#include "platform/qt/qt_command_bars.h"
#include "platform/qt/qt_device_dc.h"
#include "platform/qt/qt_strings.h"
#include "platform/scripted_services.h"
#include "render/grid_view_base.h"
#include "support/graph_project.h"
#include "support/test_application.h"

namespace {

using namespace quill::cmd;
using quill::testing::KGraphProject;

/// Pixels of a rectangle of the image that are not white (ink on the paper).
int Ink(const QImage& image, const QRectF& r) {
  // Ink counts every pixel that is not pure white, and the tests compare that count with a
  // threshold such as 500 to tell a drawn page from a blank one.
  int n = 0;
  // toAlignedRect rounds outward to whole pixels, so QRectF(0.5, 0, 2, 1) becomes x 0 to 2.
  // Clipping to the image keeps pixel() inside the image when the rectangle runs past its edge.
  const QRect area = r.toAlignedRect().intersected(image.rect());
  // QRect's bottom() and right() are inclusive, so the loops use <=.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

// Grabs the page widget as it is painted now and cuts out the printable area of sheet `index`. The
// index counts the sheets shown at the moment, so 0 is whichever page the view starts with. The
// one-pixel inset leaves out the pixels on the area's edge.
QImage PagePicture(KPreviewWindowWidget& w, std::size_t index) {
  // Converting to RGB32 makes pixel() return opaque colours, so they compare directly with
  // qRgb(255, 255, 255).
  const QImage shot = w.Pages()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRectF area = w.Pages()->PrintableRect(w.Pages()->PageRects().at(index));
  return shot.copy(area.toAlignedRect().adjusted(1, 1, -1, -1));
}

/// The pages a PDF file holds.
int PdfPages(const QString& path) {
  // Returns -1 when the file cannot be opened, so a missing file fails any comparison with a real
  // page count.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = f.readAll();
  int pages = 0;
  // Counts every "/Type /Page" marker, resuming the search one byte past each hit. The page-tree
  // nodes read "/Type /Pages", so the byte after the 11-character marker is checked and an "s"
  // there is not counted.
  for (qsizetype at = data.indexOf("/Type /Page"); at >= 0;
       at = data.indexOf("/Type /Page", at + 1))
    if (data.mid(at + 11, 1) != "s") ++pages;
  return pages;
}

// Builds a project with one amplifier and a table graph of one measurement, updates it, and only
// then wraps the graph in the KOutputDataTable that the tests preview and print.
struct TableFixture {
  KGraphProject p;
  quill::TOutputDocument* graph = nullptr;
  std::unique_ptr<quill::KOutputDataTable> table;
  TableFixture() {
    quill::testing::TestApplication();
    p.AddAmplifier("amp", 1000);
    graph = &p.AddGraph("Table", kGraphTable, {"amp:DB(|S[2,1]|)"});
    p.Update();
    table = std::make_unique<quill::KOutputDataTable>(*graph);
  }
};

// Sets PDF output, A4 paper and the given orientation. PDF output lets PrintOnDevice write a file
// once a file name is set, and the sheet proportions checked later follow from A4's 210 by 297 mm.
QPrinter& A4(QPrinter& printer, QPageLayout::Orientation orientation) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(orientation);
  return printer;
}

TEST(PrintPreviewWindow, ALongTableShowsOneAndTwoPagesCutAsThePrintCutsThem) {
  TableFixture f;
  QPrinter printer(QPrinter::HighResolution);
  A4(printer, QPageLayout::Portrait);
  int printed = 0;
  // The last argument runs when Print is chosen. `printed` counts those calls so the test can
  // check that the Print action triggers it exactly once.
  KPreviewWindowWidget w(nullptr, printer, *f.table, f.table->GetPrintMode(), [&] { ++printed; });
  w.resize(1000, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The preview's page count. Printing the same table on the same printer must return this same
  // number.
  const int last = w.Rules().Setup().maxPage;
  ASSERT_GT(last, 2);

  // The print on the same printer has exactly as many pages.
  QTemporaryDir dir;
  printer.setOutputFileName(dir.filePath(QStringLiteral("table.pdf")));
  {
    quill::KPrintoutZUK printout("Table", *f.table, f.table->GetPrintMode());
    std::string error;
    // PrintOnDevice returns the number of pages printed. On a mismatch its error text is added to
    // the failure message.
    EXPECT_EQ(quill::qt::PrintOnDevice(printout, printer, 0, 0, error), last) << error;
  }

  // One-page mode opens on page 1, so Previous starts disabled and Next enabled.
  EXPECT_EQ(w.PageText(), QStringLiteral("Page 1"));
  ASSERT_EQ(w.Pages()->PageRects().size(), 1u);
  EXPECT_FALSE(w.Action(kPreviewPrevious)->isEnabled());
  EXPECT_TRUE(w.Action(kPreviewNext)->isEnabled());
  EXPECT_TRUE(w.Action(kPreviewOnePage)->isChecked());
  // The sheet keeps the paper's proportions.
  const QRectF sheet = w.Pages()->PageRects()[0];
  // A portrait A4 sheet has a width-to-height ratio of 210/297, about 0.707, allowed to be off by
  // 0.01.
  EXPECT_NEAR(sheet.width() / sheet.height(), 210.0 / 297.0, 0.01);
  const QImage page1 = PagePicture(w, 0);
  EXPECT_GT(Ink(page1, page1.rect()), 500);

  w.Action(kPreviewNext)->trigger();
  EXPECT_EQ(w.PageText(), QStringLiteral("Page 2"));
  // After Next the view's only sheet is page 2, so index 0 now shows page 2, and its picture must
  // differ from page 1.
  const QImage page2 = PagePicture(w, 0);
  EXPECT_GT(Ink(page2, page2.rect()), 500);
  EXPECT_NE(page1, page2);

  // Switching to two pages while on page 2 keeps page 2 on the left and adds page 3 on the right.
  w.Action(kPreviewTwoPages)->trigger();
  EXPECT_EQ(w.PageText(), QStringLiteral("Page 2 - 3"));
  ASSERT_EQ(w.Pages()->PageRects().size(), 2u);
  EXPECT_TRUE(w.Action(kPreviewTwoPages)->isChecked());
  const QRectF left = w.Pages()->PageRects()[0];
  const QRectF right = w.Pages()->PageRects()[1];
  // The right sheet starts past the left sheet's right edge, so the two do not overlap.
  EXPECT_GT(right.left(), left.right());
  EXPECT_EQ(left.size(), right.size());
  // Index 1 is the right-hand sheet, page 3.
  EXPECT_GT(Ink(PagePicture(w, 1), PagePicture(w, 1).rect()), 500);

  // Walk to the end: Next stops on the last two pages.
  while (w.Action(kPreviewNext)->isEnabled())
    w.Action(kPreviewNext)->trigger();
  // In two-page mode Next stops once the last page is on the right. With last = 5 the label reads
  // "Page 4 - 5".
  EXPECT_EQ(w.PageText(), QStringLiteral("Page %1 - %2").arg(last - 1).arg(last));
  // Back in one-page mode the view shows the left page of the pair, last - 1, so a single Next
  // reaches the last page.
  w.Action(kPreviewOnePage)->trigger();
  w.Action(kPreviewNext)->trigger();
  EXPECT_EQ(w.PageText(), QStringLiteral("Page %1").arg(last));
  // Two-page mode started on the last page shows the pair that ends there, not the last page
  // beside an empty one.
  w.Action(kPreviewTwoPages)->trigger();
  EXPECT_EQ(w.PageText(), QStringLiteral("Page %1 - %2").arg(last - 1).arg(last));

  w.Action(kFilePrint)->trigger();
  EXPECT_EQ(printed, 1);
  // A key over the pages ends the preview.
  QTest::keyClick(w.Pages(), Qt::Key_Space);
  // Space accepts the preview, so its result is Accepted, and it closes.
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
}

// A table too wide for the sheet: the preview has the sheets across that the print has,
// each with its own columns, and the heading of its page.
TEST(PrintPreviewWindow, AWideTableShowsTheSheetsAcrossThatThePrintHas) {
  quill::testing::TestApplication();
  KGraphProject p;
  p.AddAmplifier("amp", 20);
  std::vector<std::string> measurements;
  // Builds 16 measurements, four kinds on four ports each, from "amp:S[1,1]" to "amp:H[2,2]".
  for (const char* kind : {"S", "Y", "Z", "H"})
    for (const char* ports : {"[1,1]", "[1,2]", "[2,1]", "[2,2]"})
      measurements.push_back(std::string("amp:") + kind + ports);
  quill::TOutputDocument& graph = p.AddGraph("Wide", kGraphTable, measurements);
  p.Update();
  quill::KOutputDataTable table(graph);
  ASSERT_EQ(table.ColumnCount(), 33u);

  QPrinter printer(QPrinter::HighResolution);
  A4(printer, QPageLayout::Portrait);
  // An empty print callback: this test never uses Print.
  KPreviewWindowWidget w(nullptr, printer, table, table.GetPrintMode(), {});
  w.resize(1000, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // 20 rows fit one sheet down: every further page is a sheet across.
  const int last = w.Rules().Setup().maxPage;
  EXPECT_GE(last, 3);
  QTemporaryDir dir;
  printer.setOutputFileName(dir.filePath(QStringLiteral("wide.pdf")));
  {
    quill::KPrintoutZUK printout("Wide", table, table.GetPrintMode());
    std::string error;
    EXPECT_EQ(quill::qt::PrintOnDevice(printout, printer, 0, 0, error), last) << error;
  }
  EXPECT_TRUE(w.Action(kPreviewNext)->isEnabled());
  // Takes one picture per page, starting on page 1 and stepping with Next until Next is disabled.
  std::vector<QImage> sheets{PagePicture(w, 0)};
  while (w.Action(kPreviewNext)->isEnabled()) {
    w.Action(kPreviewNext)->trigger();
    sheets.push_back(PagePicture(w, 0));
  }
  // One picture per page, so there must be as many pictures as the print has pages.
  ASSERT_EQ(sheets.size(), static_cast<std::size_t>(last));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_GT(Ink(sheets[i], sheets[i].rect()), 500) << i;
    // Nothing runs off a sheet's right edge.
    const QImage& s = sheets[i];
    // A strip two pixels wide along each picture's right edge must hold no ink.
    EXPECT_EQ(Ink(s, QRectF(s.width() - 2, 0, 2, s.height())), 0) << i;
    if (i > 0) {
      // Neighbouring sheets must differ, so each one shows its own columns.
      EXPECT_NE(sheets[i], sheets[i - 1]) << i;
    }
  }
}

TEST(PrintPreviewWindow, AGraphShowsOnOnePageAndALandscapeSheetHasNoTwoPages) {
  quill::testing::TestApplication();
  KGraphProject p;
  p.AddAmplifier("amp");
  quill::TOutputDocument& graph =
      p.AddGraph("Amp", kGraphRect, {"amp:DB(|S[2,1]|)", "amp:DB(|S[1,1]|)"});
  p.Update();
  quill::TGridViewBase view(graph);
  quill::TGridViewBase::TWindow window;
  // The view measures with a 1 by 1 Qt image DC made by this factory. The client size is set
  // before the window is attached.
  window.measureDC = []() -> std::unique_ptr<quill::KDC> {
    return std::make_unique<quill::qt::KQtImageDC>(1, 1);
  };
  view.SetClientSize(900, 600);
  view.AttachWindow(std::move(window));

  QPrinter printer(QPrinter::HighResolution);
  A4(printer, QPageLayout::Landscape);
  KPreviewWindowWidget w(nullptr, printer, view, view.GetPrintMode(), {});
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.Rules().Setup().maxPage, 1);
  // A one-page document has nothing to step to and no second page to pair, so all three actions
  // are disabled.
  for (int id : {kPreviewPrevious, kPreviewNext, kPreviewTwoPages})
    EXPECT_FALSE(w.Action(id)->isEnabled()) << id;
  const QRectF sheet = w.Pages()->PageRects()[0];
  // A landscape A4 sheet has a width-to-height ratio of 297/210, about 1.414.
  EXPECT_NEAR(sheet.width() / sheet.height(), 297.0 / 210.0, 0.01);
  // The graph is drawn on the page: its traces' colours are there.
  const QImage page = PagePicture(w, 0);
  int coloured = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // Saturation runs from 0 to 255. White, black and grey have a saturation of 0, so only
      // coloured pixels, such as the traces, pass the threshold of 100.
      if (c.saturation() > 100) ++coloured;
    }
  EXPECT_GT(coloured, 100);
  // Escape also closes the preview. This test checks only that the preview is hidden, not what it
  // returned.
  QTest::keyClick(w.Pages(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

/// Runs `answer` on the print dialog once it is shown.
void AnswerPrintDialog(std::function<void(QPrintDialog&)> answer) {
  // A zero-delay timer runs `answer` at the next pass of the event loop. Because that pass happens
  // inside the print dialog's modal loop, this must be called before the Print call that opens the
  // dialog.
  QTimer::singleShot(0, [answer = std::move(answer)] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // `answer` must accept or reject the dialog, because the Print call does not return until the
    // dialog's modal loop ends.
    answer(*dialog);
  });
}

TEST(PrintDialog, PrintsTheChosenPagesToAPdfFileAndCancelPrintsNothing) {
  TableFixture f;
  QTemporaryDir dir;
  KQtPrintDevices devices(nullptr);
  std::unique_ptr<KPrinter> printer = devices.CreatePrinter();
  ASSERT_EQ(printer->Error(), 0);
  // The static_cast reaches the QPrinter inside the printer that CreatePrinter returned, so its
  // format, paper and file name can be set directly.
  auto& qprinter = static_cast<KQtPrinter&>(*printer).Printer();
  A4(qprinter, QPageLayout::Portrait);
  // The file offered is named after what is printed, in the last print's folder.
  const QString path = dir.filePath(QStringLiteral("Table.pdf"));
  // Only this name's folder matters. The offered file takes that folder and the printout's title,
  // which gives `path`.
  qprinter.setOutputFileName(dir.filePath(QStringLiteral("earlier print.pdf")));

  quill::KPrintoutZUK cancelled("Table", *f.table, f.table->GetPrintMode());
  AnswerPrintDialog([](QPrintDialog& d) { d.reject(); });
  devices.Print(*printer, cancelled);
  EXPECT_FALSE(QFile::exists(path));

  quill::KPrintoutZUK all("Table", *f.table, f.table->GetPrintMode());
  int offered = 0;
  AnswerPrintDialog([&](QPrintDialog& d) {
    // maxPage is the page count the dialog offers. The PDF written after accept must have exactly
    // that many pages.
    offered = d.maxPage();
    d.accept();
  });
  devices.Print(*printer, all);
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_GT(offered, 2);
  EXPECT_EQ(PdfPages(path), offered);

  // Pages 2 to 3 chosen in the dialog.
  QFile::remove(path);
  quill::KPrintoutZUK range("Table", *f.table, f.table->GetPrintMode());
  AnswerPrintDialog([](QPrintDialog& d) {
    // The page-range fields are found by the object names of Qt's own print dialog. If any field
    // is missing, the dialog is rejected before FAIL, so Print can return.
    auto* pages = d.findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = d.findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = d.findChild<QSpinBox*>(QStringLiteral("to"));
    if (!(pages && from && to)) {
      d.reject();
      FAIL() << "the dialog's page range fields are not found";
    }
    pages->setChecked(true);
    to->setValue(3);
    from->setValue(2);
    d.accept();
  });
  devices.Print(*printer, range);
  // Pages 2 to 3 make two pages in the file.
  EXPECT_EQ(PdfPages(path), 2);

  // A file that cannot be written: the print is reported as not done, with the cause.
  KScriptedPlatform platform;
  qprinter.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
  // The file offered is named after the table, in that folder.
  const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/Table.pdf"));
  quill::KPrintoutZUK failing("Table", *f.table, f.table->GetPrintMode());
  AnswerPrintDialog([](QPrintDialog& d) { d.accept(); });
  devices.Print(*printer, failing);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Print Error");
  // The message joins the printout's title, the unwritable path and the cause.
  EXPECT_EQ(platform.ui.boxes[0].text, "'Table' not printed. " +
                                           quill::qt::ToStdString(unwritable) +
                                           ": No such file or directory.");
  EXPECT_FALSE(QFile::exists(unwritable));
}

// The program's own commands: a table window's Print Preview opens the preview over the
// client area, Done closes it; Print with the dialog cancelled prints nothing.
TEST(PrintCommands, PreviewAndPrintOfTheActiveWindowFromTheFrame) {
  TableFixture f;
  KScriptedPlatform platform;
  QTemporaryDir dir;
  // The app's folder is the temporary directory, given with a trailing slash.
  KFileViewerApp app(quill::qt::ToStdString(dir.path()) + "/", false, std::nullopt);
  KMainFrame frame(app, nullptr);
  frame.resize(900, 700);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The frame learns of the table window. Processing events and updating the command states makes
  // the menu actions reflect that window before they are checked.
  frame.ViewCreated(*f.table);
  QApplication::processEvents();
  frame.CommandBars().UpdateEnabling();
  ASSERT_FALSE(frame.CommandBars().MenuActions(kFilePrintPreview).empty());
  EXPECT_TRUE(frame.CommandBars().MenuActions(kFilePrintPreview)[0]->isEnabled());
  EXPECT_TRUE(frame.CommandBars().MenuActions(kFilePrint)[0]->isEnabled());
  EXPECT_FALSE(frame.CommandBars().MenuActions(kPrintView)[0]->isEnabled());

  QString shownText;
  QRect shownAt;
  int lastPage = 0;
  // Runs inside the modal preview that Execute opens. It records the label, the geometry and the
  // page count, then triggers Done so that Execute returns.
  QTimer::singleShot(0, [&] {
    auto* preview = dynamic_cast<KPreviewWindowWidget*>(QApplication::activeModalWidget());
    if (preview == nullptr) {
      ADD_FAILURE() << "no preview window";
      return;
    }
    shownText = preview->PageText();
    shownAt = preview->geometry();
    lastPage = preview->Rules().Setup().maxPage;
    preview->Action(kPreviewDone)->trigger();
  });
  app.Router().Execute(kFilePrintPreview);
  EXPECT_EQ(shownText, QStringLiteral("Page 1"));
  EXPECT_GT(lastPage, 1);
  const QWidget& client = frame.ClientWidget();
  EXPECT_EQ(shownAt.width(), client.width());
  // The preview covers the client area: it has the client's width, and its top sits one pixel
  // above the client's top in screen coordinates.
  EXPECT_EQ(shownAt.top(), client.mapToGlobal(QPoint(0, 0)).y() - 1);
  EXPECT_EQ(app.PrinterUseCount(), 0);

  // The application's printer is set to PDF with an earlier file name, so the name the dialog
  // offers can be compared: the same folder, with the graph's title plus ".pdf".
  auto& printer = static_cast<KQtPrinter&>(*app.GetPrinterObject()).Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("earlier.pdf")));
  QString offered;
  AnswerPrintDialog([&](QPrintDialog& d) {
    offered = d.printer()->outputFileName();
    d.reject();
  });
  app.Router().Execute(kFilePrint);
  EXPECT_EQ(offered,
            dir.filePath(QString::fromStdString(f.graph->GetTitle()) + QStringLiteral(".pdf")));
  // The dialog was rejected, so no PDF at all appears in the folder, not even "earlier.pdf".
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
  EXPECT_TRUE(platform.ui.boxes.empty());
  // Tells the frame that the table window is going before the test's objects are destroyed.
  frame.ViewClosing(*f.table);
}

}  // namespace
