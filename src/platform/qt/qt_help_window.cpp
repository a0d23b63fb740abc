/*
 * Shows the help pages in one lazily built window holding a QTextBrowser with Contents, Back and
 * Forward buttons. Each public Show call goes through Open, which builds the window on first use,
 * falls back to the index page when the asked file is missing, then shows and raises the window.
 * Open also chooses the window's modality from whether a modal dialog is active. The window is
 * kept and reused between calls.
 */
#include "platform/qt/qt_help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/help_contexts.h"
#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;

KQtHelpWindow::KQtHelpWindow(std::string helpDirectory) : directory_(std::move(helpDirectory)) {}

KQtHelpWindow::~KQtHelpWindow() {
  // The QPointer is null if Qt already deleted the window, and deleting null does nothing.
  delete window_.data();
}

void KQtHelpWindow::Open(const QString& page) {
  if (!window_) {
    window_ = new QWidget(nullptr, Qt::Window);
    // Closing then only hides the window, so the same window and its history serve the next Open.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setWindowTitle(QStringLiteral("QUILLVIEW+ Help"));
    window_->resize(720, 560);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(window_);
    browser_ = new QTextBrowser(window_);
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({ToQString(directory_)});
    bar->addAction(QStringLiteral("Contents"), browser_.data(), [this] {
      browser_->setSource(QUrl::fromLocalFile(ToQString(directory_) + QStringLiteral("/") +
                                              QLatin1String(KHelpContexts::kIndexPage)));
    });
    bar->addAction(QStringLiteral("Back"), browser_.data(), &QTextBrowser::backward);
    bar->addAction(QStringLiteral("Forward"), browser_.data(), &QTextBrowser::forward);
    layout->addWidget(bar);
    layout->addWidget(browser_);
  }
  QString file = ToQString(directory_) + QLatin1Char('/') + page;
  // A page with no file in the help directory shows the index page instead.
  if (!QFileInfo::exists(file))
    file = ToQString(directory_) + QLatin1Char('/') + QLatin1String(KHelpContexts::kIndexPage);
  browser_->setSource(QUrl::fromLocalFile(file));
  // Opened from a modal dialog's Help button, the window would be blocked by that dialog
  // (it could not even be scrolled): it comes up modal itself, above the dialog.
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality want =
      modal != nullptr && modal != window_ ? Qt::ApplicationModal : Qt::NonModal;
  if (window_->windowModality() != want) {
    // Qt applies a new modality to a visible window only after it is hidden and shown again.
    window_->hide();
    window_->setWindowModality(want);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  opened_ = true;
}

void KQtHelpWindow::ShowContents() {
  Open(QLatin1String(KHelpContexts::kIndexPage));
}

void KQtHelpWindow::ShowHelpOnHelp() {
  Open(QLatin1String(KHelpContexts::kHelpOnHelpPage));
}

void KQtHelpWindow::ShowContext(int context) {
  Open(ToQString(KHelpContexts::PageFor(context)));
}

void KQtHelpWindow::ShowPage(const std::string& page) {
  Open(ToQString(page));
}

void KQtHelpWindow::Quit() {
  // Closing only hides the window, since it is not deleted on close.
  if (window_) window_->close();
}

std::string KQtHelpWindow::CurrentPage() const {
  // Before the first Open there is no browser and the result is empty.
  if (!browser_) return {};
  return quill::qt::ToStdString(QFileInfo(browser_->source().toLocalFile()).fileName());
}

QWidget* KQtHelpWindow::Window() const {
  return window_.data();
}
