/*
 * Connects a graph document to its window: the constructor registers the graph commands and their
 * enable rules, AttachWindow stores the window's callbacks and runs the set-up, and painting,
 * printing, export and clipboard go through the page painter or those callbacks. The document's
 * painted setting is state shared with the status handling: it is set to 0 on construction and
 * when the status fields go, and to 1 after each screen paint, and mouse read-outs reach the
 * fields only while it is 1. Graph updates arrive as view notification 120 and re-run the painter,
 * refitting the view when the grid kind changes or a whole-page view no longer holds the extent.
 */
#include "render/grid_view_base.h"

#include <algorithm>
#include <filesystem>

#include "graph/grid_menu_handler.h"
#include "graph/output_document.h"
#include "platform/command_ids.h"
#include "platform/help_contexts.h"
#include "platform/ui_services.h"
#include "platform/view_names.h"

namespace quill {

namespace {
// The one notification VnEvent handles itself; every other event goes to the base view.
constexpr int kGraphUpdated = 120;

// Runs once, at static initialisation, mapping each command to its help page; the constructor only
// touches the flag.
const bool kHelpRegistered = [] {
  KHelpContexts::Register(cmd::kExportGraph, "graph_window.html");
  for (int command : {cmd::kAddMarker, cmd::kDeleteMarker, cmd::kDeleteAllMarkers})
    KHelpContexts::Register(command, "markers.html");
  for (int command : {cmd::kEditUndo, cmd::kEditRedo})
    KHelpContexts::Register(command, "graph_editing.html");
  for (int command :
       {cmd::kViewAll, cmd::kViewArea, cmd::kViewPrevious, cmd::kZoomIn, cmd::kZoomOut})
    KHelpContexts::Register(command, "graph_zoom.html");
  return true;
}();
}  // namespace

TGridViewBase::TGridViewBase(TOutputDocument& document)
    : TDragObjectView(document), document_(document), painter_(document) {
  // A painted value of 0 keeps MouseAt and ShowPendingStatus silent until the first Paint.
  document_.Settings().painted = 0;
  ApplyReadoutDefaults(document_);
  Mapping().SetMarginRule(TViewMapping::GraphPageMargins);
  OnCommand(cmd::kFormatGraph, [this] { MenuCommand(cmd::kFormatGraph); });
  OnEnable(cmd::kFormatGraph, [](KCommandEnabler& ce) { ce.Enable(HasGridFormatRunner()); });
  // Delete Marker and Delete All Markers are enabled only while the document has markers, Add
  // Marker only while it has measurements.
  for (int command : {cmd::kAddMarker, cmd::kDeleteMarker, cmd::kDeleteAllMarkers})
    OnCommand(command, [this, command] { MenuCommand(command); });
  OnEnable(cmd::kAddMarker,
           [this](KCommandEnabler& ce) { ce.Enable(document_.MeasurementCount() > 0); });
  for (int command : {cmd::kDeleteMarker, cmd::kDeleteAllMarkers})
    OnEnable(command, [this](KCommandEnabler& ce) { ce.Enable(!document_.Markers().empty()); });
  (void)kHelpRegistered;
  OnCommand(cmd::kExportGraph, [this] { ExportPage(); });
  OnCommand(cmd::kAllToClipboard, [this] { CopyPicture(true); });
  OnCommand(cmd::kViewToClipboard, [this] { CopyPicture(false); });
  // The clipboard and export commands stay disabled until AttachWindow supplies the matching
  // callback, and again after DetachWindow.
  for (int command : {cmd::kAllToClipboard, cmd::kViewToClipboard}) {
    OnEnable(command,
             [this](KCommandEnabler& ce) { ce.Enable(static_cast<bool>(window_.copyPicture)); });
  }
  OnEnable(cmd::kExportGraph,
           [this](KCommandEnabler& ce) { ce.Enable(static_cast<bool>(window_.exportPage)); });
}

TGridViewBase::~TGridViewBase() {
  // A view that still owns the status fields gives them up by attaching an empty list, which takes
  // the clearing branch below.
  if (document_.HasStatusFields()) AttachStatusBar({}, {});
}

void TGridViewBase::AttachStatusBar(std::vector<TStatusSink> fields, TStatusSink messageBar) {
  // Fewer than three sinks counts as detaching; the empty list from the destructor lands here.
  if (fields.size() < 3) {
    // The fields are gone with the view's activity: read-outs wait for the next paint.
    document_.ClearStatusFields();
    document_.SetMessageBar({});
    document_.Settings().painted = 0;
    return;
  }
  // Only the first three sinks are kept; any further ones are ignored.
  document_.SetStatusFields({fields[0], fields[1], fields[2]});
  // The message bar is wrapped so that an empty sink is checked on each call and the text is
  // silently dropped.
  document_.SetMessageBar([bar = std::move(messageBar)](std::string_view text) {
    if (bar) bar(std::string(text));
  });
}

std::string TGridViewBase::GetViewName() const {
  return views::kGridDocumentView;
}

int TGridViewBase::GetMenuId() const {
  return cmd::kGraphViewMenu;
}

int TGridViewBase::GetAcceleratorId() const {
  return cmd::kGraphViewAccelerators;
}

void TGridViewBase::AttachWindow(TWindow window) {
  window_ = std::move(window);
  SetUp();
}

std::vector<int> TGridViewBase::GetToolBarButtons() const {
  return {cmd::kEditUndo,
          0,
          cmd::kViewArea,
          cmd::kZoomIn,
          cmd::kZoomOut,
          cmd::kViewPrevious,
          cmd::kViewAll,
          cmd::kFormatGraph,
          0,
          cmd::kAddDataFile,
          cmd::kAddMeasurement,
          cmd::kAddGraph,
          0,
          cmd::kFilePrint,
          cmd::kFilePrintPreview};
}

void TGridViewBase::SetUp() {
  // Without a window, or with one that gives no measuring context, the painter's set-up gets null.
  std::unique_ptr<KDC> measure = window_.measureDC ? window_.measureDC() : nullptr;
  painter_.SetUp(measure.get());
  ApplyReadoutDefaults(document_);
  setUp_ = true;
  // Fits the whole page to the window after the set-up has laid out the page.
  ViewAll();
}

TRect TGridViewBase::DrawingExtent() const {
  return document_.GetExtent();
}

void TGridViewBase::ZoomChanged() {
  document_.Page().Legend().MarkForFit();
}

void TGridViewBase::MouseAt(TPoint p) {
  // Until a paint has set painted to 1, mouse moves change no status.
  if (document_.Settings().painted != 1) return;
  if (document_.StatusRecord().kind == 3) {
    // The trace cursor keeps its own values; they go to the fields when the mouse rests.
    if (window_.statusSoon)
      window_.statusSoon();
    else
      document_.ShowStatus();
    return;
  }
  const TRect box = document_.PlotBox();
  // A half-open test: with a box from 100 to 500 across, x = 499 is inside and x = 500 outside.
  if (p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom) {
    TDragStatusRecord record = document_.StatusRecord();
    record.kind = 1;
    record.current = p;
    record.text.clear();
    document_.SetStatusRecord(std::move(record));
    // A quick run of moves writes the fields once, when the mouse rests.
    if (window_.statusSoon)
      window_.statusSoon();
    else
      document_.ShowStatus();
  } else {
    // Leaving the plot box clears the read-out instead of leaving stale values.
    document_.ClearStatus();
  }
}

void TGridViewBase::ShowPendingStatus() {
  const std::int32_t kind = document_.StatusRecord().kind;
  // Only kinds 1 and 3 are shown, and only after a paint; this is the call the status timer ends
  // in.
  if (document_.Settings().painted == 1 && (kind == 1 || kind == 3)) document_.ShowStatus();
}

void TGridViewBase::Invalidate() {
  if (window_.invalidate) window_.invalidate();
}

bool TGridViewBase::VnEvent(int event, long long item) {
  if (event != kGraphUpdated) return KView::VnEvent(event, item);
  UpdateGraph(static_cast<int>(item));
  return true;
}

void TGridViewBase::UpdateGraph(int type) {
  // The old kind is kept to tell whether the update switched to another kind of grid.
  const int oldKind = painter_.GridKind();
  std::unique_ptr<KDC> measure = window_.measureDC ? window_.measureDC() : nullptr;
  painter_.Update(type, measure.get());
  if (painter_.GridKind() != oldKind) ApplyReadoutDefaults(document_);
  // An update that changes the page's extent (a legend that grew with new entries, or
  // another kind of grid) would leave part of the page outside a window that shows the
  // whole page; a zoomed view keeps its zoom.
  const bool whole =
      Mapping().Zoom() == 1.0 && Mapping().ScrollPosition() == Mapping().BaseScroll();
  if (painter_.GridKind() != oldKind ||
      (whole && !Mapping().VisibleRegion().Contains(document_.GetExtent())))
    ViewAll();
  Invalidate();
}

void TGridViewBase::Paint(KDC& dc, bool picture) {
  // Painting before AttachWindow runs the set-up here, with no measuring context.
  if (!setUp_) SetUp();
  const TPoint client = Mapping().ClientSize();
  // The whole client area is filled in device pixels before any mapping; a zero-size client stops
  // after this fill.
  const KColour background = document_.Settings().border ? kFaceColour : kWhite;
  dc.FillRect({0.0, 0.0, static_cast<double>(client.x), static_cast<double>(client.y)}, background);
  if (client.x <= 0 || client.y <= 0) return;
  // SaveDC and RestoreDC bracket the mapping so the caller's context comes back unchanged.
  const int level = dc.SaveDC();
  Mapping().PrepareDC(dc);
  DrawBackground(dc, picture);
  painter_.Paint(dc);
  dc.RestoreDC(level);
  document_.Settings().painted = 1;
}

void TGridViewBase::PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& /*setup*/,
                                  int mode, int /*pageNumber*/) {
  if (!setUp_) SetUp();
  // Print View takes the visible region, other modes the page's extent; normalising gives the
  // positive width and height the scale needs.
  const TRect region =
      (mode == kPrintVisible ? Mapping().VisibleRegion() : document_.GetExtent()).Normalized();
  if (region.Width() <= 0 || region.Height() <= 0 || !(page.Width() > 0.0) ||
      !(page.Height() > 0.0))
    return;
  // One scale for both axes keeps the proportions: a region 2000 by 1000 on a page 800 by 600
  // takes min(0.4, 0.6) = 0.4, giving 800 by 400.
  const double scale = std::min(page.Width() / region.Width(), page.Height() / region.Height());
  const double width = region.Width() * scale;
  const double height = region.Height() * scale;
  const int level = dc.SaveDC();
  dc.IntersectClipRect(page);
  dc.SetMapMode(KMapMode::Anisotropic);
  dc.SetWindowOrg({static_cast<double>(region.left), static_cast<double>(region.top)});
  dc.SetWindowExt({static_cast<double>(region.Width()), static_cast<double>(region.Height())});
  // Centred across the page and placed at its top, so the 400-high picture leaves 200 free below.
  dc.SetViewportOrg({page.left + (page.Width() - width) / 2.0, page.top});
  dc.SetViewportExt({width, height});
  // Nothing beyond the region printed (the grid dots fill only it).
  dc.IntersectClipRect(KRectF(region.left, region.top, region.right, region.bottom));
  DrawBackground(dc, true);
  painter_.Paint(dc);
  dc.RestoreDC(level);
}

