#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;

// Something attached to a node. The engine calls, in this order:
//   Awake()     once, when the component first exists on an active node;
//   OnEnable()  after Awake and whenever it becomes active and enabled again;
//   Start()     once, before its first Update;
//   Update()    every frame while its node is active in the hierarchy and it is enabled;
//   OnDisable() when it stops being active and enabled;
//   OnDestroy() once, when it or its node is destroyed.
// Application events reach every component that has woken and is not destroyed:
//   OnApplicationPause(paused) when the window loses (true) or regains (false) focus;
//   OnApplicationQuit() once, before the engine is torn down (window closed, `quit`, `restart`).
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Active, enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Name of the component's type, for logs and prefabs.
  virtual std::string TypeName() const;

  // Reads the fields a prefab gives this component (its "fields" object). Unknown keys are
  // ignored; a derived class calls the base first.
  virtual void ReadFields(const nlohmann::json& fields);

  // Calls `fn` after `seconds` of game time, unless this component is destroyed first.
  void Invoke(float seconds, std::function<void()> fn);
  void CancelInvokes();

  // --- engine calls
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Engine bookkeeping.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }
  uint64_t serial() const { return serial_; }
  void EngineAwake();
  void EngineStartIfNeeded();
  void EngineActiveChanged(bool nowActive);
  void EngineDestroy();

 private:
  friend class Node;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyed_ = false;
  uint64_t serial_ = 0;
};

// Base of the game's scripted components.
class Behaviour : public Component {};

}  // namespace engine
