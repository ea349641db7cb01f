/*
 * Holds the loader callback for UI sprites and calls it through GuardedCall, logging the path when
 * no sprite comes back.
 */
#include "engine/ui/SpriteLoader.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

std::function<SpritePtr(const std::string&)> SpriteLoader;

SpritePtr LoadUiSprite(const std::string& path) {
  if (!SpriteLoader || path.empty()) return nullptr;
  SpritePtr s;
  GuardedCall("sprite loader", [&] { s = SpriteLoader(path); });
  if (!s) Log::Warning("sprite not found: " + path);
  return s;
}

}  // namespace engine
