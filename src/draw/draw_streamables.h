#pragma once
// Registers the drawing-object classes that can be read from streams.

#include "platform/streamable_registry.h"

namespace quill {

void RegisterDrawStreamables(KStreamableRegistry& registry);

}  // namespace quill
