/*
 * Runs on/off controls and the groups that make them exclusive. SetIsOn and Press lead to
 * Toggle::Set, which settles the value with the group, updates the graphic and then runs the
 * listeners. Toggle and group hold plain pointers to each other, so joining, leaving and
 * destruction must update both sides. A group named by path is joined on the first successful
 * group() call.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

// --- Toggle

Toggle::~Toggle() {
  if (group_) group_->Remove(this);
}

Graphic* Toggle::graphic() { return graphic_.Get(this); }

void Toggle::SetGraphic(Graphic* g) {
  graphic_.Set(g);
  ShowGraphic();
}

ToggleGroup* Toggle::group() {
  // Joining through SetGroup clears the stored path, so the lookup ends once it succeeds.
  if (!group_ && !groupRef_.path().empty())
    if (ToggleGroup* g = groupRef_.Get(this)) SetGroup(g);
  return group_;
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Comes before the early return so that SetGroup(nullptr) also drops a path not yet resolved;
  // otherwise group() would join it later.
  groupRef_.Set(g);
  if (group_ == g) return;
  if (group_) group_->Remove(this);
  group_ = g;
  if (!g) return;
  g->Add(this);
  if (isOn_ && IsActive()) g->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Written before the group is asked: members switched off by NotifyToggleOn run Set themselves
  // and must find this toggle on, or the last of them would turn itself on again.
  isOn_ = on;
  ToggleGroup* g = group();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // The last toggle on in a group that cannot be empty stays on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  // Reports the settled state, so a switch-off the group refused is heard as true.
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic()) g->SetEnabled(isOn_);
}

void Toggle::Press() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  ShowGraphic();
  // The group passes over inactive toggles, so another may be on by now; the one just enabled
  // wins, without running listeners.
  if (ToggleGroup* g = group(); g && isOn_) g->NotifyToggleOn(this, false);
}

void Toggle::Start() {
  group();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (group_) group_->Remove(this);
  group_ = nullptr;
}

void Toggle::ReadFields(const nlohmann::json& j) {
  Selectable::ReadFields(j);
  // Stored without Set, so loading runs no listeners and consults no group; OnEnable and Start
  // update the graphic.
  fields::Read(j, "isOn", isOn_);
  std::string path;
  if (fields::Read(j, "graphic", path)) graphic_.SetPath(path);
  if (fields::Read(j, "group", path)) groupRef_.SetPath(path);
}

// --- ToggleGroup

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : members_) t->group_ = nullptr;
}

void ToggleGroup::Add(Toggle* t) {
  if (std::find(members_.begin(), members_.end(), t) == members_.end()) members_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) { members_.erase(std::remove(members_.begin(), members_.end(), t), members_.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  auto copy = members_;
  for (Toggle* t : copy) {
    if (t == toggle || !t->IsActive()) continue;
    if (std::find(members_.begin(), members_.end(), t) == members_.end()) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(members_.begin(), members_.end(), [](Toggle* t) { return t->isOn() && t->IsActive(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : members_)
    if (t->isOn() && t->IsActive()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Otherwise Set would turn the last active member back on.
  allowSwitchOff = true;
  auto copy = members_;
  for (Toggle* t : copy) {
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> active;
  for (Toggle* t : members_)
    if (t->IsActive()) active.push_back(t);
  if (!allowSwitchOff && !AnyTogglesOn() && !active.empty()) {
    active[0]->SetIsOn(true);
    NotifyToggleOn(active[0]);
  }
  auto on = ActiveToggles();
  // With several on, the earliest to join stays on.
  if (on.size() > 1) NotifyToggleOn(on[0]);
}

void ToggleGroup::Start() {
  // Toggles named by path join when they first look their group up.
  if (node()) {
    std::vector<Toggle*> below;
    node()->GetComponentsInChildren(below);
    for (Toggle* t : below) t->group();
  }
  EnsureValidState();
}

void ToggleGroup::ReadFields(const nlohmann::json& j) {
  Component::ReadFields(j);
  fields::Read(j, "allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
