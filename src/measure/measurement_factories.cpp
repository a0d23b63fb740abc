/*
 * Defines the catalogue's measurement templates. Each constructor lists the parameter rows in the
 * order the dialog shows them, plus a result-kind entry. Each Create rebuilds a measurement from a
 * positional argument list: the row values in row order, then the modifier and the dB flag. Two
 * class templates cover the common shapes: a data file with two ports and a complex result, or a
 * data file alone. VSWR, group delay and unwrapped phase add their own. Create returns null when
 * any expected argument is missing or carries the wrong tag.
 */
#include "measure/measurement_factories.h"

#include "measure/abcd_par_meas.h"
#include "measure/b1_meas.h"
#include "measure/g_par_meas.h"
#include "measure/gmax_meas.h"
#include "measure/group_delay_meas.h"
#include "measure/h_par_meas.h"
#include "measure/k_meas.h"
#include "measure/max_stab_gain.h"
#include "measure/mixed_mode_meas.h"
#include "measure/mu1_meas.h"
#include "measure/mu2_meas.h"
#include "measure/noise_meas.h"
#include "measure/passivity_meas.h"
#include "measure/reciprocity_meas.h"
#include "measure/s_par_meas.h"
#include "measure/unilateral_gain_meas.h"
#include "measure/unwrapped_phase_meas.h"
#include "measure/vswr_meas.h"
#include "measure/y_par_meas.h"
#include "measure/z_par_meas.h"

namespace {

// Sorts right after "Port Parameters", so that the dialog's default stays S.
constexpr const char* kMixedModeCategory = "Port Parameters (Mixed Mode)";
constexpr const char* kRealCategory = "Real Measurements";
// Sorts after the other categories, so that the dialog's default stays S.
constexpr const char* kNoiseCategory = "Two-Port Noise Parameters";
// Shared by every GD and UPH template.
constexpr const char* kPhaseCategory = "Sweep Phase and Delay";

// Arguments are read by position; a missing one or one of the wrong tag means no product.
std::optional<std::string> TextAt(const std::vector<KArgument>& args, size_t position) {
  // Positions are 1-based; position 0, a position past the end, or an integer where text is
  // expected all give no value, e.g. with three arguments TextAt(args, 4) is empty.
  if (position < 1 || position > args.size() || args[position - 1].tag != KArgument::kText)
    return std::nullopt;
  return args[position - 1].text;
}

std::optional<int32_t> IntAt(const std::vector<KArgument>& args, size_t position) {
  if (position < 1 || position > args.size() || args[position - 1].tag != KArgument::kInteger)
    return std::nullopt;
  return args[position - 1].number;
}

void AddDataFileParameter(KObjectTemplate<TMeasurement>& t) {
  // The dialog reads this triple as maximum 99 then minimum 1, so it offers files with 1 to 99
  // ports, an unknown count counting as 99.
  t.AddParameter({KTemplateParameter::kDataFile, "Data File Name", {99, 1, 0}});
}
void AddPortParameter(KObjectTemplate<TMeasurement>& t, const char* label) {
  // Ports are offered from 1 to 99 whatever the file holds; nothing here checks them against the
  // file's port count.
  t.AddParameter({KTemplateParameter::kPort, label, {99, 1, 0}});
}
void AddResultKind(KObjectTemplate<TMeasurement>& t, int32_t kind) {
  // The kind rides in the first value and no label is given; the dialog skips this entry, so it
  // yields no argument.
  t.AddParameter({KTemplateParameter::kResultKind, std::nullopt, {kind, 0, 0}});
}

}  // namespace

template <class Meas>
KMODPortParameterT<Meas>::KMODPortParameterT(const char* name, const char* description,
                                             const char* category)
    : KObjectTemplate(name, category, description) {
  AddDataFileParameter(*this);
  AddPortParameter(*this, "Port 1 Index");
  AddPortParameter(*this, "Port 2 Index");
  // Result kind 2 marks these kinds as complex.
  AddResultKind(*this, 2);
}

