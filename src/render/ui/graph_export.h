#pragma once
// Pictures of graph pages: a PNG, SVG or PDF file (by the file's extension) or an image,
// painted exactly as the graph window paints the page.

#include <QImage>
#include <optional>
#include <string>

namespace quill {
class TOutputDocument;
}

namespace quill::qt {

enum class KExportFormat { Png, Svg, Pdf };

/// The format a file name asks for by its extension (any case); none for others.
std::optional<KExportFormat> ExportFormatOf(const std::string& path);

/// The page of a graph (not a table) in an image of the given size in pixels.
QImage RenderGraphPage(TOutputDocument& graph, int widthPixels, int heightPixels);

/// Writes the page to `path`; an SVG or PDF page has the size the pixels have at 96 dpi.
/// False with a message in `error` when the format is not known or the file cannot be
/// written.
bool ExportGraphPage(TOutputDocument& graph, const std::string& path, int widthPixels,
                     int heightPixels, std::string& error);

}  // namespace quill::qt
