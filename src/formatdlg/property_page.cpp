/*
 * Keeps each Auto row's controls enabled only while its box is unchecked, for all rows at once or,
 * on a click, just the clicked box's row before the page's OnClicked.
 */
#include "formatdlg/property_page.h"

namespace quill {

namespace {
void EnableRow(KDlgControls& view, const KAutoRow& row) {
  const bool fixed = !view.IsChecked(row.autoBox);
  for (int id : row.controls)
    view.Enable(id, fixed);
}
}  // namespace

void KPropertyPage::EnableAutoRows(KDlgControls& view) const {
  for (const KAutoRow& row : AutoRows())
    EnableRow(view, row);
}

void KPropertyPage::Clicked(KDlgControls& view, int id) {
  for (const KAutoRow& row : AutoRows()) {
    if (row.autoBox == id) EnableRow(view, row);
  }
  OnClicked(view, id);
}

}  // namespace quill
