#pragma once
// The single table of commands: hint strings, the menus (4001, 4016 and the view menus
// 4002 and 4127), the accelerator tables and the tool bar. The Qt layer builds menus,
// actions, shortcuts and status-bar hints from it; nothing else defines a menu text.
//
// Use: const KMenuDef& m = KCommandTable::Menu(quill::cmd::kMainMenu);
//      KCommandTable::Hint(quill::cmd::kFileOpen) -> "Open an existing project"
// Item texts keep their "&" mnemonic and the "\t" key text exactly as shown in menus.

#include <string>
#include <vector>

struct KMenuItemDef {
  int command = 0;  ///< 0: a separator
  std::string text;
  bool grey = false;      ///< starts greyed
  bool inactive = false;  ///< shown but never enabled
};

struct KPopupDef {
  std::string text;
  int hint = 0;  ///< string number shown in the status bar for the popup, 0 for none
  std::vector<KMenuItemDef> items;
};

/// A menu: popups in the six groups File | Edit | Project | (empty) | Window | Help.
/// A view menu has its popups in the Edit group only; merging puts them there.
struct KMenuDef {
  int id = 0;
  std::vector<KPopupDef> popups;
  int groupCounts[6] = {0, 0, 0, 0, 0, 0};
};

/// One key of an accelerator table. key is in the portable form of the Qt key sequence
/// ("Ctrl+O", "Shift+PgUp", "Del", "Esc", "Alt+Backspace").
struct KAcceleratorDef {
  std::string key;
  int command = 0;
};

namespace KCommandTable {

/// The hint (status-bar string) of a command or popup number; empty when it has none.
const std::string& Hint(int number);

/// Menu 4001, 4016, 4002, 4127, 4129 or 4130; throws std::out_of_range for another number.
const KMenuDef& Menu(int id);

/// Accelerator table 4001, 4002, 4128, 4129 or 4130; empty for another number.
const std::vector<KAcceleratorDef>& Accelerators(int table);

/// The tool bar's commands in order; 0 stands for a separator.
std::vector<int> ToolBarButtons(bool isViewBar);

/// Item text without the "\t..." key part and without the trailing blank some texts have.
std::string MenuLabel(const std::string& itemText);
/// The key text after "\t", trimmed ("Ctrl+O", "F8", "Shift+PageUp"); empty when none.
std::string MenuKeyText(const std::string& itemText);

}  // namespace KCommandTable
