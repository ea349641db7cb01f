/*
 * Hands out scene objects by name and takes them back for reuse. OutPool gives the object that has
 * waited longest under a name or, when none waits, loads and builds a new one; JoinPool
 * deactivates an object, moves it under this node and queues it. The lists hold raw pointers and
 * own nothing, so Forget has to be called for a pooled object that is being destroyed.
 */
#include "game/core/PoolM.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "game/core/ResManager.h"
#include "game/core/ScrDestroyMyself.h"
#include "game/core/Services.h"

namespace game {
namespace {
// Removes every "(Clone)", so "Toast(Clone)" is filed under "Toast", the key OutPool searches by.
std::string WithoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
  return name;
}
}  // namespace

void PoolM::Awake() { Ins = this; }

void PoolM::OnDestroy() {
  // Only the current holder clears Ins, so the end of an older instance leaves a newer one in
  // place.
  if (Ins == this) Ins = nullptr;
}

engine::Node* PoolM::OutPool(const std::string& 路径, const std::string& objName, engine::Node* c父节点,
                             engine::Vec2 c对齐点, float c销毁时间) {
  engine::Node* obj = nullptr;
  auto waiting = pool.find(objName);
  // A list that has run empty stays in the map, so a missing key and an empty list both lead to
  // loading.
  if (waiting != pool.end() && !waiting->second.empty()) {
    obj = waiting->second.front();
    waiting->second.pop_front();
    if (!obj || obj->destroyed()) {
      engine::Log::Error("已经出现了,ls_Obj == null  非常奇怪!");
      return nullptr;
    }
  } else {
    const std::string path = 路径 + objName;
    std::any asset =
        Service<ResManager>() ? Service<ResManager>()->LoadObj(path) : ResourceBackend::Current().load(path);
    std::unique_ptr<engine::Node> made = ResManager::Instantiate(asset);
    // A new object needs a parent to own it; without one it is discarded here. A reused object may
    // come without a parent, and then stays under the pool's node.
    if (!made || !c父节点) {
      engine::Log::Error("未取到实例 预期objName=" + objName + "  完整路径=" + path);
      return nullptr;
    }
    // JoinPool files an object by its name, so it must carry the requested one to be found again.
    made->setName(objName);
    obj = c父节点->AddChild(std::move(made));
    obj->AddComponent<ScrDestroyMyself>();
  }
  obj->SetActive(true);
  if (c父节点) obj->SetParent(c父节点, false);
  // With a parent given, exactly (0, 0) means "at the parent", so the world origin itself cannot
  // be asked for that way.
  obj->SetWorldPosition(c对齐点 == engine::Vec2{0, 0} && c父节点 ? c父节点->WorldPosition() : c对齐点);
  if (auto* self = obj->GetComponent<ScrDestroyMyself>()) self->构建内存池实例化(false, c销毁时间);
  obj->rect().localRotation = 0;
  return obj;
}

void PoolM::JoinPool(engine::Node* obj) {
  if (!obj || obj->destroyed()) return;
  // Added while the object is still active, so that its destruction is reported: a pooled
  // object destroyed later never stays in a list.
  if (!obj->GetComponent<ScrDestroyMyself>()) obj->AddComponent<ScrDestroyMyself>();
  obj->SetActive(false);
  obj->SetParent(node(), true);
  auto& list = pool[WithoutClone(obj->name())];
  // Queuing an object twice would hand it to two callers at once.
  if (std::find(list.begin(), list.end(), obj) == list.end()) list.push_back(obj);
}

void PoolM::Forget(engine::Node* obj) {
  // Searches every list, so it does not depend on the object's present name.
  for (auto& [name, list] : pool) list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

}  // namespace game
