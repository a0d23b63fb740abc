/*
 * Holds the preview's page range in setup_ and its one-or-two page mode in twoPages_. Every change
 * goes through Show, which sends the pages and the page text to the UI. Command first asks
 * IsEnabled, so a command that is greyed does nothing even if it arrives.
 */
#include "app/preview_window.h"

#include "platform/command_ids.h"

using namespace quill::cmd;

void KPreviewWindow::SetupWindow(int lastPage, bool portrait) {
  // A page count below 1 is raised to 1, so an empty printout still previews one page.
  setup_ = {1, lastPage < 1 ? 1 : lastPage, 1, 1};
  portrait_ = portrait;
  twoPages_ = false;
  Show();
}

bool KPreviewWindow::IsEnabled(int id) const {
  switch (id) {
    case kPreviewPrevious:
      return setup_.fromPage != 1;
    case kPreviewNext:
      // The test uses toPage, so in two-page mode Next stops once the second preview shows the
      // last page.
      return setup_.toPage < setup_.maxPage;
    case kPreviewTwoPages:
      // Two pages side by side are offered only for portrait pages and only when there is more
      // than one page.
      return portrait_ && setup_.maxPage > 1;
    case kPreviewOnePage:
    case kPreviewDone:
    case kFilePrint:
      return true;
    default:
      return false;
  }
}

bool KPreviewWindow::IsChecked(int id) const {
  if (id == kPreviewOnePage) return !twoPages_;
  if (id == kPreviewTwoPages) return twoPages_;
  return false;
}

void KPreviewWindow::Command(int id) {
  if (!IsEnabled(id)) return;
  switch (id) {
    case kPreviewPrevious:
      if (setup_.fromPage > setup_.minPage) {
        --setup_.fromPage;
        --setup_.toPage;
        Show();
      }
      break;
    case kPreviewNext:
      ++setup_.fromPage;
      ++setup_.toPage;
      Show();
      break;
    case kPreviewOnePage:
      if (twoPages_) {
        twoPages_ = false;
        // Both ends collapse onto the left page.
        setup_.toPage = setup_.fromPage;
        Show();
      }
      break;
    case kPreviewTwoPages:
      if (!twoPages_) {
        twoPages_ = true;
        // On the last page the two previews show the last two pages.
        if (setup_.fromPage == setup_.maxPage && setup_.fromPage >= 2) --setup_.fromPage;
        setup_.toPage = setup_.fromPage + 1;
        Show();
      }
      break;
    case kPreviewDone:
      ui_.EndPreview();
      break;
    case kFilePrint:
      ui_.PrintWindow();
      break;
    default:
      break;
  }
}

std::string KPreviewWindow::PageText() const {
  // For example, two-page mode on pages 3 and 4 reads "Page 3 - 4".
  if (twoPages_ && setup_.fromPage != setup_.toPage)
    return "Page " + std::to_string(setup_.fromPage) + " - " + std::to_string(setup_.toPage);
  return "Page " + std::to_string(setup_.fromPage);
}

void KPreviewWindow::Show() {
  // A second page of 0 asks the UI for a single preview.
  ui_.ShowPages(setup_.fromPage, twoPages_ ? setup_.toPage : 0);
  ui_.SetPageText(PageText());
}
