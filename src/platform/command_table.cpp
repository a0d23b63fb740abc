/*
 * Holds the definitions KCommandTable serves: a hint map keyed by command and popup numbers, six
 * menus assembled from small item builders, accelerator tables keyed by table number, and the tool
 * bar order. The hint, menu and accelerator tables are function-local statics, built on first use
 * and kept for the program's life, so the references returned stay valid. Menu throws for an
 * unknown id, while Hint and Accelerators fall back to an empty static. MenuLabel and MenuKeyText
 * split an item text at its tab.
 */
#include "platform/command_table.h"

#include <map>
#include <stdexcept>

#include "platform/command_ids.h"

namespace {

using namespace quill::cmd;

// Commands missing here, such as kViewPrevious, kRotate, kCancelMouse and the Test commands, get
// the empty string from Hint.
const std::map<int, std::string>& Hints() {
  static const std::map<int, std::string> hints = {
      {kFileNew, "Create a new project"},
      {kFileOpen, "Open an existing project"},
      {kFileClose, "Close this view"},
      {kFileSave, "Save project"},
      {kFileSaveAs, "Save project with a new name"},
      {kFilePrint, "Print the entire graph"},
      {kPrintView, "Print only what is visible in the current view"},
      {kFilePrintPreview, "Preview how the graph will appear when printed"},
      {kFilePrintSetup, "Setup this document print characteristics"},
      {kDefaultTemplate, "Specify the default project template"},
      {kExit, "Quits application and prompts to save the documents"},
      {kEditDelete, "Deletes the selection"},
      {kUpdate, "Update all measurements"},
      {kUnits, "Specify units for output"},
      {kRawDataFormat, "Specify data file format information"},
      {kInterpolation, "Specify options for data file interpolation"},
      {kAddDataFile, "Add a data file to the project"},
      {kAddGraph, "Add a graph to the project"},
      {kAddMeasurement, "Add a measurement to a graph"},
      {kRenameDataFile, "Rename the selected data file"},
      {kRenameGraph, "Rename the selected graph"},
      {kModifyMeasurement, "Modify the selected measurement"},
      {kAutoUpdate, "Automatically update the graphs when the data files on disk are changed"},
      {kShowToolBar, "Show or hide the toolbar"},
      {kHelpContents, "Help table of contents"},
      {kHelpUsing, "Help on using online Help"},
      {kAbout, "About this application"},
      {kHintFilePopup, "File/document operations"},
      {kHintEditPopup, "Edit operations"},
      {kHintProjectPopup, "Project related operations"},
      {kHintWindowPopup, "Window operations"},
      {kHintHelpPopup, "Access online help"},
      {kHintViewPopup, "View operations"},
      {kHintSearchPopup, "Search/replace operations"},
      {kFormatGraph, "Set the format options for the graph"},
      {kAddMarker,
       "Put a marker on the trace at the pointer (from the menu: at the first trace's maximum)"},
      {kDeleteMarker, "Remove the marker at the pointer (from the menu: the last one)"},
      {kDeleteAllMarkers, "Remove every marker of the graph"},
      {kAllToClipboard, "Copy a picture of all the objects in the view to the clipboard"},
      {kViewToClipboard, "Copy a picture of the current view to the clipboard"},
      {kExportGraph, "Save the graph's page as a PNG, SVG or PDF file"},
      {kViewAll, "Resize the view to make all objects fit inside the view"},
      {kViewArea, "Select a rectangular area to zoom in on"},
      {kZoomIn, "Zoom in to make objects appear larger"},
      {kZoomOut, "Zoom out to make objects appear smaller"},
      {kRedraw, "Redraw the view"},
      {kEditUndo, "Reverses the last operation"},
      {kEditCut, "Cuts the selection and puts it on the Clipboard"},
      {kEditCopy, "Copies the selection and puts it on the Clipboard"},
      {kEditPaste, "Inserts the clipboard contents at the insertion point"},
      {kEditClear, "Clear the document"},
      {kEditRedo, "Redoes the previously undone operation"},
      {kEditFind, "Finds the specified text"},
      {kEditReplace, "Finds the specified text and changes it"},
      {kEditFindNext, "Finds the next match"},
      {kEditGoToLine, "Moves to a line of the text"},
  };
  return hints;
}

// Aggregate initialisation in member order: command, text, grey, with inactive left false.
KMenuItemDef Item(int command, const char* text, bool grey = false) {
  return KMenuItemDef{command, text, grey, false};
}
// Sets inactive while grey stays false, for items that are shown but never enabled.
KMenuItemDef Inactive(int command, const char* text) {
  return KMenuItemDef{command, text, false, true};
}
// Command 0 with empty text is the separator mark that KMenuItemDef documents.
KMenuItemDef Separator() {
  return KMenuItemDef{};
}

// The zoom and scroll popup of the drawing and graph views; only the first two items'
// texts differ between them (the graph's show its keys).
KPopupDef ViewPopup(const char* viewAllText, const char* viewAreaText) {
  // Returns a KPopupDef built in place; the four items after the first two are the same in both
  // view menus.
  return {"&View",
          kHintViewPopup,
          {Item(kViewAll, viewAllText), Item(kViewArea, viewAreaText),
           Item(kViewPrevious, "View &Previous"), Item(kZoomIn, "Zoom &In"),
           Item(kZoomOut, "Zoom &Out"), Item(kRedraw, "&Redraw")}};
}

// Popups must be pushed in group order, since groupCounts only says how many consecutive popups
// fall in each of the six groups.
KMenuDef MainMenu(bool withTest) {
  KMenuDef m;
  // withTest chooses 4016 rather than 4001; Menu builds each of the two once.
  m.id = withTest ? kTestMainMenu : kMainMenu;
  m.popups.push_back(
      {"&File",
       kHintFilePopup,
       {Item(kFileNew, "&New"), Item(kFileOpen, "&Open...\tCtrl+O"), Item(kFileClose, "&Close"),
        Item(kFileSave, "&Save\tCtrl+S"), Item(kFileSaveAs, "Save &As..."), Separator(),
        Item(kFilePrint, "&Print...\tCtrl+P", true), Item(kPrintView, "Print &View...", true),
        Item(kFilePrintPreview, "P&rint Preview...", true),
        Item(kFilePrintSetup, "Pr&int Setup...", true), Separator(),
        Item(kDefaultTemplate, "&Default Template..."), Separator(),
        Item(kExit, "E&xit\tAlt+F4")}});
  // The main Edit popup has Delete only; a view menu brings its own Edit popups into the Edit
  // group.
  m.popups.push_back({"&Edit", kHintEditPopup, {Item(kEditDelete, "De&lete\tDel")}});
  m.popups.push_back(
      {"&Project",
       kHintProjectPopup,
       {Item(kUpdate, "&Update Measurements \tF8", true), Separator(),
        Item(kUnits, "Uni&ts...", true), Item(kRawDataFormat, "&Raw Data Format...", true),
        Item(kInterpolation, "&Interpolation Options...", true), Separator(),
        Item(kAddDataFile, "Add &Data File...", true), Item(kAddGraph, "Add &Graph...", true),
        Item(kAddMeasurement, "Add &Measurement...", true), Separator(),
        Item(kRenameDataFile, "&Rename Data File...", true),
        Item(kRenameGraph, "Re&name Graph...", true),
        Item(kModifyMeasurement, "Modif&y Measurement...", true), Separator(),
        Item(kAutoUpdate, "&Auto Update Files", true)}});
  m.popups.push_back({"&Window",
                      kHintWindowPopup,
                      {Item(kShowToolBar, "Show &ToolBar"), Separator(),
                       Item(kProjectWindow, "&Project Window \tShift+Home"),
                       Item(kNextWindow, "&Next Window \tShift+PageUp"),
                       Item(kPreviousWindow, "Pre&vious Window \tShift+PageDown")}});
  m.popups.push_back({"&Help",
                      kHintHelpPopup,
                      {Item(kHelpContents, "&Contents \tF1"), Item(kHelpUsing, "&Using help"),
                       Separator(), Item(kAbout, "&About...")}});
  // Hint 0 marks the Test popup as having no status-bar string.
  if (withTest)
    m.popups.push_back({"&Test",
                        0,
                        {Item(kRunOutputTest, "Run &Output Test Script"),
                         Item(kRunRegressionTest, "&Run Regression Test Script"),
                         Item(kMakeRegressionCase, "&Make Regression Test Case"), Separator(),
                         Item(kProjectStateToClipboard, "&Project State to Clipboard"),
                         Item(kTabWindowsToClipboard, "&Tab Windows to Clipboard")}});
  // Counts per group for File, Edit, Project, the empty group, Window and Help. For example,
  // withTest true gives 1,1,1,0,1,2, six popups in all, with Test counted in Help's group after
  // Help itself.
  const int counts[6] = {1, 1, 1, 0, 1, withTest ? 2 : 1};
  for (int i = 0; i < 6; ++i)
    m.groupCounts[i] = counts[i];
  return m;
}

// Only Redo, Rotate and Flip start enabled; To Front and To Back are inactive and the other items
// start greyed.
KMenuDef DrawingViewMenu() {
  KMenuDef m;
  m.id = kDrawingViewMenu;
  m.popups.push_back(
      {"&Edit",
       kHintEditPopup,
       {Item(kEditUndo, "&Undo\tCtrl+Z", true), Item(kEditRedo, "&Redo\tCtrl+Y"),
        Item(kEditCut, "Cu&t\tCtrl+X", true), Item(kEditCopy, "&Copy\tCtrl+C", true),
        Item(kEditPaste, "&Paste\tCtrl+V", true), Separator(),
        Item(kAllToClipboard, "&All To Clipboard", true),
        Item(kViewToClipboard, "&View To Clipboard", true), Separator(), Item(kRotate, "R&otate"),
        Item(kFlip, "Fl&ip"), Inactive(kToFront, "To &Front"), Inactive(kToBack, "To &Back"),
        Separator(), Item(kEditDelete, "&Delete\tDel", true),
        Item(kEditClear, "C&lear All\tCtrl+Del", true)}});
  m.popups.push_back(ViewPopup("&View All", "View &Area"));
  // Edit and View both sit in group 1, the Edit group, as every view menu's popups do.
  m.groupCounts[1] = 2;
  return m;
}

// Its key texts match the graph accelerator table: Ctrl+C on All To Clipboard, and Ctrl+A and
// Ctrl+W on the View popup.
KMenuDef GraphViewMenu() {
  KMenuDef m;
  m.id = kGraphViewMenu;
  m.popups.push_back(
      {"&Edit",
       kHintEditPopup,
       {Item(kEditUndo, "&Undo\tCtrl+Z", true), Item(kEditRedo, "&Redo\tCtrl+Y"), Separator(),
        Item(kAllToClipboard, "&All To Clipboard\tCtrl+C", true),
        Item(kViewToClipboard, "&View To Clipboard", true), Item(kExportGraph, "E&xport..."),
        Separator(), Item(kFormatGraph, "Format &Graph..."), Separator(),
        Item(kAddMarker, "Add &Marker", true), Item(kDeleteMarker, "&Delete Marker", true),
        Item(kDeleteAllMarkers, "Delete All Mar&kers", true)}});
  m.popups.push_back(ViewPopup("View &All \tCtrl+A", "Vie&w Area \tCtrl+W"));
  m.groupCounts[1] = 2;
  return m;
}

// A table window copies the whole table; the rest of its commands are the graph's.
KMenuDef TableViewMenu() {
  KMenuDef m;
  m.id = kTableViewMenu;
  m.popups.push_back({"&Edit",
                      kHintEditPopup,
                      {Item(kEditCopy, "&Copy\tCtrl+C", true), Separator(),
                       Item(kFormatGraph, "Format &Graph...")}});
  // A single Edit popup, so the Edit group holds one and there is no View popup.
  m.groupCounts[1] = 1;
  return m;
}

// A data file's text window: the editing commands of a text control and its search.
KMenuDef EditViewMenu() {
  KMenuDef m;
  m.id = kEditViewMenu;
  // Unlike the drawing and graph menus, Redo starts greyed here too, and Clear All shows no key.
  m.popups.push_back(
      {"&Edit",
       kHintEditPopup,
       {Item(kEditUndo, "&Undo\tCtrl+Z", true), Item(kEditRedo, "&Redo\tCtrl+Y", true), Separator(),
        Item(kEditCut, "Cu&t\tCtrl+X", true), Item(kEditCopy, "&Copy\tCtrl+C", true),
        Item(kEditPaste, "&Paste\tCtrl+V", true), Separator(),
        Item(kEditDelete, "&Delete\tDel", true), Item(kEditClear, "C&lear All", true)}});
  // Find, Replace and Go to Line start enabled; only Find Next starts greyed. Their keys are the
  // kEditViewAccelerators entries.
  m.popups.push_back(
      {"&Search",
       kHintSearchPopup,
       {Item(kEditFind, "&Find...\tCtrl+F"), Item(kEditReplace, "&Replace...\tCtrl+H"),
        Item(kEditFindNext, "&Next\tF3", true), Separator(),
        Item(kEditGoToLine, "&Go to Line...\tCtrl+G")}});
  // Edit and Search together fill the Edit group.
  m.groupCounts[1] = 2;
  return m;
}

// Strips spaces only, not tabs. For example, "  F8 " gives "F8"; an all-space or empty string
// gives empty, since find_first_not_of returns npos.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // find_last_not_of cannot be npos here, because a non-space exists at first or later.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace KCommandTable {

// Unknown numbers get a reference to a static empty string, so the result outlives the call either
// way.
const std::string& Hint(int number) {
  static const std::string none;
  // Hints() returns the same static map each time, so the found iterator and end() refer to one
  // container.
  const auto it = Hints().find(number);
  return it == Hints().end() ? none : it->second;
}

const KMenuDef& Menu(int id) {
  // Each menu is built once, on the first call. at throws std::out_of_range for ids not listed,
  // for example 4128, the graph view's accelerator number rather than its menu.
  static const std::map<int, KMenuDef> menus = {
      {kMainMenu, MainMenu(false)},          {kTestMainMenu, MainMenu(true)},
      {kDrawingViewMenu, DrawingViewMenu()}, {kGraphViewMenu, GraphViewMenu()},
      {kTableViewMenu, TableViewMenu()},     {kEditViewMenu, EditViewMenu()}};
  return menus.at(id);
}

const std::vector<KAcceleratorDef>& Accelerators(int table) {
  // A key occurs once per table, but a command may have several keys: Ctrl+C and Ctrl+Ins both
  // copy in the drawing view. In the graph view Ctrl+C goes to All To Clipboard, while Ctrl+Ins
  // stays on Edit Copy.
  static const std::map<int, std::vector<KAcceleratorDef>> tables = {
      {kMainAccelerators,
       {{"Ctrl+O", kFileOpen},
        {"Ctrl+P", kFilePrint},
        {"Ctrl+S", kFileSave},
        {"Del", kEditDelete},
        {"F8", kUpdate},
        {"F1", kHelpContents},
        {"Shift+PgUp", kNextWindow},
        {"Shift+PgDown", kPreviousWindow},
        {"Shift+Home", kProjectWindow}}},
      {kDrawingViewAccelerators,
       {{"Del", kEditDelete},
        {"Shift+Del", kEditCut},
        {"Ctrl+X", kEditCut},
        {"Ctrl+Ins", kEditCopy},
        {"Ctrl+C", kEditCopy},
        {"Shift+Ins", kEditPaste},
        {"Ctrl+V", kEditPaste},
        {"Alt+Backspace", kEditUndo},
        {"Ctrl+Z", kEditUndo},
        {"Alt+Shift+Backspace", kEditRedo},
        {"Ctrl+Y", kEditRedo},
        {"Esc", kCancelMouse},
        {"Ctrl+R", kRotate}}},
      {kGraphViewAccelerators,
       {{"Ctrl+Ins", kEditCopy},
        {"Alt+Backspace", kEditUndo},
        {"Ctrl+Z", kEditUndo},
        {"Alt+Shift+Backspace", kEditRedo},
        {"Ctrl+Y", kEditRedo},
        {"Esc", kCancelMouse},
        {"Ctrl+C", kAllToClipboard},
        {"Ctrl+A", kViewAll},
        {"Ctrl+W", kViewArea}}},
      {kTableViewAccelerators, {{"Ctrl+C", kEditCopy}, {"Ctrl+Ins", kEditCopy}}},
      // The text control takes its own editing keys (Ctrl+Z, Ctrl+C, Del ...) first.
      {kEditViewAccelerators,
       {{"Ctrl+F", kEditFind},
        {"Ctrl+H", kEditReplace},
        {"F3", kEditFindNext},
        {"Ctrl+G", kEditGoToLine}}},
  };
  // Every unknown table number gets this same empty vector.
  static const std::vector<KAcceleratorDef> none;
  const auto it = tables.find(table);
  return it == tables.end() ? none : it->second;
}

// For example, isViewBar false gives New, Open, Save, 0, Update, 0, Help Contents, 0; true gives
// only Update, 0, Help Contents, 0.
std::vector<int> ToolBarButtons(bool isViewBar) {
  std::vector<int> buttons;
  if (!isViewBar) buttons = {kFileNew, kFileOpen, kFileSave, 0};
  // Every group ends with a 0 separator, the last group included.
  buttons.insert(buttons.end(), {kUpdate, 0, kHelpContents, 0});
  return buttons;
}

// For example, "&Update Measurements \tF8" gives "&Update Measurements". With no tab, find returns
// npos and substr keeps the whole text.
std::string MenuLabel(const std::string& itemText) {
  const auto tab = itemText.find('\t');
  std::string label = itemText.substr(0, tab);
  // Only trailing spaces are removed; the & mnemonic is kept.
  while (!label.empty() && label.back() == ' ')
    label.pop_back();
  return label;
}

// For example, "&Project Window \tShift+Home" gives "Shift+Home"; a text with no tab gives an
// empty string.
std::string MenuKeyText(const std::string& itemText) {
  const auto tab = itemText.find('\t');
  return tab == std::string::npos ? std::string() : Trim(itemText.substr(tab + 1));
}

}  // namespace KCommandTable
