// The card glow's two engine effects: the rotating light and the star burst.
#include <gtest/gtest.h>

#include "engine/ui/ImageRotator.h"
#include "engine/ui/StarBurst.h"

namespace {

TEST(ImageRotator, TurnsWithTheClockAndWraps) {
  engine::ImageRotator r;
  r.degreesPerSecond = 90;
  r.phase = 10;
  EXPECT_FLOAT_EQ(r.AngleAt(0), 10);
  EXPECT_FLOAT_EQ(r.AngleAt(1), 100);
  EXPECT_FLOAT_EQ(r.AngleAt(4), 10);
  r.degreesPerSecond = -90;
  EXPECT_FLOAT_EQ(r.AngleAt(1), 280);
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
