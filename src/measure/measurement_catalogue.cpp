/*
 * Builds the single measurement catalogue on first use. A function-local static Catalogue owns one
 * template object per fixed kind, plus a group-delay and an unwrapped-phase template for each of
 * ten inner kind names. Its constructor first registers every measurement stream class, then hands
 * each template to the catalogue by reference. Because the catalogue only refers to these
 * templates, both live together in one static object that outlasts every use of the returned
 * reference.
 */
#include "measure/measurement_catalogue.h"

#include <memory>
#include <vector>

#include "measure/abcd_par_meas.h"
#include "measure/b1_meas.h"
#include "measure/g_par_meas.h"
#include "measure/gmax_meas.h"
#include "measure/group_delay_meas.h"
#include "measure/h_par_meas.h"
#include "measure/k_meas.h"
#include "measure/max_stab_gain.h"
#include "measure/measurement_factories.h"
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
#include "platform/streamable_registry.h"

// One registration per measurement class: the ten group-delay templates share KGroupDelayMeas and
// the ten unwrapped-phase templates share KUnwrappedPhaseMeas, so each of those is registered once
// however many inner names are offered.
void RegisterMeasurementStreamClasses() {
  auto& registry = quill::KStreamableRegistry::Global();
  registry.Register<TSParMeas>();
  registry.Register<TYParMeas>();
  registry.Register<TZParMeas>();
  registry.Register<ThParMeas>();
  registry.Register<TgParMeas>();
  registry.Register<TABCDParMeas>();
  registry.Register<TGMaxMeas>();
  registry.Register<TKMeas>();
  registry.Register<TB1Meas>();
  registry.Register<KVSWRMeas>();
  registry.Register<KMaxStabGain>();
  registry.Register<KGroupDelayMeas>();
  registry.Register<KMu1Meas>();
  registry.Register<KMu2Meas>();
  registry.Register<KUnilateralGainMeas>();
  registry.Register<KPassivityMeas>();
  registry.Register<KReciprocityMeas>();
  registry.Register<KUnwrappedPhaseMeas>();
  registry.Register<KSddParMeas>();
  registry.Register<KSdcParMeas>();
  registry.Register<KScdParMeas>();
  registry.Register<KSccParMeas>();
  registry.Register<KNfMinMeas>();
  registry.Register<KRnMeas>();
  registry.Register<KNf50Meas>();
  registry.Register<KGoptMeas>();
}

namespace {

// The templates are program objects; the catalogue only refers to them.
struct Templates {
  KMODTSParMeas s;
  KMODTYParMeas y;
  KMODTZParMeas z;
  KMODThParMeas h;
  KMODTgParMeas g;
  KMODTABCDParMeas abcd;
  KMODTGMaxMeas gmax;
  KMODTKMeas k;
  KMODTB1Meas b1;
  KMODKVSWRMeas vswr;
  KMODKMaxStabGain msg;
  KMODKMu1Meas mu1;
  KMODKMu2Meas mu2;
  KMODKUnilateralGainMeas u;
  KMODKPassivityMeas pass;
  KMODKReciprocityMeas recip;
  KMODKSddParMeas sdd;
  KMODKSdcParMeas sdc;
  KMODKScdParMeas scd;
  KMODKSccParMeas scc;
  KMODKNfMinMeas nfmin;
  KMODKRnMeas rn;
  KMODKNf50Meas nf50;
  KMODKGoptMeas gopt;
  // Held through unique_ptr because each phase template is built at run time with its inner name;
  // growing the vector moves only the pointers, so the objects the catalogue refers to keep their
  // addresses.
  std::vector<std::unique_ptr<KObjectTemplate<TMeasurement>>> phase;

  Templates() {
    // Every complex port-parameter kind has its group delay and unwrapped phase.
    for (const char* inner : {"S", "Y", "Z", "H", "G", "ABCD", "SDD", "SDC", "SCD", "SCC"}) {
      // Ten names times two give twenty templates, added as GD then UPH for each name.
      phase.push_back(std::make_unique<KMODGroupDelay>(inner));
      phase.push_back(std::make_unique<KMODUnwrappedPhase>(inner));
    }
  }
};

struct Catalogue {
  // Declared before catalogue, so the templates are constructed before it and destroyed after it,
  // and the references AddTemplate receives stay valid for the catalogue's whole life.
  Templates templates;
  TMeasurementCatalogue catalogue;

  Catalogue() {
    // Stream classes are registered before any template is added, so they are in place as soon as
    // the catalogue exists.
    RegisterMeasurementStreamClasses();
    // In the order of registration; the catalogue sorts them.
    using Template = KObjectTemplate<TMeasurement>;
    const std::initializer_list<Template*> all = {&templates.s,    &templates.y,  &templates.z,
                                                  &templates.h,    &templates.g,  &templates.abcd,
                                                  &templates.gmax, &templates.k,  &templates.b1,
                                                  &templates.vswr, &templates.msg};
    for (Template* t : all)
      catalogue.AddTemplate(*t);
    for (Template* t : std::initializer_list<Template*>{
             &templates.mu1, &templates.mu2, &templates.u, &templates.pass, &templates.recip})
      catalogue.AddTemplate(*t);
    for (Template* t : std::initializer_list<Template*>{
             &templates.sdd, &templates.sdc, &templates.scd, &templates.scc, &templates.nfmin,
             &templates.rn, &templates.nf50, &templates.gopt})
      catalogue.AddTemplate(*t);
    for (const auto& t : templates.phase)
      catalogue.AddTemplate(*t);
  }
};

}  // namespace

const TMeasurementCatalogue& MeasurementCatalogue() {
  // A function-local static is initialized once, on the first call; C++ runs that initialization
  // only once even with concurrent first calls, and every later call returns the same catalogue.
  static const Catalogue instance;
  return instance.catalogue;
}
