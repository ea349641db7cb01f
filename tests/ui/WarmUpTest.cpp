// Work done ahead in a window's spare time: in order, a little each frame, never where frames
// are not shown.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Takes its art from the rasterising workers, as a window's renderer does.
class WindowLike : public NullRenderer {
 public:
  WindowLike() : NullRenderer({1080, 1920}) {}
  bool rastersInBackground() const override { return true; }
};

class WarmUp : public UiFixture {
 protected:
  WindowLike window_;
  std::vector<int> done_;
  void Queue(int n, std::chrono::microseconds each = std::chrono::microseconds(0)) {
    for (int i = 0; i < n; ++i) {
      const int id = int(done_.size()) + i + queued_;
      engine().WarmUp([this, id, each] {
        if (each.count() > 0) std::this_thread::sleep_for(each);
        done_.push_back(id);
      });
    }
    queued_ += n;
  }
  int queued_ = 0;
};

TEST_F(WarmUp, WhereFramesAreNotShownItIsDroppedUndone) {
  struct Case {
    const char* name;
    Renderer* renderer;
  } cases[] = {{"an offscreen renderer", &renderer()}, {"no renderer", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine().SetRenderer(c.renderer);
    Queue(3);
    Step();
    EXPECT_TRUE(done_.empty());
    EXPECT_EQ(engine().warmUpsWaiting(), 0u);
  }
}

TEST_F(WarmUp, InAWindowItIsDoneInOrderAMillisecondOrSoAFrameAtMost) {
  engine().SetRenderer(&window_);
  Queue(3);
  for (int frame = 0; frame < 15 && done_.size() < 3; ++frame) Step();
  EXPECT_EQ(done_, (std::vector<int>{0, 1, 2}));
  // Pieces of 0.6 ms: a frame takes two at most (the second begins within the budget), and
  // the queue empties within a few frames a piece even on a busy machine.
  done_.clear();
  Queue(6, std::chrono::microseconds(600));
  for (int frame = 0; frame < 30 && done_.size() < 6; ++frame) {
    const size_t before = done_.size();
    Step();
    EXPECT_LE(done_.size() - before, 2u);
  }
  ASSERT_EQ(done_.size(), 6u);
  for (size_t i = 1; i < done_.size(); ++i) EXPECT_LT(done_[i - 1], done_[i]) << "first queued first";
  EXPECT_EQ(engine().warmUpsWaiting(), 0u);
}

TEST_F(WarmUp, AFrameWhoseLogicIsHeavyLeavesItToTheNextButNotForever) {
  engine().SetRenderer(&window_);
  // Every frame's own logic takes longer than a warm-up may wait for.
  engine().AddFrameHook([] { std::this_thread::sleep_for(Engine::kWarmUpUntil + std::chrono::milliseconds(1)); });
  Queue(2);
  Step();
  EXPECT_TRUE(done_.empty());
  Step(4);
  EXPECT_EQ(done_.size(), 1u) << "one piece every few busy frames";
  Step(5);
  EXPECT_EQ(done_.size(), 2u);
}

}  // namespace
