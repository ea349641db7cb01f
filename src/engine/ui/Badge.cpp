/*
 * Shows a count on a node as a plain dot or a numbered pill. On finds or adds the component; Set
 * stores the count, builds the child nodes if they are missing, lays them out and switches the dot
 * on or off. A shared set of live badges lets IsLive test a pointer without dereferencing it.
 */
#include "engine/ui/Badge.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

Badge* Badge::On(Node* control) {
  if (!control) return nullptr;
  if (auto* b = control->GetComponent<Badge>()) return b;
  return control->AddComponent<Badge>();
}

namespace {
std::unordered_set<const Badge*>& LiveBadges() {
  static std::unordered_set<const Badge*> live;
  return live;
}
std::function<void()>& SettleHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

Badge::Badge() { LiveBadges().insert(this); }
Badge::~Badge() { LiveBadges().erase(this); }
bool Badge::IsLive(const Badge* badge) { return badge && LiveBadges().count(badge) > 0; }

void Badge::SetSettle(std::function<void()> settle) { SettleHook() = std::move(settle); }

bool Badge::ShownOn(const Node* control) {
  // The hook may change badges, so it runs before the badge is looked up.
  if (SettleHook()) SettleHook()();
  const Badge* b = control ? control->GetComponent<Badge>() : nullptr;
  return b && b->shown() && b->dot_ && b->dot_->activeSelf();
}

std::string Badge::Label(int count) {
  // A count of one has no number; the empty label makes Place hide the text and use the kDot size.
  if (count <= 1) return "";
  if (count > kMaxShown) return std::to_string(kMaxShown) + "+";
  return std::to_string(count);
}

void Badge::Build() {
  if (dot_ || !node()) return;
  dot_ = node()->AddChild(kDotName);
  image_ = dot_->AddComponent<Image>();
  image_->SetSpritePath(kSprite);
  image_->raycastTarget = false;
  Node* label = dot_->AddChild("BadgeCount");
  label->rect().Stretch();
  number_ = label->AddComponent<Text>();
  number_->fontSize = 30;
  number_->bold = true;
  number_->color = Color::White();
  number_->alignment = TextAlign::MiddleCenter;
  number_->wrap = false;
  number_->raycastTarget = false;
}

void Badge::Place() {
  const std::string label = Label(count_);
  // A number widens the dot into a pill that still reads as a dot.
  float h = label.empty() ? kDot : kNumber;
  // Two characters ask for 22 * 2 + 20 = 64, three for 86; kNumber is the floor, so the pill is
  // never narrower than it is high.
  float w = label.empty() ? kDot : std::max(kNumber, 22.f * float(label.size()) + 20.f);
  dot_->rect().Place({1, 0}, {0.5f, 0.5f}, {-inset.x, inset.y}, {w, h});
  number_->text = label;
  number_->node()->SetActive(!label.empty());
}

void Badge::Set(int count) {
  count = std::max(0, count);
  // An unchanged count is skipped only once the dot exists, so a call that could not build it can
  // be repeated.
  if (count == count_ && dot_) return;
  count_ = count;
  Build();
  if (!dot_) return;
  Place();
  dot_->SetActive(count_ > 0);
}

void Badge::OnDestroy() {
  // Leaves the live set before the destructor runs, whose own erase then finds nothing. With dot_
  // null, ShownOn gives false.
  LiveBadges().erase(this);
  dot_ = nullptr;
  image_ = nullptr;
  number_ = nullptr;
}

}  // namespace engine
