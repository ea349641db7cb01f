#pragma once
#include <string>

#include "engine/text/TextEngine.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A block of UTF-8 text drawn inside its rectangle. Its rasterised image is aligned in the
// rectangle by `alignment`; rich-text tags are read when `richText` is on.
class Text : public Graphic {
 public:
  Text() { color = Color::Black(); }

  std::string text;
  int fontSize = 36;
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool richText = true;

  // The style passed to the text engine (opaque colour; alpha is applied as a tint).
  TextStyle Style() const;
  // Width of the text on one line, and its height when wrapped at the node's width.
  float preferredWidth() const;
  float preferredHeight() const;

  void Draw(RenderContext& ctx) override;
  // Makes the image Draw would draw here, without drawing it (a frame held while a screen's
  // labels are made a few at a time).
  void Prepare(RenderContext& ctx);
  void ReadFields(const nlohmann::json& fields) override;

 private:
  const TextImage* Image(RenderContext& ctx) const;
};

}  // namespace engine
