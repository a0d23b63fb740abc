#pragma once
// The "Rename Document" input dialog of the project tree.

#include <QDialog>
#include <QLineEdit>

class KRenameDlgWidget : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kHelpPage = "rename_document.html";

  explicit KRenameDlgWidget(const QString& oldName, QWidget* parent = nullptr);
  QLineEdit& NameEdit() { return *name_; }

 private:
  QLineEdit* name_;
};
