#pragma once
// The engine's and the kit's control classes, named once for the screen headers whose fields
// point at them (a header that only holds pointers needs no more than the name).

namespace engine {
class Badge;
class CanvasGroup;
class Image;
class Node;
class RectTransform;
class ScrollList;
class Sprite;
class Text;
}  // namespace engine

namespace game {
class ButtonEx;
class DropDownEx;
class InputFieldEx;
class SliderEx;
class TextEx;
class ToggleEx;
}  // namespace game
