#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
class Node;
class Scrollbar;
class ScrollRect;
class Text;

// A control that shows its selected option and, when tapped, opens a list of all options
// above everything else on its tree, with a vertical scroll bar. Tapping an option selects it
// and closes the list; tapping outside closes it too.
//
// The list is built in code. A "Template" node (inactive, found by the `template` path) gives
// its look when present: its height and background, the height of its "Item", the style of
// the item's label ("Item Label"), its check mark ("Item Checkmark") and background
// ("Item Background"), and the direction of a Scrollbar in it.
class Dropdown : public Selectable {
 public:
  struct Option {
    std::string text;
    SpritePtr image;
  };
  Dropdown() {
    caption_.SetPath("Label");
    template_.SetPath("Template");
  }
  ~Dropdown() override;

  UiEvent<int> onValueChanged;

  // --- options
  const std::vector<Option>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<Option>& options);
  void ClearOptions();
  void SetOptions(std::vector<Option> options);

  // --- selected index
  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Shows the selected option in the caption text and image.
  void RefreshShownValue();

  Text* captionText() { return caption_.Get(this); }
  void SetCaptionText(Text* t) { caption_.Set(t); }
  Image* captionImage() { return captionImage_.Get(this); }
  void SetCaptionImage(Image* i) { captionImage_.Set(i); }

  // --- the open list
  // Direction of the list's scroll bar when no template says otherwise.
  int scrollbarDirection = 2;  // Scrollbar::Direction::BottomToTop
  float itemHeight = 80;       // without a template
  int visibleItems = 5;        // list height in items without a template
  bool IsExpanded() const { return list_ != nullptr; }
  Node* list() const { return list_; }
  ScrollRect* listScrollRect() const;
  // The click path: opens the list while active and interactable. A derived drop-down
  // wraps this step.
  virtual void Show();
  void Hide();

  void OnPointerClick(const PointerData&) override { Show(); }
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;
  void OnDestroy() override;
  void ReadFields(const nlohmann::json& fields) override;

 private:
  friend class DropdownPart;
  void Set(int v, bool notify);
  void Select(int index);
  void PartGone(Node* part);
  SpritePtr ImageOf(size_t i);

  std::vector<Option> options_;
  std::vector<std::string> optionSpritePaths_;
  int value_ = 0;
  PartRef<Text> caption_;
  PartRef<Image> captionImage_;
  PartRef<Node> template_;
  Node* list_ = nullptr;
  Node* blocker_ = nullptr;
};

}  // namespace engine
