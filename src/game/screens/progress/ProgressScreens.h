#pragma once

namespace game {

// Registers the collection, achievement, task and ranking screens and their list items.
void RegisterProgressScreens();

}  // namespace game
