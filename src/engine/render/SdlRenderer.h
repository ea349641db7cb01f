#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The SDL2 backend: an SDL_Renderer drawing either into a window (GPU when there is one) or
// into a 32-bit RGBA surface in memory (software). Draw calls take logical screen pixels; in a
// window the logical screen is scaled and letterboxed into whatever size the window has.
class SdlRenderer : public Renderer {
 public:
  // Null (with an error in the log) when SDL cannot make a renderer.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, Vec2i logicalSize, bool vsync);
  static std::unique_ptr<SdlRenderer> Offscreen(Vec2i size);
  ~SdlRenderer() override;

  std::string name() const override;
  Vec2i outputSize() const override { return logical_; }

  void BeginFrame(Color clear) override;
  void EndFrame() override;

  void FillRect(const Rect& dst, Color color) override;
  void DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint,
                   float rotationDeg = 0) override;
  void PushClip(const Rect& clip) override;
  void PopClip() override;

  TexturePtr CreateTexture(const PixelBuffer& pixels) override;
  bool ReadPixels(PixelBuffer& out) override;

  // Window renderers only: the logical screen shown letterboxed in the window.
  void SetLogicalSize(Vec2i size);
  bool isSoftware() const { return software_; }
  SDL_Renderer* sdl() const { return state_->renderer; }

  // Shared with the textures, so a texture outliving its renderer knows not to touch SDL.
  struct State {
    SDL_Renderer* renderer = nullptr;
  };

 private:
  SdlRenderer() = default;
  void ApplyViewport();
  void ApplyClip();

  std::shared_ptr<State> state_ = std::make_shared<State>();
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  Vec2i logical_;
  bool software_ = false;
  bool inFrame_ = false;
  bool framed_ = false;  // a frame has finished, so ReadPixels has something to return
  std::vector<Rect> clips_;
};

}  // namespace engine
