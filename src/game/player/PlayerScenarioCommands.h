#pragma once

namespace game {

// Adds the player-record commands to the scenario runner's table:
//   load-player FILE           hands FILE's text to SaveManager.OnLoad
//   expect-player PATH VALUE   the record's saved JSON at PATH ("backpackDic.10020") equals VALUE
//   save                       SaveManager.Save(): slot 0 written to storage
void RegisterPlayerScenarioCommands();

}  // namespace game
