/*
 * Connects KPrintoutZUK to Qt painting. PrintOnDevice calls BeginPrinting, then PrintPage once per
 * sheet, then EndPrinting on a paged device. CountPages and PaintPage do the same steps for a
 * preview, through a painter scaled from the printer's page size. PrintToPdf runs PrintOnDevice on
 * a PDF writer. Each drawing pass wraps the painter in a KQtDC that is finished before the painter
 * is ended or restored.
 */
#include "platform/qt/print_device.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <optional>

#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_strings.h"
#include "platform/safe_file_system.h"

namespace quill::qt {

namespace {

std::string OutOfRange(KPrintoutZUK& printout, int first, int last) {
  const int pages = printout.Setup().maxPage;
  // For example, first 3 and last 5 on a two-page printout read "pages 3-5 are not all in 'Title',
  // which has 2 pages".
  const std::string asked = first == last ? "page " + std::to_string(first) + " is not"
                                          : "pages " + std::to_string(first) + "-" +
                                                std::to_string(last) + " are not all";
  return asked + " in '" + printout.Title() + "', which has " +
         (pages == 1 ? std::string("1 page") : std::to_string(pages) + " pages");
}

}  // namespace

int PrintOnDevice(KPrintoutZUK& printout, QPagedPaintDevice& device, int from, int to,
                  std::string& error) {
  QPainter painter;
  if (!painter.begin(&device)) {
    error = "The printer could not be started";
    return -1;
  }
  // The page is the device's whole paintable area in device pixels and is the same for every
  // sheet.
  const KRectF page{0.0, 0.0, static_cast<double>(device.width()),
                    static_cast<double>(device.height())};
  int printed = 0;
  {
    KQtDC measure(painter);
    printout.BeginPrinting(measure, page);
    measure.Finish();
  }
  const KPrintSetup setup = printout.Setup();
  // A from or to of 0 or less means the printout's own first or last page, and the default last is
  // never below first. So from 4 with to 0 on a three-page printout gives 4..4, which is refused.
  const int first = from <= 0 ? setup.minPage : from;
  const int last = to <= 0 ? std::max(setup.maxPage, first) : to;
  if (first < setup.minPage || last > setup.maxPage || first > last) {
    // A range the printout does not have is refused whole, not cut to what exists.
    error = OutOfRange(printout, first, last);
    printout.EndPrinting();
    painter.end();
    return -1;
  }
  for (int n = first; n <= last; ++n) {
    // A new sheet is started only between pages, because the device begins with one open. If this
    // fails, the pages already printed stay but the call returns -1.
    if (printed > 0 && !device.newPage()) {
      error = "A new page could not be started";
      break;
    }
    KQtDC dc(painter);
    printout.PrintPage(dc, page, n);
    dc.Finish();
    ++printed;
  }
  printout.EndPrinting();
  painter.end();
  return error.empty() ? printed : -1;
}

KDeviceInfo PageInfo(const QPaintDevice& device) {
  KDeviceInfo info;
  info.widthPixels = device.width();
  info.heightPixels = device.height();
  info.widthMillimetres = device.widthMM();
  info.heightMillimetres = device.heightMM();
  info.bitsPerPixel = device.depth();
  return info;
}

namespace {

/// A DC drawing the device page given at scale `scale` with the painter.
struct KScaledPage {
  KScaledPage(QPainter& p, const KDeviceInfo& page, const QRectF& target) : painter(p) {
    painter.save();
    painter.translate(target.topLeft());
    // Maps printer pixels onto the target: a page 2480 pixels wide drawn in a target 620 wide gets
    // a scale of 0.25. A page width of zero leaves the scale at 1.
    const double scale = page.widthPixels > 0.0 ? target.width() / page.widthPixels : 1.0;
    painter.scale(scale, scale);
    dc.emplace(painter);
    // The DC reports the printer page's size, not the target's, so the view lays out as it would
    // on paper.
    dc->SetDeviceInformation(page);
  }
  ~KScaledPage() {
    dc->Finish();
    painter.restore();
  }
  QPainter& painter;
  std::optional<KQtDC> dc;
};

KRectF PageRect(const KDeviceInfo& page) {
  return {0.0, 0.0, page.widthPixels, page.heightPixels};
}

}  // namespace

int CountPages(KPrintoutZUK& printout, const KDeviceInfo& page) {
  // The 8x8 scratch image only gives the painter a surface to work on; the layout comes from the
  // page info.
  QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  {
    KScaledPage scaled(painter, page, QRectF(0, 0, 8, 8));
    printout.BeginPrinting(*scaled.dc, PageRect(page));
  }
  return printout.Setup().maxPage;
}

void PaintPage(KPrintoutZUK& printout, const KDeviceInfo& page, int pageNumber, QPainter& painter,
               const QRectF& target) {
  painter.fillRect(target, Qt::white);
  painter.save();
  painter.setClipRect(target);
  {
    KScaledPage scaled(painter, page, target);
    printout.PrintPage(*scaled.dc, PageRect(page), pageNumber);
  }
  painter.restore();
}

int PrintToPdf(KPrintoutZUK& printout, const QString& path, int from, int to, std::string& error) {
  int printed = -1;
  // Written beside the target and renamed onto it once complete, so a failed print keeps
  // an older file of that name.
  const bool written = ReplaceFileByName(ToStdString(path), [&](const std::string& temp) {
    {
      QPdfWriter writer(ToQString(temp));
      writer.setResolution(300);
      writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
      writer.setTitle(ToQString(printout.Title()));
      writer.setCreator(QStringLiteral("QuillView"));
      printed = PrintOnDevice(printout, writer, from, to, error);
    }
    return printed >= 0;
  });
  // A print that failed keeps its own message and returns -1. Only a finished print whose file
  // could not be put in place gets this write error.
  if (printed >= 0 && !written) {
    error = ToStdString(path) + ": cannot be written";
    return -1;
  }
  return printed;
}

}  // namespace quill::qt
