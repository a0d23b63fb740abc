#pragma once
// Streamable classes by name, so that a reader can create the object a stream names.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/streamable.h"

namespace quill {

class KStreamableRegistry {
 public:
  using Factory = std::function<std::unique_ptr<KStreamable>()>;

  /// The process-wide registry that readers use unless given another.
  static KStreamableRegistry& Global();

  /// Registers (or replaces) the factory for a class name.
  void Register(const std::string& name, Factory factory);
  template <class T>
  void Register() {
    Register(T().StreamableName(), [] { return std::make_unique<T>(); });
  }

  bool Contains(const std::string& name) const;
  /// A new default object of the named class, or null for an unknown name.
  std::unique_ptr<KStreamable> Create(const std::string& name) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace quill
