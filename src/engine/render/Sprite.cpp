#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Log.h"
#include "engine/render/ImageIO.h"

namespace engine {

// One raster asked of a worker. The worker owns nothing of the sprite: it reads the art from
// the file (or the copy of the text) and leaves the pixels here for the main thread.
struct RasterJob {
  std::string svg;  // the text of art made in code; empty: read `file`
  std::string file;
  int width = 0;
  uint64_t finished = 0;  // the first frame end that found it done (main thread)
  bool stale = false;     // finished and not taken in time: its pixels are gone (main thread)
  std::atomic<bool> done{false};
  bool ok = false;
  PixelBuffer out;
  std::string error;
};

namespace {

constexpr int kMaxRasterWidth = 4096;
constexpr size_t kJobsPerSprite = 3;       // sizes waiting at once; the oldest is dropped
constexpr uint64_t kIdleFrames = 60 * 60;  // art not drawn for a minute goes anyway
constexpr size_t kDefaultBudget = 48u << 20;
constexpr size_t kMinBudget = 8u << 20;  // what the busiest screen draws at once at 540x960

bool LooksLikeSvg(const std::string& file, const std::string& bytes) {
  std::string ext = file.size() >= 4 ? file.substr(file.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == ".svg") return true;
  if (ext == ".png") return false;
  return bytes.substr(0, 512).find("<svg") != std::string::npos;
}

bool Rasterise(const std::string& svg, const std::string& file, int width, PixelBuffer& out,
               std::string& error) {
  if (!svg.empty()) return RasteriseSvg(svg, {width, 0}, out, &error);
  std::string text;
  if (!ReadFileBytes(file, text)) {
    error = "cannot read " + file;
    return false;
  }
  return RasteriseSvg(text, {width, 0}, out, &error);
}

// Makes a job's raster: on a background worker, or on a thread rasterising a frame's art
// together. It touches the job only, never a sprite.
void RunJob(RasterJob& job) {
  try {
    job.ok = Rasterise(job.svg, job.file, job.width, job.out, job.error);
  } catch (const std::exception& e) {  // out of memory for a huge raster: the art fails
    job.ok = false;
    job.out = {};
    job.error = e.what();
  }
  job.done.store(true, std::memory_order_release);
}

// Background workers: half the cores, at most two, so the main thread keeps its own.
unsigned BackgroundWorkerCount() {
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(cores / 2, 1u, 2u);
}

// Threads that rasterise vector art. The newest request goes first: it is what is on screen now.
class RasterWorkers {
 public:
  explicit RasterWorkers(unsigned (*count)() = BackgroundWorkerCount) : count_(count) {}
  ~RasterWorkers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Add(std::shared_ptr<RasterJob> job) {
    bool here = false;
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) {
        const unsigned n = std::max(1u, count_());
        try {
          for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
          // Fewer threads than asked, or none to be had: then the caller's thread does it.
        }
      }
      if (threads_.empty())
        here = true;
      else
        queue_.push_back(job);
    }
    if (here) {
      RunJob(*job);
      return;
    }
    wake_.notify_one();
  }
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
  }
  size_t queued() {
    std::lock_guard lock(mutex_);
    return queue_.size() + size_t(busy_);
  }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<RasterJob> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        job = std::move(queue_.back());
        queue_.pop_back();
        ++busy_;
      }
      // Only the queue held it: its sprite is gone or wants another size now.
      if (job.use_count() > 1)
        RunJob(*job);
      else
        job->done.store(true, std::memory_order_release);
      std::lock_guard lock(mutex_);
      --busy_;
      if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::shared_ptr<RasterJob>> queue_;
  std::vector<std::thread> threads_;
  int busy_ = 0;
  bool stop_ = false;
  unsigned (*count_)();
};

RasterWorkers& Workers() {
  static RasterWorkers w;
  return w;
}

unsigned AheadWorkerCount();
// Threads that make a screen's own art before its first frame is drawn (RasteriseAhead), so the
// main thread never rasterises it in the frame that shows it.
RasterWorkers& AheadWorkers() {
  static RasterWorkers w(AheadWorkerCount);
  return w;
}

