/*
 * Shows the project as a tree of two branches, Data Files and Graphs, with each graph's
 * measurements beneath it, and turns tree commands into calls on the project document. Every item
 * carries a kind code, and Enabled, the popup menu and the command handlers all decide by testing
 * that code against the masks. Rebuild reads the project's data file records and graphs and syncs
 * the tree to them. Item text is the key back into the project: graph and measurement names are
 * used directly, data file names through DataFileName.
 */
#include "project/proj_tree_view.h"

#include "platform/clipboard.h"
#include "platform/command_ids.h"
#include "platform/posted_calls.h"
#include "platform/ui_services.h"
#include "platform/view_names.h"
#include "project/name_rules.h"
#include "project/project_base.h"
#include "project/project_dialogs.h"

namespace {

// known is false for any type outside the four cases, and Rebuild then leaves that graph out of
// the tree.
KChildInfo GraphItem(const TGraphItemNode& graph, bool& known) {
  known = true;
  switch (graph.GetGraphType()) {
    case kGraphRect:
      return {graph.GetName(), kTreeRectGraph, 0, 0};
    case kGraphSmith:
      return {graph.GetName(), kTreeSmithGraph, 1, 1};
    case kGraphPolar:
      return {graph.GetName(), kTreePolarGraph, 14, 14};
    case kGraphTable:
      return {graph.GetName(), kTreeTableGraph, 13, 13};
    default:
      known = false;
      return {};
  }
}

// Gives the first line of the selected-item part of ProjectState. A data file item (0x40) matches
// kTreeMaskDataFile (0x50) and gives "SIMDOC", a Smith graph (0x2000) matches kTreeMaskGraph
// (0xF000) and gives "GRAPH", and the two branch codes get their own lines. Any other kind gives
// an empty string.
const char* KindLine(std::uint32_t kind) {
  if (kind == kTreeDataFilesBranch) return "FILEDOCGRP\n";
  if ((kind & kTreeMaskDataFile) != 0) return "SIMDOC\n";
  if (kind == kTreeGraphsBranch) return "GRAPHGRP\n";
  if ((kind & kTreeMeasurement) != 0) return "MEAS\n";
  if ((kind & kTreeMaskGraph) != 0) return "GRAPH\n";
  return "";
}

}  // namespace

