#include "engine/ui/RegisterUi.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
void RegisterUiComponents() {
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RectMask>("RectMask");
}
}  // namespace engine