size_t& JobsWaiting() {
  static size_t n = 0;  // finished or queued jobs held by sprites (main thread)
  return n;
}

// Every job a sprite holds, so a raster that no frame took (its banner closed meanwhile) does
// not keep its pixels for as long as the sprite lives (main thread).
std::vector<std::shared_ptr<RasterJob>>& Jobs() {
  static auto* jobs = new std::vector<std::shared_ptr<RasterJob>>;
  return *jobs;
}
constexpr uint64_t kUntakenFrames = 3;

size_t& MadeTogether() {
  static size_t n = 0;  // main thread
  return n;
}
size_t& MadeAhead() {
  static size_t n = 0;  // main thread
  return n;
}
bool& AheadOn() {
  static bool on = true;  // main thread
  return on;
}
bool& TogetherOn() {
  static bool on = true;  // main thread
  return on;
}

// Threads besides the main one that rasterise a frame's art together: a few, on the cores the
// main thread and the background workers leave free.
constexpr unsigned kMaxHelpers = 6;
unsigned HelperCount(size_t jobs) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned busy = 1 + BackgroundWorkerCount();
  const unsigned idle = cores > busy ? cores - busy : 0;
  return unsigned(std::min<size_t>({jobs - 1, idle, kMaxHelpers}));
}

// As many as the helpers that made a frame's art together: the cores the main thread and the
// background workers leave free, a few at most.
unsigned AheadWorkerCount() { return std::max(1u, HelperCount(kMaxHelpers + 1)); }

bool ParseLength(std::string_view v, double& out) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  if (v.empty()) return false;
  std::string s(v);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && out > 0 && std::isfinite(out);
}

}  // namespace

// --- the art memory

struct Sprite::Held {
  Sprite* owner = nullptr;
  uint64_t renderer = 0;  // 0: decoded pixels, no texture
  int width = 0;
  TexturePtr texture;
  size_t bytes = 0;
  uint64_t lastFrame = 0;
  std::list<Held>::iterator self;
};

struct ArtMemory {
  std::list<Sprite::Held> lru;  // most recently drawn first
  size_t bytes = 0;
  size_t budget = kDefaultBudget;
  uint64_t frame = 0;

  Sprite::Held* Add(Sprite* owner, uint64_t renderer, int width, TexturePtr texture, size_t bytes) {
    lru.push_front(Sprite::Held{owner, renderer, width, std::move(texture), bytes, frame, {}});
    lru.front().self = lru.begin();
    this->bytes += bytes;
    return &lru.front();
  }
  void Touch(Sprite::Held* h) {
    h->lastFrame = frame;
    if (h->self != lru.begin()) lru.splice(lru.begin(), lru, h->self);
  }
  void Remove(Sprite::Held* h) {
    bytes -= h->bytes;
    lru.erase(h->self);
  }
  // Lets the sprite go of it (its pixels, or the texture) and removes it.
  void Evict(Sprite::Held* h) {
    Sprite* s = h->owner;
    s->held_.erase(std::remove(s->held_.begin(), s->held_.end(), h), s->held_.end());
    if (h->renderer == 0) {
      s->pixels_ = {};
      s->pixelsCounted_ = false;
    }
    Remove(h);
  }
};

// Never destroyed: sprites held by other statics may outlive any order of destruction.
ArtMemory& M() {
  static ArtMemory* m = new ArtMemory;
  return *m;
}

// --- sprites

Sprite::~Sprite() {
  auto& m = M();
  for (Held* h : held_) m.Remove(h);
  JobsWaiting() -= jobs_.size();
}

int Sprite::RasterWidthFor(Vec2i pixelSize) const {
  if (pixelSize.x <= 0 || pixelSize.y <= 0 || size.y <= 0) return size.x;
  float wanted = std::max(float(pixelSize.x), float(pixelSize.y) * size.x / size.y);
  return RasterStep(int(std::ceil(wanted - 1e-3f)));
}

