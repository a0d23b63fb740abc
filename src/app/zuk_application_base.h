#pragma once
// The application object's logic: the pending file list, the document manager, the
// command handlers that are not tied to a view, command routing, context help, the
// timers of the main window and the close check. The Qt frame attaches itself
// (KAppFrame) and the tabbed client; the project subsystem attaches its hooks.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/print_devices.h"
#include "app/zuk_doc_manager.h"
#include "platform/command_router.h"
#include "platform/command_target.h"
#include "platform/doc_manager.h"
#include "platform/profile.h"

class KAppFrame;
class KFileViewMDIClient;
class KProjectHooks;
class KView;

class KZUKApplicationBase : public KCommandTarget, protected KDocManagerObserver {
 public:
  /// programDir ends with '/'.
  KZUKApplicationBase(std::string name, std::string programDir, bool testMode,
                      std::optional<std::vector<std::string>> pending);
  ~KZUKApplicationBase() override;

  const std::string& GetName() const { return name_; }
  const std::string& ProgramDir() const { return programDir_; }
  bool IsTestMode() const { return testMode_; }
  KProfile& Profile() { return profile_; }
  KZukDocManager& GetDocManager() { return docManager_; }
  KCommandRouter& Router() { return router_; }
  KFileViewMDIClient* Client() const { return client_; }
  KAppFrame* Frame() const { return frame_; }

  /// The frame and its client exist (end of InitMainWindow).
  void Attach(KAppFrame& frame, KFileViewMDIClient& client);
  void SetProjectHooks(KProjectHooks* hooks);
  KProjectHooks* Hooks() const { return hooks_; }
  bool HasProject() const;

  // ---- Virtual operations
  virtual void RaiseProjectEvent();
  virtual void ProcessDroppedFiles();
  /// The printer object, or none before the first print-related command.
  KPrinter* GetPrinterObject() const { return printer_.get(); }
  /// The window to print: the active child of the tabbed client.
  virtual const void* GetPrintWindow() const { return nullptr; }
  /// The tool bar's buttons (0: separator).
  virtual std::vector<int> SetupToolBar(bool isViewBar) const;
  virtual std::string GetIniFileName() const { return "quillvue.ini"; }
  /// A view's window exists: it becomes a tab of the client.
  virtual void OnNewView(KView& view, const void* window);
  virtual void OnClosedView(KView&) {}
  /// The printer object, made on first use; none (after "Invalid Printer Setup") when it
  /// cannot be used. Each printer got is released with ReleasePrinter.
  virtual KPrinter* GetPrinter();
  virtual void ReleasePrinter();

  // ---- Printing
  /// The window system's printers and dialogs (the frame plugs them in).
  /// The printer object goes with the devices that made it.
  void SetPrintDevices(KPrintDevices* devices) {
    printer_.reset();
    printDevices_ = devices;
  }
  int PrinterUseCount() const { return printerUses_; }
  /// The system's default printer changed: a printer object that no longer matches it is
  /// replaced by one for the new default.
  void DefaultPrinterChanged();

  /// Starts timer 214 and has the client post 0x4DF, which opens the pending files.
  void InitInstance();
  /// Asks every document; then closes help and writes the window position. False when
  /// something refused (nothing else happens then).
  bool CanClose();

  // ---- Pending files
  const std::optional<std::vector<std::string>>& PendingFiles() const { return pending_; }
  /// A drop replaces the list, in drop order, and runs ProcessDroppedFiles.
  void FilesDropped(const std::vector<std::string>& names);

  // ---- Context help
  /// Routed before every command: in help mode (or with F1 held) the command's help
  /// context opens instead and the command is not carried out.
  bool InterceptCommand(int id);
  void EnterHelpMode() { helpMode_ = true; }
  void LeaveHelpMode() { helpMode_ = false; }
  bool InHelpMode() const { return helpMode_; }
  void SetF1Held(bool held) { f1Held_ = held; }

  /// The status bar's auto-update field: on, or waiting for a rewrite after errors.
  static constexpr const char* kAutoUpdateOnText = "Auto update on";
  static constexpr const char* kAutoUpdatePausedText =
      "Auto update paused by errors: waiting for a data file to change";
  /// Starts or stops timer 211 to match the project's auto-update flag (message 0x4DE).
  void SyncAutoUpdateTimer();
  void ShowAutoUpdateState();

 protected:
  void ViewCreated(KView&) override {}
  void DocumentTitleChanged(KDocument&) override;
  void BringForward(KDocument& doc) override;

  std::optional<std::vector<std::string>> pending_;

 private:
  void RegisterCommands();
  void CmDefaultTemplate();
  /// The view of the window to print when it can print (graph, table and tree views).
  KView* PrintableView() const;
  void CmPrint(bool visibleOnly);
  void CmPrintSetup();
  void CmPrintPreview();

  std::string name_;
  std::string programDir_;
  bool testMode_;
  KProfile profile_;
  KZukDocManager docManager_;
  KCommandRouter router_;
  KCommandRouter* previousRouter_ = nullptr;
  KAppFrame* frame_ = nullptr;
  KFileViewMDIClient* client_ = nullptr;
  KProjectHooks* hooks_ = nullptr;
  bool helpMode_ = false;
  bool f1Held_ = false;
  std::unique_ptr<KCommandTarget> frameTarget_;
  KPrintDevices* printDevices_ = nullptr;
  std::unique_ptr<KPrinter> printer_;
  int printerUses_ = 0;
};
