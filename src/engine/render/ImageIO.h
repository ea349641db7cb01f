#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Image files to and from RGBA pixels (SDL2_image underneath, opened when first needed). Failures return false with the
// reason in `error`; nothing here writes to the log, callers say what the image was for.

// Decodes PNG (or any raster format SDL2_image reads) held in memory.
bool DecodeImage(std::string_view bytes, PixelBuffer& out, std::string* error = nullptr);
// Rasterises SVG text. A zero `size` keeps the declared size; a zero in one dimension keeps
// the aspect; with both given the picture is scaled uniformly to fit inside `size`.
bool RasteriseSvg(std::string_view svg, Vec2i size, PixelBuffer& out, std::string* error = nullptr);
// Reads an image file (tests and tools compare screenshots with it).
bool LoadPng(const std::filesystem::path& file, PixelBuffer& out, std::string* error = nullptr);

// Reads a whole file in one go; false when it cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& file, std::string& out);

// Writes RGBA pixels as a PNG file, creating its folder; false (and a log line) on failure.
bool SavePng(const PixelBuffer& pixels, const std::filesystem::path& file);

// Opens the picture decoder now (from any thread) rather than at the first picture; false when
// it is missing, which every decode then reports.
bool OpenImageLibrary();

}  // namespace engine
