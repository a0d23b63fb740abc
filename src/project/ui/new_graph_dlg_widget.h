/*
 * A Qt dialog whose overridden accept lets the rules' CanClose decide OK; NameEdit and Kinds give
 * callers the controls, which the dialog itself owns.
 */
#pragma once
// The "Create Graph" dialog window; the rules are KNewGraphDlg's.

#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>

#include "project/new_graph_dlg.h"

class KNewGraphDlgWidget : public QDialog {
  Q_OBJECT
 public:
  explicit KNewGraphDlgWidget(KNewGraphDlg& rules, QWidget* parent = nullptr);

  QLineEdit& NameEdit() { return *name_; }
  QButtonGroup& Kinds() { return *kinds_; }

 public Q_SLOTS:
  void accept() override;

 private:
  KNewGraphDlg& rules_;
  QLineEdit* name_;
  QButtonGroup* kinds_;
};