int Sprite::RasterStep(int wanted) {
  if (wanted <= 16) return std::max(1, (wanted + 3) / 4 * 4);
  int octave = 0;
  while ((2 << octave) <= wanted) ++octave;  // 2^octave <= wanted < 2^(octave+1)
  int step = 1 << (octave - 3);
  return std::min(kMaxRasterWidth, (wanted + step - 1) / step * step);
}

bool ReadSvgSize(std::string_view svg, Vec2i& out) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return false;
  size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return false;
  std::string_view tag = svg.substr(start + 4, end - start - 4);
  double w = 0, h = 0, vw = 0, vh = 0;
  bool haveW = false, haveH = false, haveBox = false;
  // Attributes one by one, so "stroke-width" is never taken for "width".
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() &&
           (tag[i] == ' ' || tag[i] == '\n' || tag[i] == '\r' || tag[i] == '\t' || tag[i] == '/'))
      ++i;
    size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && tag[i] != ' ' && tag[i] != '\n' && tag[i] != '\t') ++i;
    std::string_view attr = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || tag[i] != '=') {
      if (i == nameStart) ++i;
      continue;
    }
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
    char quote = tag[i++];
    size_t close = tag.find(quote, i);
    if (close == std::string_view::npos) return false;
    std::string_view value = tag.substr(i, close - i);
    i = close + 1;
    if (attr == "width") {
      if (!ParseLength(value, w)) return false;  // a unit or a percentage: let the rasteriser say
      haveW = true;
    } else if (attr == "height") {
      if (!ParseLength(value, h)) return false;
      haveH = true;
    } else if (attr == "viewBox") {
      std::string v(value);
      for (auto& c : v)
        if (c == ',') c = ' ';
      double x = 0, y = 0;
      haveBox = std::sscanf(v.c_str(), "%lf %lf %lf %lf", &x, &y, &vw, &vh) == 4 && vw > 0 && vh > 0;
    }
  }
  if (!haveW && haveBox) w = vw, haveW = true;
  if (!haveH && haveBox) h = vh, haveH = true;
  if (!haveW || !haveH) return false;
  out = {int(std::ceil(w - 1e-6)), int(std::ceil(h - 1e-6))};
  return out.x > 0 && out.y > 0 && out.x <= 16384 && out.y <= 16384;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) {
    Log::Error("sprite not found: " + file);
    return nullptr;
  }
  auto s = FromMemory(file, bytes, LooksLikeSvg(file, bytes));
  if (!s) return nullptr;
  // Art read from a file is read again when needed rather than kept.
  s->file_ = file;
  s->svg_.clear();
  s->svg_.shrink_to_fit();
  s->CountPixels();
  return s;
}

std::shared_ptr<Sprite> Sprite::FromMemory(const std::string& name, const std::string& bytes, bool isSvg) {
  std::string error;
  if (isSvg) {
    Vec2i size;
    if (bytes.find("<svg") == std::string::npos) {
      Log::Error("cannot read sprite " + name + ": not an SVG document");
      return nullptr;
    }
    if (!ReadSvgSize(bytes, size)) {
      // A size in units the reader does not know: the rasteriser knows.
      PixelBuffer natural;
      if (!RasteriseSvg(bytes, {0, 0}, natural, &error)) {
        Log::Error("cannot read sprite " + name + ": " + error);
        return nullptr;
      }
      size = {natural.width, natural.height};
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->size = size;
    s->vector_ = true;
    s->svg_ = bytes;
    return s;
  }
  PixelBuffer pixels;
  if (!DecodeImage(bytes, pixels, &error)) {
    Log::Error("cannot read sprite " + name + ": " + error);
    return nullptr;
  }
  return FromPixels(name, std::move(pixels));
}

std::shared_ptr<Sprite> Sprite::FromPixels(const std::string& name, PixelBuffer pixels) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->size = {pixels.width, pixels.height};
  s->pixels_ = std::move(pixels);
  return s;
}

