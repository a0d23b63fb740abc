#include "app/ui/qt_print_devices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QWidget>

#include "app/ui/preview_window_widget.h"
#include "platform/printout.h"
#include "platform/qt/print_device.h"
#include "platform/qt/qt_strings.h"
#include "platform/ui_services.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

namespace {

// Why a print failed, as far as Qt tells: a cancelled print, or an output file that
// cannot be written (in Qt's words for it); otherwise the general text.
std::string FailureCause(const QPrinter& printer) {
  if (printer.printerState() == QPrinter::Aborted) return "Printing canceled";
  const QString path = printer.outputFileName();
  if (!path.isEmpty()) {
    QFile probe(path);
    const bool existed = probe.exists();
    // Appending changes nothing in a file that is there; one made by the probe goes again.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
      return ToStdString(path + QStringLiteral(": ") + probe.errorString());
    probe.close();
    if (!existed) QFile::remove(path);
  }
  return "Error encountered during print";
}

}  // namespace

KQtPrinter::KQtPrinter() {
  // Without a printer the print goes to a PDF file, chosen in the print dialog.
  if (printer_.outputFormat() != QPrinter::PdfFormat && printer_.printerName().isEmpty())
    printer_.setOutputFormat(QPrinter::PdfFormat);
}

int KQtPrinter::Error() const {
  return printer_.isValid() ? 0 : 1;
}

std::string KQtPrinter::Device() const {
  return printer_.outputFormat() == QPrinter::NativeFormat ? ToStdString(printer_.printerName())
                                                           : std::string();
}

std::string KQtPrinter::Driver() const {
  if (printer_.outputFormat() != QPrinter::NativeFormat) return "PDF";
  return ToStdString(QPrinterInfo::printerInfo(printer_.printerName()).makeAndModel());
}

std::string KQtPrinter::Output() const {
  return ToStdString(printer_.outputFormat() == QPrinter::NativeFormat ? printer_.printerName()
                                                                       : printer_.outputFileName());
}

KQtPrintDevices::KQtPrintDevices(QWidget* mainWindow) : mainWindow_(mainWindow) {}

std::unique_ptr<KPrinter> KQtPrintDevices::CreatePrinter() {
  return std::make_unique<KQtPrinter>();
}

std::optional<std::string> KQtPrintDevices::DefaultPrinterEntry() const {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return std::nullopt;
  return ToStdString(info.printerName() + QLatin1Char(',') + info.makeAndModel() +
                     QLatin1Char(',') + info.printerName());
}

bool KQtPrintDevices::TakeDefaultPrinterChange() {
  // Asked first at the first print command, not at start-up: the printing system may be
  // slow to answer.
  const QString now = QPrinterInfo::defaultPrinterName();
  if (!lastDefault_) {
    lastDefault_ = now;
    return false;
  }
  if (now == *lastDefault_) return false;
  lastDefault_ = now;
  return true;
}

void KQtPrintDevices::Print(KPrinter& target, quill::KPrintoutZUK& printout) {
  QPrinter& printer = static_cast<KQtPrinter&>(target).Printer();
  const QString title = ToQString(printout.Title());
  printer.setDocName(title);
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // The file offered is named after what is printed, in the folder of the last print
    // (the home folder at first), so one print does not offer to overwrite another's.
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString last = printer.outputFileName();
    const QDir folder = last.isEmpty() ? QDir::home() : QFileInfo(last).dir();
    printer.setOutputFileName(folder.filePath((name.isEmpty() ? QStringLiteral("print") : name) +
                                              QStringLiteral(".pdf")));
  }
  // The dialog offers the pages the printout has on this printer's page.
  quill::qt::CountPages(printout, quill::qt::PageInfo(printer));
  const quill::KPrintSetup range = printout.DialogRange();
  printout.EndPrinting();

  QPrintDialog dialog(&printer, mainWindow_);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, range.maxPage > range.minPage);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setMinMax(range.minPage, range.maxPage);
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(range.fromPage, range.toPage);
  if (dialog.exec() != QDialog::Accepted) return;

  int from = 0;
  int to = 0;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage();
    to = printer.toPage();
  }
  std::string error;
  int printed = 0;
  {
    KWaitCursor wait;
    printed = quill::qt::PrintOnDevice(printout, printer, from, to, error);
  }
  if (printed < 0)
    quill::platform::UI().MessageBox(
        "Print Error", "'" + printout.Title() + "' not printed. " + FailureCause(printer) + ".",
        KMsgIcon::Exclamation, KMsgButtons::Ok);
}

void KQtPrintDevices::PrintSetup(KPrinter& target) {
  QPageSetupDialog dialog(&static_cast<KQtPrinter&>(target).Printer(), mainWindow_);
  dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
  dialog.exec();
}

std::pair<int, int> KQtPrintDevices::ClientSize(const void* window) const {
  const auto* widget = static_cast<const QWidget*>(window);
  if (widget == nullptr) return {0, 0};
  return {widget->width(), widget->height()};
}

void KQtPrintDevices::Preview(KPrinter& target, quill::KPrintableView& view, int mode,
                              const std::function<void()>& print) {
  KPreviewWindowWidget preview(mainWindow_, static_cast<KQtPrinter&>(target).Printer(), view, mode,
                               print);
  preview.exec();
}
