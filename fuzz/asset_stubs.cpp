// The prefab and table targets reach the sprite and sound decoders through the resource manager,
// which would bring the renderer and the mixer into the link. They never decode an image or a
// sound, so these stand in for them.
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteLoader.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string, std::string, std::string* error) {
  if (error) *error = "sounds are not decoded here";
  return nullptr;
}
std::shared_ptr<Sprite> Sprite::Load(const std::string&) { return nullptr; }
void Sprite::SetMemoryBudget(size_t) {}
size_t Sprite::memoryBudget() { return 0; }
size_t Sprite::MemoryInUse() { return 0; }
std::function<SpritePtr(const std::string&)> SpriteLoader;

}  // namespace engine
