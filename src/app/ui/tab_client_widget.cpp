/*
 * Hosts the tab client's child windows and its tab strip, and carries out what KFileViewMDIClient
 * decides through the KTabClientUi calls. Windows are kept in a map keyed by their address and
 * held by QPointer, so a destroyed widget reads as null. The destroyed signal erases the entry and
 * tells the client. Strip indices are zero-based while the client numbers tabs from 1, and the
 * child area is everything above the strip's size-hinted band.
 */
#include "app/ui/tab_client_widget.h"

#include <QPainter>
#include <QResizeEvent>

#include "app/ui/scroll_note_tab.h"
#include "platform/command_ids.h"
#include "platform/qt/qt_strings.h"
#include "platform/view.h"

KTabClientWidget::KTabClientWidget(QWidget* parent)
    : QWidget(parent), tabs_(new KSrollNoteTab(this)) {
  setObjectName(QStringLiteral("KFileViewMDIClient"));
  client_ = std::make_unique<KFileViewMDIClient>(*this);
  // The client counts tabs from 1; the -1 the strip sends when it has no current tab is not passed
  // on.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) client_->TabSelectionChanged(index + 1);
  });
}

KTabClientWidget::~KTabClientWidget() {
  // Children go before the rules that track them; they must not report back then.
  for (auto& [key, w] : windows_)
    if (w) disconnect(w, nullptr, this, nullptr);
}

QRect KTabClientWidget::ChildArea() const {
  const int band = tabs_->sizeHint().height();
  // Clamped at zero, so a client shorter than the strip gives an empty area rather than a negative
  // height.
  return QRect(0, 0, width(), std::max(0, height() - band));
}

void KTabClientWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

// The strip's height depends on its tabs (an empty strip has none), so the band is laid
// out again whenever the tabs change, not only when the client is resized.
void KTabClientWidget::Relayout() {
  const QRect area = ChildArea();
  tabs_->setGeometry(0, area.height(), width(), height() - area.height());
  // Only the active child is resized here; the others get the area when ShowChild shows them.
  if (QWidget* active = ActiveWindow()) active->setGeometry(area);
  tabs_->update();
}

void KTabClientWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgb(KFileViewMDIClient::kBackgroundRgb));
}

QWidget* KTabClientWidget::Find(const void* window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.data();
}

void KTabClientWidget::AddWindow(QWidget* window, KView* view) {
  AdoptWindow(window);
  client_->AddChild(window, view);
}

void KTabClientWidget::AdoptWindow(QWidget* window) {
  // A second call for the same window adds neither another reparenting nor a second destroyed
  // connection.
  if (Find(window)) return;
  window->setParent(this);
  window->hide();
  // The address is kept as the key because the widget can no longer be used once destroyed fires.
  const void* key = window;
  windows_[key] = window;
  connect(window, &QObject::destroyed, this, [this, key] {
    windows_.erase(key);
    client_->RemoveChild(key);
  });
}

QWidget* KTabClientWidget::ActiveWindow() const {
  return Find(client_->GetActiveChild());
}

QWidget* KTabClientWidget::WindowOf(const KView* view) const {
  for (const auto& child : client_->Children())
    if (child.view == view) return Find(child.window);
  return nullptr;
}

void KTabClientWidget::ShowChild(const void* window, bool visible) {
  QWidget* w = Find(window);
  if (!w) return;
  if (visible) {
    w->setGeometry(ChildArea());
    w->show();
    w->raise();
  } else {
    w->hide();
  }
}

void KTabClientWidget::FocusChild(const void* window) {
  if (QWidget* w = Find(window)) w->setFocus();
}

void KTabClientWidget::SetTabs(const std::vector<std::string>& labels, int selected) {
  // Blocked so that rebuilding the tabs fires no currentChanged, which would report selections
  // back to the client mid-update.
  const QSignalBlocker block(tabs_);
  const int count = static_cast<int>(labels.size());
  while (tabs_->count() < count)
    tabs_->addTab(QString());
  while (tabs_->count() > count)
    tabs_->removeTab(tabs_->count() - 1);
  for (int i = 0; i < count; ++i) {
    const QString label = quill::qt::ToQString(labels[static_cast<std::size_t>(i)]);
    if (tabs_->tabText(i) != label) tabs_->setTabText(i, label);
  }
  // selected counts from 1; 0 or a value past the count leaves the strip's current index as it is.
  if (selected >= 1 && selected <= count) tabs_->setCurrentIndex(selected - 1);
  Relayout();
}

void KTabClientWidget::MergeViewMenu(int menuId) {
  if (!merger_) return;
  int accelerators = 0;
  std::vector<int> buttons;
  if (KView* v = client_->GetActiveView()) {
    accelerators = v->GetAcceleratorId();
    buttons = v->GetToolBarButtons();
  }
  // A zero menu id sends a zero accelerator id, while the active view's buttons are still passed.
  merger_(menuId, menuId ? accelerators : 0, buttons);
}
