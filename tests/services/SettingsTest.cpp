#include <cstdlib>

#include "ServicesFixture.h"
#include "engine/settings/Settings.h"

using namespace engine;

namespace {

class SettingsTest : public ServicesFixture {
 protected:
  void TearDown() override {
    for (auto& name : env_) ::unsetenv(name.c_str());
    Settings::ClearOverrides();
    ServicesFixture::TearDown();
  }
  void SetEnv(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
    env_.push_back(name);
  }
  void BuildFile(std::string_view text) { WriteFile(config() / "settings.toml", text); }
  void UserFile(std::string_view text) { WriteFile(data() / "settings.toml", text); }

 private:
  std::vector<std::string> env_;
};

TEST_F(SettingsTest, EachSourceOverridesTheOneBelow) {
  BuildFile("[ads]\nfill = 1\nlatency = 1\nname = \"build\"\nfast = true\n[deep.er]\nx = 1\n");
  UserFile("[ads]\nlatency = 2\nname = \"user\"\n");
  SetEnv("ADCOLLECTOR_ADS_NAME", "env");
  SetEnv("ADCOLLECTOR_ADS_FAST", "off");
  Settings::Override("ads.fast", "yes");
  SetEnv("ADCOLLECTOR_DEEP_ER_X", "3");

  EXPECT_EQ(Settings::GetInt("ads.fill"), 1);                // build file only
  EXPECT_EQ(Settings::GetInt("ads.latency"), 2);             // user copy above the build file
  EXPECT_EQ(Settings::GetString("ads.name"), "env");         // environment above the user copy
  EXPECT_TRUE(Settings::GetBool("ads.fast"));                // override above the environment
  EXPECT_EQ(Settings::GetInt("deep.er.x"), 3);               // nested tables map to one variable
  EXPECT_EQ(Settings::GetInt("ads.missing", 42), 42);        // default last
  EXPECT_EQ(Settings::SourceOf("ads.latency"), (data() / "settings.toml").string());
  EXPECT_EQ(Settings::SourceOf("ads.name"), "environment ADCOLLECTOR_ADS_NAME");
  EXPECT_EQ(Settings::SourceOf("ads.fast"), "override");
  EXPECT_EQ(Settings::SourceOf("ads.missing"), "default");
  EXPECT_TRUE(Settings::Has("ads.fill"));
  EXPECT_FALSE(Settings::Has("ads.missing"));
}

TEST_F(SettingsTest, AssignmentsFromTheCommandLine) {
  EXPECT_TRUE(Settings::OverrideAssignment("audio.master_volume=0.25"));
  EXPECT_TRUE(Settings::OverrideAssignment("game.title=a=b"));
  EXPECT_DOUBLE_EQ(Settings::GetFloat("audio.master_volume", 1), 0.25);
  EXPECT_EQ(Settings::GetString("game.title"), "a=b");
  EXPECT_FALSE(Settings::OverrideAssignment("no-equals-sign"));
  EXPECT_FALSE(Settings::Override("bad..path", "1"));
  EXPECT_EQ(CountLog(LogLevel::Error, "setting override"), 2);
}

TEST_F(SettingsTest, WrongTypeWarnsOnceAndFallsToTheNextSource) {
  BuildFile("[ads]\nfill = 80\nname = 5\nratio = 2\n");
  UserFile("[ads]\nfill = \"lots\"\n");
  SetEnv("ADCOLLECTOR_ADS_RATIO", "half");

  EXPECT_EQ(Settings::GetInt("ads.fill", 1), 80);
  EXPECT_EQ(Settings::GetInt("ads.fill", 1), 80);
  EXPECT_EQ(CountLog(LogLevel::Warning, "setting ads.fill from " + (data() / "settings.toml").string() +
                                            " is a text, expected an integer"),
            1);
  EXPECT_EQ(Settings::GetString("ads.name", "dflt"), "dflt");
  EXPECT_EQ(CountLog(LogLevel::Warning, "is an integer, expected a text"), 1);
  // An integer is a fine float; the environment's "half" is not.
  EXPECT_DOUBLE_EQ(Settings::GetFloat("ads.ratio"), 2.0);
  EXPECT_EQ(CountLog(LogLevel::Warning, "environment ADCOLLECTOR_ADS_RATIO is \"half\", expected a number"), 1);
}

TEST_F(SettingsTest, MalformedFileIsReportedWithItsLineAndDefaultsUsed) {
  BuildFile("[game]\ntitle = \"ok\"\n\n[audio\nenabled = true\n");
  UserFile("[game]\nlabel = \"user\"\n");
  EXPECT_EQ(Settings::GetString("game.title", "default"), "default");
  EXPECT_EQ(Settings::GetString("game.label"), "user");  // the other file still counts
  EXPECT_EQ(CountLog(LogLevel::Error, (config() / "settings.toml").string() + ":4:"), 1);
}

TEST_F(SettingsTest, TheBuildFileOfTheCheckoutReads) {
  Paths::SetConfigDir(std::filesystem::path(AC_SOURCE_ROOT) / "config");
  Settings::Reload();
  EXPECT_FALSE(Settings::GetString("game.title").empty());
  EXPECT_EQ(Settings::GetInt("audio.frequency"), 44100);
  EXPECT_TRUE(Settings::GetBool("audio.enabled", false));
  EXPECT_EQ(CountLog(LogLevel::Warning, "setting"), 0);
  EXPECT_EQ(CountLog(LogLevel::Error, "settings"), 0);
}

}  // namespace