template <class Meas>
std::unique_ptr<TMeasurement> KMODPortParameterT<Meas>::Create(
    const std::vector<KArgument>& args) const {
  // Layout from the dialog: source text, port 1, port 2, modifier, dB flag; e.g. {file, 2, 1, 3,
  // 0} builds Meas(file, 2, 1, 3, 0), magnitude without dB.
  const auto source = TextAt(args, 1);
  const auto port1 = IntAt(args, 2);
  const auto port2 = IntAt(args, 3);
  const auto modifier = IntAt(args, 4);
  const auto db = IntAt(args, 5);
  if (!source || !port1 || !port2 || !modifier || !db) return nullptr;
  // Port and modifier values are not range-checked here; the measurement receives them as given.
  return std::make_unique<Meas>(*source, *port1, *port2, *modifier, *db);
}

template <class Meas>
KMODRealFigureT<Meas>::KMODRealFigureT(const char* name, const char* description,
                                       const char* category, int32_t resultKind)
    : KObjectTemplate(name, category, description) {
  AddDataFileParameter(*this);
  // Only a file row, so the argument list is source text, modifier, dB flag.
  AddResultKind(*this, resultKind);
}

template <class Meas>
std::unique_ptr<TMeasurement> KMODRealFigureT<Meas>::Create(
    const std::vector<KArgument>& args) const {
  const auto source = TextAt(args, 1);
  const auto modifier = IntAt(args, 2);
  const auto db = IntAt(args, 3);
  if (!source || !modifier || !db) return nullptr;
  return std::make_unique<Meas>(*source, *modifier, *db);
}

KMODTSParMeas::KMODTSParMeas()
    : KMODPortParameterT("S", "Scattering Coefficients (S Parameters)") {}
KMODTYParMeas::KMODTYParMeas() : KMODPortParameterT("Y", "Admittance Parameters (Y Parameters)") {}
KMODTZParMeas::KMODTZParMeas() : KMODPortParameterT("Z", "Impedance Parameters (Z Parameters)") {}
KMODThParMeas::KMODThParMeas()
    : KMODPortParameterT("H", "Hybrid Parameters (H Param, 2 port only)") {}
KMODTgParMeas::KMODTgParMeas() : KMODPortParameterT("G", "G-Parameters (2 port only)") {}
KMODTABCDParMeas::KMODTABCDParMeas()
    : KMODPortParameterT("ABCD", "Chain Matrix (ABCD Param, 2 port only)") {}
KMODKSddParMeas::KMODKSddParMeas()
    : KMODPortParameterT("SDD", "Mixed-Mode S, differential out, differential in (2N ports)",
                         kMixedModeCategory) {}
KMODKSdcParMeas::KMODKSdcParMeas()
    : KMODPortParameterT("SDC", "Mixed-Mode S, differential out, common in (2N ports)",
                         kMixedModeCategory) {}
KMODKScdParMeas::KMODKScdParMeas()
    : KMODPortParameterT("SCD", "Mixed-Mode S, common out, differential in (2N ports)",
                         kMixedModeCategory) {}
KMODKSccParMeas::KMODKSccParMeas()
    : KMODPortParameterT("SCC", "Mixed-Mode S, common out, common in (2N ports)",
                         kMixedModeCategory) {}
KMODKNfMinMeas::KMODKNfMinMeas()
    : KMODRealFigureT("NFMIN", "Minimum Noise Figure in dB (noise data)", kNoiseCategory) {}
KMODKRnMeas::KMODKRnMeas()
    : KMODRealFigureT("RN", "Equivalent Noise Resistance in ohms (noise data)", kNoiseCategory) {}
KMODKNf50Meas::KMODKNf50Meas()
    : KMODRealFigureT("NF50", "Noise Figure in dB, source at the display reference (noise data)",
                      kNoiseCategory) {}
KMODKGoptMeas::KMODKGoptMeas()
    : KMODRealFigureT("GOPT", "Optimum Source Reflection at the display reference (noise data)",
                      kNoiseCategory, 2) {}
// Kinds from here on pass no category, so the constructor's default category applies.
KMODTGMaxMeas::KMODTGMaxMeas() : KMODRealFigureT("GMax", "Maximum Available Gain (2 port only)") {}
KMODTKMeas::KMODTKMeas() : KMODRealFigureT("K", "Stability Factor (2 port only)") {}
KMODTB1Meas::KMODTB1Meas() : KMODRealFigureT("B1", "Auxiliary Stability Factor (2 port only)") {}
KMODKMaxStabGain::KMODKMaxStabGain()
    : KMODRealFigureT("MSG", "Maximum Stable Gain (2 port only)") {}
