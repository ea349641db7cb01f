#pragma once
#include <any>
#include <memory>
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
  // Binds the table; a control missing from the prefab raises MissingControl with one line
  // naming them all, before the derived panel uses any field.
  virtual void InitPanel();
  virtual void OpenPanel() {}
  virtual void ClosePanel() {}
  virtual void UpdatePanel(const std::any& oParam) { (void)oParam; }
  // Escape (Android's back key) on the top panel: presses its back or close button (the row
  // marked AsBack) as a tap would, when it is shown and can be pressed. False when the panel has
  // none; a panel with another answer (the hub asking whether to quit) overrides this.
  virtual bool OnBack();
  // True for a panel that lies over the screens below and shows no banner or native of its own (a
  // dialog, the reward screen, a detail page): while it is the top panel the banners and natives
  // those screens placed are hidden, so nothing covers its buttons, and they come back when it
  // closes, still the same shows (nothing is counted closed or shown again).
  virtual bool CoversAds() const { return false; }

  void ReadFields(const nlohmann::json& fields) override;
};

// How a panel's data is read from the std::any its callers hand it. Data shared by pointer
// (std::shared_ptr<T>) is also taken as a T by value, which gets a pointer of its own; a null
// pointer is no data.
template <class Data>
struct PanelDataCast {
  static const Data* From(const std::any& a, Data&) { return std::any_cast<Data>(&a); }
  static std::string Name() { return ReadableTypeName(typeid(Data)); }
};
template <class T>
struct PanelDataCast<std::shared_ptr<T>> {
  static const std::shared_ptr<T>* From(const std::any& a, std::shared_ptr<T>& copy) {
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(&a)) return *p ? p : nullptr;
    if (const auto* v = std::any_cast<T>(&a)) {
      copy = std::make_shared<T>(*v);
      return &copy;
    }
    return nullptr;
  }
  static std::string Name() { return ReadableTypeName(typeid(T)); }
};

// A panel that takes data of one type: the base casts once and hands it to UpdateData; anything
// else is one error line naming the panel and the type it expects ("RewardPanel 需要
// RewardData"), then OnWrongData.
template <class Data>
class UiPanelOf : public UiPanel {
 public:
  void UpdatePanel(const std::any& oParam) final {
    UiPanel::UpdatePanel(oParam);
    Data copy{};
    if (const Data* data = PanelDataCast<Data>::From(oParam, copy)) {
      UpdateData(*data);
    } else {
      engine::Log::Error(TypeName() + " 需要 " + PanelDataCast<Data>::Name());
      OnWrongData();
    }
  }

 protected:
  virtual void UpdateData(const Data& data) = 0;
  // What a panel does with data of another type (nothing, unless it resets itself).
  virtual void OnWrongData() {}
};

}  // namespace game
