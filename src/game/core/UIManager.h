#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/EnumUIType.h"
#include "game/core/UiPanel.h"

namespace engine {
class Node;
}

namespace game {

// The one panel manager: opens panels by identifier, loads each panel's asset the first time,
// keeps the shown ones in showing order and parks closed ones in a pool for reuse.
class UIManager : public engine::Behaviour {
 public:
  static UIManager* Instance;

  engine::Node* uishowNode = nullptr;  // parent of shown panels; later children lie on top
  engine::Node* uiPoolNode = nullptr;  // parent of pooled panels
  std::vector<EnumUIType> UiShowList;             // shown panels, the top one last
  std::map<EnumUIType, UiPanel*> ShowUiList;      // open or loading (null while loading)
  std::map<EnumUIType, UiPanel*> PooluiList;      // closed, kept for reuse

  void Awake() override;
  void OnDestroy() override;

  void OpenUI(EnumUIType ui, std::any data = {});
  void OpenUICloseOthers(EnumUIType ui, std::any data = {});
  void CloseUI(EnumUIType ui);
  void CloseUIAll(EnumUIType ui);
  bool IsOpen(EnumUIType ui) const;
  EnumUIType ShowUi() const;
  // The top panel's component; null (with an error line) when nothing is shown.
  UiPanel* ShowPanel() const;
  // The top panel's component, or null when nothing is shown (quietly).
  UiPanel* TopPanel() const;
  // Announces on the event bus (UiChange) whether the main hub is on top; run after every change
  // of the top panel, so listeners such as the ad cover follow it.
  void CheckMainUIVideo();
  void ClearPoolUiAll();

  // Shown panels from the top down (what a tap by name searches first).
  std::vector<engine::Node*> ShownPanelsTopFirst() const;

  // Loads a panel asset and hands back a new instance of it, or null when the asset is
  // missing; called asynchronously, completing in a later frame. The default loads the
  // prefab through the resource manager; tests put a double here.
  using InstanceCallback = std::function<void(std::unique_ptr<engine::Node>)>;
  using AssetLoader = std::function<void(const std::string& path, InstanceCallback done)>;
  void SetAssetLoader(AssetLoader loader) { loader_ = std::move(loader); }

 private:
  void SetUI(EnumUIType ui, UiPanel* panel, const std::any& data);
  void OnLoaded(EnumUIType ui, std::unique_ptr<engine::Node> instance, const std::any& data);
  void LoadAsset(const std::string& path, InstanceCallback done);

  AssetLoader loader_;
  // Cleared on destruction, so a load that completes after this manager is gone is ignored.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
