#include "game/core/MessagePanel.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"

namespace game {

MessagePanel* MessagePanel::ins = nullptr;

void MessagePanel::Awake() { ins = this; }
void MessagePanel::OnDestroy() {
  if (ins == this) ins = nullptr;
}

std::vector<ControlRow> MessagePanel::Controls() {
  // Each button runs the action of the data shown at tap time.
  auto runs = [this](std::function<void()> MessageData::*field) {
    return [this, field] {
      std::shared_ptr<MessageData> d = held_;  // the action may reopen the dialog and replace it
      if (!d) return;
      auto action = (*d).*field;
      action();
    };
  };
  return {
      Control("Title", title),
      Control("ContentText", content),
      AsBack(Control("cancelButton", cancel_btn, runs(&MessageData::CancelAction))),
      Control("leftButton", left_btn, runs(&MessageData::LeftAction)),
      Control("Left_btn_Text", left_btn_txt),
      Control("rightButton", right_btn, runs(&MessageData::RightAction)),
      Control("Right_btn_Text", right_btn_txt),
  };
}

void MessagePanel::InitPanel() {
  UiPanel::InitPanel();
  if (left_btn) leftX_ = left_btn->node()->rect().anchoredPosition.x;
  if (right_btn) rightX_ = right_btn->node()->rect().anchoredPosition.x;
}

void MessagePanel::UpdateData(const std::shared_ptr<MessageData>& data) {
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
      if (UIManager* uiManager = Service<UIManager>()) uiManager->CloseUI(EnumUIType::MessagePanel);
    };
  };
  appendClose(data.LeftAction);
  appendClose(data.RightAction);
  appendClose(data.CancelAction);

  if (cancel_btn) cancel_btn->node()->SetActive(data.ishasCancelButton);
  if (left_btn) left_btn->node()->SetActive(data.ishasLeftButton);
  if (right_btn) right_btn->node()->SetActive(data.ishasRightButton);
  // A lone left or right button sits in the middle of the dialog.
  bool lone = data.ishasLeftButton != data.ishasRightButton;
  if (left_btn) left_btn->node()->rect().anchoredPosition.x = lone ? 0 : leftX_;
  if (right_btn) right_btn->node()->rect().anchoredPosition.x = lone ? 0 : rightX_;
}

}  // namespace game
