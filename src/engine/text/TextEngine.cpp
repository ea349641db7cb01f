#include "engine/text/TextEngine.h"

namespace engine {

TextEngine& TextEngine::Get() {
  static TextEngine engine;
  return engine;
}

// Placeholder until the SDL2_ttf rasteriser lands.
const TextImage* TextEngine::Render(Renderer&, std::string_view, const TextStyle&, float, float) { return nullptr; }
Vec2 TextEngine::Measure(std::string_view text, const TextStyle& style, float) {
  return {float(text.size()) * style.fontSize * 0.5f, float(style.fontSize)};
}
void TextEngine::ClearCache() {}

std::string StripRichText(std::string_view text) { return std::string(text); }

}  // namespace engine
