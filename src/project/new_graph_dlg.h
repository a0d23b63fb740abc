#pragma once
// The rules of the "Create Graph" dialog: a name and a kind for a new graph.

#include <string>
#include <vector>

/// What the dialog showed last time; the next use starts from it.
struct KNewGraphSettings {
  int kindButton = 506;  ///< the checked radio button
  std::string name;
};

/// State and checks of the "Create Graph" dialog (resource 500). The widget shows the radio
/// buttons in the order Rectangular, Smith Chart, Polar, Tabular and the name edit, and
/// calls CanClose on OK.
class KNewGraphDlg {
 public:
  static constexpr int kIdName = 501;
  static constexpr int kIdPolar = 502;
  static constexpr int kIdTabular = 503;
  static constexpr int kIdSmith = 505;
  static constexpr int kIdRect = 506;
  static constexpr int kMaxNameLength = 79;
  static constexpr const char* kHelpPage = "create_graph.html";

  /// `existing` are the project's graph names; `shared` is read at start and written on OK.
  KNewGraphDlg(std::vector<std::string> existing, KNewGraphSettings& shared);

  /// The radio buttons in display order with their labels.
  static const std::vector<std::pair<int, std::string>>& KindButtons();
  /// True for a character the name edit accepts.
  static bool AcceptsCharacter(char c);

  const std::string& InitialName() const { return shared_.name; }
  int InitialKindButton() const { return shared_.kindButton; }

  /// Trims the typed name and checks it: an empty name or one the project has already
  /// shows a "Parameter Entry Error" box and keeps the dialog open (false). On success the
  /// choice is remembered for the next use.
  bool CanClose(const std::string& typedName, int kindButton);

  /// The accepted, trimmed name.
  const std::string& Name() const { return name_; }
  /// Graph type code: Rectangular 3, Smith Chart 2, Polar 1, Tabular 4, otherwise 3.
  int GraphTypeCode() const;
  /// The document type key: "tbl" for Tabular, "grd" otherwise.
  std::string TypeKey() const;

 private:
  std::vector<std::string> existing_;
  KNewGraphSettings& shared_;
  std::string name_;
  int kindButton_ = kIdRect;
};
