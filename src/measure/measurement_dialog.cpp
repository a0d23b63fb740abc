/*
 * Keeps the state behind the Add/Modify Measurement dialog and drives the view from it. Given an
 * existing name, the constructor parses it to preselect category, kind, data file, ports, modifier
 * and dB. Each widget event changes the state, rebuilds the parameter rows when the kind changed,
 * recomputes which options are enabled, then repaints through Show; Show must come last because it
 * only reads those flags. Build turns the rows into a positional argument list: the file as text,
 * ports as integers, then modifier and dB flag, which the chosen template's Create reads back.
 */
#include "measure/measurement_dialog.h"

#include <algorithm>

namespace {
constexpr const char* kAllFiles = "All Files";
constexpr int kUnknownPortCount = 99;
}  // namespace

TMeasurementDialog::TMeasurementDialog(std::vector<DataFile> dataFiles, int valueKind,
                                       std::string existingName, ApplyAction apply,
                                       const TMeasurementCatalogue& catalogue)
    : catalogue_(catalogue),
      dataFiles_(std::move(dataFiles)),
      valueKind_(valueKind),
      existingName_(std::move(existingName)),
      apply_(std::move(apply)) {
  std::optional<quill::measure::ParsedName> preset;
  if (!existingName_.empty()) {
    preset = quill::measure::ParseMeasurementName(existingName_);
    const auto where = preset ? catalogue_.FindTemplate(preset->shortName) : std::nullopt;
    if (where) {
      category_ = where->first;
      kind_ = where->second;
      db_ = preset->dbFlag == 1;
      const bool complexKind = catalogue_.Template(category_, kind_)->ResultKind() == 2;
      // A stored modifier of 0 on a complex kind means the whole complex value was shown, so the
      // Complex box starts checked.
      if (complexKind && preset->complexModifier == 0) {
        complex_ = true;
        modifier_ = quill::measure::kMagnitude;  // what clearing "Complex" later brings back
      } else if (preset->complexModifier != 0) {
        modifier_ = preset->complexModifier;
      }
    } else {
      // A name that does not parse, or whose short name is not in the catalogue, leaves category
      // and kind unset; dropping the preset keeps its file and ports from being applied to the
      // default kind.
      preset.reset();
    }
  }
  // Without a usable preset, category 1 is chosen with its fourth kind, or its last when it has
  // fewer: three kinds give 3, and none gives 0, which makes Build return null.
  if (category_ == 0 && catalogue_.CategoryCount() > 0) {
    category_ = 1;
    kind_ = std::min(4, catalogue_.TemplateCount(1));
  }
  BuildRows(preset);
  UpdateOptionStates();
}

void TMeasurementDialog::Setup(IMeasurementDialogView& view) {
  view_ = &view;
  std::vector<std::string> categories;
  for (int c = 1; c <= catalogue_.CategoryCount(); ++c)
    categories.push_back(catalogue_.CategoryName(c));
  view_->SetCategories(categories, category_ - 1);
  FillKinds();
  Show();
}

void TMeasurementDialog::FillKinds() {
  if (view_ == nullptr) return;
  std::vector<std::string> kinds;
  for (int i = 1; i <= catalogue_.TemplateCount(category_); ++i)
    kinds.push_back(catalogue_.TemplateName(category_, i));
  view_->SetKinds(kinds, kind_ - 1);
}

void TMeasurementDialog::Show() {
  if (view_ == nullptr) return;
  view_->SetDescription(catalogue_.Description(category_, kind_));
  view_->SetParameterRows(rows_);
  view_->SetModifierState(modifiersEnabled_, complex_ ? 0 : modifier_);
  view_->SetComplexState(complexEnabled_, complex_);
  view_->SetDbState(dbEnabled_, dbEnabled_ && db_);
  view_->SetOkEnabled(okEnabled_);
  view_->SetApplyEnabled(ApplyEnabled());
}

