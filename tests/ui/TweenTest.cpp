/*
 * Checks easing curves, the tweens that run on them and the gradual reveal of rich text. Curves
 * and reveal are functions of their arguments and are tested from tables. The tweens act on an
 * image made by the fixture: a test starts them, steps frames to let time pass, and reads the
 * value reached. The manager's count tells how many are still alive, which is how the tests see
 * that a finished or orphaned tween was dropped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/tween/RichTextReveal.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

// The in-out curves join two halves: quadratic gives 2 * 0.25 * 0.25 = 0.125 at a quarter and,
// mirrored, 1 - 0.125 = 0.875 at three quarters.
TEST(Easing, CurvesHitTheirKnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutBack, 0.5f, 1.0877f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << int(c.ease) << " " << c.t;
  // A curve that missed 0 or 1 would make a tween jump at its start or stop short of its end
  // value.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InBack, Ease::OutBack}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << int(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6) << int(e);
  }
  // OutBack overshoots before it settles.
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.f));
  EXPECT_GT(peak, 1.05f);
}

class Tweens : public UiFixture {
 protected:
  Image* img = nullptr;
  void SetUp() override { img = Panel(canvas(), "img", {0, 0, 100, 100})->GetComponent<Image>(); }
  // Rounded and not cut, as a float product can fall just below a whole number and lose a frame.
  void Seconds(float s) { Step(int(std::lround(s * 60))); }
};

TEST_F(Tweens, FadeReachesItsEndValueAndCompletesOnce) {
  int done = 0;
  tween::Fade(img, 0, 1)->SetEase(Ease::Linear).OnComplete([&] { ++done; });
  Seconds(0.5f);
  // Halfway from 255 to 0 is 127.5; the margin of 2 allows for rounding.
  EXPECT_NEAR(img->color.a, 128, 2);
  Seconds(0.5f);
  EXPECT_EQ(img->color.a, 0);
  EXPECT_EQ(done, 1);
  Seconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(TweenManager::Count(), 0u);
}

TEST_F(Tweens, DelayWaitsAndReadsTheStartValueWhenItStarts) {
  auto t = tween::Fade(img, 1, 0.5f);
  t->SetDelay(1);
  // Had the start been read when the tween was made, it would run from 255 to 255 and the check
  // below for a value under 255 would fail.
  img->color.a = 0;  // changed after the tween was made, before it starts
  Seconds(0.9f);
  EXPECT_EQ(img->color.a, 0);
  // 1.25 seconds in, so halfway through the half-second fade that follows the delay.
  Seconds(0.35f);
  EXPECT_GT(img->color.a, 0);
  EXPECT_LT(img->color.a, 255);
  Seconds(0.5f);
  EXPECT_EQ(img->color.a, 255);
  // The handle can still be asked after the tween has ended.
  EXPECT_TRUE(t->isComplete());
}

TEST_F(Tweens, ScaleAndValueFollowTheirEase) {
  Node* n = img->node();
  n->rect().localScale = {0, 1};
  tween::ScaleX(n, 1, 0.5f);
  std::vector<float> steps;
  tween::Value(img, 0, 40, 0.4f, [&](float v) { steps.push_back(v); })->SetEase(Ease::OutCubic);
  Seconds(0.2f);
  // Half the duration has passed, where OutCubic stands at 0.875, so 40 gives 35.
  EXPECT_NEAR(steps.back(), 40 * 0.875f, 0.5f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(n->rect().localScale.x, 1);
  EXPECT_FLOAT_EQ(n->rect().localScale.y, 1);
  EXPECT_FLOAT_EQ(steps.back(), 40);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  // OutBack goes past its target on the way, so this also shows that the last step lands on the
  // exact end value.
  tween::Scale(n, {2, 3}, 0.1f)->SetEase(Ease::OutBack);
  Seconds(0.2f);
  EXPECT_EQ(n->rect().localScale, (Vec2{2, 3}));
}

TEST_F(Tweens, KillStopsWithOrWithoutCompleting) {
  int done = 0;
  auto a = tween::Fade(img, 0, 1);
  a->OnComplete([&] { ++done; });
  Seconds(0.1f);
  uint8_t mid = img->color.a;
  // A plain kill leaves the value where it was and skips the completion callback. The kill with
  // true, further down, sets the end value and calls it at once, with no frame in between.
  a->Kill();
  Seconds(1);
  EXPECT_EQ(img->color.a, mid);
  EXPECT_EQ(done, 0);
  auto b = tween::Fade(img, 0, 1);
  b->OnComplete([&] { ++done; });
  b->Kill(true);
  EXPECT_EQ(img->color.a, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweens) {
  // The three tweens hang on an image, a canvas group and the node itself; destroying the node has
  // to end them all, and before the next frame.
  auto* group = img->node()->AddComponent<CanvasGroup>();
  tween::Fade(img, 0, 1);
  tween::Fade(group, 0, 1);
  tween::Scale(img->node(), {2, 2}, 1);
  EXPECT_EQ(TweenManager::Count(), 3u);
  Seconds(0.2f);
  img->node()->Destroy();
  EXPECT_EQ(TweenManager::Count(), 0u);
  Seconds(1);  // the freed targets are never touched (the sanitizers would tell)
}

// In the first pair the later fade ends while the earlier still has half a second to go. In the
// second pair both end together, so the outcome rests on which was made later.
TEST_F(Tweens, OverlappingTweensOnOneValueLeaveTheLaterOnesEnd) {
  tween::Fade(img, 1, 1);
  tween::Fade(img, 0, 0.5f);
  Seconds(0.5f);
  EXPECT_EQ(img->color.a, 0);
  tween::Fade(img, 0, 1)->SetEase(Ease::Linear);
  tween::Fade(img, 1, 1)->SetEase(Ease::Linear);
  Seconds(1);
  EXPECT_EQ(img->color.a, 255);
}

TEST_F(Tweens, ACallbackThatDestroysItsOwnTargetIsSafe) {
  tween::Value(img, 0, 1, 0.5f, [&](float v) {
    // Runs inside the tween's own update, and takes away the target of the fade below as well, so
    // tweens have to be able to go while others are being advanced.
    if (v > 0.5f) img->node()->Destroy();
  });
  tween::Fade(img, 0, 0.5f);
  Seconds(1);
  EXPECT_EQ(TweenManager::Count(), 0u);
}

TEST(RichTextTyping, RevealKeepsTagsWholeAndClosesTheOpenOnes) {
  const std::string s = "<color=#FF0000>红色</color>ab<b>c<size=30>d</size></b>";
  // Characters outside tags are counted, not bytes: two Chinese ones, then a, b, c and d.
  EXPECT_EQ(VisibleCharCount(s), 6u);
  // A tag is written once a character inside it shows: five visible ones end at "c", so the bold
  // tag is opened and closed but the size tag is still absent.
  struct Case {
    size_t visible;
    std::string expected;
  } cases[] = {
      {0, ""},
      {1, "<color=#FF0000>红</color>"},
      {2, "<color=#FF0000>红色</color>"},
      {3, "<color=#FF0000>红色</color>a"},
      {5, "<color=#FF0000>红色</color>ab<b>c</b>"},
      {6, s},
      {99, s},
  };
  for (auto& c : cases) EXPECT_EQ(RevealRichText(s, c.visible), c.expected) << c.visible;
}

TEST(RichTextTyping, UnknownAndBrokenTagsAreText) {
  struct Case {
    std::string text;
    size_t visible;
    std::string expected;
  } cases[] = {
      {"a<x>b", 2, "a<"},                 // "<x>" is three characters
      {"1 < 2", 3, "1 <"},                // a lone '<'
      {"<color=>ab", 1, "<"},             // a colour without a value
      {"<b>ab", 1, "<b>a</b>"},           // never closed in the text
      {"a</b>b", 2, "a</b>b"},            // a stray closing tag stays as written
  };
  // The stray closing tag counts for no character, so two visible ones reach the "b" behind it.
  for (auto& c : cases) EXPECT_EQ(RevealRichText(c.text, c.visible), c.expected) << c.text;
}

TEST_F(Tweens, TypewriterRevealsTheTextOverItsDuration) {
  auto* text = Box(canvas(), "t", {0, 0, 500, 100})->AddComponent<Text>();
  const std::string s = "LV <size=30><color=#F1592C>12</color></size>";
  tween::Typewriter(text, s, 1)->SetEase(Ease::Linear);
  std::vector<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    Step();
    // Stores a text when it differs from the last one: five characters over 60 frames change about
    // once in twelve.
    if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
  }
  EXPECT_EQ(text->text, s);
  // Every intermediate text is whole rich text, and each reveals one more character.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], RevealRichText(s, VisibleCharCount(seen[i])));
  EXPECT_EQ(seen.size(), 6u);  // "", "L", "LV", "LV ", "LV 1", "LV 12"
}