KProjTreeView::KProjTreeView(KDocument& document) : KTreeViewBase(document) {
  using namespace quill::cmd;
  // These eight commands get their enabled state from Enabled. The data file commands from
  // kCmdReadOnly on are reached through the popup menu and test the project and the selection
  // themselves.
  const int commands[] = {
      kEditDelete,     kAddDataFile, kAddGraph,          kAddMeasurement,
      kRenameDataFile, kRenameGraph, kModifyMeasurement, kProjectStateToClipboard};
  for (int command : commands) {
    // Each handler below checks Enabled again, because a command can arrive without the enabler
    // having run, such as the kModifyMeasurement posted by OpenSelected.
    OnEnable(command, [this](KCommandEnabler& ce) { ce.Enable(Enabled(ce.id)); });
  }
  OnCommand(kEditDelete, [this] {
    if (Enabled(kEditDelete)) DeleteSelected();
  });
  OnCommand(kAddDataFile, [this] {
    if (!Enabled(kAddDataFile)) return;
    // Update follows so that the graphs are recomputed with the newly added files.
    Project()->AddDataFiles("snp", true);
    Project()->Update();
  });
  OnCommand(kAddGraph, [this] {
    // No Update follows here: a new graph has no measurements yet, and AddGraph opens its window
    // itself.
    if (Enabled(kAddGraph)) Project()->AddGraph(true);
  });
  OnCommand(kAddMeasurement, [this] {
    if (!Enabled(kAddMeasurement)) return;
    const KTreeItem item = Tree().Selected();
    const bool onGraph = (Tree().Kind(item) & kTreeMaskGraph) != 0;
    // With a graph selected, the measurement goes to that graph. Otherwise the empty name makes
    // AddMeasurement ask for a graph, or create one when there is none.
    Project()->AddMeasurement(onGraph ? Tree().Text(item) : std::string());
    Project()->Update();
  });
  OnCommand(kRenameDataFile, [this] {
    if (!Enabled(kRenameDataFile)) return;
    Rename(true);
    Project()->Update();
  });
  OnCommand(kRenameGraph, [this] {
    // A graph rename changes no data file, so unlike the data file rename no Update follows.
    if (Enabled(kRenameGraph)) Rename(false);
  });
  OnCommand(kModifyMeasurement, [this] {
    if (!Enabled(kModifyMeasurement)) return;
    const KTreeItem item = Tree().Selected();
    // A measurement item's parent is its graph item, whose text is the graph name.
    const std::string graph = Tree().Text(Tree().Parent(item));
    if (Project()->ModifyMeasurement(Tree().Text(item), graph)) Project()->Update();
  });
  OnCommand(kCmdReadOnly, [this] {
    if (Project() == nullptr || (SelectedKind() & kTreeMaskDataFile) == 0) return;
    // The item text may end in a bracketed path, so DataFileName strips it before the project
    // looks the file up.
    Project()->ToggleReadOnly(DataFileName(Tree().Text(Tree().Selected())));
  });
  OnCommand(kCmdUseInterpolation, [this] {
    if (Project() == nullptr || (SelectedKind() & kTreeMaskDataFile) == 0) return;
    Project()->ToggleInterpolation(DataFileName(Tree().Text(Tree().Selected())));
  });
  OnCommand(kCmdDisplayOptions, [this] {
    if (Project() == nullptr || (SelectedKind() & kTreeMaskDataFile) == 0) return;
    Project()->EditDataFileDisplay(DataFileName(Tree().Text(Tree().Selected())));
  });
  OnCommand(kCmdSaveDataAs, [this] {
    if (Project() == nullptr || (SelectedKind() & kTreeMaskDataFile) == 0) return;
    Project()->SaveDataFileAs(DataFileName(Tree().Text(Tree().Selected())));
  });
  OnCommand(kProjectStateToClipboard, [this] {
    if (!Enabled(kProjectStateToClipboard)) return;
    // A clipboard failure becomes a message box instead of leaving the handler as an exception.
    try {
      quill::platform::Clipboard().SetText(ProjectState());
    } catch (const std::exception&) {
      quill::platform::UI().MessageBox("Clipboard Error", "Clipboard Exception Thrown",
                                       KMsgIcon::Error, KMsgButtons::Ok);
    }
  });
  // Rebuild runs at construction, so both branch items exist even before a project is shown.
  Rebuild();
}

KProjTreeView::~KProjTreeView() {
  *alive_ = false;
}

std::string KProjTreeView::GetViewName() const {
  return quill::views::kProjectTreeView;
}

KProjectBase* KProjTreeView::Project() const {
  return dynamic_cast<KProjectBase*>(&GetDocument());
}

const std::vector<int>& KProjTreeView::ToolBarButtons() {
  static const std::vector<int> buttons = {quill::cmd::kAddDataFile, quill::cmd::kAddMeasurement,
                                           quill::cmd::kAddGraph};
  return buttons;
}

// For "amp [data/amp.s2p]" the text is cut before "[" to "amp " and trimmed to "amp". Without a
// "[", find gives npos and the whole text is trimmed.
std::string KProjTreeView::DataFileName(const std::string& itemText) {
  return TrimBlanks(itemText.substr(0, itemText.find('[')));
}

std::uint32_t KProjTreeView::SelectedKind() {
  return Tree().Kind(Tree().Selected());
}

// Every command needs a project. Deletion tests kTreeMaskDeletable (0xF058), which covers the
// graph kinds (0xF000), data files (0x40) and measurements (0x8) but neither branch item (0x80,
// 0x10000), so the branches can never be deleted. Adding a data file is refused while the project
// is a template.
bool KProjTreeView::Enabled(int command) {
  KProjectBase* project = Project();
  const std::uint32_t kind = SelectedKind();
  using namespace quill::cmd;
  switch (command) {
    case kEditDelete:
      return project != nullptr && (kind & kTreeMaskDeletable) != 0;
    case kAddDataFile:
      return project != nullptr && !project->IsTemplate();
    case kAddGraph:
    case kAddMeasurement:
    case kProjectStateToClipboard:
      return project != nullptr;
    case kRenameDataFile:
      return project != nullptr && (kind & kTreeMaskDataFile) != 0;
    case kRenameGraph:
      return project != nullptr && (kind & kTreeMaskGraph) != 0;
    case kModifyMeasurement:
      return project != nullptr && (kind & kTreeMeasurement) != 0;
    default:
      return false;
  }
}

