#pragma once
// The rules of the Add/Modify Measurement dialog: the user picks a kind from the catalogue,
// its parameters, the complex modifier and dB; the result is a measurement whose name the
// caller adds to a graph. The widgets are reached through IMeasurementDialogView.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "measure/measurement_catalogue.h"

/// One parameter row as the widget shows it.
struct KMeasurementParameterRow {
  enum Kind { kDataFile, kPort };
  Kind kind = kPort;
  std::string label;
  std::vector<std::string> items;  ///< data-file rows: "All Files" then the files offered
  int selected = 0;                ///< data-file rows: 0-based index into items
  int value = 1;                   ///< port rows: the spin edit's value
  int minimum = 1;
  int maximum = 99;
};

/// What the rules need of the widgets.
class IMeasurementDialogView {
 public:
  virtual ~IMeasurementDialogView() = default;
  virtual void SetCategories(const std::vector<std::string>& names, int selected) = 0;
  virtual void SetKinds(const std::vector<std::string>& names, int selected) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetParameterRows(const std::vector<KMeasurementParameterRow>& rows) = 0;
  /// modifier: 1 Real, 2 Imag., 3 Mag., 4 Angle, 0 none checked.
  virtual void SetModifierState(bool enabled, int checkedModifier) = 0;
  virtual void SetComplexState(bool enabled, bool checked) = 0;
  virtual void SetDbState(bool enabled, bool checked) = 0;
  virtual void SetOkEnabled(bool enabled) = 0;
  virtual void SetApplyEnabled(bool enabled) = 0;
  /// Ends the modal dialog (true for OK).
  virtual void CloseDialog(bool ok) = 0;
  virtual void ShowHelp(int context) = 0;
};

class TMeasurementDialog {
 public:
  static constexpr int kHelpContext = 33;
  static constexpr size_t kMaxSourceNameLength = 80;
  /// The graph's value kind.
  enum ValueKind { kEither = 0, kRealOnly = 1, kComplexOnly = 2 };

  struct DataFile {
    std::string name;
    std::optional<int> portCount;  ///< none when it cannot be determined (counts as 99)
  };
  /// Runs on Apply with the built measurement and its name; the dialog stays open.
  using ApplyAction = std::function<void(std::unique_ptr<TMeasurement>, const std::string&)>;

  /// existingName: the entry being modified, empty when adding.
  TMeasurementDialog(std::vector<DataFile> dataFiles, int valueKind, std::string existingName = {},
                     ApplyAction apply = {},
                     const TMeasurementCatalogue& catalogue = MeasurementCatalogue());

  /// Window setup: fills the widgets.
  void Setup(IMeasurementDialogView& view);

  // Widget events.
  void SelectCategory(int category);  ///< 1-based
  void SelectKind(int kind);          ///< 1-based
  void SelectModifier(int modifier);  ///< 1..4
  void SetComplex(bool checked);
  void SetDb(bool checked);
  void SelectDataFile(size_t row, int index);
  void SetPortValue(size_t row, int value);
  void Ok();
  void Apply();
  void Cancel();
  void Help();

  /// What OK produced (null when nothing could be built) and its record name.
  std::unique_ptr<TMeasurement> TakeResult() { return std::move(result_); }
  const std::string& ResultName() const { return resultName_; }

  // State, for the widget and tests.
  int Category() const { return category_; }
  int Kind() const { return kind_; }
  int ResultKind() const { return resultKind_; }
  int Modifier() const { return modifier_; }
  bool DbChoice() const { return db_; }
  bool ComplexResult() const { return complex_; }
  bool OkEnabled() const { return okEnabled_; }
  bool ApplyEnabled() const { return okEnabled_ && static_cast<bool>(apply_); }
  bool ModifiersEnabled() const { return modifiersEnabled_; }
  bool ComplexEnabled() const { return complexEnabled_; }
  bool DbEnabled() const { return dbEnabled_; }
  const std::vector<KMeasurementParameterRow>& Rows() const { return rows_; }
  /// The modifier and dB flag the build would use.
  int BuildModifier() const;
  int BuildDbFlag() const;

  /// Builds the measurement from the current choices (null without a selection).
  std::unique_ptr<TMeasurement> Build(std::string* name) const;

 private:
  void FillKinds();
  void BuildRows(const std::optional<quill::measure::ParsedName>& preset);
  std::vector<std::string> DataFileItems(int lower, int upper) const;
  void UpdateOptionStates();
  void Show();

  const TMeasurementCatalogue& catalogue_;
  std::vector<DataFile> dataFiles_;
  int valueKind_;
  std::string existingName_;
  ApplyAction apply_;
  IMeasurementDialogView* view_ = nullptr;

  int category_ = 0;
  int kind_ = 0;
  int resultKind_ = 0;
  int modifier_ = 3;
  bool db_ = false;
  bool complex_ = false;
  bool okEnabled_ = true;
  bool modifiersEnabled_ = true;
  bool complexEnabled_ = true;
  bool dbEnabled_ = true;
  std::vector<KMeasurementParameterRow> rows_;

  std::unique_ptr<TMeasurement> result_;
  std::string resultName_;
};
