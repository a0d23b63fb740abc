/*
 * Carries the Save Data As choices between the stored write options and a view. The constructor
 * normalises the declared impedances; Setup turns the options into list indexes and reference
 * text; Ok reads the indexes back clamped, checks the whole set and only then replaces the stored
 * options, impedances and project flag. KDataFileSaveChoicesView holds the same choices as plain
 * values, so a scripted run can set and read them without widgets. kUnits and kParameters fix the
 * order of the unit and parameter lists, so Setup and Ok map the same index to the same entry.
 */
#include "datafile/data_file_save_dlg.h"

#include <algorithm>

#include "datafile/dialog_text.h"
#include "datafile/display_reference.h"
#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/ui_services.h"

namespace {

// Registers the help context and the command id with the same page once, during static
// initialisation.
const bool kHelpRegistered = [] {
  KHelpContexts::Register(KDataFileSaveDlg::kHelpContext, "save_data_as.html");
  KHelpContexts::Register(KDataFileSaveDlg::kCommand, "save_data_as.html");
  return true;
}();

// Order of the unit list: index i multiplies frequencies by kUnits[i], so index 2 is MHz (1e6).
constexpr double kUnits[] = {1.0, 1e3, 1e6, 1e9};
constexpr char kParameters[] = {'S', 'Y', 'Z'};

// The impedances as the display reference formats them; when FromValues gives nothing the field
// shows "50".
std::string ReferenceText(const std::vector<double>& reference) {
  auto parsed = KDisplayReference::FromValues(reference, nullptr);
  return parsed ? parsed->Text() : "50";
}

}  // namespace

// Any choice other than version, format or unit reads the parameter index.
int KDataFileSaveChoicesView::ChoiceIndex(Choice choice) const {
  switch (choice) {
    case kVersion:
      return choices.version;
    case kFormat:
      return choices.format;
    case kUnit:
      return choices.unit;
    default:
      return choices.parameter;
  }
}

void KDataFileSaveChoicesView::SetChoiceIndex(Choice choice, int index) {
  switch (choice) {
    case kVersion:
      choices.version = index;
      break;
    case kFormat:
      choices.format = index;
      break;
    case kUnit:
      choices.unit = index;
      break;
    default:
      choices.parameter = index;
      break;
  }
}

KDataFileSaveDlg::KDataFileSaveDlg(std::string fileName, int ports,
                                   const KTouchstoneWriteOptions& options,
                                   std::vector<double> reference, KPortPairing pairing)
    : fileName_(std::move(fileName)),
      ports_(ports),
      options_(options),
      reference_(std::move(reference)) {
  // The pairing passed in replaces whatever the options carried.
  options_.pairing = pairing;
  // A list of equal values is one value.
  if (!reference_.empty() && std::all_of(reference_.begin(), reference_.end(),
                                         [&](double r) { return r == reference_.front(); }))
    reference_.resize(1);
  // With no declared impedance the dialog starts at 50 ohm, so reference_ is never empty after
  // construction.
  if (reference_.empty()) reference_ = {50.0};
}

void KDataFileSaveDlg::Setup(IDataFileSaveView& view) const {
  // Version 2 selects the second entry; every other version shows as version 1.
  view.SetChoiceIndex(IDataFileSaveView::kVersion, options_.version == 2 ? 1 : 0);
  view.SetChoiceIndex(IDataFileSaveView::kFormat, static_cast<int>(options_.format));
  // Exact comparison against the table: a unit not in kUnits, such as 1e12, shows as GHz (index
  // 3).
  const auto unit = std::find(std::begin(kUnits), std::end(kUnits), options_.frequencyUnit);
  view.SetChoiceIndex(IDataFileSaveView::kUnit,
                      unit == std::end(kUnits) ? 3 : static_cast<int>(unit - std::begin(kUnits)));
  const auto parameter =
      std::find(std::begin(kParameters), std::end(kParameters), options_.parameter);
  // A parameter letter other than S, Y or Z shows as S.
  view.SetChoiceIndex(IDataFileSaveView::kParameter,
                      parameter == std::end(kParameters)
                          ? 0
                          : static_cast<int>(parameter - std::begin(kParameters)));
  view.SetReferenceText(ReferenceText(reference_));
  // Mixed mode is offered only for an even port count (4 ports enable it, 3 disable it); the
  // stored check state is shown either way.
  view.SetMixedMode(options_.mixedMode, ports_ % 2 == 0);
  view.SetAddToProject(addToProject_);
}

bool KDataFileSaveDlg::Ok(const IDataFileSaveView& view) {
  // Shows why and returns false; nothing stored is assigned before every check passes, so a
  // refusal changes no member.
  const auto refuse = [](const std::string& text) {
    quill::platform::UI().MessageBox(kParameterEntryError, text, KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  };
  std::string error;
  const auto reference = KDisplayReference::Parse(view.ReferenceText(), &error);
  if (!reference) return refuse(error);
  // A default reference is stored as one 50 ohm value rather than as the parsed list.
  std::vector<double> values =
      reference->IsDefault() ? std::vector<double>{50.0} : reference->Values();
  KTouchstoneWriteOptions options = options_;
  const auto index = [&](IDataFileSaveView::Choice choice, int count) {
    // Out-of-range indexes are clamped into the list, so a view reporting -1 or 7 still picks a
    // valid table entry.
    return std::clamp(view.ChoiceIndex(choice), 0, count - 1);
  };
  // Index 0 or 1 becomes version 1 or 2.
  options.version = index(IDataFileSaveView::kVersion, 2) + 1;
  options.format = static_cast<KTouchstoneFormat>(index(IDataFileSaveView::kFormat, 3));
  options.frequencyUnit = kUnits[index(IDataFileSaveView::kUnit, 4)];
  options.parameter = kParameters[index(IDataFileSaveView::kParameter, 3)];
  options.mixedMode = view.MixedMode();
  // The writer's own check runs on the port count, the new impedances and the full new options; a
  // non-empty text is its refusal.
  if (const std::string problem = TouchstoneOptionsProblem(ports_, values, options);
      !problem.empty())
    return refuse(problem);
  options_ = options;
  reference_ = values;
  addToProject_ = view.AddToProject();
  return true;
}

// File name "amp", version 2, mixed mode and 4 ports give "amp_v2_mixed.s4p".
std::string KDataFileSaveDlg::SuggestedName() const {
  // Never the data file's own name: writing over it is a choice, not a default.
  return fileName_ + "_v" + std::to_string(options_.version) +
         (options_.mixedMode ? "_mixed" : "") + ".s" + std::to_string(ports_) + "p";
}

std::string KDataFileSaveDlg::Filter() {
  // Description and pattern pairs separated by '|', with a closing '|'.
  return "Touchstone Files (*.s*p;*.ts)|*.s*p;*.ts|All Files (*.*)|*.*|";
}

void KDataFileSaveDlg::Help() {
  (void)kHelpRegistered;
  quill::platform::Help().ShowContext(kHelpContext);
}
