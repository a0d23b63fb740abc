#pragma once
// The measurement catalogue: the generic catalogue plus creation from a measurement name.

#include <memory>
#include <string>

#include "measure/measurement_name.h"
#include "measure/object_template_manager.h"

template <class T>
class KMeasurementTemplateManagerT : public KObjectTemplateManagerT<T> {
 public:
  /// Rebuilds a product from a measurement name; null when the name does not parse, names
  /// no known kind, or carries a different number of port numbers than the kind needs.
  std::unique_ptr<T> CreateFromName(const std::string& name) const override {
    const auto parsed = quill::measure::ParseMeasurementName(name);
    if (!parsed) return nullptr;
    const auto where = this->FindTemplate(parsed->shortName);
    if (!where) return nullptr;
    const KObjectTemplate<T>* t = this->Template(where->first, where->second);
    if (t->CountParameters(KTemplateParameter::kPort) != static_cast<int32_t>(parsed->ports.size()))
      return nullptr;
    std::vector<KArgument> args;
    args.push_back(KArgument::Text(parsed->sourceName));
    for (int32_t p : parsed->ports)
      args.push_back(KArgument::Integer(p));
    args.push_back(KArgument::Integer(parsed->complexModifier));
    args.push_back(KArgument::Integer(parsed->dbFlag));
    return this->Create(where->first, where->second, args);
  }
};
