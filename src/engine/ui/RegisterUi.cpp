#include "engine/ui/RegisterUi.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {
void RegisterUiComponents() {}
}  // namespace engine
