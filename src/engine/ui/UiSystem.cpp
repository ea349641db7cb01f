#include "engine/ui/UiSystem.h"

namespace engine {

void UiSystem::ProcessInput(Input&, Node&, Node&) {}
void UiSystem::Draw(Renderer&, Node&, Node&) {}

}  // namespace engine
