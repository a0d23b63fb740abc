/*
 * Paints a graph's page into a PNG, SVG or PDF file, chosen by the file name's extension, or into
 * an image in memory. Every route goes through PaintPage, which first sets the painter up against
 * a 1×1 measuring image and then maps the page's extent onto the whole target device before
 * painting. ExportGraphPage writes through ReplaceFileByName, so each format's writer is given a
 * temporary path rather than the target itself.
 */
#include "render/ui/graph_export.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "draw/view_mapping.h"
#include "graph/output_document.h"
#include "platform/qt/png_writer.h"
#include "platform/qt/qt_device_dc.h"
#include "platform/qt/qt_strings.h"
#include "platform/safe_file_system.h"
#include "render/graph_page_painter.h"

namespace quill::qt {

namespace {

// Lays the page out (first time only) and paints it over the whole device.
void PaintPage(TOutputDocument& graph, KDC& dc) {
  KGraphPagePainter painter(graph);
  {
    // The measuring image lives only for SetUp; the braces destroy it before the real device is
    // touched.
    KQtImageDC measure(1, 1);
    painter.SetUp(&measure);
  }
  const KDeviceInfo device = dc.DeviceInfo();
  TViewMapping mapping;
  mapping.SetMarginRule(TViewMapping::GraphPageMargins);
  mapping.SetClientSize({static_cast<std::int32_t>(device.widthPixels),
                         static_cast<std::int32_t>(device.heightPixels)});
  mapping.ViewAll(graph.GetExtent());
  // The state is saved before PrepareDC changes the device's mapping, so RestoreDC hands the
  // device back as the caller gave it, ready for Finish.
  const int level = dc.SaveDC();
  mapping.PrepareDC(dc);
  painter.Paint(dc);
  dc.RestoreDC(level);
}

}  // namespace

std::optional<KExportFormat> ExportFormatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png") return KExportFormat::Png;
  if (ext == ".svg") return KExportFormat::Svg;
  if (ext == ".pdf") return KExportFormat::Pdf;
  return std::nullopt;
}

QImage RenderGraphPage(TOutputDocument& graph, int widthPixels, int heightPixels) {
  KQtImageDC dc(widthPixels, heightPixels, kWhite);
  PaintPage(graph, dc);
  dc.Finish();
  // copy() is a deep copy, so the returned image shares no pixel data with dc's image once dc is
  // destroyed.
  return dc.Image().copy();
}

bool ExportGraphPage(TOutputDocument& graph, const std::string& path, int widthPixels,
                     int heightPixels, std::string& error) {
  const auto format = ExportFormatOf(path);
  if (!format) {
    error = path + ": the file name must end in .png, .svg or .pdf";
    return false;
  }
  const QString title = ToQString(graph.GetName());
  // Written beside the target and renamed onto it once complete: a failed export leaves
  // an older file of that name as it was.
  const bool ok = ReplaceFileByName(path, [&](const std::string& temp) {
    const QString file = ToQString(temp);
    switch (*format) {
      case KExportFormat::Png: {
        KQtImageDC dc(widthPixels, heightPixels, kWhite);
        PaintPage(graph, dc);
        dc.Finish();
        return WritePng(dc.Image(), file);
      }
      case KExportFormat::Svg: {
        KQtSvgDC dc(file, widthPixels, heightPixels, title);
        if (!dc.IsOpen()) return false;
        PaintPage(graph, dc);
        dc.Finish();
        return true;
      }
      case KExportFormat::Pdf: {
        // Pixels are turned into millimetres at 96 per inch, so 1200 pixels give 1200 × 25.4 / 96
        // = 317.5 mm.
        KQtPdfDC dc(file, widthPixels * 25.4 / 96.0, heightPixels * 25.4 / 96.0, 300, title);
        if (!dc.IsOpen()) return false;
        PaintPage(graph, dc);
        dc.Finish();
        return true;
      }
    }
    return false;
  });
  // One message covers every failure inside the writer, whether the device would not open, the PNG
  // write failed or the rename did not happen.
  if (!ok) error = path + ": cannot be written";
  return ok;
}

}  // namespace quill::qt
