/*
 * Maps class names to factories that make default objects, so a stream reader can create an object
 * from the name it reads; registering a name again replaces its factory.
 */
#include "platform/streamable_registry.h"

#include <utility>

namespace quill {

KStreamableRegistry& KStreamableRegistry::Global() {
  static KStreamableRegistry registry;
  return registry;
}

void KStreamableRegistry::Register(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

bool KStreamableRegistry::Contains(const std::string& name) const {
  return factories_.find(name) != factories_.end();
}

std::unique_ptr<KStreamable> KStreamableRegistry::Create(const std::string& name) const {
  const auto found = factories_.find(name);
  if (found == factories_.end()) return nullptr;
  return found->second();
}

}  // namespace quill
