/*
 * Implements the application core behind the frame. The constructor wires the document manager,
 * the command router (tail, help interceptor, teardown gate) and a posted-message handler, and the
 * destructor undoes them. Attach must follow once the frame and tab client exist, since printing,
 * focus routing and the status display check frame_ and client_. Every print command takes the
 * shared printer with GetPrinter, which replaces it after a default-printer change, and returns it
 * with ReleasePrinter. An auto-update timer runs while the project hooks ask for it.
 */
#include "app/zuk_application_base.h"

#include "app/app_frame.h"
#include "app/default_template.h"
#include "app/file_view_mdi_client.h"
#include "app/project_hooks.h"
#include "app/window_position.h"
#include "platform/command_ids.h"
#include "platform/command_table.h"
#include "platform/document.h"
#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/posted_calls.h"
#include "platform/printout.h"
#include "platform/timer_service.h"
#include "platform/ui_services.h"
#include "platform/view.h"

using namespace quill::cmd;

namespace {

// Runs once during static initialisation, so the four print commands map to the printing help page
// before the application object is built.
const bool kPrintHelpRegistered = [] {
  for (int command : {kFilePrint, kPrintView, kFilePrintPreview, kFilePrintSetup})
    KHelpContexts::Register(command, "printing.html");
  return true;
}();

/// The frame's own command: Exit closes the main window.
class KFrameCommands : public KCommandTarget {
 public:
  explicit KFrameCommands(KAppFrame& frame) {
    // The frame is captured by reference, so this target must not outlive it.
    OnCommand(kExit, [&frame] { frame.CloseFrame(); });
  }
};

}  // namespace

KZUKApplicationBase::KZUKApplicationBase(std::string name, std::string programDir, bool testMode,
                                         std::optional<std::vector<std::string>> pending)
    : pending_(std::move(pending)),
      name_(std::move(name)),
      programDir_(std::move(programDir)),
      testMode_(testMode),
      profile_(programDir_ + "quillvue.ini"),
      docManager_(name_) {
  docManager_.AddObserver(this);
  router_.SetTail({this, &docManager_});
  router_.SetInterceptor([this](int id) { return InterceptCommand(id); });
  // While the document manager is tearing down, the gate is closed and commands are not routed.
  router_.SetGate([this] { return !docManager_.InTeardown(); });
  // The previous router is kept so the destructor can put it back.
  previousRouter_ = quill::platform::SetAppRouter(&router_);
  quill::platform::Posted().SetHandler(quill::platform::kMsgAutoUpdateTimer,
                                       [this](const void*) { SyncAutoUpdateTimer(); });
  RegisterCommands();
}

KZUKApplicationBase::~KZUKApplicationBase() {
  // Besides undoing the constructor, both timers are killed because their callbacks capture this.
  quill::platform::Posted().RemoveHandler(quill::platform::kMsgAutoUpdateTimer);
  quill::platform::SetAppRouter(previousRouter_);
  quill::platform::Timers().KillTimer(quill::platform::kSplashTimer);
  quill::platform::Timers().KillTimer(quill::platform::kAutoUpdateTimer);
  docManager_.RemoveObserver(this);
}

void KZUKApplicationBase::Attach(KAppFrame& frame, KFileViewMDIClient& client) {
  frame_ = &frame;
  client_ = &client;
  frameTarget_ = std::make_unique<KFrameCommands>(frame);
  client.SetParentTarget(frameTarget_.get());
  client.SetProjectQuery([this] { return HasProject(); });
  client.SetDropHandler([this](const std::vector<std::string>& names) { FilesDropped(names); });
  docManager_.SetFrame(&frame);
  docManager_.SetActiveViewProvider(
      [this] { return client_ ? client_->GetActiveView() : nullptr; });
  // Commands go first to the active view, or to the tab client when no view is active.
  router_.SetFocusProvider([this]() -> KCommandTarget* {
    if (!client_) return nullptr;
    if (KView* v = client_->GetActiveView()) return v;
    return client_;
  });
}

void KZUKApplicationBase::SetProjectHooks(KProjectHooks* hooks) {
  hooks_ = hooks;
  docManager_.SetProjectHooks(hooks);
}

bool KZUKApplicationBase::HasProject() const {
  return hooks_ && hooks_->HasProject();
}

