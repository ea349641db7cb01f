// The card glow's two engine effects: the rotating light and the star burst.
#include <gtest/gtest.h>

#include "engine/ui/RotatingImage.h"
#include "engine/ui/StarBurst.h"

namespace {

TEST(RotatingImage, TurnsWithTheClockThroughItsCopies) {
  engine::RotatingImage r;
  r.degreesPerSecond = 15;
  r.symmetry = 30;
  r.steps = 6;
  EXPECT_FLOAT_EQ(r.AngleAt(0), 0);
  EXPECT_FLOAT_EQ(r.AngleAt(1), 15);
  EXPECT_FLOAT_EQ(r.AngleAt(2), 0);  // 30 degrees look like none
  EXPECT_EQ(r.FrameAt(0), 0);
  EXPECT_EQ(r.FrameAt(1), 3);
  EXPECT_EQ(r.FrameAt(1.99), 5);
  r.degreesPerSecond = -15;
  EXPECT_FLOAT_EQ(r.AngleAt(1), 15);
}

// A picture with one red pixel top-centre, turned a quarter: the red moves to the right edge.
TEST(RotatingImage, TurnedCopiesKeepThePictureTurnedClockwise) {
  engine::PixelBuffer src{9, 9, std::vector<uint8_t>(9 * 9 * 4, 0)};
  auto at = [](engine::PixelBuffer& p, int x, int y) {
    return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  };
  uint8_t* red = at(src, 4, 0);
  red[0] = 255, red[3] = 255;
  engine::PixelBuffer turned = engine::RotatingImage::Turned(src, 90, 9, 9);
  EXPECT_GT(at(turned, 8, 4)[3], 100);
  EXPECT_EQ(at(turned, 8, 4)[0], 255);
  EXPECT_LT(at(turned, 4, 0)[3], 10);
  EXPECT_EQ(engine::RotatingImage::Turned(src, 0, 18, 18).width, 18);
}

TEST(StarBurst, StarsStayInsideTheirRectangleAndTwinkleApart) {
  engine::StarBurst a, b;
  a.count = b.count = 6;
  a.seed = 1;
  b.seed = 2;
  engine::Vec2 size{300, 400};
  int lit = 0;
  for (double t = 0; t < 5; t += 0.05) {
    for (int i = 0; i < a.count; ++i) {
      engine::StarBurst::Star s = a.StarAt(i, t, size);
      EXPECT_GE(s.centre.x, 0);
      EXPECT_LE(s.centre.x, size.x);
      EXPECT_GE(s.centre.y, 0);
      EXPECT_LE(s.centre.y, size.y);
      EXPECT_GE(s.alpha, 0);
      EXPECT_LE(s.alpha, 1);
      EXPECT_LE(s.size, a.starSize);
      lit += s.alpha > 0.5f;
    }
  }
  EXPECT_GT(lit, 0);
  // Same time and star, another seed: another place; same seed: the same place.
  EXPECT_NE(a.StarAt(0, 0.3, size).centre.x, b.StarAt(0, 0.3, size).centre.x);
  EXPECT_EQ(a.StarAt(3, 2.0, size).centre.x, a.StarAt(3, 2.0, size).centre.x);
  // A star comes back elsewhere after its twinkle.
  EXPECT_NE(a.StarAt(0, 0.1, size).centre.x, a.StarAt(0, 0.1 + a.period, size).centre.x);
}

}  // namespace
