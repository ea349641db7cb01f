// What a player does in the challenge that a scenario cannot name: the attempt's banners are
// drawn at random, so "close one of them" picks the top-most one still on screen.
#include "game/screens/modes/ModesScenarioCommands.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/app/Session.h"
#include "engine/runner/Actions.h"
#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/screens/modes/GamePanel.h"
#include "sdk/ads/AdNetwork.h"

namespace game {
namespace {
using engine::CommandContext;
using R = engine::CommandResult;
using Args = std::vector<std::string>;

bool OnTop(const engine::Node* hit, const engine::Node* control) {
  for (; hit; hit = hit->parent())
    if (hit == control) return true;
  return false;
}

R Challenge(CommandContext& c, const Args& a) {
  if (a.size() != 1 || a[0] != "close") return R::Fail("challenge: close");
  GamePanel* game = nullptr;
  if (UIManager* ui = Service<UIManager>())
    if (auto it = ui->ShowUiList.find(EnumUIType::GamePanel); it != ui->ShowUiList.end())
      game = dynamic_cast<GamePanel*>(it->second);
  if (!game) return R::Fail("challenge close: the challenge is not shown");
  sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current();
  // Later banners lie on top of earlier ones; one that loaded late lies over those shown after
  // it, so the close button tapped is one really on top at its centre.
  engine::UiSystem* ui = engine::UiSystem::Current();
  for (auto id = game->广告List.rbegin(); id != game->广告List.rend(); ++id) {
    if (!net || !net->IsShowing(*id)) continue;
    engine::Node* close = engine::FindActiveControl(c.engine(), "AdClose_" + *id);
    if (!close) continue;
    const engine::Vec2 centre = engine::ScreenCentre(*close);
    if (ui && !OnTop(ui->HitTest(centre), close)) continue;
    engine::TapAt(c.session, centre);
    return R::Ok();
  }
  return R::Fail("challenge close: none of the attempt's banners is on screen");
}

}  // namespace

void RegisterModesScenarioCommands() {
  engine::RegisterScenarioCommands({
      {"challenge", "challenge close",
       "Taps the close button of the top-most banner of the challenge's attempt still on screen whose "
       "close button is not covered (the banners are drawn at random, so a scenario cannot name them); "
       "fails when none is shown.",
       1, 1, Challenge},
  });
}

}  // namespace game
