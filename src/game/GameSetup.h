#pragma once

namespace engine {
class App;
}

namespace game {

// The one place where the game plugs into the engine: component types for prefabs, the scenario
// commands of every game layer, extra command-line options and the start-up scene. The program
// and the test harness both go through here, so they never drift apart.
void RegisterGameScenarioCommands();  // safe to call more than once
void ConfigureApp(engine::App& app);

}  // namespace game
