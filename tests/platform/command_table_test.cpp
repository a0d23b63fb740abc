/*
 * Checks the static menu, hint, toolbar and accelerator tables exposed by KCommandTable against
 * fixed texts and ids from quill::cmd. A menu is looked up by id and holds popups made of items,
 * and FindItem walks them to find one item by its command. Item text carries '&' mnemonics and,
 * after a tab, a key name, which MenuLabel and MenuKeyText take apart.
 */
#include "platform/command_table.h"

#include <gtest/gtest.h>

#include "platform/command_ids.h"

namespace {

using namespace quill::cmd;

// Returns the first item with that command in any popup, or nullptr if there is none.
const KMenuItemDef* FindItem(const KMenuDef& m, int command) {
  for (const auto& p : m.popups)
    for (const auto& i : p.items)
      if (i.command == command) return &i;
  return nullptr;
}

TEST(CommandTable, MainMenuTextsGreyingAndTestPopup) {
  const KMenuDef& m = KCommandTable::Menu(kMainMenu);
  ASSERT_EQ(m.popups.size(), 5u);
  EXPECT_EQ(m.popups[0].text, "&File");
  EXPECT_EQ(FindItem(m, kFileOpen)->text, "&Open...\tCtrl+O");
  EXPECT_EQ(FindItem(m, kUpdate)->text, "&Update Measurements \tF8");
  EXPECT_TRUE(FindItem(m, kUpdate)->grey);
  EXPECT_FALSE(FindItem(m, kDefaultTemplate)->grey);
  EXPECT_EQ(FindItem(m, kPreviousWindow)->text, "Pre&vious Window \tShift+PageDown");
  // This command exists only in the test main menu, whose sixth popup is "&Test".
  EXPECT_EQ(FindItem(m, kTabWindowsToClipboard), nullptr);
  const KMenuDef& t = KCommandTable::Menu(kTestMainMenu);
  ASSERT_EQ(t.popups.size(), 6u);
  EXPECT_EQ(t.popups.back().text, "&Test");
  EXPECT_EQ(FindItem(t, kTabWindowsToClipboard)->text, "&Tab Windows to Clipboard");
  // An unknown menu id throws out_of_range, while an unknown accelerator id returns an empty list.
  EXPECT_THROW(KCommandTable::Menu(1234), std::out_of_range);
}

TEST(CommandTable, HintsLabelsAndKeys) {
  EXPECT_EQ(KCommandTable::Hint(kAutoUpdate),
            "Automatically update the graphs when the data files on disk are changed");
  EXPECT_EQ(KCommandTable::Hint(kNextWindow), "");
  // A popup's hint is the string before its first item where that is a popup hint.
  for (int id : {kMainMenu, kDrawingViewMenu, kGraphViewMenu}) {
    for (const auto& p : KCommandTable::Menu(id).popups) {
      if (p.text != "&Edit") {
        // Every popup except Edit must have the hint id just below its first item's command.
        EXPECT_EQ(p.hint, p.items.front().command - 1) << p.text;
      }
    }
  }
  EXPECT_EQ(KCommandTable::Menu(kGraphViewMenu).popups[1].items[0].text, "View &All \tCtrl+A");
  // MenuLabel drops the tab and the space before it, and MenuKeyText keeps only what follows the
  // tab.
  EXPECT_EQ(KCommandTable::MenuLabel("&Update Measurements \tF8"), "&Update Measurements");
  EXPECT_EQ(KCommandTable::MenuKeyText("&Project Window \tShift+Home"), "Shift+Home");
  // The expected list mixes command ids with zeros between groups, including a trailing 0.
  EXPECT_EQ(KCommandTable::ToolBarButtons(false),
            (std::vector<int>{kFileNew, kFileOpen, kFileSave, 0, kUpdate, 0, kHelpContents, 0}));
  EXPECT_EQ(KCommandTable::Accelerators(kMainAccelerators).size(), 9u);
  EXPECT_TRUE(KCommandTable::Accelerators(999).empty());
}

// The drawing and graph views share one View popup; only the graph's names the keys of
// View All and View Area.
TEST(CommandTable, TheViewPopupsOfTheDrawingAndGraphViews) {
  struct Case {
    int menu;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {kDrawingViewMenu,
       {"&View All", "View &Area", "View &Previous", "Zoom &In", "Zoom &Out", "&Redraw"}},
      {kGraphViewMenu,
       {"View &All \tCtrl+A", "Vie&w Area \tCtrl+W", "View &Previous", "Zoom &In", "Zoom &Out",
        "&Redraw"}},
  };
  const std::vector<int> commands = {kViewAll, kViewArea, kViewPrevious,
                                     kZoomIn,  kZoomOut,  kRedraw};
  for (const Case& c : cases) {
    const KMenuDef& menu = KCommandTable::Menu(c.menu);
    ASSERT_EQ(menu.popups.size(), 2u) << c.menu;
    EXPECT_EQ(menu.groupCounts[1], 2) << c.menu;
    const KPopupDef& view = menu.popups[1];
    EXPECT_EQ(view.text, "&View");
    EXPECT_EQ(view.hint, kHintViewPopup);
    ASSERT_EQ(view.items.size(), commands.size()) << c.menu;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(view.items[i].command, commands[i]) << c.menu << " " << i;
      EXPECT_EQ(view.items[i].text, c.texts[i]) << c.menu << " " << i;
      // No View item may be greyed or inactive in either menu.
      EXPECT_FALSE(view.items[i].grey || view.items[i].inactive) << c.menu << " " << i;
    }
  }
}

// A table window's Edit menu copies the whole table; Ctrl+C is its key there.
TEST(CommandTable, TheTableViewMenuCopiesTheTable) {
  const KMenuDef& menu = KCommandTable::Menu(kTableViewMenu);
  ASSERT_EQ(menu.popups.size(), 1u);
  EXPECT_EQ(menu.popups[0].text, "&Edit");
  EXPECT_EQ(menu.popups[0].items.front().command, kEditCopy);
  EXPECT_EQ(KCommandTable::MenuKeyText(menu.popups[0].items.front().text), "Ctrl+C");
  bool ctrlC = false;
  // Any entry pairing Ctrl+C with kEditCopy passes, wherever it sits in the table.
  for (const KAcceleratorDef& key : KCommandTable::Accelerators(kTableViewAccelerators))
    ctrlC = ctrlC || (key.key == "Ctrl+C" && key.command == kEditCopy);
  EXPECT_TRUE(ctrlC);
}

}  // namespace
