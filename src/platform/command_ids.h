/*
 * Assigns fixed numbers to commands, popup hints, menus, accelerator tables, document manager
 * reports and the tool bar window. Command and popup-hint numbers are keys of one hint map, menus
 * are keys of a menu map and accelerator tables of another map. Numbers must therefore stay
 * distinct within each of those groups. No command may be 0, because menu items and tool bar lists
 * use 0 as a separator.
 */
#pragma once
// Command numbers of the whole program: menus, accelerators, tool bar buttons and help
// contexts all use these. Texts, hints and keys are in command_table.h.

namespace quill::cmd {

// File
inline constexpr int kFileNew = 24331;
inline constexpr int kFileOpen = 24332;
inline constexpr int kFileClose = 24339;
inline constexpr int kFileSave = 24333;
inline constexpr int kFileSaveAs = 24334;
inline constexpr int kFileRevert = 24335;
inline constexpr int kFilePrint = 24337;
inline constexpr int kPrintView = 5090;
inline constexpr int kFilePrintPreview = 24340;
inline constexpr int kFilePrintSetup = 24338;
// The print preview window's bar
inline constexpr int kPreviewPrevious = 24500;
inline constexpr int kPreviewNext = 24501;
inline constexpr int kPreviewOnePage = 24502;
inline constexpr int kPreviewTwoPages = 24503;
inline constexpr int kPreviewPageText = 24504;
inline constexpr int kPreviewDone = 24505;
inline constexpr int kDefaultTemplate = 5200;
inline constexpr int kExit = 24310;

// Edit
inline constexpr int kEditUndo = 24321;
inline constexpr int kEditRedo = 24329;
inline constexpr int kEditCut = 24322;
inline constexpr int kEditCopy = 24323;
inline constexpr int kEditPaste = 24324;
inline constexpr int kEditDelete = 24325;
inline constexpr int kEditClear = 24326;
// Ctrl+C maps here in the graph view's table, while Ctrl+Ins in that table still maps to
// kEditCopy.
inline constexpr int kAllToClipboard = 5091;
inline constexpr int kViewToClipboard = 5092;
inline constexpr int kExportGraph = 5093;
// Rotate and Flip have no hint strings; only the drawing view's table gives Rotate a key, Ctrl+R.
inline constexpr int kRotate = 5019;
inline constexpr int kFlip = 5018;
// Both appear in the drawing view's Edit popup as inactive items: shown but never enabled.
inline constexpr int kToFront = 5015;
inline constexpr int kToBack = 5008;
// It is in no menu; only the Esc key of the drawing and graph view tables issues it.
inline constexpr int kCancelMouse = 5026;
// Listed in the Edit popups of both the graph view menu and the table view menu.
inline constexpr int kFormatGraph = 300;
inline constexpr int kAddMarker = 5160;
inline constexpr int kDeleteMarker = 5161;
inline constexpr int kDeleteAllMarkers = 5162;

// Search (a data file's text window)
inline constexpr int kEditFind = 24351;
inline constexpr int kEditReplace = 24352;
inline constexpr int kEditFindNext = 24353;
inline constexpr int kEditGoToLine = 24354;

// View
inline constexpr int kViewAll = 5150;
inline constexpr int kViewArea = 5151;
inline constexpr int kViewPrevious = 5152;
inline constexpr int kZoomIn = 5153;
inline constexpr int kZoomOut = 5154;
inline constexpr int kRedraw = 5155;

// Project
inline constexpr int kUpdate = 6525;
inline constexpr int kUnits = 6532;
inline constexpr int kRawDataFormat = 5201;
inline constexpr int kInterpolation = 5202;
inline constexpr int kAddDataFile = 6526;
inline constexpr int kAddGraph = 6527;
inline constexpr int kAddMeasurement = 6528;
inline constexpr int kRenameDataFile = 6529;
inline constexpr int kRenameGraph = 6530;
inline constexpr int kModifyMeasurement = 6531;
inline constexpr int kAutoUpdate = 5104;
inline constexpr int kRaiseProjectEvent = 5052;  ///< no menu, key or button issues it

// Window
inline constexpr int kShowToolBar = 5103;
inline constexpr int kProjectWindow = 5305;
inline constexpr int kNextWindow = 5306;
inline constexpr int kPreviousWindow = 5307;

// Help
inline constexpr int kHelpContents = 24381;
inline constexpr int kHelpUsing = 24382;
inline constexpr int kAbout = 24389;

// Test (test-mode menu only)
inline constexpr int kRunOutputTest = 5203;
// The Test commands appear only in menu 4016 and have no hint strings, so Hint returns an empty
// string for them.
inline constexpr int kRunRegressionTest = 5204;
inline constexpr int kMakeRegressionCase = 5205;
inline constexpr int kProjectStateToClipboard = 5206;
inline constexpr int kTabWindowsToClipboard = 5207;

// Popup hint strings
inline constexpr int kHintFilePopup = 24330;
// Popup hint numbers share the hint map with command numbers, so each must differ from every
// command that has a hint.
inline constexpr int kHintEditPopup = 24320;
inline constexpr int kHintProjectPopup = 6524;
inline constexpr int kHintWindowPopup = 5102;
inline constexpr int kHintHelpPopup = 24380;
inline constexpr int kHintViewPopup = 5149;
inline constexpr int kHintSearchPopup = 24350;

// Menus and accelerator tables
inline constexpr int kMainMenu = 4001;
// MainMenu(true) uses this id; it is the main menu with a Test popup added.
inline constexpr int kTestMainMenu = 4016;
inline constexpr int kDrawingViewMenu = 4002;
inline constexpr int kGraphViewMenu = 4127;
// Menus and accelerator tables are looked up in separate maps, so a menu and a table may share a
// number, as 4001, 4002, 4129 and 4130 do; the graph view's pair differs, 4127 and 4128.
inline constexpr int kMainAccelerators = 4001;
inline constexpr int kDrawingViewAccelerators = 4002;
inline constexpr int kGraphViewAccelerators = 4128;
inline constexpr int kTableViewMenu = 4129;  ///< a table window's Edit menu
inline constexpr int kTableViewAccelerators = 4129;
inline constexpr int kEditViewMenu = 4130;  ///< a data file's text window: Edit and Search
inline constexpr int kEditViewAccelerators = 4130;

// Document manager reports
inline constexpr int kMsgUnableToOpen = 32504;
inline constexpr int kMsgUnableToClose = 32505;
inline constexpr int kMsgWriteError = 32507;
inline constexpr int kMsgSaveChanges = 32508;
inline constexpr int kMsgNotChanged = 32509;

/// Tool bar window id.
inline constexpr int kToolBarId = 32041;

}  // namespace quill::cmd