void KProjTreeView::Rebuild() {
  KTreeControl& tree = Tree();
  // The two branches are synced before the project is checked, so an empty tree still shows both.
  tree.SyncChildren(
      kTreeRoot, {{"Data Files", kTreeDataFilesBranch, 6, 6}, {"Graphs", kTreeGraphsBranch, 4, 4}});
  KProjectBase* project = Project();
  if (project != nullptr) {
    std::vector<KChildInfo> files;
    for (std::size_t i = 1; i <= project->DataFileCount(); ++i) {
      const TSimDataRecord& record = project->DataFileRecord(i);
      std::string text = record.name;
      // A record whose confirmDelete is false shows its path in brackets, e.g. "amp
      // [data/amp.s2p]"; DataFileName cuts the name back out of that text.
      if (!record.confirmDelete) text += " [" + record.path + "]";
      files.push_back({text, kTreeDataFile, 5, 5});
    }
    tree.SyncChildren(tree.FindChild(kTreeRoot, "Data Files"), files);

    std::vector<KChildInfo> graphs;
    for (std::size_t i = 1; i <= project->GraphCount(); ++i) {
      bool known = false;
      KChildInfo info = GraphItem(project->Graphs().GraphAt(i), known);
      if (known) graphs.push_back(info);
    }
    const KTreeItem graphsBranch = tree.FindChild(kTreeRoot, "Graphs");
    tree.SyncChildren(graphsBranch, graphs);
    for (const KChildInfo& info : graphs) {
      const KTreeItem graphItem = tree.FindChild(graphsBranch, info.text);
      TGraphItemNode* graph = project->FindGraph(info.text);
      // A kTreeRoot result from FindChild is taken as not found, and such a graph keeps whatever
      // children it had.
      if (graphItem == kTreeRoot || graph == nullptr) continue;
      std::vector<KChildInfo> measurements;
      // Measurements are numbered from 1, and each gets the graph's record name for that number.
      for (int m = 1; m <= graph->MeasurementCount(); ++m) {
        measurements.push_back({graph->RecordName(m), kTreeMeasurement, 12, 12});
      }
      tree.SyncChildren(graphItem, measurements);
    }
  }
  // When only the root is selected, the Data Files branch becomes the selection, so the commands
  // always test a real item.
  if (tree.Selected() == kTreeRoot) tree.Select(tree.FindChild(kTreeRoot, "Data Files"));
}

void KProjTreeView::OpenSelected() {
  KProjectBase* project = Project();
  if (project == nullptr) return;
  const KTreeItem item = Tree().Selected();
  const std::uint32_t kind = Tree().Kind(item);
  // A data file opens its "snp" view and a graph opens "*grf", which OpenView turns into the table
  // or grid view by graph type. An existing view is brought forward instead of a second one being
  // made.
  if (kind == kTreeDataFile) {
    TSimDataDocument* data = project->FindDataFile(DataFileName(Tree().Text(item)));
    auto* document = dynamic_cast<KDocument*>(data);
    if (document == nullptr) return;
    if (KView* view = project->OpenView(*document, "snp")) BringForward(*view);
  } else if ((kind & kTreeMaskGraph) != 0) {
    auto* document = dynamic_cast<KDocument*>(project->FindGraph(Tree().Text(item)));
    if (document == nullptr) return;
    if (KView* view = project->OpenView(*document, "*grf")) BringForward(*view);
  } else if (kind == kTreeMeasurement) {
    // The modify dialog is not run inside this call. The command is posted instead, and the
    // weak_ptr stops it if the view is gone by then.
    std::weak_ptr<bool> alive = alive_;
    quill::platform::Posted().Schedule([this, alive] {
      if (!alive.expired()) ProcessCommand(quill::cmd::kModifyMeasurement);
    });
  }
}

