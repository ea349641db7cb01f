/*
 * Registers a command-line option whose action runs the data check before boot, prints to standard
 * output and hands the check's result back to the app as its optional int.
 */
#include "game/data/DataCheckOption.h"

#include <iostream>

#include "engine/app/App.h"
#include "game/data/DataValidator.h"

namespace game {

void AddDataCheckOption(engine::App& app) {
  engine::App::Option option;
  option.name = "--check-data";
  option.help = "Check the design tables, print every problem and exit (non-zero when there is one)";
  option.when = engine::App::Option::When::BeforeBoot;
  option.action = [](engine::App&, const std::string&) -> std::optional<int> { return RunDataCheck(std::cout); };
  app.AddOption(std::move(option));
}

}  // namespace game
