#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// How UI controls turn a prefab's sprite path ("UI/button") into a sprite. The resource
// manager sets it at start-up; while it is empty, sprite paths stay unresolved.
extern std::function<SpritePtr(const std::string&)> SpriteLoader;

// Loads through SpriteLoader; null (with a warning naming the path) when the loader finds
// nothing, null without a warning while no loader is set.
SpritePtr LoadUiSprite(const std::string& path);

}  // namespace engine