std::vector<KPopupItem> KProjTreeView::PopupMenu(KTreeItem item) {
  // The item is selected first, so the commands chosen from this menu act on it through
  // Tree().Selected().
  Tree().Select(item);
  const std::uint32_t kind = Tree().Kind(item);
  using namespace quill::cmd;
  if (kind == kTreeGraphsBranch) return {{"Add Graph...", kAddGraph}};
  if (kind == kTreeDataFilesBranch) return {{"Add Data File...", kAddDataFile}};
  if ((kind & kTreeMaskGraph) != 0) {
    return {{"Add Measurement...", kAddMeasurement},
            {"", 0},
            {"Delete Graph", kEditDelete},
            {"Rename Graph...", kRenameGraph}};
  }
  if (kind == kTreeMeasurement) {
    return {{"Delete Measurement", kEditDelete}, {"Modify Measurement...", kModifyMeasurement}};
  }
  if (kind == kTreeDataFile) {
    std::vector<KPopupItem> items = {{"Delete Data File", kEditDelete},
                                     {"Rename Data File...", kRenameDataFile}};
    KProjectBase* project = Project();
    TSimDataDocument* document =
        project != nullptr ? project->FindDataFile(DataFileName(Tree().Text(item))) : nullptr;
    if (document != nullptr) {
      // Read Only shows the document's flag. A file read-only on disk forces it checked and
      // greyed, matching ToggleReadOnly, which ignores such files. A writable document with
      // unsaved edits greys it, so read-only cannot be switched on over pending edits.
      KPopupItem readOnly{"Read Only", kCmdReadOnly, document->IsReadOnly(), false};
      if (document->IsFileReadOnlyOnDisk()) {
        readOnly.checked = true;
        readOnly.greyed = true;
      } else if (!document->IsReadOnly() && document->HasUnsavedEdits()) {
        readOnly.greyed = true;
      }
      items.push_back(readOnly);
      items.push_back(
          {"Use Interpolation", kCmdUseInterpolation, document->UseInterpolation(), false});
      items.push_back({"Display Options...", kCmdDisplayOptions, false, false});
      items.push_back({"Save Data As...", kCmdSaveDataAs, false, false});
    }
    return items;
  }
  return {};
}

void KProjTreeView::Rename(bool dataFile) {
  const KTreeItem item = Tree().Selected();
  // A data file's name is cut out of its item text; a graph's item text is its name.
  const std::string oldName = dataFile ? DataFileName(Tree().Text(item)) : Tree().Text(item);
  std::optional<std::string> typed = quill::project::Dialogs().Rename(oldName);
  if (!typed) return;
  // The dialog's answer is trimmed. The method then returns without a message when the name is
  // empty, longer than kRenameMaxLength (80), or holds a character outside A-Za-z0-9_ and space.
  // Of the project's results, only kNameTaken is reported to the user.
  const std::string newName = TrimBlanks(*typed);
  if (newName.empty() || newName.size() > static_cast<std::size_t>(kRenameMaxLength) ||
      !HasOnlyNameCharacters(newName)) {
    return;
  }
  const int result = dataFile ? Project()->RenameDataFile(oldName, newName)
                              : Project()->RenameGraph(oldName, newName);
  if (result == kNameTaken) {
    quill::platform::UI().MessageBox(
        "Error Message", "The project already contains a document named '" + newName + "'",
        KMsgIcon::Exclamation, KMsgButtons::Ok);
  }
}

void KProjTreeView::DeleteSelected() {
  // project is not tested for null here: the only caller runs this after Enabled(kEditDelete) has
  // required a project.
  KProjectBase* project = Project();
  const KTreeItem item = Tree().Selected();
  const std::uint32_t kind = Tree().Kind(item);
  const std::string text = Tree().Text(item);
  if ((kind & kTreeMaskDataFile) != 0) {
    project->DeleteDataFile(DataFileName(text));
  } else if ((kind & kTreeMaskGraph) != 0) {
    project->DeleteGraph(text, kRemoveFull);
  } else if ((kind & kTreeMeasurement) != 0) {
    project->DeleteMeasurement(text, Tree().Text(Tree().Parent(item)));
  }
  // Update follows every kind of deletion, so the graphs are recomputed without the removed item.
  project->Update();
}

std::string KProjTreeView::ProjectState() {
  KProjectBase* project = Project();
  // With one data file, a graph "G1" holding two measurements, and data file "amp" selected, the
  // text is "DATAFILES\n1\nGRAPHS\nG1\n2\nSELECTED\nSIMDOC\namp". With the root selected, the text
  // ends after "SELECTED\n".
  std::string text = "DATAFILES\n";
  text += std::to_string(project != nullptr ? project->DataFileCount() : 0) + "\nGRAPHS\n";
  if (project != nullptr) {
    for (std::size_t i = 1; i <= project->GraphCount(); ++i) {
      const TGraphItemNode& graph = project->Graphs().GraphAt(i);
      text += graph.GetName() + "\n" + std::to_string(graph.MeasurementCount()) + "\n";
    }
  }
  text += "SELECTED\n";
  const KTreeItem item = Tree().Selected();
  if (item != kTreeRoot) text += std::string(KindLine(Tree().Kind(item))) + Tree().Text(item);
  return text;
}
