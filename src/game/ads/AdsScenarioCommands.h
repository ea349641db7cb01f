#pragma once

namespace game {

// The ad commands of scenarios: `ad ...`, `ads-ready`, `expect-ad-shown`, `expect-ad-hidden`.
void RegisterAdsScenarioCommands();

}  // namespace game
