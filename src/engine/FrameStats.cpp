/*
 * Keeps the timing of recent frames in a fixed ring and shows it two ways, as one log line per
 * frame and as a bar graph with a caption. Record feeds both the ring and the log, while the
 * median, the worst interval and the overlay only read what it stored. One instance, made on first
 * use, serves the whole process and closes its log when destroyed.
 */
#include "engine/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"

namespace engine {

FrameStats& FrameStats::Get() {
  static FrameStats stats;
  return stats;
}

FrameStats::~FrameStats() { CloseLog(); }

// The ring's old values stay in place, since a zero filled_ hides them; the log file and the
// overlay switch are left as they are.
void FrameStats::Reset() {
  last_ = {};
  lastInterval_ = 0;
  firstStart_ = prevStart_ = -1;
  frames_ = 0;
  filled_ = next_ = 0;
}

void FrameStats::Record(double start, const FramePhases& phases) {
  if (firstStart_ < 0) {
    firstStart_ = start;
    // The absolute start lets another process (the start-up benchmark) place the frames.
    if (log_) fmt::print(log_, "# first frame began at {:.6f} s on the steady clock\n", start);
  }
  // Starts of 10.000 and 10.016 s give 16 ms. The interval ends where this frame begins, so a
  // frame's long work appears in its own sample and the delay it causes in the next one.
  lastInterval_ = prevStart_ < 0 ? 0 : (start - prevStart_) * 1000.0;
  prevStart_ = start;
  last_ = phases;
  ++frames_;
  interval_[next_] = float(lastInterval_);
  work_[next_] = float(phases.work());
  // next_ is the slot to write next; once the ring is full that slot holds the oldest sample,
  // which the next frame overwrites.
  next_ = (next_ + 1) % kHistory;
  filled_ = std::min(kHistory, filled_ + 1);
  if (log_)
    fmt::print(log_, "{:.4f} {:.3f} {:.3f} {:.3f} {:.3f} {:.3f}\n", start - firstStart_, lastInterval_,
               phases.logic, phases.layout, phases.draw, phases.present);
}

double FrameStats::MedianInterval() const {
  if (filled_ == 0) return 0;
  // A copy, because nth_element reorders its input and the ring must keep its time order. With an
  // even count the upper middle value is taken: 10, 12, 16, 30 gives 16.
  std::vector<float> v(interval_.begin(), interval_.begin() + long(filled_));
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double FrameStats::WorstInterval() const {
  if (filled_ == 0) return 0;
  return *std::max_element(interval_.begin(), interval_.begin() + long(filled_));
}

bool FrameStats::OpenLog(const std::filesystem::path& file, std::string& error) {
  CloseLog();
  std::error_code ec;
  // With the error code a folder that can't be made does not throw; the failed fopen below reports
  // it instead.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  log_ = std::fopen(file.string().c_str(), "w");
  if (!log_) {
    error = "cannot write " + file.string();
    return false;
  }
  fmt::print(log_, "# t_s frame_ms logic_ms layout_ms draw_ms present_ms\n");
  return true;
}

void FrameStats::CloseLog() {
  if (log_) std::fclose(log_);
  // Null marks the log as closed, which Record tests and which makes a second close harmless.
  log_ = nullptr;
}

void FrameStats::DrawOverlay(Renderer& r) const {
  Vec2i out = r.outputSize();
  float k = std::max(0.5f, out.x / 1080.f);  // sized for the logical screen
  // Three pixels a sample at scale 1, so 720 wide, unless the output is too narrow for that.
  float w = std::min(float(out.x) - 20 * k, kHistory * 3 * k), h = 160 * k;
  Rect box{10 * k, 10 * k, w, h + 56 * k};
  r.FillRect(box, Color{0, 0, 0, 170});
  // Bars of the last frames, oldest on the left; 50 ms fills the height.
  float bw = w / kHistory, base = box.y + box.h - 6 * k, perMs = h / 50.f;
  for (size_t i = 0; i < filled_; ++i) {
    // Adding kHistory first keeps the unsigned subtraction from wrapping. With 5 samples and next_
    // at 5, i = 0 reads slot 0; with a full ring it reads slot 5, the oldest.
    size_t at = (next_ + kHistory - filled_ + i) % kHistory;
    float ms = interval_[at], work = work_[at];
    // The limits sit just above one and two frames at 60 a second (16.7 and 33.3 ms), so small
    // jitter does not change the colour.
    Color c = ms <= 17.5f ? Color{90, 210, 120, 255}
              : ms <= 34  ? Color{250, 200, 60, 255}
                          : Color{240, 80, 70, 255};
    // A partly filled history is pushed to the right, so the newest bar is always at the right
    // edge.
    float x = box.x + (kHistory - filled_ + i) * bw;
    float bh = std::min(h, ms * perMs);
    r.FillRect({x, base - bh, std::max(1.f, bw - 1), bh}, c.WithAlpha(150));
    // Drawn second and from the same base, so the work covers the lower part of the paler interval
    // bar.
    float wh = std::min(h, work * perMs);
    r.FillRect({x, base - wh, std::max(1.f, bw - 1), wh}, Color{120, 170, 255, 230});
  }
  for (float line : {1000.f / 60, 1000.f / 30})
    r.FillRect({box.x, base - line * perMs, w, std::max(1.f, k)}, Color{255, 255, 255, 120});
  // What this frame drew before the overlay: draw calls and output pixels painted.
  const Renderer::Stats& drawn = r.stats();
  std::string caption = fmt::format(
      "frame {:.1f} ms median, {:.1f} worst | work {:.1f} ms (logic {:.1f} layout {:.1f} draw {:.1f} present "
      "{:.1f}) | {} draws, {:.2f} Mpx",
      MedianInterval(), WorstInterval(), last_.work(), last_.logic, last_.layout, last_.draw, last_.present,
      drawn.fills + drawn.textures, drawn.pixels / 1e6);
  TextStyle style;
  style.fontSize = 26;
  style.color = Color::White();
  style.align = TextAlign::UpperLeft;
  style.wrap = false;
  style.richText = false;
  if (const TextImage* img = TextEngine::Get().Render(r, caption, style, 0, k); img && img->texture) {
    Vec2i ts = img->texture->size();
    // Shrinks a caption wider than the box but never enlarges a short one; the inner max avoids
    // dividing by zero.
    float scale = std::min(1.f, (w - 12 * k) / std::max(1, ts.x));
    r.DrawTexture(*img->texture, {0, 0, float(ts.x), float(ts.y)},
                  {box.x + 6 * k, box.y + 6 * k, ts.x * scale, ts.y * scale}, Color::White());
  }
}

}  // namespace engine
