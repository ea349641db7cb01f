#include "game/screens/RewardPanel.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/screens/ItemSample.h"

namespace game {

std::vector<ControlRow> RewardPanel::Controls() {
  return {
      AsBack(Control("CloseBtn", closeBtn, Closes(EnumUIType::RewardPanel))),
      Control("Title", title_txt),
      Control("ContentText", content_txt),
      Control("itemRect", rect),
  };
}

void RewardPanel::InitPanel() {
  UiPanel::InitPanel();
  if (content_txt) {
    contentFont_ = content_txt->fontSize;
    contentAlign_ = content_txt->alignment;
  }
  if (rect) {
    listSize_ = rect->node()->rect().sizeDelta;
    rect->itemFactory = [] { return engine::Prefab::Instantiate("UiSample/ItemSample"); };
    rect->fillItem = [this](int index, engine::Node* item) {
      auto* sample = item ? item->GetComponent<ItemSample>() : nullptr;
      if (sample && index >= 0 && size_t(index) < data.items.size())
        sample->UpdateSample(data.items[size_t(index)]);
    };
  }
}

void RewardPanel::UpdateData(const RewardData& reward) {
  data = reward;
  Show();
}

void RewardPanel::OnWrongData() {
  data = RewardData{};
  Show();
}

void RewardPanel::Show() {
  if (title_txt) title_txt->text = data.title;
  if (content_txt) {
    content_txt->text = data.content;
    FitContent();
  }
  if (rect) {
    FitList(int(data.items.size()));
    rect->SetCount(int(data.items.size()));
    rect->SetVerticalNormalizedPosition(1);
  }
}

void RewardPanel::FitList(int count) {
  const engine::ScrollList& l = *rect;
  if (l.itemSize.x <= 0 || l.itemSize.y <= 0) return;
  int per = std::max(1, l.lineCount);
  float stride = l.itemSize.y + l.spacing.y;
  int fits = std::max(1, int((listSize_.y - l.paddingStart - l.paddingEnd + l.spacing.y) / stride));
  int columns = std::clamp(count, 1, per);
  int lines = std::clamp((count + per - 1) / per, 1, fits);
  engine::Vec2& size = rect->node()->rect().sizeDelta;
  size.x = std::min(listSize_.x, float(columns) * l.itemSize.x + float(columns - 1) * l.spacing.x);
  size.y = std::min(listSize_.y, l.paddingStart + l.paddingEnd + float(lines) * stride - l.spacing.y);
}

void RewardPanel::FitContent() {
  constexpr int kSmallest = 28;
  content_txt->fontSize = contentFont_;
  content_txt->alignment = contentAlign_;
  float room = content_txt->node()->rect().sizeDelta.y;
  while (content_txt->fontSize > kSmallest && content_txt->preferredHeight() > room)
    content_txt->fontSize -= 2;
  // Still too long: it reads from its start and its box clips the rest, which the tiles list anyway.
  if (content_txt->preferredHeight() > room) content_txt->alignment = engine::TextAlign::UpperCenter;
}

}  // namespace game
