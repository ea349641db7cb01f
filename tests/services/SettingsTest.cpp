/*
 * Exercises Settings as a stack of sources, from the caller's default through the build file, the
 * user's file and the environment up to overrides. Files are read no earlier than the first lookup
 * after a Reload, so a case writes its files first and then asks, or calls Reload after changing
 * them. A value of the wrong type, range or form is passed over with a warning and the next source
 * down answers, which is why many checks pair a returned value with a log count.
 */
#include <sys/stat.h>
#include <toml++/toml.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "ServicesFixture.h"
#include "engine/settings/Settings.h"

using namespace engine;

namespace {

class SettingsTest : public ServicesFixture {
 protected:
  // Environment variables belong to the process and would reach the next case, so the names
  // collected by SetEnv are unset and the overrides dropped before the base class resets the
  // services.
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
  // Each key is set in one source more than the key before it. The name, for example, goes from
  // "build" to "user" to "env", and the environment wins.
  BuildFile("[ads]\nfill = 1\nlatency = 1\nname = \"build\"\nfast = true\n[deep.er]\nx = 1\n");
  UserFile("[ads]\nlatency = 2\nname = \"user\"\n");
  SetEnv("ADCOLLECTOR_ADS_NAME", "env");
  SetEnv("ADCOLLECTOR_ADS_FAST", "off");
  // Overrides arrive as text, and "yes" reads as true here. The "off" below it in the environment
  // would have given false, so the result shows which source answered.
  Settings::Override("ads.fast", "yes");
  // The variable name is the path in capitals with its dots turned into underscores, after a fixed
  // prefix. It beats the 1 under [deep.er].
  SetEnv("ADCOLLECTOR_DEEP_ER_X", "3");

