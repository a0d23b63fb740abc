#pragma once
// The Find and Replace dialog of a data file's text window: modeless, it searches the
// window that opened it.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class KFileDataEditWidget;

class KFindReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit KFindReplaceDialog(KFileDataEditWidget& editor);

  /// Shows the dialog for finding only, or for finding and replacing.
  void ShowFor(bool replace, const QString& initial);

  QLineEdit& FindText() { return *find_; }
  QLineEdit& ReplaceText() { return *replace_; }
  QCheckBox& MatchCase() { return *matchCase_; }
  QCheckBox& WholeWord() { return *wholeWord_; }

  /// The buttons' actions.
  bool FindNext();
  bool ReplaceNext();
  int ReplaceAll();

 private:
  void PassSearch();
  void NotFound();

  KFileDataEditWidget& editor_;
  QLineEdit* find_;
  QLabel* replaceLabel_;
  QLineEdit* replace_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QPushButton* replaceButton_;
  QPushButton* replaceAllButton_;
};
