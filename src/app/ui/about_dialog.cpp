/*
 * Builds the About box: the program's name, the version and the fixed notice stacked in labels
 * above the OK and Help buttons. The box is sized to its content and then centred on the primary
 * screen.
 */
#include "app/ui/about_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/help_service.h"

const char* const KAboutDialog::kNotice =
    "QUILLVIEW+ shows measured and simulated RF and microwave network data:\n"
    "S, Y, Z, h, g and ABCD parameters, gain and stability figures,\n"
    "on rectangular, Smith, polar and tabular graphs.";

KAboutDialog::KAboutDialog(QWidget* parent, const QString& version) : QDialog(parent) {
  setObjectName(QStringLiteral("KAboutDialog"));
  setWindowTitle(QStringLiteral("About QUILLVIEW+"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("<b>QUILLVIEW+</b>"), this);
  name->setAlignment(Qt::AlignCenter);
  version_ = new QLabel(QStringLiteral("Version ") + version, this);
  // The object names are the header's kVersionControl and kNoticeControl values, so the labels can
  // be found by name.
  version_->setObjectName(QStringLiteral("22001"));
  version_->setAlignment(Qt::AlignCenter);
  notice_ = new QLabel(QString::fromUtf8(kNotice), this);
  notice_->setObjectName(QStringLiteral("22002"));
  notice_->setAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [] { quill::platform::Help().ShowPage("about.html"); });
  layout->addWidget(name);
  layout->addWidget(version_);
  layout->addWidget(notice_);
  layout->addWidget(buttons);
  // adjustSize runs before the move, so rect() already has the laid-out size when the box is
  // centred.
  adjustSize();
  // With no primary screen the box keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}
