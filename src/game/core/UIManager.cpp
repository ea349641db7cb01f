/*
 * Opens, stacks and closes panels, each kept as one instance per EnumUIType. ShowUiList holds the
 * open panels, with null for one that has not loaded; UiShowList keeps the display order, its last
 * entry on top; PooluiList holds closed panels for reuse. OpenUI refreshes an open panel, takes
 * one from the pool or loads it through LoadAsset and OnLoaded, and SetUI then puts it on show.
 * CloseUI moves it back to the pool, and ClearPoolUiAll destroys what the pool holds. SetUI and
 * CloseUI both announce the new order through CheckMainUIVideo.
 */
#include "game/core/UIManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/EventCenter.h"
#include "game/core/PanelTransition.h"
#include "game/core/ResManager.h"
#include "game/core/ResPathManager.h"
#include "game/core/Services.h"
#include "game/core/UiSounds.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
  *alive_ = false;
  if (Instance == this) Instance = nullptr;
}

void UIManager::OpenUI(EnumUIType ui, std::any data) {
  const std::string name = EnumUITypeName(ui);
  engine::Log::Debug("打开界面" + name);
  // An open panel only gets the new data and keeps its place in the order; during loading the new
  // data is dropped.
  if (auto it = ShowUiList.find(ui); it != ShowUiList.end()) {
    if (it->second)
      it->second->UpdatePanel(data);
    else
      engine::Log::Warning(" ui " + name + " 正在生产 , 需等候");
    return;
  }
  if (auto it = PooluiList.find(ui); it != PooluiList.end()) {
    UiPanel* panel = it->second;
    PooluiList.erase(it);
    ShowUiList[ui] = panel;
    SetUI(ui, panel, data);
    return;
  }
  ShowUiList[ui] = nullptr;  // reserved while loading
  // The load may finish after this manager is gone, so the flag is checked before `this` is
  // touched.
  std::weak_ptr<bool> alive = alive_;
  LoadAsset(ResPathManager::GetUiPath(ui), [this, alive, ui, data](std::unique_ptr<engine::Node> instance) {
    if (alive.expired() || !*alive.lock()) return;
    OnLoaded(ui, std::move(instance), data);
  });
}

void UIManager::OnLoaded(EnumUIType ui, std::unique_ptr<engine::Node> instance, const std::any& data) {
  const std::string name = EnumUITypeName(ui);
  if (!instance) {
    engine::Log::Error(name + " UI 资源空了 ");
    return;
  }
  UiPanel* panel = instance->GetComponent<UiPanel>();
  if (!panel) {
    engine::Log::Error(name + " 找不到 UiPanel ");
    instance->Destroy();
    engine::Graveyard::Bury(std::move(instance));
    return;
  }
  engine::Node* parent = uishowNode ? uishowNode : node();
  // The raw `panel` pointer stays valid because the node tree takes over ownership here.
  parent->AddChild(std::move(instance));
  ShowUiList[ui] = panel;
  try {
    panel->InitPanel();
  } catch (const MissingControl& e) {
    // The prefab does not fit its class: the panel is not shown, and its slot stays reserved as
    // for a panel that does not load.
    engine::Log::Error(e.what());
    ShowUiList[ui] = nullptr;
    panel->node()->Destroy();
    return;
  }
  SetUI(ui, panel, data);
}

void UIManager::SetUI(EnumUIType ui, UiPanel* panel, const std::any& data) {
  engine::Node* n = panel->node();
  // A pooled panel comes from under the pool node, so parent and layout are set anew on each
  // opening.
  n->SetParent(uishowNode ? uishowNode : node(), false);
  n->SetActive(true);
  auto& r = n->rect();
  r.localRotation = 0;
  r.localScale = {1, 1};
  r.sizeDelta = {0, 0};
  n->SetLocalPosition({0, 0});
  panel->OpenPanel();
  panel->UpdatePanel(data);
  if (BlackPanelManager* blackPanel = Service<BlackPanelManager>()) blackPanel->变透明(1, nullptr);
  // Erase and append keep one entry per panel and put this one on top.
  UiShowList.erase(std::remove(UiShowList.begin(), UiShowList.end(), ui), UiShowList.end());
  UiShowList.push_back(ui);
  CheckMainUIVideo();
  PanelTransition::Opened(*n);
}

void UIManager::OpenUICloseOthers(EnumUIType ui, std::any data) {
  OpenUI(ui, std::move(data));
  // If `ui` is still loading, the others close at once, before it appears.
  CloseUIAll(ui);
}

