#pragma once

namespace engine {
class App;
}

namespace game {

// `adcollector --check-data`: checks the shipped design tables, prints each problem and exits
// non-zero when there is any.
void AddDataCheckOption(engine::App& app);

}  // namespace game