void KZUKApplicationBase::RegisterCommands() {
  OnCommand(kDefaultTemplate, [this] { CmDefaultTemplate(); });
  OnEnable(kDefaultTemplate, [](KCommandEnabler& ce) { ce.Enable(true); });
  OnCommand(kShowToolBar, [this] {
    if (frame_) frame_->ShowToolBar(!frame_->IsToolBarVisible());
  });
  OnEnable(kShowToolBar, [this](KCommandEnabler& ce) {
    ce.Enable(true);
    ce.SetCheck(frame_ && frame_->IsToolBarVisible());
  });
  OnCommand(kHelpContents, [] { quill::platform::Help().ShowContents(); });
  OnCommand(kHelpUsing, [] { quill::platform::Help().ShowHelpOnHelp(); });
  OnCommand(kAbout, [this] {
    if (frame_) frame_->ShowAboutBox();
  });
  OnCommand(kRaiseProjectEvent, [this] { RaiseProjectEvent(); });
  // Printing is enabled when the active window is a view that can print.
  OnCommand(kFilePrint, [this] { CmPrint(false); });
  OnCommand(kPrintView, [this] { CmPrint(true); });
  OnCommand(kFilePrintPreview, [this] { CmPrintPreview(); });
  OnCommand(kFilePrintSetup, [this] { CmPrintSetup(); });
  // Print and Preview share this enabler: both need print devices and an active printable view;
  // Print View also needs the view to be able to print its visible part.
  const auto printable = [this](KCommandEnabler& ce) {
    ce.Enable(printDevices_ != nullptr && PrintableView() != nullptr);
  };
  OnEnable(kFilePrint, printable);
  OnEnable(kFilePrintPreview, printable);
  OnEnable(kPrintView, [this](KCommandEnabler& ce) {
    const auto* view = dynamic_cast<quill::KPrintableView*>(PrintableView());
    ce.Enable(printDevices_ != nullptr && view != nullptr && view->CanPrintVisible());
  });
  OnEnable(kFilePrintSetup, [this](KCommandEnabler& ce) { ce.Enable(printDevices_ != nullptr); });
}

KPrinter* KZUKApplicationBase::GetPrinter() {
  if (printDevices_ == nullptr) return nullptr;
  // Checked on every use, so a change of the system's default printer can replace a printer object
  // that no longer matches it.
  if (printDevices_->TakeDefaultPrinterChange()) DefaultPrinterChanged();
  if (!printer_) printer_ = printDevices_->CreatePrinter();
  // A printer that could not be made or that reports an error is dropped, so the next call creates
  // a new one.
  if (!printer_ || printer_->Error() != 0) {
    quill::platform::UI().MessageBox("Printer Error", "Invalid Printer Setup",
                                     KMsgIcon::Exclamation, KMsgButtons::Ok);
    printer_.reset();
    return nullptr;
  }
  // Each successful call must be paired with ReleasePrinter, which never lets the count go below
  // zero.
  ++printerUses_;
  return printer_.get();
}

void KZUKApplicationBase::ReleasePrinter() {
  if (printerUses_ > 0) --printerUses_;
}

void KZUKApplicationBase::DefaultPrinterChanged() {
  if (!printer_ || printDevices_ == nullptr) return;
  // The entry is "device,driver,port": the same printer when it reads as this one's.
  const auto entry = printDevices_->DefaultPrinterEntry();
  // Example: the entry "A,Model X,A" matches a native printer A whose driver reads "Model X" and
  // whose output is "A", and the printer is kept; any other entry, no entry, or a printer in error
  // makes a new one.
  if (entry && printer_->Error() == 0 &&
      *entry == printer_->Device() + "," + printer_->Driver() + "," + printer_->Output())
    return;
  printer_ = printDevices_->CreatePrinter();
}

KView* KZUKApplicationBase::PrintableView() const {
  const void* window = GetPrintWindow();
  if (window == nullptr || client_ == nullptr) return nullptr;
  KView* view = client_->GetChildView(window);
  // A view that is not printable gives nullptr, which disables the print commands.
  return dynamic_cast<quill::KPrintableView*>(view) != nullptr ? view : nullptr;
}

void KZUKApplicationBase::CmPrint(bool visibleOnly) {
  KView* view = PrintableView();
  if (view == nullptr) return;
  KPrinter* printer = GetPrinter();
  if (printer == nullptr) return;
  auto& printable = dynamic_cast<quill::KPrintableView&>(*view);
  // Print View forces the visible-only mode; File Print uses the view's own mode.
  const int mode = visibleOnly ? quill::kPrintVisible : printable.GetPrintMode();
  quill::KPrintoutZUK printout(view->GetDocument().GetTitle(), printable, mode);
  printDevices_->Print(*printer, printout);
  ReleasePrinter();
}

void KZUKApplicationBase::CmPrintSetup() {
  KPrinter* printer = GetPrinter();
  if (printer == nullptr) return;
  printDevices_->PrintSetup(*printer);
  ReleasePrinter();
}

void KZUKApplicationBase::CmPrintPreview() {
  KView* view = PrintableView();
  if (view == nullptr) return;
  KPrinter* printer = GetPrinter();
  if (printer == nullptr) return;
  const auto [width, height] = printDevices_->ClientSize(GetPrintWindow());
  // Preview opens only on a print window of at least 100 by 50 pixels; a smaller or absent window
  // (0 by 0) skips it, but the printer is still released.
  if (width >= 100 && height >= 50) {
    auto& printable = dynamic_cast<quill::KPrintableView&>(*view);
    printDevices_->Preview(*printer, printable, printable.GetPrintMode(),
                           [this] { router_.Execute(kFilePrint); });
  }
  ReleasePrinter();
}

