#pragma once
// The window system's side of printing as the application sees it: the printer object
// with its setup data, the print and setup dialogs with the print loop, and the preview
// window. The Qt frame supplies the real ones; tests supply their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quill {
class KPrintableView;
class KPrintoutZUK;
}  // namespace quill

/// A printer object: one printer (or a print-to-file device) and its setup.
class KPrinter {
 public:
  virtual ~KPrinter() = default;
  /// 0 when the printer can be used; otherwise why it cannot.
  virtual int Error() const = 0;
  virtual std::string Device() const = 0;
  virtual std::string Driver() const = 0;
  virtual std::string Output() const = 0;
};

class KPrintDevices {
 public:
  virtual ~KPrintDevices() = default;
  /// A printer object for the current default printer; a machine without printers gets
  /// one that prints to a PDF file. Its Error() is set when it cannot be used.
  virtual std::unique_ptr<KPrinter> CreatePrinter() = 0;
  /// The system's default printer entry, "device,driver,port"; none when it cannot be
  /// read.
  virtual std::optional<std::string> DefaultPrinterEntry() const = 0;
  /// True once after the system's default printer changed (the change announcement).
  virtual bool TakeDefaultPrinterChange() = 0;
  /// The print dialog, then the print loop with its error boxes; cancel prints nothing.
  virtual void Print(KPrinter& printer, quill::KPrintoutZUK& printout) = 0;
  /// The print setup dialog over the main window.
  virtual void PrintSetup(KPrinter& printer) = 0;
  /// The client area of a child window, in pixels.
  virtual std::pair<int, int> ClientSize(const void* window) const = 0;
  /// Runs the preview window modally over the main window. `print` prints the window
  /// as the Print command does.
  virtual void Preview(KPrinter& printer, quill::KPrintableView& view, int mode,
                       const std::function<void()>& print) = 0;
};