PixelBuffer Sprite::pixels() const {
  PixelBuffer out;
  std::string error;
  if (!vector_) {
    if (!pixels_.empty() || file_.empty()) return pixels_;
    std::string bytes;
    if (ReadFileBytes(file_, bytes)) DecodeImage(bytes, out, &error);
    return out;
  }
  Rasterise(svg_, file_, 0, out, error);
  return out;
}

size_t Sprite::textureCount() const {
  return size_t(std::count_if(held_.begin(), held_.end(), [](const Held* h) { return h->renderer != 0; }));
}

bool Sprite::hasTextureFor(const Renderer& renderer) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held* h) { return h->renderer == renderer.id(); });
}

bool Sprite::RasteriseNow(int width, PixelBuffer& out) const {
  std::string error;
  if (Rasterise(svg_, file_, width, out, error)) return true;
  Log::Error("cannot rasterise sprite " + name + ": " + error);
  return false;
}

void Sprite::Forget(Held* h) { M().Evict(h); }

void Sprite::CountPixels() {
  // Decoded pixels of a file stay only while the budget allows; they are read again if needed.
  if (pixelsCounted_ || file_.empty() || pixels_.empty()) return;
  held_.push_back(M().Add(this, 0, 0, nullptr, pixels_.rgba.size()));
  pixelsCounted_ = true;
}

TexturePtr Sprite::Upload(Renderer& renderer, int width, const PixelBuffer& pixels) {
  TexturePtr texture = renderer.CreateTexture(pixels);
  if (!texture) return nullptr;
  if (renderer.drawsPixels() && !pixels.rgba.empty()) {
    bool opaque = true;
    for (size_t i = 3; opaque && i < pixels.rgba.size(); i += 4) opaque = pixels.rgba[i] == 255;
    opaque_ = opaque;
  }
  auto& m = M();
  // Sizes of this renderer not drawn this frame or the last are no longer wanted.
  for (size_t i = held_.size(); i-- > 0;) {
    Held* h = held_[i];
    if (h->renderer == renderer.id() && h->lastFrame + 1 < m.frame) Forget(h);
  }
  held_.push_back(m.Add(this, renderer.id(), width, texture, texture->bytes()));
  return texture;
}

TexturePtr Sprite::TextureFor(Renderer& renderer, Vec2i pixelSize) {
  pending_ = false;
  const int width = vector_ ? RasterWidthFor(pixelSize) : 0;  // pixel art: one texture for all sizes
  auto& m = M();
  for (Held* h : held_)
    if (h->renderer == renderer.id() && h->width == width) {
      m.Touch(h);
      return h->texture;
    }
  if (failed_) return nullptr;

  if (!renderer.drawsPixels()) {
    // Only the size matters to it: nothing is decoded or rasterised.
    PixelBuffer shape;
    shape.width = vector_ ? width : size.x;
    shape.height = vector_ && size.x > 0 ? int(std::ceil(double(size.y) * width / size.x - 1e-6)) : size.y;
    return Upload(renderer, width, shape);
  }

  if (!vector_) {
    if (pixels_.empty()) {
      pixels_ = pixels();
      if (pixels_.empty()) {
        failed_ = true;
        Log::Error("cannot read sprite " + name + " again from " + file_);
        return nullptr;
      }
    }
    CountPixels();
    return Upload(renderer, 0, pixels_);
  }

  // A raster a worker finished for this size becomes the texture now, on the main thread.
  for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
    if ((*it)->width != width || !(*it)->done.load(std::memory_order_acquire)) continue;
    if ((*it)->stale) {
      jobs_.erase(it);  // asked again below
      --JobsWaiting();
      break;
    }
    std::shared_ptr<RasterJob> job = *it;
    jobs_.erase(it);
    --JobsWaiting();
    ++rasterisations_;
    if (!job->ok) {
      failed_ = true;
      Log::Error("cannot rasterise sprite " + name + ": " + job->error);
      return nullptr;
    }
    return Upload(renderer, width, job->out);
  }

  if (!backgroundRaster || !renderer.rastersInBackground()) {
    PixelBuffer raster;
    ++rasterisations_;
    if (!RasteriseNow(width, raster)) {
      failed_ = true;
      return nullptr;
    }
    return Upload(renderer, width, raster);
  }

  bool asked = std::any_of(jobs_.begin(), jobs_.end(), [&](const auto& j) { return j->width == width; });
  if (!asked) {
    auto job = std::make_shared<RasterJob>();
    job->svg = svg_;
    job->file = file_;
    job->width = width;
    AddJob(job);
    Workers().Add(std::move(job));
  }
  pending_ = true;
  // Meanwhile the nearest size already made stands in, scaled.
  Held* best = nullptr;
  for (Held* h : held_)
    if (h->renderer == renderer.id() && (!best || std::abs(h->width - width) < std::abs(best->width - width)))
      best = h;
  if (!best) return nullptr;
  m.Touch(best);
  return best->texture;
}

