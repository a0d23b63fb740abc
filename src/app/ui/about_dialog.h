#pragma once
// The About box: the version and the notice, centred on the screen. Help opens its page.

#include <QDialog>

class QLabel;

class KAboutDialog : public QDialog {
 public:
  static constexpr int kVersionControl = 22001;
  static constexpr int kNoticeControl = 22002;
  static const char* const kNotice;

  KAboutDialog(QWidget* parent, const QString& version);
  QLabel* VersionLabel() const { return version_; }
  QLabel* NoticeLabel() const { return notice_; }

 private:
  QLabel* version_;
  QLabel* notice_;
};