  EXPECT_EQ(Settings::GetInt("ads.fill"), 1);          // build file only
  EXPECT_EQ(Settings::GetInt("ads.latency"), 2);       // user copy above the build file
  EXPECT_EQ(Settings::GetString("ads.name"), "env");   // environment above the user copy
  EXPECT_TRUE(Settings::GetBool("ads.fast"));          // override above the environment
  EXPECT_EQ(Settings::GetInt("deep.er.x"), 3);         // nested tables map to one variable
  EXPECT_EQ(Settings::GetInt("ads.missing", 42), 42);  // default last
  EXPECT_EQ(Settings::SourceOf("ads.latency"), (data() / "settings.toml").string());
  EXPECT_EQ(Settings::SourceOf("ads.name"), "environment ADCOLLECTOR_ADS_NAME");
  EXPECT_EQ(Settings::SourceOf("ads.fast"), "override");
  EXPECT_EQ(Settings::SourceOf("ads.missing"), "default");
  EXPECT_TRUE(Settings::Has("ads.fill"));
  EXPECT_FALSE(Settings::Has("ads.missing"));
}

TEST_F(SettingsTest, AssignmentsFromTheCommandLine) {
  EXPECT_TRUE(Settings::OverrideAssignment("audio.master_volume=0.25"));
  // The split is at the first equals sign, so the path is game.title and the value keeps the
  // second one: "a=b".
  EXPECT_TRUE(Settings::OverrideAssignment("game.title=a=b"));
  EXPECT_DOUBLE_EQ(Settings::GetFloat("audio.master_volume", 1), 0.25);
  EXPECT_EQ(Settings::GetString("game.title"), "a=b");
  EXPECT_FALSE(Settings::OverrideAssignment("no-equals-sign"));
  // An empty part between two dots makes the path invalid. Together with the assignment above,
  // this gives the two error lines counted next.
  EXPECT_FALSE(Settings::Override("bad..path", "1"));
  EXPECT_EQ(CountLog(LogLevel::Error, "setting override"), 2);
}

TEST_F(SettingsTest, WrongTypeWarnsOnceAndFallsToTheNextSource) {
  BuildFile("[ads]\nfill = 80\nname = 5\nratio = 2\n");
  // The user's "lots" is no integer, so the lookup goes on to the build file and finds 80, not the
  // caller's default of 1.
  UserFile("[ads]\nfill = \"lots\"\n");
  SetEnv("ADCOLLECTOR_ADS_RATIO", "half");

  EXPECT_EQ(Settings::GetInt("ads.fill", 1), 80);
  // Asked a second time to show that the value stays the same while the warning is not repeated.
  EXPECT_EQ(Settings::GetInt("ads.fill", 1), 80);
  EXPECT_EQ(CountLog(LogLevel::Warning, "setting ads.fill from " + (data() / "settings.toml").string() +
                                            " is a text, expected an integer"),
            1);
  // The integer 5 is not turned into the text "5". No other source has the key, so the default
  // answers.
  EXPECT_EQ(Settings::GetString("ads.name", "dflt"), "dflt");
  EXPECT_EQ(CountLog(LogLevel::Warning, "is an integer, expected a text"), 1);
  // An integer is a fine float; the environment's "half" is not.
  EXPECT_DOUBLE_EQ(Settings::GetFloat("ads.ratio"), 2.0);
  EXPECT_EQ(CountLog(LogLevel::Warning, "environment ADCOLLECTOR_ADS_RATIO is \"half\", expected a number"),
            1);
}

TEST_F(SettingsTest, MalformedFileIsReportedWithItsLineAndDefaultsUsed) {
  BuildFile("[game]\ntitle = \"ok\"\n\n[audio\nenabled = true\n");
  UserFile("[game]\nlabel = \"user\"\n");
  EXPECT_EQ(Settings::GetString("game.title", "default"), "default");
  EXPECT_EQ(Settings::GetString("game.label"), "user");  // the other file still counts
  EXPECT_EQ(CountLog(LogLevel::Error, (config() / "settings.toml").string() + ":4:"), 1);
}

TEST_F(SettingsTest, TheBuildFileOfTheCheckoutReads) {
  // Reads the configuration of the source tree, while the data folder stays the temporary one, so
  // no user's file can change the values. Edits to the checked-in file can break this test.
  Paths::SetConfigDir(std::filesystem::path(AC_SOURCE_ROOT) / "config");
  Settings::Reload();
  EXPECT_FALSE(Settings::GetString("game.title").empty());
  EXPECT_EQ(Settings::GetInt("audio.frequency"), 44100);
  // The default is false, so a missing key would fail instead of passing unnoticed.
  EXPECT_TRUE(Settings::GetBool("audio.enabled", false));
  EXPECT_EQ(CountLog(LogLevel::Warning, "setting"), 0);
  EXPECT_EQ(CountLog(LogLevel::Error, "settings"), 0);
}

TEST_F(SettingsTest, UnknownKeysOfTheFilesAreWarnedAboutWithTheClosestKnownOne) {
  BuildFile("[save]\nautosave_intervall = 5\n[audio]\nmaster_volume = 0.5\n");
  // Section names are case-sensitive: Audio is unknown although audio exists, and its key is still
  // matched to the closest known one.
  UserFile("[Audio]\nenabled = false\n[ads]\nfillrate = 1\n");
  // This lookup makes the files be read. The warnings expected below concern other keys, so
  // unknown names are found by checking the files and not by asking for them.
  EXPECT_DOUBLE_EQ(Settings::GetFloat("audio.master_volume"), 0.5);
  for (const char* said :
       {"unknown setting \"save.autosave_intervall\"; did you mean \"save.autosave_interval\"?",
        "unknown setting \"Audio.enabled\"; did you mean \"audio.enabled\"?",
        "unknown setting \"ads.fillrate\"; did you mean \"ads.fill_rate\"?"})
    EXPECT_EQ(CountLog(LogLevel::Warning, said), 1) << said;
  EXPECT_EQ(CountLog(LogLevel::Warning, "audio.master_volume"), 0);
}

TEST_F(SettingsTest, ValuesOutsideTheirRangeAreRefusedFromEverySource) {
  // The volume 3.0 lies above 1 and the timeout 10 below 1000, so both lookups end at the caller's
  // default. The interval 45 is valid and stands in for the refused override above it.
  BuildFile(
      "[save]\nautosave_interval = 45\n[audio]\nmaster_volume = 3.0\n[platform]\nhttp_timeout_ms = 10\n");
  Settings::Override("save.autosave_interval", "nan");
  SetEnv("ADCOLLECTOR_ADS_FILL_RATE", "-0.5");
  EXPECT_DOUBLE_EQ(Settings::GetFloat("save.autosave_interval", 30), 45);  // the override is not a number
  EXPECT_DOUBLE_EQ(Settings::GetFloat("audio.master_volume", 1), 1);
  EXPECT_EQ(Settings::GetInt("platform.http_timeout_ms", 10000), 10000);
  EXPECT_DOUBLE_EQ(Settings::GetFloat("ads.fill_rate", 0.95), 0.95);
  EXPECT_EQ(CountLog(LogLevel::Warning, "expected a number from 0 to 86400"), 1);
  // Two keys share this range: audio.master_volume with 3.0 from the build file and ads.fill_rate
  // with -0.5 from the environment.
  EXPECT_EQ(CountLog(LogLevel::Warning, "expected a number from 0 to 1"), 2);
  EXPECT_EQ(CountLog(LogLevel::Warning, "expected a number from 1000 to 60000"), 1);

  // The command line's form of the same check.
  EXPECT_EQ(Settings::CheckValue("save.autosave_interval", "nan"),
            "setting save.autosave_interval wants a number from 0 to 86400, not \"nan\"");
  EXPECT_NE(Settings::CheckValue("save.autosave_interval", "inf"), "");
  // The lower end of the range is itself allowed.
  EXPECT_EQ(Settings::CheckValue("save.autosave_interval", "0"), "");
  // A setting that counts whole things takes no fraction.
  EXPECT_NE(Settings::CheckValue("audio.output_channels", "1.5"), "");
  EXPECT_NE(Settings::CheckValue("save.on_quit", "maybe"), "");
  EXPECT_EQ(Settings::CheckValue("game.title", "anything"), "");
  EXPECT_EQ(Settings::CheckValue("no.such", "x"), "");  // unknown: warned, not refused
}

// Text settings with a form of their own: a value without it is refused from every source with
// a warning saying what was expected, and the next source counts.
TEST_F(SettingsTest, TextSettingsOutsideTheirFormAreRefusedFromEverySource) {
  struct Case {
    const char* path;
    const char* good;  // in the build file
    std::vector<const char*> bad;
    const char* expected;
  };
  const Case cases[] = {
      {"ui.transitions", "off", {"maybe", "", "ON"}, "one of auto, on, off"},
      {"ads.user_location", "eu", {"mars", "CN"}, "one of cn, eu, unknown"},
      {"ads.consent_answer", "personalized", {"yes"}, "empty, personalized or nonpersonalized"},
      {"publisher.compliance_holidays",
       "2027-01-01, 2028-02-29",
       {"notadate", "2027-02-30", "2027-01-01,x", "2027-13-01", "2027-1-01", "2026-02-29"},
       "dates YYYY-MM-DD separated by commas"},
      {"platform.gift_url",
       "https://campaign.example/v1.0/cdk/game/submit-send",
       {"http://x", "https://", "https:///x", "https://a b", "ftp://campaign.example", "file:///etc/passwd"},
       "an https:// address"},
  };
  // Keys are gathered by section because TOML does not let a table header appear twice, and two of
  // the cases are under ads. For ads.user_location the entry "ads" gains the line user_location =
  // "eu".
  std::map<std::string, std::string> sections;
  for (const Case& c : cases) {
    std::string path = c.path;
    sections[path.substr(0, path.find('.'))] += path.substr(path.find('.') + 1) + " = \"" + c.good + "\"\n";
  }
  std::string build;
  for (auto& [section, keys] : sections) build += "[" + section + "]\n" + keys;
  BuildFile(build);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Settings::GetString(c.path), c.good);
    EXPECT_EQ(Settings::CheckValue(c.path, c.good), "");
    for (const char* bad : c.bad) {
      SCOPED_TRACE(bad);
      Log::ClearMemory();
      Settings::Reload();  // each warning is given once a reading of the files
      Settings::Override(c.path, bad);
      // The bad override is on top and the build file's good value below it, so getting the good
      // one proves that the refusal passes the question down.
      EXPECT_EQ(Settings::GetString(c.path), c.good);
      EXPECT_EQ(CountLog(LogLevel::Warning, "setting " + std::string(c.path) + " from override is \"" + bad +
                                                "\", expected " + c.expected),
                1);
      EXPECT_NE(Settings::CheckValue(c.path, bad), "");
      // Leaves no override behind for the user's file check after the loops, where the refused
      // value has to come from the file.
      Settings::ClearOverrides();
    }
  }
  // From the user's file too.
  UserFile("[ui]\ntransitions = \"maybe\"\n");
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("ui.transitions"), "off");
  // The memory was last cleared for the final gift_url value, so the earlier override with the
  // same "maybe" is not counted.
  EXPECT_EQ(CountLog(LogLevel::Warning, "is \"maybe\", expected one of auto, on, off"), 1);
}

