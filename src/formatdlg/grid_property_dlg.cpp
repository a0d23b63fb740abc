/*
 * Builds and drives the page set of the grid format dialog. The constructor picks the first pages
 * by graph kind (polar, Smith, or limits and divisions for the rest) and then appends the six
 * shared pages. windows_ runs parallel to pages_ and holds a page's controls once it has been
 * shown; the slot is null before that. ShowPage sets a page up on its first display, and OK and
 * Apply validate and then store only the pages that have a window. Help is chosen by the current
 * page or by the graph kind.
 */
#include "formatdlg/grid_property_dlg.h"

#include "formatdlg/cursor_dlg_page.h"
#include "formatdlg/divisions_dlg_page.h"
#include "formatdlg/fonts_dlg_page.h"
#include "formatdlg/format_dlg_page.h"
#include "formatdlg/labels_dlg_page.h"
#include "formatdlg/limits_dlg_page.h"
#include "formatdlg/meas_format_dlg_page.h"
#include "formatdlg/polar_dlg_page.h"
#include "formatdlg/smith_dlg_page.h"
#include "formatdlg/traces_dlg_page.h"
#include "graph/graph_kind.h"
#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/ui_services.h"

namespace quill {

namespace {
constexpr const char* kOverviewPage = "grid_format.html";

// Runs while this file's statics are initialized and ties each of the three graph-kind help
// contexts to the overview page.
const bool kHelpRegistered = [] {
  for (int context : {KGridPropertyDlg::kSmithHelpContext, KGridPropertyDlg::kPolarHelpContext,
                      KGridPropertyDlg::kGridHelpContext})
    KHelpContexts::Register(context, kOverviewPage);
  return true;
}();
}  // namespace

// Shows an entry error as an exclamation message box with an OK button; pages call it and then
// return false.
void RefuseEntry(const std::string& message) {
  quill::platform::UI().MessageBox("Parameter Entry Error", message, KMsgIcon::Exclamation,
                                   KMsgButtons::Ok);
}

KGridPropertyDlg::KGridPropertyDlg(KGridData& settings,
                                   std::vector<TMeasurementTemplate>& templates,
                                   std::function<void()> apply)
    : settings_(settings), apply_(std::move(apply)) {
  (void)kHelpRegistered;
  switch (settings.graphType) {
    case kGraphPolar:
      pages_.push_back(std::make_unique<KPolarDlgPage>(settings));
      break;
    case kGraphSmith:
      pages_.push_back(std::make_unique<KSmithDlgPage>(settings));
      break;
    default:
      pages_.push_back(std::make_unique<KLimitsDlgPage>(settings));
      pages_.push_back(std::make_unique<KDivisionsDlgPage>(settings));
      break;
  }
  pages_.push_back(std::make_unique<KTracesDlgPage>(settings));
  pages_.push_back(std::make_unique<KFormatDlgPage>(settings));
  pages_.push_back(std::make_unique<KLabelsDlgPage>(settings));
  pages_.push_back(std::make_unique<KFontsDlgPage>(settings));
  pages_.push_back(std::make_unique<KMeasFormatDlgPage>(settings, templates));
  pages_.push_back(std::make_unique<KCursorDlgPage>(settings));
  // One window slot per page, each null until ShowPage gives the page its controls.
  windows_.assign(pages_.size(), nullptr);
}

KGridPropertyDlg::~KGridPropertyDlg() = default;

std::string KGridPropertyDlg::Caption() const {
  switch (settings_.graphType) {
    case kGraphSmith:
      return "Smith Chart Format Options";
    case kGraphPolar:
      return "Polar Grid Format Options";
    default:
      return "Grid Format Options";
  }
}

int KGridPropertyDlg::InitialPage() const {
  // A page number from a graph of another kind starts at the first page.
  const int page = settings_.lastFormatPage;
  // Rectangular graphs have eight pages and polar or Smith graphs seven, so a last page of 7 saved
  // from a rectangular graph falls back to 0 on a polar one.
  return page >= 0 && page < PageCount() ? page : 0;
}

void KGridPropertyDlg::ShowPage(int index, KDlgControls& view) {
  // Out-of-range indices are ignored and leave the remembered page unchanged.
  if (index < 0 || index >= PageCount()) return;
  const auto i = static_cast<std::size_t>(index);
  // Setup and EnableAutoRows run only on the first showing, so later activations keep what the
  // user typed.
  if (windows_[i] == nullptr) {
    windows_[i] = &view;
    pages_[i]->Setup(view);
    pages_[i]->EnableAutoRows(view);
  }
  pages_[i]->ActivatePage(view);
  settings_.lastFormatPage = index;
}

bool KGridPropertyDlg::PageCreated(int index) const {
  return index >= 0 && index < PageCount() && windows_[static_cast<std::size_t>(index)] != nullptr;
}

bool KGridPropertyDlg::StorePages() {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // Every created page validates before any page stores, so a refusal here leaves the settings
    // copy untouched.
    if (windows_[i] != nullptr && !pages_[i]->ValidatePage(*windows_[i])) return false;
  }
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // A page can still refuse while storing; the pages before it in tab order have then already
    // written into the settings copy.
    if (windows_[i] != nullptr && !pages_[i]->StorePage(*windows_[i])) return false;
  }
  return true;
}

bool KGridPropertyDlg::Ok() {
  return StorePages();
}

bool KGridPropertyDlg::Apply() {
  if (!StorePages()) return false;
  // The callback runs only after every created page has stored successfully.
  if (apply_) apply_();
  return true;
}

int KGridPropertyDlg::HelpContext() const {
  switch (settings_.graphType) {
    case kGraphSmith:
      return kSmithHelpContext;
    case kGraphPolar:
      return kPolarHelpContext;
    default:
      return kGridHelpContext;
  }
}

void KGridPropertyDlg::Help(int currentPage) const {
  // A valid current page opens that page's own help; any other index shows the help context of the
  // graph kind.
  if (currentPage >= 0 && currentPage < PageCount())
    quill::platform::Help().ShowPage(pages_[static_cast<std::size_t>(currentPage)]->HelpPage());
  else
    quill::platform::Help().ShowContext(HelpContext());
}

}  // namespace quill