void Sprite::AddJob(std::shared_ptr<RasterJob> job) {
  if (jobs_.size() >= kJobsPerSprite) {
    jobs_.erase(jobs_.begin());  // a worker skips it, or its pixels are dropped
    --JobsWaiting();
  }
  Jobs().push_back(job);
  jobs_.push_back(std::move(job));
  ++JobsWaiting();
}

bool Sprite::RastersNowFor(const Renderer& renderer, int width) const {
  if (!vector_ || failed_ || !renderer.drawsPixels()) return false;
  if (backgroundRaster && renderer.rastersInBackground()) return false;
  for (const Held* h : held_)
    if (h->renderer == renderer.id() && h->width == width) return false;
  return std::none_of(jobs_.begin(), jobs_.end(), [&](const auto& j) { return j->width == width; });
}

void Sprite::RasteriseTogether(Renderer& renderer, const Draws& draws) {
  if (!TogetherOn() || !renderer.drawsPixels() || draws.size() < 2) return;
  struct Wanted {
    Sprite* sprite;
    std::shared_ptr<RasterJob> job;
    double area;  // estimated pixels, so the biggest rasters start first
  };
  std::vector<Wanted> wanted;
  for (const auto& [sprite, pixelSize] : draws) {
    if (!sprite || !sprite->vector_) continue;
    // A raster no frame took in time is asked again, as TextureFor would.
    auto& jobs = sprite->jobs_;
    for (auto it = jobs.begin(); it != jobs.end();) {
      if ((*it)->stale && (*it)->done.load(std::memory_order_acquire)) {
        it = jobs.erase(it);
        --JobsWaiting();
      } else {
        ++it;
      }
    }
    const int width = sprite->RasterWidthFor(pixelSize);
    if (!sprite->RastersNowFor(renderer, width)) continue;
    // The same sprite drawn twice at one size is one raster.
    bool twice = std::any_of(wanted.begin(), wanted.end(),
                             [&, &sprite = sprite](const Wanted& w) { return w.sprite == sprite && w.job->width == width; });
    if (twice) continue;
    auto job = std::make_shared<RasterJob>();
    job->svg = sprite->svg_;
    job->file = sprite->file_;
    job->width = width;
    const double aspect = sprite->size.x > 0 ? double(sprite->size.y) / sprite->size.x : 1;
    wanted.push_back({sprite, std::move(job), double(width) * width * aspect});
  }
  if (wanted.size() < 2) return;  // one raster is made where it is drawn, as ever
  std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.area > b.area; });

  // Every thread takes the next job until none is left; the main thread too.
  std::atomic<size_t> next{0};
  auto work = [&wanted, &next] {
    for (size_t i = next.fetch_add(1); i < wanted.size(); i = next.fetch_add(1)) RunJob(*wanted[i].job);
  };
  std::vector<std::thread> helpers;
  const unsigned n = HelperCount(wanted.size());
  helpers.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no thread to be had: the others, or the main thread alone, do the rest
    }
  }
  work();
  for (auto& t : helpers) t.join();

  // Handed over like a worker's rasters: this frame's TextureFor takes them.
  for (Wanted& w : wanted) w.sprite->AddJob(std::move(w.job));
  MadeTogether() += wanted.size();
}

