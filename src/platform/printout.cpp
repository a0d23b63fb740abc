/*
 * Drives one print of a KPrintableView. BeginPrinting opens the view's BeginPrint bracket and
 * fixes the page range in setup_. PrintPage draws one page with from and to narrowed to that page,
 * and EndPrinting closes the bracket once. Only the paged mode asks the view for a range; the
 * other modes always have a single page.
 */
#include "platform/printout.h"

#include <algorithm>
#include <cmath>

#include "platform/kdc.h"

namespace quill {

void KPrintableView::GetPageRange(KDC& /*dc*/, const KRectF& /*page*/, KPrintSetup& setup) {
  setup.minPage = 1;
  setup.maxPage = 1;
}

KPrintoutZUK::KPrintoutZUK(std::string title, KPrintableView& view, int mode)
    : title_(std::move(title)),
      view_(view),
      mode_(mode >= kPrintVisible && mode <= kPrintPaged ? mode : kPrintWhole) {}

void KPrintoutZUK::BeginPrinting(KDC& dc, const KRectF& page) {
  view_.BeginPrint();
  begun_ = true;
  setup_.minPage = 1;
  setup_.maxPage = 1;
  if (mode_ == kPrintPaged) {
    const int level = dc.SaveDC();
    view_.GetPageRange(dc, page, setup_);
    dc.RestoreDC(level);
    // Clamps whatever the view answered: a range of 0..-2 becomes 1..1, and 3..2 becomes 3..3.
    setup_.minPage = std::max(1, setup_.minPage);
    setup_.maxPage = std::max(setup_.minPage, setup_.maxPage);
  }
  setup_.fromPage = setup_.minPage;
  setup_.toPage = setup_.maxPage;
}

KPrintSetup KPrintoutZUK::DialogRange() const {
  if (mode_ != kPrintPaged) return {1, 1, 1, 1};
  return {setup_.minPage, setup_.maxPage, setup_.minPage, setup_.maxPage};
}

bool KPrintoutZUK::HasPage(int pageNumber) const {
  return pageNumber >= setup_.minPage && pageNumber <= setup_.maxPage;
}

void KPrintoutZUK::PrintPage(KDC& dc, const KRectF& page, int pageNumber) {
  if (!HasPage(pageNumber)) return;
  // The chosen from and to are put back after drawing, so the caller's selection survives each
  // page.
  const KPrintSetup chosen = setup_;
  setup_.fromPage = setup_.toPage = pageNumber;
  const int level = dc.SaveDC();
  view_.PrintViewPage(dc, page, setup_, mode_, pageNumber);
  dc.RestoreDC(level);
  setup_.fromPage = chosen.fromPage;
  setup_.toPage = chosen.toPage;
}

void KPrintoutZUK::EndPrinting() {
  if (!begun_) return;
  begun_ = false;
  view_.EndPrint();
}

int LinesPerPage(double pageHeight, double lineHeight) {
  // Written as !(x > 0.0) so that NaN also gives one line. For example, a height of 700 with lines
  // of 16 gives 43.75, which floors to 43.
  if (!(lineHeight > 0.0) || !(pageHeight > 0.0)) return 1;
  return std::max(1, static_cast<int>(std::floor(pageHeight / lineHeight)));
}

}  // namespace quill
