#include "game/startup/StartupScene.h"

#include "game/screens/feel/BadgeManager.h"
#include "game/screens/feel/Celebrations.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLoader.h"
#include "game/ads/AdsManager.h"
#include "game/core/BackKey.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/CoreManagers.h"
#include "game/core/HudManager.h"
#include "game/core/PanelRegistry.h"
#include "game/core/PoolM.h"
#include "game/core/PoolManager.h"
#include "game/core/ResManager.h"
#include "game/core/TimerManager.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "game/platform/TapTapManager.h"
#include "game/player/ActionManager.h"
#include "game/player/HurdleManager.h"
#include "game/player/PlayerScene.h"
#include "game/player/SkillManager.h"
#include "game/screens/ScreenRegistry.h"
#include "game/startup/GameManager.h"
#include "game/startup/LoginPanel.h"
#include "game/startup/SignManager.h"

namespace game {
namespace {
template <class T>
T* Manager(engine::Node& parent, const char* name) {
  return parent.AddChild(name)->AddComponent<T>();
}
engine::Node* Layer(engine::Node& canvas, const char* name) {
  engine::Node* n = canvas.AddChild(name);
  n->rect().Stretch();
  return n;
}
}  // namespace

void RegisterGameComponents() {
  RegisterCoreComponents();
  PanelRegistry::Register<LoginPanel>(EnumUIType::LoginPanel);
  PanelRegistry::Register<AgreementPanel>(EnumUIType::AgreementPanel);
  RegisterScreenComponents();
}

void BuildStartupScene(engine::Engine& engine) {
  RegisterGameComponents();
  // Images named in prefabs load their sprites by resource path.
  if (!engine::SpriteLoader) engine::Resources::InstallLoaders();
  engine::Node& scene = engine.scene();
  engine::Node& canvas = engine.canvas();

  // --- services every screen uses (timers, resources, pools, audio); starts a clean event bus
  AddCoreManagers(scene);

  // --- canvas layers, bottom to top: panels, the pool, the black overlay
  auto* ui = Manager<UIManager>(scene, "UIManager");
  Manager<BackKey>(scene, "BackKey");
  ui->uishowNode = Layer(canvas, "uishowNode");
  ui->uiPoolNode = Layer(canvas, "uiPoolNode");

  engine::Node* black = Layer(canvas, "BlackPanel");
  auto* blackImage = black->AddComponent<engine::Image>();
  blackImage->color = engine::Color{0, 0, 0, 0};
  blackImage->raycastTarget = false;
  black->AddComponent<BlackPanelManager>();

  // Toasts and pop-up texts live on the feedback layer, above the ads, so a bottom banner never
  // hides them. Toasts open a third of the screen below this anchor: under the login card.
  engine::Node& feedback = engine.feedback();
  engine::Node* toastNode = feedback.AddChild("ToastNode");
  toastNode->rect().Place({0.5f, 0.52f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Manager<ToastManager>(scene, "ToastManager")->toastNode = toastNode;
  Manager<HudManager>(scene, "HudManager")->hudNode = Layer(feedback, "HudNode");

  // The compliance gate's pop-up texts rise from its own place on the canvas, between the
  // login title and its card.
  engine::Node* sign = canvas.AddChild("SignManager");
  sign->rect().Place({0.5f, 0.49f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  sign->AddComponent<SignManager>();

  // --- design tables, the save-slot store and the player record
  AddDataAndSaveManagers(scene);
  // --- the rules over the record: counters (listening all run long), skills, timed levels
  Manager<ActionManager>(scene, "ActionManager");
  Manager<SkillManager>(scene, "SkillManager");
  Manager<HurdleManager>(scene, "HurdleManager");

  // --- the ad system: started by the join handler, loaded where the main hub is built
  Manager<AdsManager>(scene, "AdsManager");

  // --- the publishing platform's gateway (starts the platform SDK for this run)
  Manager<TapTapManager>(scene, "TapTapManager");

  // --- what a player sees and hears of their progress: red dots and celebrations (after the
  // managers of the record and the tasks, so they hear each event after them)
  Manager<BadgeManager>(scene, "BadgeManager");
  Manager<CelebrationManager>(scene, "CelebrationManager");

  // --- the entry flow: opens the login panel when it starts
  Manager<GameManager>(scene, "GameManager");
}

}  // namespace game
