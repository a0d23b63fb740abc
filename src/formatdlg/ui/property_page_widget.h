#pragma once
// The window of one page of the format dialog: its controls built from the page's list,
// named "c<id>", with the user's clicks, choices and typing passed to the page.

#include <QWidget>
#include <functional>
#include <map>

#include "formatdlg/dlg_controls.h"

namespace quill {
class KPropertyPage;
struct KGridData;
}  // namespace quill

class KPropertyPageWidget : public QWidget, public quill::KDlgControls {
  Q_OBJECT
 public:
  KPropertyPageWidget(quill::KPropertyPage& page, const quill::KGridData& settings,
                      QWidget* parent = nullptr);

  /// Runs `handler` (the page's code) unless the page is already changing the controls:
  /// what the page itself sets is no user input.
  void FromUser(const std::function<void()>& handler);
  /// The control of a resource id, null when the page has none.
  QWidget* Control(int id) const;

  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  int Selection(int id) const override;
  void SetSelection(int id, int position) override;
  void SetItems(int id, const std::vector<std::string>& items) override;
  void Enable(int id, bool enabled) override;
  void Show(int id, bool shown) override;
  void Repaint(int id) override;
  bool ChooseFont(quill::KFontDescription& font, quill::KColourValue& colour, int minSize,
                  int maxSize) override;

 private:
  QWidget* Build(const quill::KControlDef& def, const quill::KGridData& settings);

  quill::KPropertyPage& page_;
  std::map<int, QWidget*> controls_;
  bool inPage_ = false;
};
