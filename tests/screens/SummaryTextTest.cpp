// The words the game shows about itself and its rewards: a reward summary breaks its lines
// between items, never inside an item's name or count; the notices call the game by its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"
#include "game/player/LocalData.h"
#include "game/screens/RewardPanel.h"
#include "support/GameHarness.h"

namespace {

// Takes the text that the real reward screen produced and lays it out again at many widths. At
// each width, every item has to be found whole within a single line.
TEST(RewardSummary, LinesBreakBetweenItemsNeverInsideANameOrItsCount) {
  testsupport::GameHarness game;
  game.Frames(5);
  game::LocalData::playerData = std::make_unique<game::PlayerData>();
  const game::ItemMap items = {{10020, 100}, {21101, 3}, {25003, 1}};  // 金币, 激励视频碎片, Banner金色精华
  // GetReward is called on the record, so one has to exist first; the frames that follow let the
  // screen open and fill.
  game::LocalData::playerData->GetReward(items);
  game.Frames(3);
  auto& shown = game::UIManager::Instance->ShowUiList;
  auto it = shown.find(game::EnumUIType::RewardPanel);
  ASSERT_TRUE(it != shown.end() && it->second);
  auto* panel = dynamic_cast<game::RewardPanel*>(it->second);
  ASSERT_TRUE(panel && panel->content_txt);
  // Kept in its raw form because the layout below needs the word joiners in it. Only the
  // comparison with the readable text goes through Plain.
  const std::string content = panel->content_txt->text;
  EXPECT_EQ(testsupport::Plain(content), "恭喜获得  金币X100  激励视频碎片X3  Banner金色精华X1 ");

  const std::string whole[] = {"金币X100", "激励视频碎片X3", "Banner金色精华X1"};
  engine::text::EstimateMeasure measure;
  engine::TextStyle style;
  style.fontSize = 36;
  // From the width of the longest item up: an item wider than a whole line has to break.
  for (float width = 360; width <= 900; width += 30) {
    // Nineteen widths are tried, from 360 to 900 in steps of 30, and the trace names the one that
    // failed.
    SCOPED_TRACE(width);
    auto lines = engine::text::LineTexts(engine::text::LayoutText(engine::text::ParseRichText(content, style),
                                                                  1.f, width, engine::TextAlign::UpperLeft, 1.f,
                                                                  measure));
    std::string joined;
    for (const std::string& line : lines) {
      // U+2060 is the word joiner: it forbids a break at its place and must not reach the lines
      // that are drawn.
      EXPECT_EQ(line.find("\u2060"), std::string::npos) << "a joiner is drawn";
      joined += line;
    }
    for (const std::string& item : whole) {
      bool onOneLine = false;
      for (const std::string& line : lines) onOneLine = onOneLine || line.find(item) != std::string::npos;
      EXPECT_TRUE(onOneLine) << item << " is broken across lines";
    }
  }
  // Text without joiners still breaks between any two Chinese characters.
  auto plain = engine::text::LineTexts(engine::text::LayoutText(
      engine::text::ParseRichText("激励视频碎片激励视频碎片", style), 1.f, 200, engine::TextAlign::UpperLeft, 1.f,
      measure));
  // Twelve full-width characters at size 36 need about 432, more than twice the 200 given. That
  // they break shows that the joiners hold the items together above, not a layout that avoids
  // breaks.
  EXPECT_GT(plain.size(), 1u);
  // The record is static and outlives the test, so it is cleared for whatever runs next in the
  // process.
  game::LocalData::playerData.reset();
}

// No text of these screens is drawn under 14 pixels at the default window (540 wide: half the
// canvas), the sizes of instanced parts' overrides included.
TEST(TextSizes, NoTextOfTheseScreensIsUnder14PixelsAtTheDefaultWindow) {
  // The prefabs are read as plain JSON and not instantiated. The list is kept by hand: a prefab
  // that isn't named here isn't checked.
  const char* prefabs[] = {
      "UiPanel/AchievementPanel", "UiPanel/AchievementInfoPanel", "UiPanel/TaskPanel", "UiPanel/AdsInfoPanel",
      "UiPanel/RankPanel", "UiPanel/IllustratedBookPanel", "UiPanel/HurdlePanel", "UiPanel/GamePanel",
      "UiPanel/TiktokPanel", "UiPanel/RefusePanel", "UiPanel/CjModePanel", "UiPanel/SportPanel",
      "UiPanel/AdsPanel", "UiPanel/BannerListPanel", "UiPanel/NativeListPanel", "UiPanel/BannerSelectPanel",
      "UiPanel/NativeSelectPanel", "UiPanel/VideoPanel", "UiPanel/InterstitialFullPanel",
      "UiPanel/InterstitialMiniPanel", "UiSample/AchievementSample", "UiSample/TaskSample",
      "UiSample/RankSample", "UiSample/HurdleSample", "UiSample/AdsSample", "UiSample/AdsTipSample",
      "UiSample/ToastSample", "UiSample/HudSample"};
  // 540 / 1080 is 0.5, so the smallest size allowed in a prefab is 28: 28 * 0.5 is 14, while 27
  // gives 13.5 and fails.
  constexpr float kDefaultScale = 540.f / 1080.f;
  for (const char* prefab : prefabs) {
    std::ifstream in(std::filesystem::path(AC_TEST_ASSETS) / "Resources" / (std::string(prefab) + ".json"));
    ASSERT_TRUE(in) << prefab;
    // With exceptions off, broken JSON gives a discarded value, which the next line turns into a
    // failure naming the prefab.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << prefab;
    // A std::function and not a plain lambda, because the walk has to call itself by name.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                              const std::string& where) {
      if (v.is_object()) {
        // Any object with a numeric fontSize counts, whatever kind of component or override it
        // belongs to.
        if (auto size = v.find("fontSize"); size != v.end() && size->is_number()) {
          EXPECT_GE(size->get<float>() * kDefaultScale, 14.f) << prefab << " " << where;
        }
        for (auto& [key, child] : v.items()) {
          std::string at = where;
          // Builds the path shown on failure from the names passed on the way down: a size in a
          // component of Title below Panel is reported at "/Panel/Title", with "(overrides)" added
          // if it sits among overrides.
          if (auto name = v.find("name"); name != v.end() && name->is_string()) at += "/" + name->get<std::string>();
          walk(child, key == "overrides" ? at + "(" + key + ")" : at);
        }
      } else if (v.is_array()) {
        for (const auto& child : v) walk(child, where);
      }
    };
    walk(j, "");
  }
}

TEST(Notices, CallTheGameByItsName) {
  std::ifstream in(std::filesystem::path(AC_TEST_ASSETS) / "Resources" / "Notices" / "notices.json");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("《广告收集者》"), std::string::npos);
  EXPECT_EQ(text.str().find("广告收藏家"), std::string::npos);
}

}  // namespace