bool Sprite::RasteriseAhead(Renderer& renderer, const Draws& draws) {
  if (!renderer.drawsPixels()) return false;
  struct Wanted {
    std::shared_ptr<RasterJob> job;
    double area;
  };
  std::vector<Wanted> wanted;
  bool pending = false;
  for (const auto& [sprite, pixelSize] : draws) {
    if (!sprite || !sprite->vector_ || sprite->failed_) continue;
    if (sprite->backgroundRaster && renderer.rastersInBackground()) continue;  // its placeholder shows
    const int width = sprite->RasterWidthFor(pixelSize);
    if (std::any_of(sprite->held_.begin(), sprite->held_.end(),
                    [&](const Held* h) { return h->renderer == renderer.id() && h->width == width; }))
      continue;
    auto& jobs = sprite->jobs_;
    auto asked = std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return j->width == width; });
    if (asked != jobs.end() && (*asked)->stale && (*asked)->done.load(std::memory_order_acquire)) {
      jobs.erase(asked);  // its pixels were let go: asked again
      --JobsWaiting();
      asked = jobs.end();
    }
    if (asked != jobs.end()) {
      pending = pending || !(*asked)->done.load(std::memory_order_acquire);
      continue;
    }
    auto job = std::make_shared<RasterJob>();
    job->svg = sprite->svg_;
    job->file = sprite->file_;
    job->width = width;
    const double aspect = sprite->size.x > 0 ? double(sprite->size.y) / sprite->size.x : 1;
    sprite->AddJob(job);
    wanted.push_back({std::move(job), double(width) * width * aspect});
  }
  // The workers take the newest first: queued smallest first, the largest starts first.
  std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.area < b.area; });
  for (Wanted& w : wanted) {
    AheadWorkers().Add(w.job);
    pending = pending || !w.job->done.load(std::memory_order_acquire);
  }
  MadeAhead() += wanted.size();
  return pending;
}

void Sprite::WaitForArtAhead() { AheadWorkers().WaitIdle(); }
void Sprite::SetRasteriseAhead(bool on) { AheadOn() = on; }
bool Sprite::rasteriseAheadOn() { return AheadOn(); }
size_t Sprite::rastersMadeAhead() { return MadeAhead(); }

size_t Sprite::rastersMadeTogether() { return MadeTogether(); }
void Sprite::SetRasteriseTogether(bool on) { TogetherOn() = on; }

void Sprite::EndFrame(float outputScale) {
  auto& m = M();
  ++m.frame;
  auto& jobs = Jobs();
  for (size_t i = jobs.size(); i-- > 0;) {
    RasterJob& j = *jobs[i];
    if (!j.finished && j.done.load(std::memory_order_acquire)) j.finished = m.frame;
    bool untaken = j.finished && j.finished + kUntakenFrames < m.frame;
    if (untaken) {
      j.stale = true;
      j.out = {};
    }
    // Only this list holds it (its sprite took it or is gone), or its pixels are dropped.
    if (jobs[i].use_count() == 1 || untaken) {
      jobs[i] = std::move(jobs.back());
      jobs.pop_back();
    }
  }
  // The budget is for a 1080x1920 output: a smaller window holds the same art in fewer pixels,
  // so its share shrinks with the pixel count (never below the floor a few screens need).
  const size_t budget = std::max(std::min(m.budget, kMinBudget), ShareForOutput(m.budget, outputScale));
  // Over the budget: least recently drawn first, but never what the last two frames drew.
  while (m.bytes > budget && !m.lru.empty() && m.lru.back().lastFrame + 2 < m.frame) m.Evict(&m.lru.back());
  while (!m.lru.empty() && m.lru.back().lastFrame + kIdleFrames < m.frame) m.Evict(&m.lru.back());
}

void Sprite::SetMemoryBudget(size_t bytes) { M().budget = bytes; }
size_t Sprite::memoryBudget() { return M().budget; }
size_t Sprite::MemoryInUse() { return M().bytes; }
void Sprite::WaitForRasters() { Workers().WaitIdle(); }
size_t Sprite::RastersInFlight() { return JobsWaiting(); }

}  // namespace engine