void UIManager::CloseUI(EnumUIType ui) {
  const std::string name = EnumUITypeName(ui);
  auto it = ShowUiList.find(ui);
  if (it == ShowUiList.end()) {
    engine::Log::Debug(name + "界面已经关闭");
    return;
  }
  if (PooluiList.count(ui)) {
    engine::Log::Error(name + "<pooluiList> 数据异常");
    return;
  }
  UiPanel* panel = it->second;
  // A panel still loading cannot be closed; its reserved entry stays.
  if (!panel) {
    engine::Log::Error(name + "界面 对象无");
    return;
  }
  engine::Log::Debug("去关闭" + name + "界面");
  PlayUiEffect(kBackSound);
  panel->ClosePanel();
  panel->node()->SetParent(uiPoolNode ? uiPoolNode : node(), false);
  // When Closing returns true, the node is left active here.
  if (!PanelTransition::Closing(*panel->node())) panel->node()->SetActive(false);
  // A first entry of "null" skips the whole list.
  if (!panel->BgAudioClip.empty() && panel->BgAudioClip.front() != "null")
    for (auto& track : panel->BgAudioClip) StopMusic(track);
  UiShowList.erase(std::remove(UiShowList.begin(), UiShowList.end(), ui), UiShowList.end());
  PooluiList[ui] = panel;
  ShowUiList.erase(ui);
  CheckMainUIVideo();
}

void UIManager::CloseUIAll(EnumUIType ui) {
  // A copy, because CloseUI removes entries from UiShowList.
  const std::vector<EnumUIType> shown = UiShowList;
  for (EnumUIType e : shown)
    if (e != ui) CloseUI(e);
}

// Also true while the panel is loading.
bool UIManager::IsOpen(EnumUIType ui) const { return ShowUiList.count(ui) > 0; }

EnumUIType UIManager::ShowUi() const { return UiShowList.empty() ? EnumUIType::none : UiShowList.back(); }

UiPanel* UIManager::ShowPanel() const {
  if (UiShowList.empty()) {
    engine::Log::Error("没有显示中的界面");
    return nullptr;
  }
  auto it = ShowUiList.find(UiShowList.back());
  return it == ShowUiList.end() ? nullptr : it->second;
}

void UIManager::CheckMainUIVideo() {
  bool mainOnTop = !UiShowList.empty() && UiShowList.back() == EnumUIType::MainPanel;
  // Sent on each opening and closing, even if the value is the same as before.
  EventCenter::Broadcast(EventType::UiChange, mainOnTop);
}

// Same lookup as ShowPanel, but silent when nothing is shown.
UiPanel* UIManager::TopPanel() const {
  if (UiShowList.empty()) return nullptr;
  auto it = ShowUiList.find(UiShowList.back());
  return it == ShowUiList.end() ? nullptr : it->second;
}

void UIManager::ClearPoolUiAll() {
  // A copy, because the loop erases from PooluiList.
  const auto pooled = PooluiList;
  for (auto& [ui, panel] : pooled) {
    // Recycle first: destroying runs the panel's OnDestroy at once, and Recycle must find the
    // panel whole, as it would while the destruction is still pending at the end of the frame.
    panel->Recycle();
    panel->node()->Destroy();
    PooluiList.erase(ui);
  }
}

std::vector<engine::Node*> UIManager::ShownPanelsTopFirst() const {
  std::vector<engine::Node*> out;
  // Walks backwards because the top panel is the last entry.
  for (auto it = UiShowList.rbegin(); it != UiShowList.rend(); ++it)
    if (auto f = ShowUiList.find(*it); f != ShowUiList.end() && f->second) out.push_back(f->second->node());
  return out;
}

void UIManager::LoadAsset(const std::string& path, InstanceCallback done) {
  if (loader_) {
    loader_(path, std::move(done));
    return;
  }
  if (!Service<ResManager>()) {
    // No resource manager: the asset counts as missing, still answered in a later frame.
    engine::MainThread::Post([done = std::move(done)] { done(nullptr); });
    return;
  }
  Service<ResManager>()->AsycLoad(path, [done = std::move(done)](const ResourceRequest& request) {
    // An empty asset is answered with null, which OnLoaded reports as an error.
    done(request.asset.has_value() ? ResManager::Instantiate(request.asset) : nullptr);
  });
}

}  // namespace game
