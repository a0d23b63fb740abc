#include "render/grid_view_base.h"

#include <algorithm>
#include <filesystem>

#include "graph/output_document.h"
#include "platform/command_ids.h"
#include "platform/help_contexts.h"
#include "platform/ui_services.h"
#include "platform/view_names.h"

namespace quill {

namespace {
constexpr int kGraphUpdated = 120;

const bool kHelpRegistered = [] {
  KHelpContexts::Register(cmd::kExportGraph, "graph_window.html");
  return true;
}();
}  // namespace

TGridViewBase::TGridViewBase(TOutputDocument& document)
    : KView(document), document_(document), painter_(document) {
  document_.Settings().painted = 0;
  ApplyReadoutDefaults(document_);
  mapping_.SetMarginRule(TViewMapping::GraphPageMargins);
  OnCommand(cmd::kViewAll, [this] {
    ViewAll();
    Invalidate();
  });
  OnCommand(cmd::kRedraw, [this] { Invalidate(); });
  (void)kHelpRegistered;
  OnCommand(cmd::kExportGraph, [this] { ExportPage(); });
  OnEnable(cmd::kExportGraph,
           [this](KCommandEnabler& ce) { ce.Enable(static_cast<bool>(window_.exportPage)); });
}

TGridViewBase::~TGridViewBase() = default;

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

void TGridViewBase::SetUp() {
  std::unique_ptr<KDC> measure = window_.measureDC ? window_.measureDC() : nullptr;
  painter_.SetUp(measure.get());
  ApplyReadoutDefaults(document_);
  setUp_ = true;
  ViewAll();
}

void TGridViewBase::ViewAll() {
  viewedExtent_ = document_.GetExtent();
  mapping_.ViewAll(viewedExtent_);
}

void TGridViewBase::SetClientSize(int width, int height) {
  mapping_.SetClientSize({width, height});
  ViewAll();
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
  const int oldKind = painter_.GridKind();
  std::unique_ptr<KDC> measure = window_.measureDC ? window_.measureDC() : nullptr;
  painter_.Update(type, measure.get());
  if (painter_.GridKind() != oldKind) ApplyReadoutDefaults(document_);
  // An update that changes the page's extent (a legend that grew with new entries, or
  // another kind of grid) would leave part of the page outside the window.
  if (painter_.GridKind() != oldKind || document_.GetExtent() != viewedExtent_) ViewAll();
  Invalidate();
}

void TGridViewBase::Paint(KDC& dc) {
  if (!setUp_) SetUp();
  const TPoint client = mapping_.ClientSize();
  const KColour background = document_.Settings().border ? kFaceColour : kWhite;
  dc.FillRect({0.0, 0.0, static_cast<double>(client.x), static_cast<double>(client.y)}, background);
  if (client.x <= 0 || client.y <= 0) return;
  const int level = dc.SaveDC();
  mapping_.PrepareDC(dc);
  painter_.Paint(dc);
  dc.RestoreDC(level);
  document_.Settings().painted = 1;
}

std::string& TGridViewBase::ExportFolder() {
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
  if (!chosen || chosen->path.empty()) return;
  std::string path = chosen->path;
  // A name typed without an extension takes the one of the chosen file type.
  if (std::filesystem::path(path).extension().empty()) {
    static const char* const kExtensions[] = {".png", ".svg", ".pdf"};
    const int index = std::clamp(chosen->filterIndex, 1, 3);
    path += kExtensions[index - 1];
  }
  ExportFolder() = std::filesystem::path(path).parent_path().string();
  std::string error;
  if (!window_.exportPage(path, error)) {
    platform::UI().MessageBox("Export Error", error, KMsgIcon::Exclamation, KMsgButtons::Ok);
  }
}

}  // namespace quill
