/*
 * Builds the scene the rule tests run in: it registers the components, creates the engine, then
 * hangs manager nodes on the scene and panel nodes on the canvas. Component registration comes
 * before any node asks for a component, and the engine steps once over the finished tree before a
 * fresh player record goes in. The log memory and skill effects are cleared here, so a test does
 * not see those of the one before it.
 */
#include "player/RulesFixture.h"

#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLoader.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/CoreManagers.h"
#include "game/core/PanelRegistry.h"
#include "game/screens/ScreenRegistry.h"

namespace rules_test {

namespace {

engine::Node* Stretched(engine::Node& parent, const char* name) {
  engine::Node* n = parent.AddChild(name);
  n->rect().Stretch();
  return n;
}

}  // namespace

void RulesFixture::SetUp() {
  engine::Log::ClearMemory();
  game::RegisterCoreComponents();
  game::RegisterScreenComponents();
  // The loader outlives a single test, so it is set only while empty and one installed earlier
  // stays in use.
  if (!engine::SpriteLoader)
    engine::SpriteLoader = [](const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); };
  engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{});
  engine::Node& scene = engine_->scene();
  engine::Node& canvas = engine_->canvas();
  game::AddCoreManagers(scene);
  ui = scene.AddChild("UIManager")->AddComponent<game::UIManager>();
  ui->uishowNode = Stretched(canvas, "uishowNode");
  ui->uiPoolNode = Stretched(canvas, "uiPoolNode");
  engine::Node* black = Stretched(canvas, "BlackPanel");
  black->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
  black->AddComponent<game::BlackPanelManager>();
  scene.AddChild("ToastManager")->AddComponent<game::ToastManager>()->toastNode = canvas.AddChild("ToastNode");
  scene.AddChild("ActionManager")->AddComponent<game::ActionManager>();
  scene.AddChild("SkillManager")->AddComponent<game::SkillManager>();
  scene.AddChild("HurdleManager")->AddComponent<game::HurdleManager>();
  engine_->Step();
  game::LocalData::playerData = std::make_unique<game::PlayerData>();
  game::LocalData::skillContent.reset();
  // The toast history is not cleared, so its present length marks where this test's toasts start.
  toastsFrom_ = game::ToastManager::History().size();
}

}  // namespace rules_test
