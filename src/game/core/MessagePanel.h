#pragma once
#include <memory>

#include "game/core/MessageData.h"
#include "game/core/UiPanel.h"

namespace engine {
class Text;
}

namespace game {

class ButtonEx;

// The modal message dialog: a title, a text and up to three buttons. Each button runs the
// caller's action, then closes the dialog.
class MessagePanel : public UiPanelOf<std::shared_ptr<MessageData>> {
 public:
  static MessagePanel* ins;

  engine::Text* title = nullptr;
  engine::Text* content = nullptr;
  ButtonEx* cancel_btn = nullptr;
  ButtonEx* left_btn = nullptr;
  engine::Text* left_btn_txt = nullptr;
  ButtonEx* right_btn = nullptr;
  engine::Text* right_btn_txt = nullptr;

  void Awake() override;
  void OnDestroy() override;
  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;

 protected:
  // Takes a std::shared_ptr<MessageData> (the caller's data gets the close steps, as the
  // dialog's contract says) or a MessageData by value.
  void UpdateData(const std::shared_ptr<MessageData>& data) override;

 private:
  void Show(MessageData& data);
  std::shared_ptr<MessageData> held_;
  float leftX_ = 0, rightX_ = 0;  // a by-value MessageData lives here while shown
};

}  // namespace game
