/*
 * Exercises asset lookup through Resources: typed and untyped loads, the cache, path checks,
 * listing and asynchronous requests. A case writes its own files below the fixture's temporary
 * Resources folder and then asks for them by a path without extension. Cache hits are proved by
 * pointer equality, so a test that needs a fresh read clears the cache first. Asynchronous
 * requests are answered while an Engine steps a frame, which is why those cases own an engine and
 * compare frame counts.
 */
#include <thread>

#include "ServicesFixture.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteLoader.h"

using namespace engine;

namespace {

class ResourcesTest : public ServicesFixture {
 protected:
  // A generated silent clip supplies real wave bytes, so no audio file has to be kept beside the
  // tests. The length asked for here is what a later load is expected to report.
  std::string Wav(double seconds) { return AudioClip::Silence("x", seconds)->bytes(); }
};

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
  // The first three bytes are the UTF-8 byte-order mark. The last hex escape ends before "id"
  // because i is no hex digit; a header beginning with a letter from a to f would be swallowed by
  // the escape.
  WriteResource("Tables/Items.csv", "\xEF\xBB\xBFid,name\n1,金币\n");
  WriteResource("Docs/readme.md", "# hi");
  WriteResource("Docs/notes.txt", "plain");
  WriteResource("UiSample/Toast.json", R"({"name": "Toast"})");
  WriteResource("Audio/Effect/音效_点击返回UI.wav", Wav(0.25));

  auto table = Resources::Load<TextAsset>("Tables/Items");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text, "id,name\n1,金币\n");  // byte-order mark dropped
  EXPECT_EQ(table->name, "Items");
  EXPECT_EQ(Resources::Load<TextAsset>("Docs/readme")->text, "# hi");
  EXPECT_EQ(Resources::Load<TextAsset>("Docs/notes")->text, "plain");

  auto prefab = Resources::Load<Prefab>("UiSample/Toast");
  ASSERT_TRUE(prefab);
  EXPECT_EQ(prefab->path(), "UiSample/Toast");
  // The same file asked for as text is its text.
  EXPECT_EQ(Resources::Load<TextAsset>("UiSample/Toast")->text, R"({"name": "Toast"})");

  auto clip = Resources::Load<AudioClip>("Audio/Effect/音效_点击返回UI");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.25, 1e-3);
  EXPECT_EQ(clip->name(), "音效_点击返回UI");

  // Untyped loads pick the kind from the extension.
  EXPECT_TRUE(AssetAs<AudioClip>(Resources::Load("Audio/Effect/音效_点击返回UI")));
  EXPECT_TRUE(AssetAs<Prefab>(Resources::Load("UiSample/Toast")));
  EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
  EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);
}

TEST_F(ResourcesTest, LoadsAreCachedUntilCleared) {
  WriteResource("a.txt", "one");
  auto first = Resources::Load<TextAsset>("a");
  // The file changes on disk while the cache still holds the first reading, so the next two loads
  // must return the same pointer; "two" shows up only after ClearCache.
  WriteResource("a.txt", "two");
  EXPECT_EQ(Resources::Load<TextAsset>("a"), first);
  EXPECT_EQ(AssetAs<TextAsset>(Resources::Load("a")), first);
  Resources::ClearCache();
  EXPECT_EQ(Resources::Load<TextAsset>("a")->text, "two");
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatIsStillHeld) {
  WriteResource("held.txt", "h");
  WriteResource("dropped.txt", "d");
  auto held = Resources::Load<TextAsset>("held");
  // The returned pointer is dropped at once, leaving no holder outside the cache, while held keeps
  // a reference of its own. UnloadUnused therefore takes the count from 2 to 1.
  Resources::Load<TextAsset>("dropped");
  EXPECT_EQ(Resources::CachedCount(), 2u);
  Resources::UnloadUnused();
  EXPECT_EQ(Resources::CachedCount(), 1u);
  EXPECT_EQ(Resources::Load<TextAsset>("held"), held);
}

TEST_F(ResourcesTest, MissingAssetIsEmptyWithOneLogLine) {
  WriteResource("Only/text.txt", "t");
  struct Case {
    const char* path;
    AssetType type;
  };
  // Only/text exists as a .txt file, so asking for it as a clip or a prefab misses by type and not
  // by name. Only/text/deeper treats that file as if it were a folder.
  const Case cases[] = {{"Nothing/here", AssetType::Any},     {"Nothing/here", AssetType::Sprite},
                        {"Only/text", AssetType::AudioClip}, {"Only/text", AssetType::Prefab},
                        {"Only/text/deeper", AssetType::Text}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Log::ClearMemory();
    EXPECT_EQ(Resources::Load(c.path, c.type).index(), 0u);
    // Counts lines of every level, so a miss that logged both a warning and an error would fail
    // here.
    EXPECT_EQ(Log::Lines().size(), 1u);
  }
  // Only the last case can be looked for, because each turn of the loop clears the memory.
  EXPECT_TRUE(Log::Contains("Only/text/deeper"));
}

