/*
 * Keeps the single installed factory in a function-local static pointer; ItemFactory reads it, and
 * InstallItemFactory swaps it and returns the old one.
 */
#include "project/project_item_factory.h"

KProjectItemFactory::~KProjectItemFactory() = default;

namespace {
KProjectItemFactory*& Installed() {
  static KProjectItemFactory* installed = nullptr;
  return installed;
}
}  // namespace

namespace quill::project {
KProjectItemFactory* ItemFactory() {
  return Installed();
}
KProjectItemFactory* InstallItemFactory(KProjectItemFactory* factory) {
  KProjectItemFactory* previous = Installed();
  Installed() = factory;
  return previous;
}
}  // namespace quill::project
