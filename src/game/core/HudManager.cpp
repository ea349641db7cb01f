/*
 * Shows pop-up texts: HUDPopup lifts those already up, takes a node from the pool and hands it to
 * Set, which resets the sample for reuse. Update then advances scale, height and opacity one step
 * per frame, while a timed call returns the node to the pool. The delays use engine time but the
 * steps count frames, so the frame rate changes how far a text rises and how quickly it fades.
 */
#include "game/core/HudManager.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolM.h"
#include "game/core/Services.h"

namespace game {

HudManager* HudManager::ins = nullptr;

void HudManager::Awake() { ins = this; }
void HudManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

std::vector<std::string>& HudManager::History() {
  static std::vector<std::string> h;
  return h;
}

void HudManager::HUDPopup(engine::Node* parent, const std::string& content, engine::Color textColor,
                          engine::Vec2 pos) {
  if (!parent) return;
  engine::Node* layer = hudNode ? hudNode : parent;
  // Pop-ups still up make room: each moves up by one plate.
  for (auto& c : layer->children())
    if (c->activeInHierarchy() && c->GetComponent<HudSample>())
      c->SetWorldPosition(c->WorldPosition() +
                          engine::Vec2{0, -(c->Size().y + 14) * TheEngine()->canvasScale()});
  // Taken after the loop above, so the new pop-up is not lifted with the old ones.
  engine::Node* n = Service<PoolM>() ? Service<PoolM>()->OutPool("UiSample/", "HudSample", layer,
                                                                 parent->WorldPosition(), 0)
                                     : nullptr;
  if (!n) return;
  auto* sample = n->GetComponent<HudSample>();
  if (!sample) return;
  // Recorded only once a sample is in hand; a pop-up that could not be made leaves no entry.
  History().push_back(content);
  // Rising starts after 0.3 and fading after 1.0; the node goes back to the pool at their sum,
  // 1.3.
  sample->Set(content, textColor, pos, 1, true, 0.3f, 1.0f, true);
}

std::vector<ControlRow> HudSample::Controls() { return {Control("ValueText", ValueText)}; }

namespace {
// A white rounded plate with a soft edge, made once per size.
engine::SpritePtr PlateSprite(int w, int h) {
  static std::map<std::pair<int, int>, engine::SpritePtr> cache;
  auto& s = cache[{w, h}];
  // A null result leaves the entry empty, so the next call tries again.
  if (!s) {
    std::string W = std::to_string(w), H = std::to_string(h), R = std::to_string(h / 2);
    // The tinted rectangle ends 4 units below the white one, and that strip forms the soft edge.
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + W + "' height='" + H +
                      "' viewBox='0 0 " + W + " " + H + "'><rect x='0' y='3' width='" + W + "' height='" +
                      std::to_string(h - 3) + "' rx='" + R +
                      "' fill='#4F74F6' fill-opacity='0.18'/><rect x='0' y='0' width='" + W + "' height='" +
                      std::to_string(h - 4) + "' rx='" + R + "' fill='#FFFFFF' fill-opacity='0.97'/></svg>";
    s = engine::Sprite::FromMemory("hudplate:" + W + "x" + H, svg, true);
  }
  return s;
}
}  // namespace

void HudSample::ReadFields(const nlohmann::json& fields) {
  Behaviour::ReadFields(fields);
  // A missing or non-numeric field keeps its current value; Set later overwrites both delays.
  if (auto it = fields.find("第几秒后开始_上升"); it != fields.end() && it->is_number())
    第几秒后开始_上升 = *it;
  if (auto it = fields.find("第几秒后开始_渐隐"); it != fields.end() && it->is_number())
    第几秒后开始_渐隐 = *it;
}

void HudSample::Set(const std::string& cValue, engine::Color color, engine::Vec2 发生地, float cScale,
                    bool c是否上升, float c第几秒后开始_上升, float c第几秒后开始_渐隐, bool c是否需要放大) {
  ls_放大缩小type = c是否需要放大 ? 1 : 3;
  原始大小 = cScale;
  node()->SetWorldPosition(发生地);
  node()->rect().localScale = {cScale, cScale};
  EnsureBound();
  if (ValueText) ValueText->node()->SetLocalPosition({0, 0});
  是否上升 = c是否上升;
  r = color.r / 255.f;
  g = color.g / 255.f;
  b = color.b / 255.f;
  // A pooled sample may come back faded, so opacity starts from full again.
  a = 1;
  if (ValueText) {
    ValueText->text = cValue;
    ValueText->color = engine::Color{color.r, color.g, color.b, 255};
  }
  if (!plate) plate = node()->FindDeep("Plate");
  if (plate && ValueText) {
    // The plate hugs the text, with room at both ends.
    float w = std::min(ValueText->preferredWidth() + 72, 1040.f), h = plate->Size().y;
    // A text 300 wide gets a plate of 372; the cap of 1040 is reached at 968.
    plate->rect().sizeDelta.x = w;
    if (auto* img = plate->GetComponent<engine::Image>()) {
      img->SetSprite(PlateSprite(int(w + 0.5f), int(h + 0.5f)));
      img->color = engine::Color::White();
    }
  }
  第几秒后开始_上升 = c第几秒后开始_上升;
  第几秒后开始_渐隐 = c第几秒后开始_渐隐;
  激活Time = engine::Time::time();
  // Drops a return still pending from an earlier showing, which would pool the node in the middle
  // of this one.
  CancelInvokes();
  Invoke(第几秒后开始_上升 + 第几秒后开始_渐隐, [this] {
    if (PoolM* poolM = Service<PoolM>()) poolM->JoinPool(node());
  });
}

void HudSample::Update() {
  auto& s = node()->rect().localScale;
  if (ls_放大缩小type == 1) {
    // From 1 the scale passes 2 on the eighth frame (about 2.14), then shrinks by the same factor
    // until it is back at or below the start.
    s = s * 1.1f;
    if (s.x >= 2 * 原始大小) ls_放大缩小type = 2;
  } else if (ls_放大缩小type == 2) {
    s = s / 1.1f;
    if (s.x <= 原始大小) ls_放大缩小type = 3;
  }
  // Fading sits behind this flag too, so a text that does not rise keeps its opacity.
  if (!是否上升) return;
  const float since = engine::Time::time() - 激活Time;
  // One world unit per frame: a screen pixel, up.
  if (since > 第几秒后开始_上升) node()->SetWorldPosition(node()->WorldPosition() + engine::Vec2{0, -1});
  if (since > 第几秒后开始_渐隐) {
    // About twenty frames take the opacity from 1 to 0, and the clamp keeps the byte conversion
    // below in range.
    a = std::max(0.f, a - 0.05f);
    if (ValueText) ValueText->color.a = uint8_t(a * 255 + 0.5f);
    if (plate)
      if (auto* img = plate->GetComponent<engine::Image>()) img->color.a = uint8_t(a * 255 + 0.5f);
  }
}

}  // namespace game
