/*
 * Gives tree views a tree to fill before any window exists, and prints that tree. A view starts on
 * its own memory tree; AttachTree switches to a window's control and rebuilds, and null goes back
 * to the memory tree. Paged printing walks every item recursively with its depth. Print View takes
 * only the shown items, finds each depth by climbing the parents, and shrinks the font so that all
 * of them fit on one page.
 */
#include "project/tree_view_base.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/kdc.h"
#include "platform/posted_calls.h"

KTreeViewBase::KTreeViewBase(KDocument& document)
    : KView(document),
      memoryTree_(std::make_unique<KMemoryTreeControl>()),
      tree_(memoryTree_.get()) {}

KTreeViewBase::~KTreeViewBase() = default;

std::vector<KPopupItem> KTreeViewBase::PopupMenu(KTreeItem /*item*/) {
  return {};
}

bool KTreeViewBase::VnEvent(int event, long long item) {
  if (event == 103) {
    Rebuild();
    return true;
  }
  return KView::VnEvent(event, item);
}

void KTreeViewBase::AttachTree(KTreeControl* control) {
  tree_ = control != nullptr ? control : memoryTree_.get();
  Rebuild();
}

void KTreeViewBase::BringForward(const KView& view) {
  quill::platform::Posted().Post(quill::platform::kMsgActivateChild, &view);
}

// --- Printing ----------------------------------------------------------------------------------

using quill::KDC;
using quill::KPrintSetup;
using quill::KRectF;

namespace {

// 10-point Arial on the device, its line height in device units.
quill::KFontDescription PrintFont(KDC& dc, double& line) {
  const quill::KDeviceInfo info = dc.DeviceInfo();
  // If the device reports a zero or negative width, the scale falls back to 96 units per inch.
  const double perMm = info.widthMillimetres > 0.0 && info.widthPixels > 0.0
                           ? info.widthPixels / info.widthMillimetres
                           : 96.0 / 25.4;
  quill::KFontDescription font;
  font.faceName = "Arial";
  // 10 points is 10*25.4/72, about 3.53 mm; at 96 per inch (about 3.78 units/mm) that rounds to
  // 13. The height is never below 1.
  font.height = std::max(1, static_cast<std::int32_t>(std::lround(10.0 * 25.4 / 72.0 * perMm)));
  dc.SelectFont(font);
  const quill::KTextMetrics m = dc.GetTextMetrics();
  line = m.height + m.externalLeading;
  // The negated test also catches NaN; in that case the font height serves as the line height.
  if (!(line > 0.0)) line = font.height;
  return font;
}

}  // namespace

std::vector<std::pair<int, std::string>> KTreeViewBase::PrintedLines() {
  std::vector<std::pair<int, std::string>> lines;
  const std::function<void(KTreeItem, int)> walk = [&](KTreeItem parent, int level) {
    for (const KTreeItem item : Tree().Children(parent)) {
      lines.emplace_back(level, Tree().Text(item));
      walk(item, level + 1);
    }
  };
  walk(kTreeRoot, 0);
  return lines;
}

std::vector<std::pair<int, std::string>> KTreeViewBase::ShownLines() {
  std::vector<std::pair<int, std::string>> lines;
  for (const KTreeItem item : Tree().ShownItems()) {
    int level = 0;
    // The count stops at 1000, so a parent chain that never reaches the root cannot loop forever.
    for (KTreeItem up = Tree().Parent(item); up != kTreeRoot && level < 1000;
         up = Tree().Parent(up))
      ++level;
    lines.emplace_back(level, Tree().Text(item));
  }
  return lines;
}

void KTreeViewBase::GetPageRange(KDC& dc, const KRectF& page, KPrintSetup& setup) {
  double line = 1.0;
  PrintFont(dc, line);
  const int perPage = quill::LinesPerPage(page.Height(), line);
  const auto count = static_cast<int>(PrintedLines().size());
  setup.minPage = 1;
  // Rounds up: 25 lines at 10 per page gives 3 pages, and an empty tree still has page 1.
  setup.maxPage = std::max(1, (count + perPage - 1) / perPage);
}

void KTreeViewBase::PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& /*setup*/,
                                  int mode, int pageNumber) {
  double line = 1.0;
  quill::KFontDescription font = PrintFont(dc, line);
  const bool visibleOnly = mode == quill::kPrintVisible;
  const std::vector<std::pair<int, std::string>> lines =
      visibleOnly ? ShownLines() : PrintedLines();
  std::size_t first = 0;
  std::size_t last = lines.size();
  if (visibleOnly) {
    // What the window shows goes on the one page: a smaller font when it is long.
    const double needed = static_cast<double>(lines.size()) * line;
    // For example, 80 lines of 13 units on a 520-unit page need 1040 units. The font becomes
    // floor(13*520/1040) = 6, and line becomes 520/80 = 6.5, which fills the page exactly.
    if (needed > page.Height() && page.Height() > 0.0) {
      font.height =
          std::max(1, static_cast<std::int32_t>(std::floor(font.height * page.Height() / needed)));
      dc.SelectFont(font);
      line = page.Height() / static_cast<double>(lines.size());
    }
  } else {
    const int perPage = quill::LinesPerPage(page.Height(), line);
    first =
        static_cast<std::size_t>(std::max(0, pageNumber - 1)) * static_cast<std::size_t>(perPage);
    last = std::min(lines.size(), first + static_cast<std::size_t>(perPage));
  }
  // Each level indents by the width of two "M"s in the font now selected.
  const double indent = 2.0 * dc.GetTextExtent("M").cx;
  dc.SetTextColour(quill::kBlack);
  dc.SetBackgroundMode(quill::KBackgroundMode::Transparent);
  dc.SetTextAlign({quill::KHAlign::Left, quill::KVAlign::Top});
  double y = page.top;
  for (std::size_t i = first; i < last; ++i, y += line)
    dc.TextOut({page.left + indent * lines[i].first, y}, lines[i].second);
}
