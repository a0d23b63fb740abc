/*
 * Holds the Create Graph dialog's state. The constructor seeds the kind from the shared settings.
 * CanClose validates the typed name on OK and writes the accepted choice both into the dialog and
 * back into the shared settings. GraphTypeCode and TypeKey then turn the accepted kind button into
 * the values the project uses to build the graph.
 */
#include "project/new_graph_dlg.h"

#include <algorithm>

#include "platform/ui_services.h"
#include "project/name_rules.h"

KNewGraphDlg::KNewGraphDlg(std::vector<std::string> existing, KNewGraphSettings& shared)
    : existing_(std::move(existing)), shared_(shared), kindButton_(shared.kindButton) {}

const std::vector<std::pair<int, std::string>>& KNewGraphDlg::KindButtons() {
  static const std::vector<std::pair<int, std::string>> buttons = {{kIdRect, "Rectangular"},
                                                                   {kIdSmith, "Smith Chart"},
                                                                   {kIdPolar, "Polar"},
                                                                   {kIdTabular, "Tabular"}};
  return buttons;
}

bool KNewGraphDlg::AcceptsCharacter(char c) {
  return IsNameCharacter(c);
}

// The name is compared after trimming and with exact case, so "  Gain " clashes with an existing
// "Gain" but "gain" does not. Nothing is stored unless both checks pass.
bool KNewGraphDlg::CanClose(const std::string& typedName, int kindButton) {
  const std::string name = TrimBlanks(typedName);
  std::string problem;
  if (name.empty()) {
    problem = "Zero length names not allowed";
  } else if (std::find(existing_.begin(), existing_.end(), name) != existing_.end()) {
    problem = "Project already contains a graph named '" + name + "'";
  }
  if (!problem.empty()) {
    quill::platform::UI().MessageBox("Parameter Entry Error", problem, KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  }
  name_ = name;
  kindButton_ = kindButton;
  shared_.name = name;
  shared_.kindButton = kindButton;
  return true;
}

int KNewGraphDlg::GraphTypeCode() const {
  // kIdRect has no case of its own; it reaches 3 through the default, as does any unknown button
  // id.
  switch (kindButton_) {
    case kIdSmith:
      return 2;
    case kIdPolar:
      return 1;
    case kIdTabular:
      return 4;
    default:
      return 3;
  }
}

std::string KNewGraphDlg::TypeKey() const {
  return kindButton_ == kIdTabular ? "tbl" : "grd";
}
