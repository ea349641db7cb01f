#pragma once

namespace game {

// Registers the play modes' panels and list items: the immersive feed, the refusal mode, the
// mode menu, the level select and its cards, the challenge and the sport interlude.
void RegisterModeScreens();

}  // namespace game
