/*
 * Builds the tabbed window over a KGridPropertyDlg, which holds the pages and the settings copies.
 * Tabs start as empty holders. PageChosen builds a page's KPropertyPageWidget the first time its
 * tab becomes current, then has the dialog show the page in it. OK closes only when the dialog's
 * Ok accepts, Apply and Help go to the dialog, and RunGridPropertyDlg runs the whole thing
 * modally.
 */
#include "formatdlg/ui/grid_property_dlg_widget.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "formatdlg/ui/property_page_widget.h"
#include "graph/grid_menu_handler.h"
#include "platform/qt/qt_strings.h"

KGridPropertyDlgWidget::KGridPropertyDlgWidget(quill::KGridPropertyDlg& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), tabs_(new QTabWidget(this)) {
  setWindowTitle(quill::qt::ToQString(dialog.Caption()));
  setObjectName(QStringLiteral("dialog%1").arg(quill::KGridPropertyDlg::kResource));
  auto* layout = new QVBoxLayout(this);
  // Every tab in sight: the dialog is as wide as its tab strip.
  tabs_->setUsesScrollButtons(false);
  layout->addWidget(tabs_);
  // One slot per page, null until PageChosen builds that page's window.
  windows_.assign(static_cast<std::size_t>(dialog.PageCount()), nullptr);
  for (int i = 0; i < dialog.PageCount(); ++i) {
    // A page's window is made when the page is first shown.
    auto* holder = new QWidget(tabs_);
    new QVBoxLayout(holder);
    holder->layout()->setContentsMargins(0, 0, 0, 0);
    tabs_->addTab(holder, quill::qt::ToQString(dialog.Page(i).Title()));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply |
                                           QDialogButtonBox::Help | QDialogButtonBox::Cancel,
                                       this);
  buttons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("Apply"));
  buttons->button(QDialogButtonBox::Apply)
      ->setObjectName(QStringLiteral("button%1").arg(quill::KGridPropertyDlg::kApplyButton));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [this] { dialog_.Help(tabs_->currentIndex()); });
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          [this] { ApplyNow(); });
  // The first page is shown by hand before currentChanged is connected, so adding tabs and setting
  // the index cannot build a page or show it twice.
  const int first = dialog.InitialPage();
  tabs_->setCurrentIndex(first);
  PageChosen(first);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { PageChosen(index); });
}

KPropertyPageWidget* KGridPropertyDlgWidget::PageWindow(int index) const {
  if (index < 0 || index >= static_cast<int>(windows_.size())) return nullptr;
  return windows_[static_cast<std::size_t>(index)];
}

void KGridPropertyDlgWidget::PageChosen(int index) {
  if (index < 0 || index >= dialog_.PageCount()) return;
  // A reference into windows_, so the window built here is remembered the next time the tab is
  // chosen.
  KPropertyPageWidget*& window = windows_[static_cast<std::size_t>(index)];
  if (window == nullptr) {
    QWidget* holder = tabs_->widget(index);
    window = new KPropertyPageWidget(dialog_.Page(index), dialog_.Settings(), holder);
    window->setObjectName(QStringLiteral("page%1").arg(index));
    holder->layout()->addWidget(window);
  }
  // This runs under the page window's guard, so signals the controls emit while ShowPage fills
  // them do not reach the page's handlers.
  window->FromUser([&] { dialog_.ShowPage(index, *window); });
}

void KGridPropertyDlgWidget::ApplyNow() {
  dialog_.Apply();
}

void KGridPropertyDlgWidget::accept() {
  // When Ok returns false the dialog stays open.
  if (dialog_.Ok()) QDialog::accept();
}

bool RunGridPropertyDlg(quill::KGridData& settings,
                        std::vector<quill::TMeasurementTemplate>& templates,
                        const std::function<void()>& apply, QWidget* parent) {
  quill::KGridPropertyDlg dialog(settings, templates, apply);
  KGridPropertyDlgWidget widget(dialog, parent);
  return widget.exec() == QDialog::Accepted;
}

void InstallGridFormatRunner() {
  // The runner ignores the output document it receives. The dialog works on the settings and
  // templates it is given and is parented to the active window.
  quill::SetGridFormatRunner([](quill::TOutputDocument&, quill::KGridData& settings,
                                std::vector<quill::TMeasurementTemplate>& templates,
                                const std::function<void()>& apply) {
    return RunGridPropertyDlg(settings, templates, apply, QApplication::activeWindow());
  });
}
