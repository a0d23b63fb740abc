#pragma once
// One kind of product in a catalogue: its name, description, category, the parameters a
// user supplies, and (in a subclass) the factory that builds it from parameter values.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A tagged factory argument: tag 2 integer, tag 3 text.
struct KArgument {
  enum : int32_t { kInteger = 2, kText = 3 };
  int32_t tag = kInteger;
  int32_t number = 0;
  std::string text;

  static KArgument Integer(int32_t n) { return {kInteger, n, {}}; }
  static KArgument Text(std::string s) { return {kText, 0, std::move(s)}; }
};

/// What a factory needs and how a dialog asks for it.
struct KTemplateParameter {
  enum : int32_t { kDataFile = 2, kPort = 3, kResultKind = 4 };
  int32_t kind = 0;
  std::optional<std::string> label;
  std::array<int32_t, 3> values{};
};

template <class T>
class KObjectTemplateManagerT;

template <class T>
class KObjectTemplate {
 public:
  KObjectTemplate(std::string name, std::string categoryName, std::string description)
      : name_(std::move(name)),
        description_(std::move(description)),
        categoryName_(std::move(categoryName)) {}
  virtual ~KObjectTemplate() = default;
  KObjectTemplate(const KObjectTemplate&) = delete;
  KObjectTemplate& operator=(const KObjectTemplate&) = delete;

  /// The factory. Reads the arguments by position; returns null when there are too few of
  /// them or one has the wrong tag.
  virtual std::unique_ptr<T> Create(const std::vector<KArgument>& args) const = 0;

  /// Parameter n (1-based); the last one when n exceeds the count. Requires a parameter.
  virtual const KTemplateParameter& Parameter(int32_t n) const {
    const size_t i = n < 1 ? 0 : static_cast<size_t>(n - 1);
    return i < parameters_.size() ? parameters_[i] : parameters_.back();
  }

  void AddParameter(KTemplateParameter parameter) { parameters_.push_back(std::move(parameter)); }
  int32_t ParameterCount() const { return static_cast<int32_t>(parameters_.size()); }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  const std::string& CategoryName() const { return categoryName_; }
  KObjectTemplateManagerT<T>* Owner() const { return owner_; }
  int32_t UseCount() const { return useCount_; }

  /// The number of parameters of a given kind (e.g. how many port numbers a name must carry).
  int32_t CountParameters(int32_t kind) const {
    int32_t n = 0;
    for (const auto& p : parameters_)
      n += p.kind == kind ? 1 : 0;
    return n;
  }
  /// The result kind record's value: 1 real, 2 complex, 0 when there is none.
  int32_t ResultKind() const {
    for (const auto& p : parameters_)
      if (p.kind == KTemplateParameter::kResultKind) return p.values[0];
    return 0;
  }

 private:
  friend class KObjectTemplateManagerT<T>;
  std::vector<KTemplateParameter> parameters_;
  std::string name_;
  std::string description_;
  std::string categoryName_;
  KObjectTemplateManagerT<T>* owner_ = nullptr;
  int32_t useCount_ = 1;
};
