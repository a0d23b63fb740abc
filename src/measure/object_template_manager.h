/*
 * Keeps a catalogue of templates grouped into named categories. Each category is a heap object
 * owned here, while templates are only pointed to. AddTemplate and RemoveTemplate find a category
 * by the template's category name, creating a new one in sorted position on first use, and keep
 * the template's owner pointer and use count in step. Every lookup goes through Category and
 * Template, which turn 1-based positions into entries and return null for anything out of range.
 * That is why the name, description and count accessors give an empty string or zero instead of
 * failing.
 */
#pragma once
// A catalogue of product kinds grouped into categories. Categories are kept sorted by name
// and templates by name within a category (plain case-sensitive comparison; an entry that
// compares equal goes after the existing ones). Positions are 1-based.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "measure/object_template.h"

template <class T>
class KObjectTemplateManagerT {
 public:
  class KObjectCategory {
   public:
    explicit KObjectCategory(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    std::vector<KObjectTemplate<T>*>& Templates() { return templates_; }
    const std::vector<KObjectTemplate<T>*>& Templates() const { return templates_; }

   private:
    std::string name_;
    std::vector<KObjectTemplate<T>*> templates_;  // not owned: templates are program objects
  };

  KObjectTemplateManagerT() = default;
  // Templates are not destroyed here. Each one still listed loses its owner pointer, and its use
  // count is left as it is.
  virtual ~KObjectTemplateManagerT() {
    for (auto& c : categories_)
      for (auto* t : c->Templates())
        t->owner_ = nullptr;
  }
  KObjectTemplateManagerT(const KObjectTemplateManagerT&) = delete;
  KObjectTemplateManagerT& operator=(const KObjectTemplateManagerT&) = delete;

  /// Runs the factory of template (category, index); null when the position does not exist.
  virtual std::unique_ptr<T> Create(int32_t category, int32_t index,
                                    const std::vector<KArgument>& args) const {
    const KObjectTemplate<T>* t = Template(category, index);
    return t ? t->Create(args) : nullptr;
  }

  virtual std::unique_ptr<T> CreateFromName(const std::string& /*name*/) const { return nullptr; }

  // Returns false only when no category carries the template's category name. A category emptied
  // by removal stays in the list, so category positions do not shift.
  virtual bool RemoveTemplate(KObjectTemplate<T>& t) {
    auto c = std::find_if(categories_.begin(), categories_.end(),
                          [&](const auto& cat) { return cat->Name() == t.CategoryName(); });
    if (c == categories_.end()) return false;
    auto& list = (*c)->Templates();
    // Matches by pointer identity, not by name, so another template with the same name stays
    // listed.
    list.erase(std::remove(list.begin(), list.end(), &t), list.end());
    t.owner_ = nullptr;
    --t.useCount_;
    return true;
  }

  virtual void AddTemplate(KObjectTemplate<T>& t) {
    t.owner_ = this;
    ++t.useCount_;
    auto c = std::find_if(categories_.begin(), categories_.end(),
                          [&](const auto& cat) { return cat->Name() == t.CategoryName(); });
    if (c == categories_.end()) {
      // Plain string < keeps categories sorted. For example, adding "Noise" to [Gain, Stability]
      // gives upper_bound at Stability, so the new category becomes position 2.
      auto at =
          std::upper_bound(categories_.begin(), categories_.end(), t.CategoryName(),
                           [](const std::string& n, const auto& cat) { return n < cat->Name(); });
      c = categories_.insert(at, std::make_unique<KObjectCategory>(t.CategoryName()));
    }
    auto& list = (*c)->Templates();
    // upper_bound puts a template after any existing one with an equal name. FindTemplate
    // therefore returns the earliest added of equal names within a category.
    auto at = std::upper_bound(list.begin(), list.end(), t.Name(),
                               [](const std::string& n, const auto* x) { return n < x->Name(); });
    list.insert(at, &t);
  }

  int32_t CategoryCount() const { return static_cast<int32_t>(categories_.size()); }
  int32_t TemplateCount(int32_t category) const {
    const KObjectCategory* c = Category(category);
    return c ? static_cast<int32_t>(c->Templates().size()) : 0;
  }
  std::string CategoryName(int32_t category) const {
    const KObjectCategory* c = Category(category);
    return c ? c->Name() : std::string();
  }
  std::string TemplateName(int32_t category, int32_t index) const {
    const KObjectTemplate<T>* t = Template(category, index);
    return t ? t->Name() : std::string();
  }
  std::string Description(int32_t category, int32_t index) const {
    const KObjectTemplate<T>* t = Template(category, index);
    return t ? t->Description() : std::string();
  }
  int32_t ParameterCount(int32_t category, int32_t index) const {
    const KObjectTemplate<T>* t = Template(category, index);
    return t ? t->ParameterCount() : 0;
  }
  /// Parameter n of a template; null when the template does not exist or has no parameters.
  const KTemplateParameter* Parameter(int32_t category, int32_t index, int32_t n) const {
    const KObjectTemplate<T>* t = Template(category, index);
    // Template::Parameter falls back to the last parameter for n beyond the count, and to the
    // first for n below 1. So any n yields a parameter once one exists, and the count check keeps
    // back() away from an empty list.
    return t && t->ParameterCount() > 0 ? &t->Parameter(n) : nullptr;
  }
  /// The first template of that name, in category order and then template order.
  std::optional<std::pair<int32_t, int32_t>> FindTemplate(const std::string& name) const {
    for (size_t c = 0; c < categories_.size(); ++c) {
      const auto& list = categories_[c]->Templates();
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Name() == name)
          return std::pair{static_cast<int32_t>(c + 1), static_cast<int32_t>(i + 1)};
    }
    return std::nullopt;
  }
  const KObjectTemplate<T>* Template(int32_t category, int32_t index) const {
    const KObjectCategory* c = Category(category);
    // Values below 1 are ruled out before the size_t comparison, so a negative index cannot wrap
    // into a large position.
    if (!c || index < 1 || static_cast<size_t>(index) > c->Templates().size()) return nullptr;
    return c->Templates()[static_cast<size_t>(index - 1)];
  }

 private:
  const KObjectCategory* Category(int32_t category) const {
    if (category < 1 || static_cast<size_t>(category) > categories_.size()) return nullptr;
    return categories_[static_cast<size_t>(category - 1)].get();
  }

  std::vector<std::unique_ptr<KObjectCategory>> categories_;
};
