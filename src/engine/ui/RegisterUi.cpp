/*
 * Gives the UI components the names by which the component registry knows them, one Register call
 * per type.
 */
#include "engine/ui/RegisterUi.h"

#include "engine/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RotatingImage.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StarBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
// The template argument is the class and the string is its key, so data that uses a name depends
// on that string and not on the C++ class name. A control added to this list needs its header
// included above. ToggleGroup has no include named after it; its declaration comes in through one
// of the others.
void RegisterUiComponents() {
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<Scrollbar>("Scrollbar");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<ScrollList>("ScrollList");
  ComponentRegistry::Register<RectMask>("RectMask");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RotatingImage>("RotatingImage");
  ComponentRegistry::Register<StarBurst>("StarBurst");
}
}  // namespace engine
