#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class Renderer;

// Where one frame's time went, in milliseconds. Logic: input, posted work, the scene's updates,
// scheduled calls, frame hooks. Layout: the canvas's and the overlay's updates and the tweens
// (the UI's own work of moving, sizing and filling its controls). Draw: the traversal that
// places and draws every node. Present: handing the frame to the screen.
struct FramePhases {
  double logic = 0, layout = 0, draw = 0, present = 0;
  double work() const { return logic + layout + draw + present; }
};

// Frame timing as the player feels it: the last few seconds of frames for the F3 overlay, and
// one line per frame in the file given by --frame-log. One per process, across restarts.
class FrameStats {
 public:
  static constexpr size_t kHistory = 240;  // four seconds at 60 frames a second

  static FrameStats& Get();
  ~FrameStats();

  // A frame began at `startSeconds` (steady clock, any origin) and took `phases`.
  void Record(double startSeconds, const FramePhases& phases);
  const FramePhases& last() const { return last_; }
  // Milliseconds from the previous frame's start to this one's (what a player sees as the
  // frame time, waiting included); 0 for the first.
  double lastInterval() const { return lastInterval_; }
  uint64_t frames() const { return frames_; }
  // The median and the largest frame interval over the history (ms).
  double MedianInterval() const;
  double WorstInterval() const;

  // The log: a header line, then "t frame logic layout draw present" per frame (seconds since
  // the first frame, milliseconds after). False with `error` when the file cannot be written.
  bool OpenLog(const std::filesystem::path& file, std::string& error);
  void CloseLog();

  // The on-screen graph, toggled by F3.
  bool overlayShown() const { return overlay_; }
  void SetOverlay(bool shown) { overlay_ = shown; }
  void DrawOverlay(Renderer& renderer) const;

  void Reset();

 private:
  FramePhases last_;
  double lastInterval_ = 0;
  double firstStart_ = -1, prevStart_ = -1;
  uint64_t frames_ = 0;
  std::array<float, kHistory> interval_{};
  std::array<float, kHistory> work_{};
  size_t filled_ = 0, next_ = 0;
  std::FILE* log_ = nullptr;
  bool overlay_ = false;
};

}  // namespace engine