void TGridViewBase::CopyPicture(bool wholePage) {
  if (!window_.copyPicture) return;
  std::string error;
  // An empty error text is replaced by a fixed message.
  if (!window_.copyPicture(wholePage, error)) {
    platform::UI().MessageBox("Clipboard Error",
                              error.empty() ? std::string("Clipboard Exception Thrown") : error,
                              KMsgIcon::Exclamation, KMsgButtons::Ok);
  }
}

std::string& TGridViewBase::ExportFolder() {
  // A function-local static: every graph view shares one folder, empty until the first export.
  static std::string folder;
  return folder;
}

void TGridViewBase::ExportPage() {
  if (!window_.exportPage) return;
  KFileDialogOptions options;
  options.title = "Export Graph";
  options.filter = "PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf|";
  options.defaultExt = "png";
  options.initialDir = ExportFolder();
  options.initialName = document_.GetName();
  const auto chosen = platform::UI().SaveFileDialog(options);
  // A cancelled dialog or an empty path exports nothing.
  if (!chosen || chosen->path.empty()) return;
  std::string path = chosen->path;
  // A name typed without an extension takes the one of the chosen file type.
  if (std::filesystem::path(path).extension().empty()) {
    static const char* const kExtensions[] = {".png", ".svg", ".pdf"};
    // filterIndex counts from 1 in the filter's order; the clamp keeps any index inside the table,
    // so 2 gives ".svg" and 0 gives ".png".
    const int index = std::clamp(chosen->filterIndex, 1, 3);
    path += kExtensions[index - 1];
  }
  // The folder is remembered before writing, so a failed export still changes where the next one
  // starts.
  ExportFolder() = std::filesystem::path(path).parent_path().string();
  std::string error;
  if (!window_.exportPage(path, error)) {
    platform::UI().MessageBox("Export Error", error, KMsgIcon::Exclamation, KMsgButtons::Ok);
  }
}

}  // namespace quill
