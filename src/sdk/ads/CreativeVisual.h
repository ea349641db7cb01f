#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "sdk/ads/AdCatalogue.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace sdk::ads {

// Paints a creative into its node's rectangle: a picture, three pictures, a picture under its
// headline, or a "video" (the picture drifting and zooming, the brand icon bobbing, sparkles
// rising and, with captions, lines of the copy in turn).
class CreativeVisual : public engine::Component {
 public:
  // `brandIcon`: a video shows the advertiser's icon bobbing in its corner (a native leaves it
  // out: its own buttons sit there).
  static CreativeVisual* Build(engine::Node& node, const Creative& creative, engine::Vec2 size, bool captions,
                               bool brandIcon = true);

  bool paused = false;
  double playedSeconds() const { return t_; }
  void Update() override;

 private:
  void Animate();

  Creative creative_;
  engine::Vec2 size_;
  double t_ = 0;
  engine::Node* pan_ = nullptr;
  engine::Vec2 panSize_;
  engine::Node* icon_ = nullptr;
  engine::Vec2 iconBase_;
  engine::Text* caption_ = nullptr;
  std::vector<engine::Node*> sparkles_;
  std::vector<engine::Vec2> sparkleBase_;
};

}  // namespace sdk::ads