void TMeasurementDialog::SelectCategory(int category) {
  if (category < 1 || category > catalogue_.CategoryCount() || category == category_) return;
  category_ = category;
  kind_ = catalogue_.TemplateCount(category) > 0 ? 1 : 0;
  FillKinds();
  // Rows of the new kind take their data file and port values from the old rows at the same
  // positions.
  BuildRows(std::nullopt);
  UpdateOptionStates();
  Show();
}

void TMeasurementDialog::SelectKind(int kind) {
  if (kind < 1 || kind > catalogue_.TemplateCount(category_)) return;
  kind_ = kind;
  BuildRows(std::nullopt);
  UpdateOptionStates();
  Show();
}

void TMeasurementDialog::SelectModifier(int modifier) {
  if (modifier < 1 || modifier > 4 || !modifiersEnabled_) return;
  modifier_ = modifier;
  UpdateOptionStates();
  Show();
}

void TMeasurementDialog::SetComplex(bool checked) {
  if (!complexEnabled_) return;
  complex_ = checked;
  UpdateOptionStates();
  Show();
}

void TMeasurementDialog::SetDb(bool checked) {
  // Only stores the choice: the checkbox already shows it and UpdateOptionStates does not read
  // db_, so no repaint follows.
  if (dbEnabled_) db_ = checked;
}

void TMeasurementDialog::SelectDataFile(size_t row, int index) {
  if (row >= rows_.size() || rows_[row].kind != KMeasurementParameterRow::kDataFile) return;
  if (index >= 0 && static_cast<size_t>(index) < rows_[row].items.size())
    rows_[row].selected = index;
}

void TMeasurementDialog::SetPortValue(size_t row, int value) {
  if (row >= rows_.size() || rows_[row].kind != KMeasurementParameterRow::kPort) return;
  // Out-of-range values are pulled to the row's bounds, e.g. 120 on a 1..99 row becomes 99.
  rows_[row].value = std::clamp(value, rows_[row].minimum, rows_[row].maximum);
}

std::vector<std::string> TMeasurementDialog::DataFileItems(int lower, int upper) const {
  std::vector<std::string> items{kAllFiles};
  for (const auto& f : dataFiles_) {
    // A file with an unknown port count is treated as having 99 ports, so it is offered only when
    // the row's upper bound reaches 99, as it does for rows built from {99, 1, 0}.
    const int ports = f.portCount.value_or(kUnknownPortCount);
    if (ports >= lower && ports <= upper) items.push_back(f.name);
  }
  return items;
}

void TMeasurementDialog::BuildRows(const std::optional<quill::measure::ParsedName>& preset) {
  // The old rows are moved out first so each new row can copy the choice of the old row at the
  // same index.
  std::vector<KMeasurementParameterRow> old = std::move(rows_);
  rows_.clear();
  const KObjectTemplate<TMeasurement>* t = catalogue_.Template(category_, kind_);
  if (t == nullptr) return;
  size_t portNumber = 0;
  for (int n = 1; n <= t->ParameterCount(); ++n) {
    const KTemplateParameter& p = t->Parameter(n);
    // The result-kind entry gets no row and gives no argument, so rows and Build's leading
    // arguments correspond one to one.
    if (p.kind == KTemplateParameter::kResultKind) continue;
    KMeasurementParameterRow row;
    row.label = p.label.value_or("");
    // The template stores the upper bound first and the lower bound second.
    row.maximum = p.values[0];
    row.minimum = p.values[1];
    const KMeasurementParameterRow* previous =
        rows_.size() < old.size() ? &old[rows_.size()] : nullptr;
    if (p.kind == KTemplateParameter::kDataFile) {
      row.kind = KMeasurementParameterRow::kDataFile;
      row.items = DataFileItems(row.minimum, row.maximum);
      std::string want;
      if (preset) {
        want = preset->sourceName;
      } else if (previous && previous->kind == KMeasurementParameterRow::kDataFile &&
                 static_cast<size_t>(previous->selected) < previous->items.size()) {
        want = previous->items[static_cast<size_t>(previous->selected)];
      }
      // A preset's source name wins over the previous row's text; a name not among the offered
      // items selects index 0, "All Files".
      const auto it = std::find(row.items.begin(), row.items.end(), want);
      row.selected = it == row.items.end() ? 0 : static_cast<int>(it - row.items.begin());
    } else {
      row.kind = KMeasurementParameterRow::kPort;
      int value = row.minimum;
      // Preset ports are counted apart from data-file rows: portNumber indexes the parsed ports,
      // while previous is matched by row index.
      if (preset && portNumber < preset->ports.size())
        value = preset->ports[portNumber];
      else if (previous && previous->kind == KMeasurementParameterRow::kPort)
        value = previous->value;
      // Clamping keeps a carried or preset value inside the new row's bounds; a row from {1000, 0,
      // 0} with nothing to carry starts at 0.
      row.value = std::clamp(value, row.minimum, row.maximum);
      ++portNumber;
    }
    rows_.push_back(std::move(row));
  }
}

