#pragma once
// A headless run whose scene holds only the platform gateway, in a temporary data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/platform/PlatformScenarioCommands.h"
#include "game/platform/TapTapManager.h"
#include "sdk/publisher/Account.h"
#include "support/GameHarness.h"

namespace platform_test {

inline constexpr const char* kClientId = "abcdefghij01234567";

// The scene of a gateway-only game: one node holding the TapTapManager (in PlatformFixture.cpp,
// so the tests that include this header need no node header).
void AddGateway(engine::Engine& e);

inline testsupport::HarnessOptions GatewayOnly(std::vector<std::pair<std::string, std::string>> settings = {}) {
  testsupport::HarnessOptions o;
  o.builder = AddGateway;
  o.settings = {{"publisher.client_id", kClientId}, {"platform.rank_name", "ads_closed"}, {"platform.app_id", "218465"},
                {"platform.review_url", "https://store.example/app/218465/review"},
                {"platform.update_url", "https://store.example/app/218465"}};
  for (auto& s : settings) o.settings.push_back(std::move(s));
  return o;
}

struct GatewayFixture : ::testing::Test {
  std::unique_ptr<testsupport::GameHarness> game;
  game::TapTapManager* m = nullptr;
  size_t logMark = 0;

  void SetUp() override { Boot(); }
  void Boot(std::vector<std::pair<std::string, std::string>> settings = {}) {
    game.reset();
    game = std::make_unique<testsupport::GameHarness>(GatewayOnly(std::move(settings)));
    m = game::TapTapManager::ins;
    ASSERT_NE(m, nullptr);
  }

  // Runs frames until the task completes (the platform answers in a later frame).
  template <class T>
  bool Await(const sdk::publisher::Task<T>& task, int frames = 10) {
    for (int i = 0; i < frames && !task.done(); ++i) game->Frames(1);
    return task.done();
  }

  // Logs in through the platform's window with `nickname`, as the player would answer it.
  void LoginAs(const std::string& nickname, int avatar = 1) {
    auto task = m->LoginAsync();
    sdk::publisher::Account::Get().ChooseAvatar(avatar);
    sdk::publisher::Account::Get().AnswerWindow(nickname);
    ASSERT_TRUE(Await(task));
    ASSERT_TRUE(m->tapData.has_value()) << nickname;
  }

  // Log lines written since the last call.
  std::vector<std::string> NewLines() {
    std::vector<std::string> out;
    auto& lines = engine::Log::Lines();
    for (size_t i = logMark; i < lines.size(); ++i) out.push_back(lines[i].text);
    logMark = lines.size();
    return out;
  }
  void MarkLog() { logMark = engine::Log::Lines().size(); }
};

}  // namespace platform_test
