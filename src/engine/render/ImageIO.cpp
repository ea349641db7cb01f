#include "engine/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The picture decoder (SDL2_image, with its PNG, JPEG, TIFF and WebP libraries) is opened on
// first use, or ahead of it by the window's preload, instead of by the loader before `main`.
struct ImageApi {
  decltype(&::IMG_Load_RW) Load_RW;
  decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
  decltype(&::IMG_SavePNG) SavePNG;

  void Bind(SharedLibrary& lib) {
    lib.Bind(Load_RW, "IMG_Load_RW");
    lib.Bind(LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
    lib.Bind(SavePNG, "IMG_SavePNG");
  }
};

LazyApi<ImageApi> g_imageLibrary("the picture decoder", {AC_SONAME_SDL2_IMAGE, "libSDL2_image-2.0.so.0"});

// The decoder, or null with `error` saying why it is missing.
const ImageApi* Img(std::string* error) {
  std::string why;
  const ImageApi* api = g_imageLibrary.Get(&why);
  if (!api) SetError(error, why);
  return api;
}

// Copies any SDL surface into tightly packed RGBA bytes.
bool SurfaceToPixels(SDL_Surface* surface, PixelBuffer& out, std::string* error) {
  // Converted straight into the buffer: a full-screen picture is megabytes, and a converted
  // copy in between doubled the memory touched for each one.
  std::vector<uint8_t> rgba(size_t(surface->w) * surface->h * 4);
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), surface->w * 4);
  if (locked) SDL_UnlockSurface(surface);
  // Paletted pictures have no format SDL_ConvertPixels reads; they go through a surface.
  if (rc != 0) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
      SetError(error, std::string("pixel conversion failed: ") + SDL_GetError());
      return false;
    }
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y)
      std::memcpy(rgba.data() + size_t(y) * converted->w * 4,
                  static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                  size_t(converted->w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
  }
  out.width = surface->w;
  out.height = surface->h;
  out.rgba = std::move(rgba);
  return true;
}

}  // namespace

bool DecodeImage(std::string_view bytes, PixelBuffer& out, std::string* error) {
  if (bytes.empty()) {
    SetError(error, "empty file");
    return false;
  }
  const ImageApi* img = Img(error);
  if (!img) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* surface = rw ? img->Load_RW(rw, 1) : nullptr;
  if (!surface) {
    SetError(error, std::string("cannot decode image: ") + SDL_GetError());
    return false;
  }
  bool ok = SurfaceToPixels(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

bool RasteriseSvg(std::string_view svg, Vec2i size, PixelBuffer& out, std::string* error) {
  // nanosvg accepts almost anything, so insist on an svg element before handing it over.
  if (svg.find("<svg") == std::string_view::npos) {
    SetError(error, "not an SVG document");
    return false;
  }
  const ImageApi* img = Img(error);
  if (!img) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* surface = rw ? img->LoadSizedSVG_RW(rw, std::max(0, size.x), std::max(0, size.y)) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    SetError(error, std::string("cannot rasterise SVG: ") + SDL_GetError());
    return false;
  }
  bool ok = surface->w > 0 && surface->h > 0;
  if (!ok) SetError(error, "SVG has no size");
  ok = ok && SurfaceToPixels(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& out) {
  // A folder opens as a stream too, with a nonsense size: only plain files are read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(size_t(size));
  in.seekg(0);
  return bool(in.read(out.data(), size)) || size == 0;
}

bool LoadPng(const std::filesystem::path& file, PixelBuffer& out, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) {
    SetError(error, "cannot open " + file.string());
    return false;
  }
  return DecodeImage(bytes, out, error);
}

bool SavePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
  if (pixels.empty() || pixels.rgba.size() < size_t(pixels.width) * pixels.height * 4) {
    Log::Error("cannot save PNG " + file.string() + ": no pixels");
    return false;
  }
  std::string why;
  const ImageApi* img = Img(&why);
  if (!img) {
    Log::Error("cannot save PNG " + file.string() + ": " + why);
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                         pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  int rc = surface ? img->SavePNG(surface, file.string().c_str()) : -1;
  if (surface) SDL_FreeSurface(surface);
  if (rc != 0) {
    Log::Error("cannot save PNG " + file.string() + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool OpenImageLibrary() { return g_imageLibrary.Get() != nullptr; }

}  // namespace engine
