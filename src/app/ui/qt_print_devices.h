#pragma once
// Printing through Qt Print Support: the printer object is a QPrinter (a PDF file when
// the machine has no printer), Print shows QPrintDialog with the printout's page range
// and then prints the chosen pages, Print Setup shows QPageSetupDialog, and Print
// Preview runs the preview window.

#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>

#include "app/print_devices.h"

class QWidget;

class KQtPrinter : public KPrinter {
 public:
  KQtPrinter();
  QPrinter& Printer() { return printer_; }
  int Error() const override;
  std::string Device() const override;
  std::string Driver() const override;
  std::string Output() const override;

 private:
  QPrinter printer_{QPrinter::HighResolution};
};

class KQtPrintDevices : public KPrintDevices {
 public:
  /// Dialogs and the preview open over `mainWindow`.
  explicit KQtPrintDevices(QWidget* mainWindow);

  std::unique_ptr<KPrinter> CreatePrinter() override;
  std::optional<std::string> DefaultPrinterEntry() const override;
  bool TakeDefaultPrinterChange() override;
  void Print(KPrinter& printer, quill::KPrintoutZUK& printout) override;
  void PrintSetup(KPrinter& printer) override;
  std::pair<int, int> ClientSize(const void* window) const override;
  void Preview(KPrinter& printer, quill::KPrintableView& view, int mode,
               const std::function<void()>& print) override;

 private:
  QWidget* mainWindow_;
  std::optional<QString> lastDefault_;  // the default printer when last asked
};
