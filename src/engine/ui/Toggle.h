#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control. Its `graphic` (a check mark) is shown while on. In a ToggleGroup,
// turning one toggle on turns the others off.
class Toggle : public Selectable {
 public:
  ~Toggle() override;

  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state and runs the listeners when it changes (a group may keep it on).
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  Graphic* graphic();
  void SetGraphic(Graphic* g);
  ToggleGroup* group();
  void SetGroup(ToggleGroup* g);

  // The click path: flips the toggle while it is active and interactable. A derived toggle
  // wraps this step.
  virtual void Press();
  void OnPointerClick(const PointerData&) override { Press(); }

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void ReadFields(const nlohmann::json& fields) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  PartRef<Graphic> graphic_;
  PartRef<ToggleGroup> groupRef_;
  ToggleGroup* group_ = nullptr;
};

// Keeps at most one of its toggles on, and exactly one unless `allowSwitchOff`. Only toggles
// that are active take part.
class ToggleGroup : public Component {
 public:
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  // Turns every other active member off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // Without allowSwitchOff: turns the first active member on when none is.
  void EnsureValidState();
  const std::vector<Toggle*>& members() const { return members_; }

  void Start() override;
  void ReadFields(const nlohmann::json& fields) override;

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  std::vector<Toggle*> members_;
};

}  // namespace engine
