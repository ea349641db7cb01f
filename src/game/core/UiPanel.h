#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace game {

// Base of every panel component. The panel manager calls, per instance: InitPanel once, then
// OpenPanel and UpdatePanel on every showing, ClosePanel on every closing and Recycle before
// the instance is destroyed from the pool. A derived panel calls the base first.
class UiPanel : public engine::Behaviour {
 public:
  // Music tracks of this panel, stopped when it closes; empty or "null" first means none.
  std::vector<std::string> BgAudioClip;

  virtual void Recycle() {}
  virtual void InitPanel() {}
  virtual void OpenPanel() {}
  virtual void ClosePanel() {}
  virtual void UpdatePanel(const std::any& oParam) { (void)oParam; }

  void ReadFields(const nlohmann::json& fields) override;

  // Finds a control by Utils::FindDeepChild and takes its component of kind T. A missing
  // node or one without that kind is logged and gives null.
  template <class T>
  T* FindControl(const std::string& name) {
    engine::Node* n = node() ? FindChildNode(name) : nullptr;
    T* c = n ? n->GetComponent<T>() : nullptr;
    NoteLookup(name, typeid(T), n != nullptr, c != nullptr);
    return c;
  }
  engine::Node* FindChildNode(const std::string& name) const;

  // Every control lookup of every panel is reported here while a probe is set; the prefab
  // check walks each panel's InitPanel with one.
  struct Lookup {
    std::string panel, control, kind;
    bool nodeFound, kindFound;
  };
  using LookupProbe = std::function<void(const Lookup&)>;
  static void SetLookupProbe(LookupProbe probe);

 private:
  void NoteLookup(const std::string& name, const std::type_info& kind, bool nodeFound, bool kindFound);
};

}  // namespace game
