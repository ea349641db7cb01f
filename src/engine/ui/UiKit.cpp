#include "engine/ui/UiKit.h"

#include <cstdio>
#include <map>

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace engine::uikit {

std::string SvgColour(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

SpritePtr SvgSprite(const std::string& key, const std::string& svg, bool background, Color placeholder) {
  static std::map<std::string, SpritePtr> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  SpritePtr s = Sprite::FromMemory(key, svg, true);
  if (s && background) {
    s->placeholder = placeholder;
    s->backgroundRaster = true;
  }
  // Shapes are made per size, so a long session makes many; the drawn ones stay held by their
  // images when the cache starts again.
  if (cache.size() > 512) cache.clear();
  cache[key] = s;
  return s;
}

Node* AddChildAt(Node& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  Node* n = parent.AddChild(name);
  n->rect().Place(anchor, pivot, pos, size);
  return n;
}

Text* AddPlainText(Node& node, const std::string& text, int fontSize, Color color, TextAlign align, bool bold) {
  auto* t = node.AddComponent<Text>();
  t->raycastTarget = false;
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  t->bold = bold;
  t->richText = false;
  return t;
}

}  // namespace engine::uikit
