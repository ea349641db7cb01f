#include "engine/app/Session.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "BuildInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scheduler.h"
#include "engine/app/DataFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"

namespace engine {

Session::Session(SessionOptions options, SceneBuilder builder)
    : options_(std::move(options)), builder_(std::move(builder)) {
  dataDir_ = options_.dataDir.empty() ? Paths::DefaultDataDir() : options_.dataDir;
}

Session::~Session() {
  // A session that goes away still quits as a player would, so saves are written.
  try {
    Quit();
  } catch (...) {
  }
  if (logOpened_) Log::SetFile({});
  Paths::SetUserConfigDir({});
  if (settingsApplied_ && !options_.settings.empty()) Settings::ClearOverrides();
  WallClock::UseSystem();
  folderLock_.reset();
}

Engine& Session::engine() {
  if (!engine_) throw std::logic_error("the session is not running");
  return *engine_;
}

void Session::Prepare() {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec || !std::filesystem::is_directory(dataDir_))
    throw std::runtime_error(
        fmt::format("cannot use data folder {}: {}", dataDir_.string(), ec ? ec.message() : "not a folder"));
  if (!folderLock_) {
    std::string error;
    folderLock_ = data_folder::Lock::Acquire(dataDir_, error);
    if (!folderLock_) throw std::runtime_error(error);
    // A game that cannot save must not start: the player would play on and lose it all.
    if (!data_folder::CheckWritable(dataDir_, error)) {
      folderLock_.reset();
      throw std::runtime_error(error);
    }
    data_folder::MarkIfEmpty(dataDir_);
  }
  Paths::SetDataDir(dataDir_);
  // The settings copy is read from the user's config folder, unless a data folder was given: then
  // everything stays in it. Preferences always belong to the data folder.
  Paths::SetUserConfigDir(options_.dataDir.empty() ? Paths::DefaultUserConfigDir() : std::filesystem::path());
  if (!options_.assetRoot.empty()) Paths::SetAssetRoot(options_.assetRoot);
  // A restart keeps writing the same file; only the session's first boot starts it anew.
  if (!logOpened_) Log::SetFile(logFile());
  logOpened_ = true;
  if (!settingsApplied_)
    for (auto& [path, value] : options_.settings)
      if (!Settings::Override(path, value))
        throw std::runtime_error(fmt::format("bad setting {}={}", path, value));
  settingsApplied_ = true;
}

void Session::Boot() {
  if (engine_) return;
  Prepare();

  EngineOptions eo;
  eo.screen = options_.screen;
  eo.virtualClock = options_.headless;
  eo.seed = options_.seed;
  eo.seedGiven = options_.seedGiven;
  eo.dataDir = dataDir_;
  eo.assetRoot = Paths::AssetRoot();
  engine_ = std::make_unique<Engine>(eo);
  // Each boot starts at the given time, as a new process started with it would.
  if (options_.now) WallClock::Fix(*options_.now);
  ++boots_;
  Resources::InstallLoaders();
  Resources::ApplySettings();
  // In a window the device opens behind the first frames instead of before them.
  AudioSystem::Init({.headless = options_.headless, .inBackground = !options_.headless});
  if (!renderer_) {
    nullRenderer_ = std::make_unique<NullRenderer>(options_.screen);
    engine_->SetRenderer(nullRenderer_.get());
  } else {
    engine_->SetRenderer(renderer_);
    engine_->SetHoldEmptyFrames(true);
  }
  Log::Debug(fmt::format("adcollector {} started: seed {}, screen {}x{}, data folder {}", build::kVersion,
                         options_.seed, options_.screen.x, options_.screen.y, dataDir_.string()));
  if (builder_) GuardedCall("scene builder", [&] { builder_(*engine_); });
}

void Session::Quit() {
  if (!engine_) return;
  engine_->NotifyApplicationQuit();
  Log::Debug(fmt::format("adcollector quit after {} frames", engine_->clock().frameCount()));
  engine_.reset();
  nullRenderer_.reset();
  AudioSystem::Shutdown();
}

void Session::Restart() {
  Quit();
  // What a new process would see: the preferences as the file holds them.
  Prefs::Reload();
  Boot();
}

void Session::SetRenderer(Renderer* renderer) {
  renderer_ = renderer;
  if (!engine_) return;
  if (renderer_) {
    engine_->SetRenderer(renderer_);
  } else {
    if (!nullRenderer_) nullRenderer_ = std::make_unique<NullRenderer>(options_.screen);
    engine_->SetRenderer(nullRenderer_.get());
  }
}

void Session::SetFrameHooks(std::function<void(Engine&)> before, std::function<void(Engine&)> after) {
  before_ = std::move(before);
  after_ = std::move(after);
}

bool Session::Step() {
  Engine& e = engine();
  if (before_) before_(e);
  if (e.quitRequested()) return false;
  e.Step();
  if (after_) after_(e);
  return true;
}

int Session::Frames(int frames) {
  int run = 0;
  while (run < frames && Step()) ++run;
  return run;
}

bool Session::Screenshot(const std::filesystem::path& file, std::string& error) {
  Engine& e = engine();
  auto renderer = CreateOffscreenRenderer(e.screenSize());
  if (!renderer) {
    error = "no offscreen renderer";
    return false;
  }
  e.RenderTo(*renderer);
  PixelBuffer pixels;
  if (!renderer->ReadPixels(pixels) || pixels.empty()) {
    error = "the offscreen renderer kept no pixels";
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!SavePng(pixels, file)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
