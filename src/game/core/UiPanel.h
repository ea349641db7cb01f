#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/core/TypeName.h"
#include "game/core/UiControls.h"

namespace game {

// Base of every panel component. The panel manager calls, per instance: InitPanel once, then
// OpenPanel and UpdatePanel on every showing, ClosePanel on every closing and Recycle before
// the instance is destroyed from the pool. A derived panel calls the base first; the base
// InitPanel binds the panel's control table (Controls()).
class UiPanel : public UiBehaviour {
 public:
  // Music tracks of this panel, stopped when it closes; empty or "null" first means none.
  std::vector<std::string> BgAudioClip;

  virtual void Recycle() {}
  virtual void InitPanel() { BindControls(); }
  virtual void OpenPanel() {}
  virtual void ClosePanel() {}
  virtual void UpdatePanel(const std::any& oParam) { (void)oParam; }

  void ReadFields(const nlohmann::json& fields) override;
};

// A panel that takes data of one type: the base casts once and hands it to UpdateData; anything
// else is one error line naming the panel and the type it expects, then OnWrongData.
template <class Data>
class UiPanelOf : public UiPanel {
 public:
  void UpdatePanel(const std::any& oParam) final {
    UiPanel::UpdatePanel(oParam);
    if (const Data* data = std::any_cast<Data>(&oParam)) {
      UpdateData(*data);
    } else {
      engine::Log::Error(TypeName() + " 需要 " + ReadableTypeName(typeid(Data)));
      OnWrongData();
    }
  }

 protected:
  virtual void UpdateData(const Data& data) = 0;
  // What a panel does with data of another type (nothing, unless it resets itself).
  virtual void OnWrongData() {}
};

}  // namespace game
