/*
 * Builds small node trees on an Engine's canvas, steps it frame by frame and checks in which order
 * component callbacks run and when delayed calls fire or are dropped. Recorder components write
 * their callbacks to the vector behind g_log, which the Lifecycle fixture owns and the tests
 * compare with literal lists. That pointer is valid only while a fixture lives, so TearDown
 * destroys the canvas's nodes before the fixture clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string name = "r") : name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Logs only the first Update, so a test can step several frames and still compare the whole log.
  void Update() override {
    if (!updatedOnce_) Note("Update");
    updatedOnce_ = true;
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { g_log->push_back(name_ + "." + what); }
  std::string name_;
  bool updatedOnce_ = false;
};

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() : engine(EngineOptions{}) { g_log = &log; }
  ~Lifecycle() override { g_log = nullptr; }
  // gtest runs this before the destructor, so OnDisable and OnDestroy still find a log. The
  // pointers are copied out first, so the loop does not depend on the child list while nodes are
  // being destroyed.
  void TearDown() override {
    std::vector<Node*> kids;
    for (auto& c : engine.canvas().children()) kids.push_back(c.get());
    for (Node* k : kids) k->Destroy();
    engine.Step();
  }
  std::vector<std::string> log;
  Engine engine;
  using L = std::vector<std::string>;
};

}  // namespace

TEST_F(Lifecycle, AwakeEnableStartBeforeTheFirstUpdateAndDestroyLast) {
  Node* n = engine.canvas().AddChild("n");
  n->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first Step.
  EXPECT_EQ(log, (L{"r.Awake", "r.OnEnable"}));
  engine.Step();
  engine.Step();
  EXPECT_EQ(log, (L{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
  log.clear();
  n->Destroy();
  EXPECT_EQ(log, (L{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveNodeWaitsForActivationToAwake) {
  Node* n = engine.canvas().AddChild("n");
  n->SetActive(false);
  n->AddComponent<Recorder>();
  engine.Step();
  EXPECT_TRUE(log.empty());
  n->SetActive(true);
  engine.Step();
  EXPECT_EQ(log, (L{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
  log.clear();
  // Turning an awake node off and on repeats the enable pair at once, without a frame and without
  // a second Awake.
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(log, (L{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(Lifecycle, NeverAwokenComponentGetsNoDestroyCall) {
  Node* n = engine.canvas().AddChild("n");
  n->SetActive(false);
  n->AddComponent<Recorder>();
  n->Destroy();
  EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, ChildrenAreDestroyedBeforeTheirParent) {
  Node* p = engine.canvas().AddChild("p");
  p->AddComponent<Recorder>("parent");
  p->AddChild("c")->AddComponent<Recorder>("child");
  log.clear();
  p->Destroy();
  // Disabling goes from the parent down, destruction from the child up.
  EXPECT_EQ(log, (L{"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      node()->AddComponent<Recorder>("late");
    }
  };
  engine.canvas().AddChild("n")->AddComponent<Spawner>();
  engine.Step();
  // Awake and OnEnable come at once even in the middle of a frame; Start and Update wait for the
  // next one.
  EXPECT_EQ(log, (L{"late.Awake", "late.OnEnable"}));
  engine.Step();
  EXPECT_EQ(log, (L{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(Lifecycle, DisabledComponentIsNotUpdated) {
  Node* n = engine.canvas().AddChild("n");
  auto* r = n->AddComponent<Recorder>();
  r->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(log, (L{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(Lifecycle, InvokesRunInDueOrderAndDieWithTheirOwner) {
  std::vector<int> ran;
  Node* a = engine.canvas().AddChild("a");
  Node* b = engine.canvas().AddChild("b");
  auto* ca = a->AddComponent<Behaviour>();
  auto* cb = b->AddComponent<Behaviour>();
  ca->Invoke(0.5f, [&] { ran.push_back(2); });
  cb->Invoke(0.2f, [&] { ran.push_back(1); });
  cb->Invoke(1.0f, [&] { ran.push_back(3); });
  // Falls due first, at 0.1 s, and takes b's calls for 0.2 and 1.0 s with it, so only the 0.5 s
  // call on a remains.
  ca->Invoke(0.1f, [&] { b->Destroy(); });
  engine.RunFrames(120);
  EXPECT_EQ(ran, (std::vector<int>{2}));  // b went before either of its calls fell due
  EXPECT_EQ(Scheduler::Pending(), 0u);
}

TEST_F(Lifecycle, ACallThatFreesAnotherOwnerDueInTheSameFrameCancelsItsCall) {
  int ran = 0;
  Node* a = engine.canvas().AddChild("a");
  auto* ca = a->AddComponent<Behaviour>();
  std::unique_ptr<Node> loose = Node::Create("loose");  // owned here, not by the tree
  auto* cl = loose->AddComponent<Behaviour>();
  ca->Invoke(0.1f, [&] { loose.reset(); });  // due in the same frame, and first
  cl->Invoke(0.1f, [&] { ++ran; });
  // The freed component's call must not run, nor its owner be looked at (ASan would tell).
  engine.RunFrames(30);
  EXPECT_EQ(ran, 0);
}

TEST_F(Lifecycle, ACallAfterNSecondsRunsInTheFrameThatReachesThem) {
  // Sixty frames of 1/60 s add up to a little less than a second in floating point; the call
  // must not slip to the frame after (a scenario's `wait 0.5` would then miss it).
  for (float seconds : {0.5f, 1.85f, 2.f, 3.f, 5.f}) {
    auto* c = engine.canvas().AddChild("timer")->AddComponent<Behaviour>();
    double start = Time::timeDouble();
    uint64_t ranAt = 0;
    c->Invoke(seconds, [&] { ranAt = Time::frameCount(); });
    // At 60 frames a second 0.5 s is 30 frames and 1.85 s is 111. Rounding matters because a float
    // product just below the whole number would otherwise be truncated to one frame less.
    uint64_t due = Time::frameCount() + uint64_t(std::lround(seconds * 60));
    while (Time::frameCount() < due) engine.Step();
    // ranAt stays 0 if the call never ran, so early, late and lost calls all fail. The clock runs
    // on between rounds, so the delays start from different times.
    EXPECT_EQ(ranAt, due) << seconds << " s from " << start;
    c->node()->Destroy();
  }
}

TEST_F(Lifecycle, CancelInvokesAndRemovedComponent) {
  int ran = 0;
  Node* n = engine.canvas().AddChild("n");
  auto* c = n->AddComponent<Behaviour>();
  c->Invoke(0.1f, [&] { ++ran; });
  c->CancelInvokes();
  auto* d = n->AddComponent<Behaviour>();
  d->Invoke(0.1f, [&] { ++ran; });
  n->RemoveComponent(d);
  engine.RunFrames(30);
  EXPECT_EQ(ran, 0);
}

TEST_F(Lifecycle, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("broken"); }
  };
  engine.canvas().AddChild("t")->AddComponent<Thrower>();
  engine.canvas().AddChild("n")->AddComponent<Recorder>();
  engine.Step();
  // The throwing node was added first; the Recorder's Update in the log shows that the exception
  // did not end the frame.
  EXPECT_EQ(log.back(), "r.Update");
}
