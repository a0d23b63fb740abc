#pragma once
// Runs a printout on a Qt paged device (a printer, or a PDF writer for "print to file"):
// each page of the chosen range is drawn into the device's printable area, a new sheet
// for each.

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <string>

#include "platform/device_state.h"
#include "platform/printout.h"

namespace quill::qt {

/// Prints pages from ... to of the printout (0 means its first or last page) on the
/// device; returns the number of pages printed, -1 with a message on failure, also when
/// the printout does not have every page of the range.
int PrintOnDevice(KPrintoutZUK& printout, QPagedPaintDevice& device, int from, int to,
                  std::string& error);

/// The page of a device (its printable area) as the printout sees it.
KDeviceInfo PageInfo(const QPaintDevice& device);

/// Works out the pages of a printout for a page of the given device without printing:
/// returns the last page.
int CountPages(KPrintoutZUK& printout, const KDeviceInfo& page);

/// Draws page `pageNumber` of a printout, laid out for the given device page, into
/// `target` of the painter (a preview): white paper, the page scaled to fit.
void PaintPage(KPrintoutZUK& printout, const KDeviceInfo& page, int pageNumber, QPainter& painter,
               const QRectF& target);

/// Prints to a PDF file: A4 portrait, 15 mm margins, 300 dpi.
int PrintToPdf(KPrintoutZUK& printout, const QString& path, int from, int to, std::string& error);

}  // namespace quill::qt