KMODKMu1Meas::KMODKMu1Meas()
    : KMODRealFigureT("MU1", "Stability Measure MU1, load side (2 port only)") {}
KMODKMu2Meas::KMODKMu2Meas()
    : KMODRealFigureT("MU2", "Stability Measure MU2, source side (2 port only)") {}
KMODKUnilateralGainMeas::KMODKUnilateralGainMeas()
    : KMODRealFigureT("U", "Mason's Unilateral Power Gain (2 port only)") {}
KMODKPassivityMeas::KMODKPassivityMeas()
    : KMODRealFigureT("PASS", "Passivity: largest singular value of S") {}
KMODKReciprocityMeas::KMODKReciprocityMeas()
    : KMODRealFigureT("RECIP", "Reciprocity: largest |S[i,j] - S[j,i]|") {}

KMODKVSWRMeas::KMODKVSWRMeas()
    : KObjectTemplate("VSWR", kRealCategory, "Voltage Standing Wave Ratio") {
  AddDataFileParameter(*this);
  // One port, so the argument list is source, port, modifier, dB.
  AddPortParameter(*this, "Port Index");
  AddResultKind(*this, 1);
}

std::unique_ptr<TMeasurement> KMODKVSWRMeas::Create(const std::vector<KArgument>& args) const {
  const auto source = TextAt(args, 1);
  const auto port = IntAt(args, 2);
  const auto modifier = IntAt(args, 3);
  const auto db = IntAt(args, 4);
  if (!source || !port || !modifier || !db) return nullptr;
  return std::make_unique<KVSWRMeas>(*source, *port, *modifier, *db);
}

KMODGroupDelay::KMODGroupDelay(const std::string& innerName)
    : KObjectTemplate("GD(" + innerName + ")", kPhaseCategory,
                      "Group Delay of " + innerName + "[i,j] in seconds (N: points each side)"),
      innerName_(innerName) {
  AddDataFileParameter(*this);
  AddPortParameter(*this, "Port 1 Index");
  AddPortParameter(*this, "Port 2 Index");
  // The dialog reads these bounds as maximum 1000 and minimum 0, so the aperture row starts at 0.
  AddParameter({KTemplateParameter::kPort, "Aperture N", {1000, 0, 0}});
  AddResultKind(*this, 1);
}

std::unique_ptr<TMeasurement> KMODGroupDelay::Create(const std::vector<KArgument>& args) const {
  const auto source = TextAt(args, 1);
  const auto port1 = IntAt(args, 2);
  const auto port2 = IntAt(args, 3);
  const auto aperture = IntAt(args, 4);
  // Six arguments are required: source, two ports, aperture, then modifier and dB, which must be
  // present as integers but are not passed on; the inner name comes from the template, not from
  // the arguments.
  if (!source || !port1 || !port2 || !aperture || !IntAt(args, 5) || !IntAt(args, 6))
    return nullptr;
  return std::make_unique<KGroupDelayMeas>(*source, innerName_, *port1, *port2, *aperture);
}

KMODUnwrappedPhase::KMODUnwrappedPhase(const std::string& innerName)
    : KObjectTemplate("UPH(" + innerName + ")", kPhaseCategory,
                      "Unwrapped Phase of " + innerName + "[i,j]"),
      innerName_(innerName) {
  AddDataFileParameter(*this);
  AddPortParameter(*this, "Port 1 Index");
  AddPortParameter(*this, "Port 2 Index");
  // Result kind 1 even for complex inner kinds, so the dialog offers dB and no complex options.
  AddResultKind(*this, 1);
}

std::unique_ptr<TMeasurement> KMODUnwrappedPhase::Create(const std::vector<KArgument>& args) const {
  const auto source = TextAt(args, 1);
  const auto port1 = IntAt(args, 2);
  const auto port2 = IntAt(args, 3);
  // Five arguments: modifier and dB at positions 4 and 5 are checked, then dropped.
  if (!source || !port1 || !port2 || !IntAt(args, 4) || !IntAt(args, 5)) return nullptr;
  return std::make_unique<KUnwrappedPhaseMeas>(*source, innerName_, *port1, *port2);
}
