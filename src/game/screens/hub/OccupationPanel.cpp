/*
 * Lets the player pick an occupation and writes it to the record after a confirmation. InitPanel
 * pairs the tips with the table's ids by position and wires the toggles, which keep the current
 * pick in _index; OpenPanel then refreshes what depends on the record. Confirm turns _index into a
 * type and asks, and ChangeWorld applies it and returns to the hub.
 */
#include "game/screens/hub/OccupationPanel.h"

#include <fmt/format.h>

#include <memory>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/MessageData.h"
#include "game/core/ResManager.h"
#include "game/core/Services.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/hub/HubSupport.h"

namespace game {

// --- WorkTIPSample

std::vector<ControlRow> WorkTIPSample::Controls() {
  return {
      Control("", bg),
      Control("select", select),
      Control("Name", name),
      Control("CurrentTag", currentTag),
  };
}

void WorkTIPSample::ShowCurrent(bool current) {
  EnsureBound();
  if (currentTag) currentTag->SetActive(current);
}

void WorkTIPSample::UpdateSample(int32_t id) {
  EnsureBound();
  const 职业* row = hub::WorkRow(id);
  if (bg) bg->SetSprite(row ? hub::Sprite(row->头像灰()) : nullptr);
  if (select) select->SetSprite(row ? hub::Sprite(row->头像亮()) : nullptr);
  if (name) name->text = row ? row->名称() : "";
}

void WorkTIPSample::Update() {
  // The ring is looked up once and kept; while it is not found, each frame tries again.
  if (!ring_ && select) ring_ = select->node()->FindDeep("SelectRing");
  // The ring follows the enabled state of the bright portrait, polled here each frame.
  if (ring_ && select) ring_->SetActive(select->enabled());
}

// --- OccupationPanel

std::vector<ControlRow> OccupationPanel::Controls() {
  return {
      Control("Reduce", reduce),
      Control("WorkGroup", togNode),
      Control("sureButton", sure_btn, [this] { Confirm(); }),
      Control("backButton", back_btn, Closes(EnumUIType::OccupationPanel)),
  };
}

void OccupationPanel::OpenPanel() {
  UiPanel::OpenPanel();
  const int32_t worktype = LocalData::playerData ? LocalData::playerData->worktype : 0;
  // With no occupation yet (worktype 0) there is no way back, so the player has to choose one.
  back_btn->node()->SetActive(worktype != 0);
  // Drawn on every opening: the panel is pooled, and the occupation may have changed meanwhile.
  for (size_t i = 0; i < workTips.size() && i < list_.size(); ++i)
    workTips[i]->ShowCurrent(list_[i] == worktype);
}

void OccupationPanel::InitPanel() {
  UiPanel::InitPanel();
  list_ = hub::WorkList();
  workTips = hub::SamplesUnder<WorkTIPSample>(*togNode);
  togs.clear();
  for (size_t i = 0; i < workTips.size(); ++i) {
    WorkTIPSample* tip = workTips[i];
    // A tip beyond the table's occupations has nothing to show.
    if (i >= list_.size()) {
      tip->node()->SetActive(false);
      continue;
    }
    ToggleEx* tog = tip->node()->GetComponent<ToggleEx>();
    // A missing toggle is stored as null, which keeps togs[i] in step with list_[i].
    togs.push_back(tog);
    const int32_t work = list_[i];
    if (tog) {
      tog->onValueChanged.RemoveAllListeners();
      tog->onValueChanged.AddListener([this, i, work](bool on) {
        // The toggle being left reports as well; only the one turned on may set _index and the
        // description.
        if (!on) return;
        _index = int32_t(i);
        const 职业* row = hub::WorkRow(work);
        reduce->text = row ? row->职业介绍() : "";
      });
    }
    tip->UpdateSample(work);
  }
  _index = 0;
  if (!togs.empty() && togs[0]) {
    // Setting a toggle that is already on would be no change and raise no event, so its listener
    // is invoked directly to fill the description.
    if (togs[0]->isOn())
      togs[0]->onValueChanged.Invoke(true);
    else
      togs[0]->SetIsOn(true);
  }
}

void OccupationPanel::Confirm() {
  // An empty occupation table leaves _index at 0 with nothing to index, and the press is ignored.
  if (_index < 0 || size_t(_index) >= list_.size()) return;
  const WorkType type = WorkType(list_[size_t(_index)]);
  auto data = std::make_shared<MessageData>();
  data->Content = fmt::format("确认选择 {} ?", WorkTypeName(type));
  data->ishasLeftButton = true;
  data->ishasRightButton = true;
  data->leftBtnName = "取消";
  data->rightBtnName = "确认";
  // The type is captured by value, so the dialog applies the occupation it named even if _index
  // changes meanwhile.
  data->RightAction = [this, type] { ChangeWorld(type); };
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, data);
}

void OccupationPanel::ChangeWorld(WorkType type) {
  if (auto action = UnlockAction(type)) EventCenter::Broadcast(EventType::ActionChange, *action, 1, true);
  // Written before ExpChange goes out, because the hub's UpdateExp reads worktype on that event to
  // redraw the name and portrait.
  if (LocalData::playerData) LocalData::playerData->worktype = int32_t(type);
  EventCenter::Broadcast(EventType::ExpChange);
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUICloseOthers(EnumUIType::MainPanel);
}

}  // namespace game