TEST_F(ResourcesTest, UnreadableContentIsAnErrorNamingTheFile) {
  WriteResource("Audio/broken.wav", "definitely not a wave file");
  EXPECT_FALSE(Resources::Load<AudioClip>("Audio/broken"));
  EXPECT_EQ(CountLog(LogLevel::Error, (resources() / "Audio/broken.wav").string()), 1);
}

TEST_F(ResourcesTest, PathsAreNormalisedAndMayNotLeaveTheFolder) {
  WriteResource("UiPanel/MainPanel.json", "{}");
  // This file really exists one level above Resources. If "../secret" were followed it would load,
  // so an empty result below means a refusal and not merely a missing file.
  WriteFile(assets() / "secret.txt", "outside");
  for (const char* same : {"UiPanel/MainPanel", "UiPanel//MainPanel", "./UiPanel/MainPanel", "UiPanel\\MainPanel",
                           "UiPanel/./MainPanel/"}) {
    SCOPED_TRACE(same);
    EXPECT_EQ(Resources::NormalizePath(same), "UiPanel/MainPanel");
    EXPECT_TRUE(Resources::Load<Prefab>(same));
  }
  // "UiPanel/.." is refused although it climbs no higher than the Resources folder, and the
  // backslash spellings are refused just like those with slashes.
  for (const char* refused : {"../secret", "UiPanel/../../secret", "UiPanel/..", "/etc/passwd", "\\etc\\passwd",
                              "C:/secret", "", "./", "..\\secret"}) {
    SCOPED_TRACE(refused);
    Log::ClearMemory();
    std::string why;
    EXPECT_FALSE(Resources::NormalizePath(refused, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Resources::Load(refused, AssetType::Text).index(), 0u);
    // The count covers both calls since the memory was cleared: the direct NormalizePath hands its
    // reason to why, and the pair together may log the refusal just once.
    EXPECT_EQ(CountLog(LogLevel::Error, "refused path"), 1);
  }
}

TEST_F(ResourcesTest, ListsAssetsBelowAFolder) {
  WriteResource("UiPanel/MainPanel.json", "{}");
  WriteResource("UiPanel/Sub/Card.json", "{}");
  // One letter is no PNG, yet the icon is listed and exists as a sprite: List and Exists do not
  // decode contents.
  WriteResource("UiPanel/icon.png", "x");
  WriteResource("UiPanel/.hidden.json", "{}");
  WriteResource("Other/x.json", "{}");
  // The search goes into subfolders and gives paths from the Resources root, without extension and
  // in this order. The untyped count of 3 below adds the icon but neither the dot file nor
  // Other/x.
  EXPECT_EQ(Resources::List("UiPanel", AssetType::Prefab),
            (std::vector<std::string>{"UiPanel/MainPanel", "UiPanel/Sub/Card"}));
  EXPECT_EQ(Resources::List("UiPanel").size(), 3u);
  EXPECT_TRUE(Resources::List("Missing").empty());
  EXPECT_TRUE(Resources::Exists("UiPanel/icon", AssetType::Sprite));
  EXPECT_FALSE(Resources::Exists("UiPanel/icon", AssetType::Text));
}

// --- asynchronous loads

class ResourcesAsyncTest : public ResourcesTest {
 protected:
  // Being a member, the engine is built before SetUp redirects the folders and destroyed after
  // TearDown has put them back. Its construction therefore sees the old paths, and the service
  // reset in SetUp runs with the engine already alive.
  Engine engine{EngineOptions{}};
};

TEST_F(ResourcesAsyncTest, CompletesOnTheMainThreadInALaterFrame) {
  WriteResource("Audio/Effect/click.wav", Wav(0.1));
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  std::thread::id calledOn;
  uint64_t calledInFrame = 0;
  std::shared_ptr<AudioClip> got;
  engine.Step();
  // Read after one full step, so the expected frame is exact: a request made after frame N is
  // answered in frame N + 1.
  uint64_t startFrame = Time::frameCount();
  auto req = Resources::LoadAsync(
      "Audio/Effect/click",
      [&](const ResourceRequest& r) {
        ++calls;
        calledOn = std::this_thread::get_id();
        calledInFrame = Time::frameCount();
        EXPECT_TRUE(r.isDone());
        got = r.Get<AudioClip>();
      },
      AssetType::AudioClip);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(req->isDone());
  engine.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_EQ(calledInFrame, startFrame + 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(req->Get<AudioClip>(), got);
  EXPECT_EQ(req->progress(), 1.f);
  // It went into the cache: a synchronous load now gets the same clip.
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/Effect/click"), got);
  // Three more frames show that a finished request is taken off the queue and not answered again.
  engine.RunFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesAsyncTest, CachedMissingAndRefusedLoadsStillAnswerLater) {
  WriteResource("a.txt", "a");
  // Fills the cache first, so the request for "a" could be answered on the spot; it still has to
  // wait for the step like the other two.
  Resources::Load<TextAsset>("a");
  std::vector<std::string> answered;
  auto record = [&](const ResourceRequest& r) { answered.push_back(r.path() + (r.empty() ? ":empty" : ":ok")); };
  Resources::LoadAsync("a", record);
  Resources::LoadAsync("missing", record);
  Resources::LoadAsync("../escape", record);
  EXPECT_TRUE(answered.empty());
  engine.Step();
  // All three answers come in one step and in the order of the requests. A refused request reports
  // the path as it was asked for, not a normalised one.
  EXPECT_EQ(answered, (std::vector<std::string>{"a:ok", "missing:empty", "../escape:empty"}));
  EXPECT_EQ(CountLog(LogLevel::Warning, "missing"), 1);
  EXPECT_EQ(CountLog(LogLevel::Error, "refused path"), 1);
}

TEST_F(ResourcesAsyncTest, RequestsForOneAssetShareIt) {
  WriteResource("UiPanel/MainPanel.json", R"({"name": "MainPanel"})");
  auto r1 = Resources::LoadAsync<Prefab>("UiPanel/MainPanel");
  // An untyped request beside a typed one, both pending together: they must end with one shared
  // prefab and not two parsed copies.
  auto r2 = Resources::LoadAsync("UiPanel/MainPanel");
  engine.Step();
  ASSERT_TRUE(r1->Get<Prefab>());
  EXPECT_EQ(r1->Get<Prefab>(), r2->Get<Prefab>());
}

TEST_F(ResourcesAsyncTest, ALoadStartedInsideACallbackAnswersAFrameLater) {
  WriteResource("a.txt", "a");
  WriteResource("b.txt", "b");
  std::vector<uint64_t> frames;
  Resources::LoadAsync("a", [&](const ResourceRequest&) {
    frames.push_back(Time::frameCount());
    // Queued while the answers of a frame are being given, so it belongs to the next frame. The
    // inner callback runs after the outer one has returned; that works because frames lives in the
    // test body, not in the outer lambda.
    Resources::LoadAsync("b", [&](const ResourceRequest&) { frames.push_back(Time::frameCount()); });
  });
  engine.RunFrames(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

}  // namespace

namespace {

class ResourcesSpriteTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    PixelBuffer px;
    px.width = 3;
    px.height = 2;
    // Four bytes for each of the 3 by 2 pixels, 24 in all.
    px.rgba.assign(3 * 2 * 4, 200);
    ASSERT_TRUE(SavePng(px, resources() / "UI" / "dot.png"));
    WriteResource("UI/btn.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#4F74F6"/></svg>)");
  }
};

TEST_F(ResourcesSpriteTest, PngAndSvgSpritesLoadBothWays) {
  auto png = Resources::Load<Sprite>("UI/dot");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->size, (Vec2i{3, 2}));
  auto svg = Resources::Load<Sprite>("UI/btn");
  ASSERT_TRUE(svg);
  EXPECT_TRUE(svg->isVector());
  EXPECT_EQ(svg->size, (Vec2i{40, 20}));

  // Without this the asynchronous load could be answered by the sprite already cached and would
  // not read the SVG again.
  Resources::ClearCache();
  Engine engine{EngineOptions{}};
  SpritePtr got;
  Resources::LoadAsync<Sprite>("UI/btn", [&](const ResourceRequest& r) { got = r.Get<Sprite>(); });
  engine.Step();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->size, (Vec2i{40, 20}));
}

TEST_F(ResourcesSpriteTest, UiControlsResolveSpritePathsThroughResources) {
  Resources::InstallLoaders();
  auto sprite = LoadUiSprite("UI/dot");
  // The loader hook is global, so it is taken out before the first assertion that can leave the
  // test early; otherwise it would stay installed for later cases.
  SpriteLoader = nullptr;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite, Resources::Load<Sprite>("UI/dot"));
}

}  // namespace
