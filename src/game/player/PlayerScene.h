#pragma once

namespace engine {
class Node;
}

namespace game {

// Adds the design-table holder, the save-slot store's driver and the record's SaveManager to the
// start-up scene, in the order their start-up needs: tables first, then the store, whose start
// hands the saved text to SaveManager.
void AddDataAndSaveManagers(engine::Node& scene);

}  // namespace game
