/*
 * Keeps options and a selected index, and builds the pop-up list afresh at each opening. Show adds
 * a blocker and then the list under the root; a row's toggle calls Select, which sets the value
 * and then hides, while a tap on the blocker only hides. Both nodes carry a DropdownPart pointing
 * back here, so their destruction from elsewhere clears the pointers, and Hide cuts that link
 * before destroying them. options_ and optionSpritePaths_ run in parallel and must grow and clear
 * together.
 */
#include "engine/ui/Dropdown.h"

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Marks the nodes a drop-down adds to the tree (its list and the blocker behind it), so the
// drop-down hears when they are destroyed by someone else.
class DropdownPart : public Component {
 public:
  Dropdown* owner = nullptr;
  ~DropdownPart() override { Gone(); }
  void OnDestroy() override { Gone(); }

 private:
  // Runs from both OnDestroy and the destructor; clearing owner after the first report keeps the
  // second one silent.
  void Gone() {
    if (owner) owner->PartGone(node());
    owner = nullptr;
  }
};

namespace {

constexpr float kScrollbarWidth = 20;

// A path is copied as a path, so the target loads the sprite on first use; otherwise the sprite
// pointer is shared. The const_cast is there because sprite() may load lazily, which an empty path
// rules out.
void CopyLook(const Image* from, Image* to) {
  if (!from || !to) return;
  to->color = from->color;
  to->type = from->type;
  to->preserveAspect = from->preserveAspect;
  if (!from->spritePath().empty())
    to->SetSpritePath(from->spritePath());
  else
    to->SetSprite(const_cast<Image*>(from)->sprite());
}

void CopyLook(const Text* from, Text* to) {
  if (!from || !to) return;
  to->color = from->color;
  to->fontSize = from->fontSize;
  to->bold = from->bold;
  to->alignment = from->alignment;
  to->wrap = from->wrap;
  to->lineSpacing = from->lineSpacing;
  to->richText = from->richText;
}

// Accepts a null template, so callers test one pointer whether the template or just the part is
// absent.
Node* Part(Node* tmpl, const char* name) { return tmpl ? tmpl->FindDeep(name) : nullptr; }

}  // namespace

Dropdown::~Dropdown() {
  // Parts still in the tree forget us; their own destruction is the tree's business.
  for (Node* p : {list_, blocker_})
    if (p && PartReachable(node(), p))
      if (auto* part = p->GetComponent<DropdownPart>()) part->owner = nullptr;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) {
    options_.push_back({t, nullptr});
    // An empty path keeps the two vectors aligned by index.
    optionSpritePaths_.emplace_back();
  }
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Option>& options) {
  for (auto& o : options) {
    options_.push_back(o);
    optionSpritePaths_.emplace_back();
  }
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  optionSpritePaths_.clear();
  // The index goes back to 0 without invoking onValueChanged, and SetOptions inherits this.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<Option> options) {
  ClearOptions();
  AddOptions(options);
}

// Loads an option's sprite on first request. The path is cleared whatever the loader returned, so
// a failed load is not repeated.
SpritePtr Dropdown::ImageOf(size_t i) {
  if (i >= options_.size()) return nullptr;
  if (!options_[i].image && i < optionSpritePaths_.size() && !optionSpritePaths_[i].empty()) {
    options_[i].image = LoadUiSprite(optionSpritePaths_[i]);
    optionSpritePaths_[i].clear();
  }
  return options_[i].image;
}

void Dropdown::Set(int v, bool notify) {
  // With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp needs
  // its upper bound, here -1, not to lie below the lower.
  v = options_.empty() ? 0 : std::clamp(v, 0, int(options_.size()) - 1);
  // Choosing the current option neither refreshes nor notifies.
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // With no options value_ is 0, which is not below 0, so the caption is emptied.
  bool has = size_t(value_) < options_.size();
  if (Text* t = captionText()) t->text = has ? options_[size_t(value_)].text : std::string();
  if (Image* img = captionImage()) {
    SpritePtr s = has ? ImageOf(size_t(value_)) : nullptr;
    img->SetSprite(s);
    // An enabled Image without a sprite would paint a plain box of its colour.
    img->SetEnabled(s != nullptr);
  }
}

