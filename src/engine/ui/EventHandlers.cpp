/*
 * Gives the handler interfaces destructors that report to UiSystem, so it keeps no pointer to a
 * freed handler.
 */
#include "engine/ui/EventHandlers.h"

#include "engine/ui/UiSystem.h"

namespace engine {

PointerHandler::~PointerHandler() { UiSystem::Forget(this); }
DragHandler::~DragHandler() { UiSystem::Forget(this); }
ScrollHandler::~ScrollHandler() { UiSystem::Forget(this); }
FocusHandler::~FocusHandler() { UiSystem::Forget(this); }

}  // namespace engine
