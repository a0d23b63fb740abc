#pragma once
// Printing a view: the printout maps a view onto printer pages in one of three modes
// (what the window shows, the whole drawing on one page, or paged like a long table) and
// asks the view for its page range and for each page. Views that print offer the
// printing protocol below; the printer, its dialogs and the preview are the window
// system's.

#include <string>

#include "platform/dc_types.h"

namespace quill {

class KDC;

/// The print modes.
enum KPrintMode : int { kPrintVisible = 1, kPrintWhole = 2, kPrintPaged = 3 };

/// The page range of a print: the pages that exist and the ones chosen.
struct KPrintSetup {
  int minPage = 1;
  int maxPage = 1;
  int fromPage = 1;
  int toPage = 1;
};

class KPrintableView {
 public:
  virtual ~KPrintableView() = default;
  /// The mode Print uses for the view (Print View always prints what is visible).
  virtual int GetPrintMode() const { return kPrintWhole; }
  /// True when the view can print just what it shows (Print View).
  virtual bool CanPrintVisible() const { return false; }
  /// Sets the minimum and maximum page for pages of size `page` on dc (device units).
  virtual void GetPageRange(KDC& dc, const KRectF& page, KPrintSetup& setup);
  /// Draws page `pageNumber` into the rectangle `page` of dc (device units).
  virtual void PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& setup, int mode,
                             int pageNumber) = 0;
  /// Bracket a print or a preview.
  virtual void BeginPrint() {}
  virtual void EndPrint() {}
};

class KPrintoutZUK {
 public:
  KPrintoutZUK(std::string title, KPrintableView& view, int mode);

  const std::string& Title() const { return title_; }
  int Mode() const { return mode_; }
  KPrintSetup& Setup() { return setup_; }

  /// Tells the view a print begins and works out the pages: the view's range in the
  /// paged mode, one page otherwise.
  void BeginPrinting(KDC& dc, const KRectF& page);
  /// The range the print dialog offers (and first selects).
  KPrintSetup DialogRange() const;
  bool HasPage(int pageNumber) const;
  /// Draws one page: "from" and "to" name that page while the view draws it.
  void PrintPage(KDC& dc, const KRectF& page, int pageNumber);
  void EndPrinting();

 private:
  std::string title_;
  KPrintableView& view_;
  int mode_;
  KPrintSetup setup_;
  bool begun_ = false;
};

/// Lines of text per page of the given height for a line height (at least one line).
int LinesPerPage(double pageHeight, double lineHeight);

}  // namespace quill