void TMeasurementDialog::UpdateOptionStates() {
  const KObjectTemplate<TMeasurement>* t = catalogue_.Template(category_, kind_);
  resultKind_ = t ? t->ResultKind() : 0;
  const bool realKind = resultKind_ == 1;
  complexEnabled_ = !(valueKind_ == kRealOnly || realKind);
  if (!complexEnabled_) complex_ = false;
  okEnabled_ = t != nullptr;
  // Trace: on a complex-only graph with a real kind, complex_ becomes true, modifiers and dB turn
  // off, the Complex box locks and OK is disabled; on an either-kind graph with an unchecked
  // complex kind, dB and the modifiers are both enabled.
  if (complex_ || valueKind_ == kComplexOnly) {
    modifiersEnabled_ = false;
    dbEnabled_ = false;
    complex_ = true;
    if (valueKind_ == kComplexOnly) {
      complexEnabled_ = false;
      // A polar or Smith chart cannot show a real quantity.
      if (realKind) okEnabled_ = false;
    }
  } else {
    dbEnabled_ = true;
    modifiersEnabled_ = resultKind_ == 2;
  }
}

int TMeasurementDialog::BuildModifier() const {
  // A complex result or disabled modifiers give 0 instead of the remembered choice.
  return modifiersEnabled_ && !complex_ ? modifier_ : 0;
}

int TMeasurementDialog::BuildDbFlag() const {
  return dbEnabled_ && db_ ? 1 : 0;
}

std::unique_ptr<TMeasurement> TMeasurementDialog::Build(std::string* name) const {
  if (category_ == 0 || kind_ == 0) return nullptr;
  std::vector<KArgument> args;
  for (const auto& row : rows_) {
    if (row.kind == KMeasurementParameterRow::kDataFile) {
      std::string text =
          row.items.empty() ? std::string() : row.items[static_cast<size_t>(row.selected)];
      // Source names are cut to 80 characters before they reach the template.
      if (text.size() > kMaxSourceNameLength) text.resize(kMaxSourceNameLength);
      args.push_back(KArgument::Text(std::move(text)));
    } else {
      args.push_back(KArgument::Integer(row.value));
    }
  }
  // Modifier and dB always come last, after the row arguments, matching the positions the
  // factories' Create methods read.
  args.push_back(KArgument::Integer(BuildModifier()));
  args.push_back(KArgument::Integer(BuildDbFlag()));
  std::unique_ptr<TMeasurement> m = catalogue_.Create(category_, kind_, args);
  if (m && name) *name = m->GetSourceName() + ":" + m->GetLabel();
  return m;
}

void TMeasurementDialog::Ok() {
  if (!okEnabled_) return;
  resultName_.clear();
  // result_ is replaced even when Build yields null, and the dialog still closes as OK, so
  // TakeResult can then return null.
  result_ = Build(&resultName_);
  if (view_) view_->CloseDialog(true);
}

void TMeasurementDialog::Apply() {
  if (!ApplyEnabled()) return;
  std::string name;
  std::unique_ptr<TMeasurement> m = Build(&name);
  if (m) apply_(std::move(m), name);
}

void TMeasurementDialog::Cancel() {
  if (view_) view_->CloseDialog(false);
}

void TMeasurementDialog::Help() {
  if (view_) view_->ShowHelp(kHelpContext);
}
