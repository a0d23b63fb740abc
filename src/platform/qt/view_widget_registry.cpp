/*
 * Keeps the table from view name to widget factory that Register fills and Create reads.
 */
#include "platform/qt/view_widget_registry.h"

#include <map>

#include "platform/view.h"

namespace {
// A function-local static, so the table exists however early a Register runs.
std::map<std::string, KViewWidgetRegistry::Factory>& Factories() {
  static std::map<std::string, KViewWidgetRegistry::Factory> factories;
  return factories;
}
}  // namespace

namespace KViewWidgetRegistry {

void Register(const std::string& viewName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Factories()[viewName] = std::move(factory);
}

QWidget* Create(KView& view, QWidget* parent) {
  const auto it = Factories().find(view.GetViewName());
  return it == Factories().end() ? nullptr : it->second(view, parent);
}

}  // namespace KViewWidgetRegistry
