#pragma once
// Online help as HTML pages (docs/help) in a QTextBrowser window; context numbers map to
// pages through KHelpContexts.

#include <QPointer>
#include <QString>
#include <string>

#include "platform/help_service.h"

class QTextBrowser;
class QWidget;

class KQtHelpWindow : public KHelpService {
 public:
  explicit KQtHelpWindow(std::string helpDirectory);
  ~KQtHelpWindow() override;

  void ShowContents() override;
  void ShowHelpOnHelp() override;
  void ShowContext(int context) override;
  void ShowPage(const std::string& page) override;
  void Quit() override;
  bool WasOpened() const override { return opened_; }

  /// The page shown now (file name), for tests.
  std::string CurrentPage() const;
  QWidget* Window() const;

 private:
  void Open(const QString& page);

  std::string directory_;
  QPointer<QWidget> window_;
  QPointer<QTextBrowser> browser_;
  bool opened_ = false;
};