ScrollRect* Dropdown::listScrollRect() const { return list_ ? list_->GetComponent<ScrollRect>() : nullptr; }

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || list_ || options_.empty() || !node()) return;
  Node* root = node()->Root();
  Node* tmpl = template_.Get(this);
  Node* tmplItem = Part(tmpl, "Item");
  float itemH = tmplItem ? tmplItem->Size().y : itemHeight;
  if (itemH <= 0) itemH = itemHeight;
  float n = float(options_.size());
  // Without a template, 80-unit items and 5 visible give 400 units for 12 options and 240 for 3.
  // The next line also cuts a template's height to the rows there are.
  float listH = tmpl ? tmpl->Size().y : itemH * float(std::min<size_t>(options_.size(), size_t(std::max(1, visibleItems))));
  listH = std::min(listH, itemH * n);

  // Placed in the root's units: just below the control, or above it when there is no room.
  Affine toRoot = root->WorldMatrix().Inverse();
  Affine world = node()->WorldMatrix();
  Vec2 size = node()->Size();
  // y grows downward, so size.y is the control's lower edge and 0 its upper one.
  Vec2 topLeft = toRoot.Apply(world.Apply({0, size.y}));
  Vec2 topRight = toRoot.Apply(world.Apply({size.x, size.y}));
  Vec2 above = toRoot.Apply(world.Apply({0, 0}));
  float width = topRight.x - topLeft.x;
  // Say the root is 1000 high, the control spans 900 to 960 and the list needs 240: 1200 is past
  // the bottom and 660 is still on screen, so the list starts at 660. When neither side has room
  // it stays below.
  if (topLeft.y + listH > root->Size().y && above.y - listH >= 0) topLeft.y = above.y - listH;

  // Covers the whole root with a clear image that takes taps. It is added first so that the list
  // comes after it among the root's children.
  blocker_ = root->AddChild("Blocker");
  blocker_->rect().Stretch();
  blocker_->AddComponent<DropdownPart>()->owner = this;
  blocker_->AddComponent<Image>()->color = Color::Clear();
  auto* blockButton = blocker_->AddComponent<Button>();
  blockButton->tintTransition = false;
  blockButton->onClick.AddListener([this] { Hide(); });

  list_ = root->AddChild("Dropdown List");
  list_->rect().Place({0, 0}, {0, 0}, topLeft, {width, listH});
  list_->AddComponent<DropdownPart>()->owner = this;
  auto* bg = list_->AddComponent<Image>();
  if (tmpl) CopyLook(tmpl->GetComponent<Image>(), bg);
  auto* scroll = list_->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;

  Node* viewport = list_->AddChild("Viewport");
  viewport->rect().Stretch();
  // Leaves the right-hand strip free for the scroll bar.
  viewport->rect().SetOffsetMax({-kScrollbarWidth, 0});
  viewport->AddComponent<RectMask>();
  viewport->AddComponent<Image>()->color = Color::Clear();

  Node* content = viewport->AddChild("Content");
  content->rect().anchorMin = {0, 0};
  content->rect().anchorMax = {1, 0};
  content->rect().pivot = {0.5f, 0};
  content->rect().anchoredPosition = {0, 0};
  // The full height of all rows, which may exceed the list's: 12 rows of 80 make 960 units to
  // scroll within 400.
  content->rect().sizeDelta = {0, itemH * n};
  scroll->SetContent(content);

  Node* tBg = Part(tmpl, "Item Background");
  Node* tCheck = Part(tmpl, "Item Checkmark");
  Node* tLabel = Part(tmpl, "Item Label");
  for (size_t i = 0; i < options_.size(); ++i) {
    Node* item = content->AddChild("Item " + std::to_string(i) + ": " + options_[i].text);
    item->rect().anchorMin = {0, 0};
    item->rect().anchorMax = {1, 0};
    item->rect().pivot = {0.5f, 0};
    item->rect().anchoredPosition = {0, itemH * float(i)};
    item->rect().sizeDelta = {0, itemH};
    auto* itemBg = item->AddComponent<Image>();
    if (tBg) CopyLook(tBg->GetComponent<Image>(), itemBg);
    Node* check = item->AddChild("Item Checkmark");
    if (tCheck)
      check->rect() = tCheck->rect();
    else
      check->rect().Place({0, 0.5f}, {0, 0.5f}, {10, 0}, {itemH * 0.4f, itemH * 0.4f});
    auto* checkImg = check->AddComponent<Image>();
    checkImg->color = Color{79, 116, 246, 255};
    // Comes after the default colour so that the template's colour wins.
    if (tCheck) CopyLook(tCheck->GetComponent<Image>(), checkImg);
    // Check mark, label and icon take no hits, leaving the row's background to receive the tap for
    // its toggle.
    checkImg->raycastTarget = false;
    Node* label = item->AddChild("Item Label");
    if (tLabel) {
      label->rect() = tLabel->rect();
    } else {
      label->rect().Stretch();
      label->rect().SetOffsetMin({itemH * 0.6f, 0});
    }
    auto* text = label->AddComponent<Text>();
    text->alignment = TextAlign::MiddleLeft;
    if (tLabel) CopyLook(tLabel->GetComponent<Text>(), text);
    text->text = options_[i].text;
    text->raycastTarget = false;
    if (SpritePtr s = ImageOf(i)) {
      Node* icon = item->AddChild("Item Image");
      icon->rect().Place({1, 0.5f}, {1, 0.5f}, {-10, 0}, {itemH * 0.8f, itemH * 0.8f});
      auto* iconImg = icon->AddComponent<Image>();
      iconImg->SetSprite(s);
      iconImg->preserveAspect = true;
      iconImg->raycastTarget = false;
    }
    auto* tog = item->AddComponent<Toggle>();
    tog->SetGraphic(checkImg);
    // Set silently and before the listener is attached, so building the list selects nothing.
    tog->SetIsOnWithoutNotify(int(i) == value_);
    int index = int(i);
    // The bool is ignored: whichever way the toggle flips, its row is the choice.
    tog->onValueChanged.AddListener([this, index](bool) { Select(index); });
  }

  Node* bar = list_->AddChild("Scrollbar");
  bar->rect().anchorMin = {1, 0};
  bar->rect().anchorMax = {1, 1};
  bar->rect().pivot = {1, 0};
  bar->rect().anchoredPosition = {0, 0};
  bar->rect().sizeDelta = {kScrollbarWidth, 0};
  bar->AddComponent<Image>()->color = Color{220, 220, 220, 255};
  Node* area = bar->AddChild("Sliding Area");
  area->rect().Stretch();
  Node* handle = area->AddChild("Handle");
  handle->rect().Stretch();
  handle->AddComponent<Image>()->color = Color{160, 160, 160, 255};
  auto* sb = bar->AddComponent<Scrollbar>();
  // Clamped because the field is a plain int and the cast needs one of the four directions.
  sb->direction = Scrollbar::Direction(std::clamp(scrollbarDirection, 0, 3));
  if (tmpl)
    if (auto* tBar = tmpl->GetComponentInChildren<Scrollbar>()) sb->direction = tBar->direction;
  sb->SetHandleRect(handle);
  scroll->SetVerticalScrollbar(sb);
}