void KZUKApplicationBase::RaiseProjectEvent() {
  if (HasProject()) hooks_->RunCommand(kRaiseProjectEvent);
}

void KZUKApplicationBase::ProcessDroppedFiles() {
  pending_.reset();
}

std::vector<int> KZUKApplicationBase::SetupToolBar(bool isViewBar) const {
  return KCommandTable::ToolBarButtons(isViewBar);
}

void KZUKApplicationBase::OnNewView(KView& view, const void* window) {
  if (client_) client_->AddChild(window, &view);
}

void KZUKApplicationBase::InitInstance() {
  auto& timers = quill::platform::Timers();
  // The splash is destroyed after 5000 ms; the callback kills its own timer, so it runs once.
  timers.SetTimer(quill::platform::kSplashTimer, 5000, [this] {
    if (frame_) frame_->DestroySplash();
    quill::platform::Timers().KillTimer(quill::platform::kSplashTimer);
  });
  // The client calls back once its window is set up, which handles the names the constructor was
  // given.
  if (client_) client_->SetupWindow([this] { ProcessDroppedFiles(); });
}

bool KZUKApplicationBase::CanClose() {
  // The list is copied, so a document's CanClose that changes the manager's list does not disturb
  // the loop.
  for (KDocument* doc : std::vector<KDocument*>(docManager_.Documents())) {
    // Graphs and data files are asked by their project.
    if (doc->GetParentDoc() || docManager_.IsDataFileDocument(*doc)) continue;
    // The first document that refuses stops the check; later documents are not asked, and neither
    // help nor the position is touched.
    if (!doc->CanClose()) return false;
  }
  auto& help = quill::platform::Help();
  if (help.WasOpened()) help.Quit();
  // Saved only once every document agreed; a failed write does not stop the close.
  if (frame_) SaveWindowPosition(profile_, frame_->GetWindowPosition());
  return true;
}

void KZUKApplicationBase::FilesDropped(const std::vector<std::string>& names) {
  pending_ = names;
  ProcessDroppedFiles();
}

bool KZUKApplicationBase::InterceptCommand(int id) {
  // With help mode on or F1 held, a command becomes a help request for its context; help mode is
  // cleared after one command, while the F1 state is left as it is.
  if (!helpMode_ && !f1Held_) return false;
  helpMode_ = false;
  quill::platform::Help().ShowContext(id);
  return true;
}

void KZUKApplicationBase::SyncAutoUpdateTimer() {
  auto& timers = quill::platform::Timers();
  // While a project wants auto-update, the timer fires every 500 ms; each tick checks again, and
  // once the project or auto-update is gone it re-syncs, which kills the timer.
  if (HasProject() && hooks_->AutoUpdate()) {
    timers.SetTimer(quill::platform::kAutoUpdateTimer, 500, [this] {
      if (!HasProject() || !hooks_->AutoUpdate()) {
        SyncAutoUpdateTimer();
        return;
      }
      hooks_->AutoUpdateTick();
      ShowAutoUpdateState();
    });
  } else {
    timers.KillTimer(quill::platform::kAutoUpdateTimer);
  }
  // Refreshed on both paths so the frame shows the timer's new state.
  ShowAutoUpdateState();
}

void KZUKApplicationBase::ShowAutoUpdateState() {
  if (frame_ == nullptr) return;
  std::string text;
  if (hooks_ != nullptr &&
      quill::platform::Timers().IsTimerRunning(quill::platform::kAutoUpdateTimer))
    text = hooks_->ErrorsPending() ? kAutoUpdatePausedText : kAutoUpdateOnText;
  frame_->ShowAutoUpdateState(text);
}

void KZUKApplicationBase::DocumentTitleChanged(KDocument&) {
  if (client_) client_->RefreshLabels();
}

void KZUKApplicationBase::BringForward(KDocument& doc) {
  // A document with no views has no window to bring forward.
  if (!client_ || doc.GetViews().empty()) return;
  for (const auto& child : client_->Children()) {
    // The first child showing this document is activated and the search stops.
    if (child.view && &child.view->GetDocument() == &doc) {
      client_->ActivateWindow(child.window);
      return;
    }
  }
}

void KZUKApplicationBase::CmDefaultTemplate() {
  KFileDialogOptions options;
  options.title = "Specify Default Project Template";
  options.filter = "Project Templates (*.pjt)|*.pjt|";
  options.defaultExt = "pjt";
  options.mustExist = true;
  options.hideReadOnly = true;
  options.overwritePrompt = false;
  options.initialDir = programDir_;
  const auto chosen = quill::platform::UI().OpenFileDialog(options);
  // Cancelling the dialog leaves the stored default template as it was.
  if (!chosen) return;
  StoreDefaultTemplate(profile_, programDir_, chosen->path);
}