// A settings file that cannot be settings is an error, never silence, and is not read.
TEST_F(SettingsTest, ASettingsFileThatIsNoPlainFileIsAnError) {
  namespace fs = std::filesystem;
  // The make functions return nothing because a failed ASSERT_EQ does a plain return from the
  // function it stands in. It leaves only the lambda, not the test.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // /dev/zero never ends, and opening a pipe that has no writer can block, so the kind of file has
  // to be known before any reading. The last case is valid TOML with a comment of 2,097,152
  // characters, twice the 1 MiB limit, so its size alone refuses it.
  const Case cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
       "it is a folder, not a file"},
      {"/dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "it is a character device, not a file"},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "it is a FIFO (named pipe), not a file"},
      {"2 MB", [](const fs::path& f) { WriteFile(f, "[game]\ntitle = \"x\"\n" + std::string(2 << 20, '#')); },
       "larger than 1 MiB, more than such a file ever holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each kind is tried as the build file and as the user's file, with the other one absent.
    for (const fs::path& file : {config() / "settings.toml", data() / "settings.toml"}) {
      // Clears what the previous turn left in either place. remove_all deletes a symbolic link
      // itself and does not follow it, so /dev/zero is not touched.
      fs::remove_all(config() / "settings.toml");
      fs::remove_all(data() / "settings.toml");
      c.make(file);
      Settings::Reload();
      // Cleared after the Reload and before the lookup, since the lookup reads the file and must
      // log the error.
      Log::ClearMemory();
      EXPECT_EQ(Settings::GetString("game.title", "dflt"), "dflt");
      EXPECT_EQ(CountLog(LogLevel::Error,
                         "cannot read " + file.string() + ": " + c.says + "; the settings in it are not used"),
                1);
    }
  }
  fs::remove_all(config() / "settings.toml");
  fs::remove_all(data() / "settings.toml");
  Settings::Reload();
}

TEST_F(SettingsTest, TheKnownSettingsAreTheOnesTheBuildFileDocuments) {
  Paths::SetConfigDir(std::filesystem::path(AC_SOURCE_ROOT) / "config");
  // Parsed with the TOML library directly, so the check does not depend on how Settings reads or
  // filters its files.
  auto table =
      toml::parse_file((std::filesystem::path(AC_SOURCE_ROOT) / "config" / "settings.toml").string());
  std::set<std::string> inFile, known;
  // Goes exactly two levels deep, section and key. as_table gives null for anything but a table,
  // so every top-level entry of the file has to be a section.
  for (auto& [section, node] : table)
    for (auto& [key, value] : *node.as_table())
      inFile.insert(std::string(section.str()) + "." + std::string(key.str()));
  for (auto& spec : Settings::Known()) known.insert(std::string(spec.path));
  // Equality works both ways: a key added to the file but not to Known fails, and so does a known
  // setting the file does not show.
  EXPECT_EQ(inFile, known);
}

}  // namespace
