#include "game/core/MessagePanel.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/UIManager.h"

namespace game {

MessagePanel* MessagePanel::ins = nullptr;

void MessagePanel::Awake() { ins = this; }
void MessagePanel::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void MessagePanel::InitPanel() {
  UiPanel::InitPanel();
  title = FindControl<engine::Text>("Title");
  content = FindControl<engine::Text>("ContentText");
  cancel_btn = FindControl<ButtonEx>("cancelButton");
  left_btn = FindControl<ButtonEx>("leftButton");
  left_btn_txt = FindControl<engine::Text>("Left_btn_Text");
  right_btn = FindControl<ButtonEx>("rightButton");
  right_btn_txt = FindControl<engine::Text>("Right_btn_Text");
  if (left_btn) leftX_ = left_btn->node()->rect().anchoredPosition.x;
  if (right_btn) rightX_ = right_btn->node()->rect().anchoredPosition.x;
}

void MessagePanel::UpdatePanel(const std::any& oParam) {
  UiPanel::UpdatePanel(oParam);
  std::shared_ptr<MessageData> data;
  if (auto* p = std::any_cast<std::shared_ptr<MessageData>>(&oParam))
    data = *p;
  else if (auto* v = std::any_cast<MessageData>(&oParam))
    data = std::make_shared<MessageData>(*v);
  if (!data) {
    engine::Log::Error("MessagePanel 需要 MessageData");
    return;
  }
  held_ = data;
  Show(*data);
}

void MessagePanel::Show(MessageData& data) {
  if (title) title->text = data.title;
  if (content) content->text = data.Content;
  if (left_btn_txt) left_btn_txt->text = data.leftBtnName;
  if (right_btn_txt) right_btn_txt->text = data.rightBtnName;

  // Each action gets a close step appended; the data keeps it, so a second showing adds another.
  auto appendClose = [](std::function<void()>& action) {
    action = [before = std::move(action)] {
      if (before) before();
      if (UIManager::Instance) UIManager::Instance->CloseUI(EnumUIType::MessagePanel);
    };
  };
  appendClose(data.LeftAction);
  appendClose(data.RightAction);
  appendClose(data.CancelAction);

  // Handlers read the data at tap time through a shared pointer, so they outlive a reopening.
  std::weak_ptr<MessageData> weak = held_;
  auto bind = [&](ButtonEx* b, std::function<void()> MessageData::*field) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([weak, field] {
      if (auto d = weak.lock()) {
        auto action = (*d).*field;  // a copy: the action may reopen the dialog and replace it
        action();
      }
    });
  };
  bind(left_btn, &MessageData::LeftAction);
  bind(right_btn, &MessageData::RightAction);
  bind(cancel_btn, &MessageData::CancelAction);

  if (cancel_btn) cancel_btn->node()->SetActive(data.ishasCancelButton);
  if (left_btn) left_btn->node()->SetActive(data.ishasLeftButton);
  if (right_btn) right_btn->node()->SetActive(data.ishasRightButton);
  // A lone left or right button sits in the middle of the dialog.
  bool lone = data.ishasLeftButton != data.ishasRightButton;
  if (left_btn) left_btn->node()->rect().anchoredPosition.x = lone ? 0 : leftX_;
  if (right_btn) right_btn->node()->rect().anchoredPosition.x = lone ? 0 : rightX_;
}

}  // namespace game