// Listeners of onValueChanged run while the list is still open; it closes after they return.
void Dropdown::Select(int index) {
  Set(index, true);
  Hide();
}

void Dropdown::Hide() {
  Node* list = list_;
  Node* blocker = blocker_;
  // Cleared before anything is destroyed, so a nested Hide finds nothing left to close.
  list_ = blocker_ = nullptr;
  for (Node* p : {list, blocker}) {
    if (!p) continue;
    // Without this the part would call PartGone during a closing that is already under way.
    if (auto* part = p->GetComponent<DropdownPart>()) part->owner = nullptr;
    p->Destroy();
  }
}

// Drops the lost node's pointer first, so Hide destroys only the surviving part.
void Dropdown::PartGone(Node* part) {
  if (part == list_) list_ = nullptr;
  if (part == blocker_) blocker_ = nullptr;
  // Half a list is no use: losing either part closes the other.
  if (!list_ || !blocker_) Hide();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the root, not under this control, so it has to be closed explicitly.
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::ReadFields(const nlohmann::json& j) {
  Selectable::ReadFields(j);
  if (j.is_object() && j.contains("options") && j["options"].is_array()) {
    // An options array replaces the old options. An entry may be a string or an object with text
    // and sprite; another kind still adds a blank option, so later indexes hold.
    options_.clear();
    optionSpritePaths_.clear();
    for (auto& o : j["options"]) {
      Option opt;
      std::string path;
      if (o.is_string()) {
        opt.text = o.get<std::string>();
      } else if (o.is_object()) {
        fields::Read(o, "text", opt.text);
        fields::Read(o, "sprite", path);
      }
      options_.push_back(opt);
      optionSpritePaths_.push_back(path);
    }
  }
  fields::Read(j, "value", value_);
  // Follows the options so that the index is clamped against the new count. Nothing is notified,
  // and Start shows the caption.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, int(options_.size()) - 1);
  std::string path;
  if (fields::Read(j, "captionText", path)) caption_.SetPath(path);
  if (fields::Read(j, "captionImage", path)) captionImage_.SetPath(path);
  if (fields::Read(j, "template", path)) template_.SetPath(path);
  // The names must keep the order of Scrollbar::Direction, since their position is the number
  // stored.
  fields::ReadEnum(j, "scrollbarDirection", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
                   scrollbarDirection);
  fields::Read(j, "itemHeight", itemHeight);
  fields::Read(j, "visibleItems", visibleItems);
}

}  // namespace engine
