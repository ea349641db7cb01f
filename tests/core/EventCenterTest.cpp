/*
 * Pins down how the event centre registers, matches, calls and removes listeners. Handlers append
 * what they receive to a recorder, so a test registers some, broadcasts, and compares the recorded
 * text, the debug log or the message of a raised error. The first listener on a code fixes the
 * argument types for that code until its last listener is removed. Registrations are static state
 * shared by all tests, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/core/EventCenter.h"

using namespace game;

namespace {

// The number appears in recorded calls such as "5001/1/add", and the type's name appears in the
// expected mismatch messages.
enum class TestAction { Shown = 5001 };

// Records what its handlers receive.
struct Recorder {
  std::vector<std::string> calls;
  void OnNone() { calls.push_back("none"); }
  void OnAlsoNone() { calls.push_back("also"); }
  void OnBool(bool b) { calls.push_back(b ? "true" : "false"); }
  void OnText(const std::string& s) { calls.push_back(s); }
  void OnAction(TestAction a, int amount, bool set) {
    calls.push_back(std::to_string(int(a)) + "/" + std::to_string(amount) + "/" + (set ? "set" : "add"));
  }
  // Only its signature matters: it gives the centre a listener with six arguments to store.
  void OnSix(int, int, int, int, int, int) {}
};

class EventCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventCenter::Reset();
    // Log lines are kept in memory across tests, and several checks compare the full list of debug
    // lines.
    engine::Log::ClearMemory();
  }
  void TearDown() override { EventCenter::Reset(); }

  // Keeps the debug lines in the order they were logged, so one comparison checks text, order and
  // number together.
  static std::vector<std::string> DebugLines() {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Debug) out.push_back(l.text);
    return out;
  }

  // Returns the message of the raised EventError. The fallback text matches no expected message,
  // so a call that fails to raise shows up as a plain difference; exceptions of other types pass
  // through and fail the test.
  template <class F>
  static std::string ErrorOf(F&& f) {
    try {
      f();
    } catch (const EventError& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(EventCenterTest, BroadcastWithoutListenerOnlyLogs) {
  // A code nobody listens to is no error, whether the broadcast carries zero, one or three
  // arguments: each call logs one line and returns.
  EventCenter::Broadcast(EventType::ExpChange);
  EventCenter::Broadcast(EventType::UiChange, true);
  EventCenter::Broadcast(EventType::ActionChange, TestAction::Shown, 1, false);
  EventCenter::Broadcast(EventType::AdsClose, "60101");
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{
                              "<color=#FF99CC> 没有 ExpChange 事件码</color>",
                              "<color=#FF99CC> 没有 UiChange 事件码</color>",
                              "<color=#FF99CC> 没有 ActionChange 事件码",
                              "<color=#FF99CC> 没有 AdsClose 事件码</color>",
                          }));
}

TEST_F(EventCenterTest, ListenersAreCalledInOrderWithTheArguments) {
  Recorder a, b;
  EventCenter::AddListener(EventType::ActionChange, CallBack(&a, &Recorder::OnAction));
  EventCenter::AddListener(EventType::ActionChange, CallBack(&b, &Recorder::OnAction));
  EventCenter::AddListener(EventType::AdsClose, CallBack(&a, &Recorder::OnText));
  EventCenter::Broadcast(EventType::ActionChange, TestAction::Shown, 1, false);
  EventCenter::Broadcast(EventType::AdsClose, "60101");  // a literal is a string argument
  EXPECT_EQ(a.calls, (std::vector<std::string>{"5001/1/add", "60101"}));
  EXPECT_EQ(b.calls, (std::vector<std::string>{"5001/1/add"}));
}

TEST_F(EventCenterTest, AddingAnotherTypeRaisesAndKeepsTheRegisteredListener) {
  Recorder r;
  EventCenter::AddListener(EventType::UiChange, CallBack(&r, &Recorder::OnBool));
  EXPECT_EQ(ErrorOf([&] { EventCenter::AddListener(EventType::UiChange, CallBack(&r, &Recorder::OnNone)); }),
            "尝试为事件UiChange添加不同类型的委托，当前事件所对应的委托是CallBack<bool>，要添加的委托类型为CallBack");
  // The rejected add must leave the list as it was: the bool listener is still registered and is
  // called exactly once.
  EventCenter::Broadcast(EventType::UiChange, false);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"false"}));
}

TEST_F(EventCenterTest, TypeMismatchMessagesNameTheTypes) {
  Recorder r;
  EventCenter::AddListener(EventType::ActionChange, CallBack(&r, &Recorder::OnAction));
  // The listener's argument types are spelled out by name, and std::string is written as plain
  // "string".
  EXPECT_EQ(ErrorOf([&] { EventCenter::AddListener(EventType::ActionChange, CallBack(&r, &Recorder::OnText)); }),
            "尝试为事件ActionChange添加不同类型的委托，当前事件所对应的委托是CallBack<TestAction, int, bool>，"
            "要添加的委托类型为CallBack<string>");
  EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(EventType::ActionChange, CallBack(&r, &Recorder::OnBool)); }),
            "移除监听错误：尝试为事件ActionChange移除不同类型的委托，当前委托类型为CallBack<TestAction, int, bool>，"
            "要移除的委托类型为CallBack<bool>");
  // The listener takes three arguments and only two are sent. A broadcast must match the
  // registered types in number as well as in kind.
  EXPECT_EQ(ErrorOf([&] { EventCenter::Broadcast(EventType::ActionChange, TestAction::Shown, 1); }),
            "广播事件错误：事件ActionChange对应委托具有不同的类型");
  // After a refused add, a refused removal and a refused broadcast, the original listener still
  // works and has seen none of the failed calls.
  EventCenter::Broadcast(EventType::ActionChange, TestAction::Shown, 2, true);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"5001/2/set"}));
}

TEST_F(EventCenterTest, AddedTwiceRemovedOnceIsCalledOnce) {
  Recorder r;
  EventCenter::AddListener(EventType::ExpChange, CallBack(&r, &Recorder::OnNone));
  // Equal listeners are not merged: the list holds two entries, so one broadcast calls the handler
  // twice, and a removal takes just one entry away.
  EventCenter::AddListener(EventType::ExpChange, CallBack(&r, &Recorder::OnNone));
  EventCenter::Broadcast(EventType::ExpChange);
  EXPECT_EQ(r.calls.size(), 2u);
  EventCenter::RemoveListener(EventType::ExpChange, CallBack(&r, &Recorder::OnNone));
  r.calls.clear();
  EventCenter::Broadcast(EventType::ExpChange);
  EXPECT_EQ(r.calls.size(), 1u);
  EXPECT_TRUE(EventCenter::GetListenerExistence(EventType::ExpChange));
}

TEST_F(EventCenterTest, ListenersAreEqualByOwnerAndHandler) {
  // CallBack objects are built afresh for each call, so a removal can find its entry only by
  // comparing owner and handler. Two recorders sharing a handler, and one recorder with two
  // handlers, test the two halves of that comparison.
  Recorder a, b;
  EventCenter::AddListener(EventType::ExpChange, CallBack(&a, &Recorder::OnNone));
  EventCenter::AddListener(EventType::ExpChange, CallBack(&b, &Recorder::OnNone));
  EventCenter::AddListener(EventType::ExpChange, CallBack(&a, &Recorder::OnAlsoNone));
  // Neither another owner's handler nor another handler of the same owner matches.
  EventCenter::RemoveListener(EventType::ExpChange, CallBack(&a, &Recorder::OnNone));
  EventCenter::Broadcast(EventType::ExpChange);
  EXPECT_TRUE(a.calls == std::vector<std::string>{"also"});
  EXPECT_TRUE(b.calls == std::vector<std::string>{"none"});
}

TEST_F(EventCenterTest, RemovalTakesTheLastEqualEntry) {
  Recorder a;
  std::vector<std::string> order;
  // Kept in a variable so that the add and the later removal use the same closure type; a second
  // lambda with identical text would have a type of its own.
  auto first = [&] { order.push_back("lambda"); };
  EventCenter::AddListener(EventType::BackChange, CallBack(&a, &Recorder::OnNone));
  // The empty angle brackets state that the handler takes no arguments, as a lambda offers no
  // member signature to deduce this from.
  EventCenter::AddListener(EventType::BackChange, CallBack<>(&a, first));
  EventCenter::AddListener(EventType::BackChange, CallBack(&a, &Recorder::OnNone));
  EventCenter::RemoveListener(EventType::BackChange, CallBack(&a, &Recorder::OnNone));
  // Left: OnNone, lambda. A broadcast shows the order.
  EventCenter::AddListener(EventType::BackChange, CallBack<>(&a, [&] { order.push_back("end:" + std::to_string(a.calls.size())); }));
  EventCenter::Broadcast(EventType::BackChange);
  EXPECT_EQ(order, (std::vector<std::string>{"lambda", "end:1"}));
  // The same lambda expression on the same owner is the same handler.
  EventCenter::RemoveListener(EventType::BackChange, CallBack<>(&a, first));
  order.clear();
  EventCenter::Broadcast(EventType::BackChange);
  // The lambda is gone, and the count reached 2 because a.calls was not cleared between the
  // broadcasts.
  EXPECT_EQ(order, (std::vector<std::string>{"end:2"}));
}

TEST_F(EventCenterTest, RemovingTheOnlyListenerRemovesTheCode) {
  Recorder r;
  EventCenter::AddListener(EventType::TjChange, CallBack(&r, &Recorder::OnNone));
  EXPECT_TRUE(EventCenter::GetListenerExistence(EventType::TjChange));
  EventCenter::RemoveListener(EventType::TjChange, CallBack(&r, &Recorder::OnNone));
  EXPECT_FALSE(EventCenter::GetListenerExistence(EventType::TjChange));
  // The code is gone, so a listener of another type may now register.
  EventCenter::AddListener(EventType::TjChange, CallBack(&r, &Recorder::OnBool));
  EventCenter::RemoveListener(EventType::TjChange, CallBack(&r, &Recorder::OnBool));
  // Drops earlier lines so that the comparison covers the last broadcast alone. Its "no such code"
  // line shows that the bool listener's removal freed the code too.
  engine::Log::ClearMemory();
  EventCenter::Broadcast(EventType::TjChange);
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"<color=#FF99CC> 没有 TjChange 事件码</color>"}));
}

TEST_F(EventCenterTest, RemovingFromAMissingCode) {
  Recorder r;
  // Removing from a code without listeners does not raise. With a handler that takes no arguments
  // it leaves one debug line, while the one-argument form below leaves none.
  EventCenter::RemoveListener(EventType::HurdleChange, CallBack(&r, &Recorder::OnNone));
  EventCenter::RemoveListener(EventType::UiChange, CallBack(&r, &Recorder::OnBool));  // silent
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"没有这个事件码 : HurdleChange"}));
}

TEST_F(EventCenterTest, ChangesDuringABroadcastTakeEffectFromTheNext) {
  Recorder panel, other, late;
  // The first handler closes "its panel": it removes itself and the next listener, and adds one.
  struct Closer {
    Recorder* panel;
    Recorder* other;
    Recorder* late;
    int calls = 0;
    void OnUi(bool) {
      ++calls;
      // A CallBack built from this equals the one the test registered with &closer, since owner
      // and handler are the same.
      EventCenter::RemoveListener(EventType::UiChange, CallBack(this, &Closer::OnUi));
      EventCenter::RemoveListener(EventType::UiChange, CallBack(other, &Recorder::OnBool));
      EventCenter::AddListener(EventType::UiChange, CallBack(late, &Recorder::OnBool));
    }
  } closer{&panel, &other, &late};
  EventCenter::AddListener(EventType::UiChange, CallBack(&closer, &Closer::OnUi));
  EventCenter::AddListener(EventType::UiChange, CallBack(&other, &Recorder::OnBool));
  EventCenter::Broadcast(EventType::UiChange, true);
  EXPECT_EQ(closer.calls, 1);
  // The broadcast works on the listeners present when it began: this one is still called although
  // it was removed moments before, and the newly added one has to wait.
  EXPECT_EQ(other.calls, (std::vector<std::string>{"true"}));
  EXPECT_TRUE(late.calls.empty());
  EventCenter::Broadcast(EventType::UiChange, false);
  EXPECT_EQ(closer.calls, 1);
  EXPECT_EQ(other.calls.size(), 1u);
  // The second broadcast sees the changed list, in which only the late listener is left.
  EXPECT_EQ(late.calls, (std::vector<std::string>{"false"}));
}

TEST_F(EventCenterTest, RemovingTheLastListenerDuringItsBroadcast) {
  struct SelfRemover {
    int calls = 0;
    void On() {
      ++calls;
      // When the second object removes itself the list becomes empty, so the code disappears while
      // its broadcast is still running.
      EventCenter::RemoveListener(EventType::ExpChange, CallBack(this, &SelfRemover::On));
    }
  } a, b;
  EventCenter::AddListener(EventType::ExpChange, CallBack(&a, &SelfRemover::On));
  EventCenter::AddListener(EventType::ExpChange, CallBack(&b, &SelfRemover::On));
  EventCenter::Broadcast(EventType::ExpChange);
  // The first listener's removal must not make the broadcast skip the second.
  EXPECT_EQ(a.calls + b.calls, 2);
  EXPECT_FALSE(EventCenter::GetListenerExistence(EventType::ExpChange));
}

TEST_F(EventCenterTest, SixArgumentListenersRegister) {
  Recorder r;
  // Nothing is broadcast here; the test covers registration and removal for this signature.
  EventCenter::AddListener(EventType::AdsTypeChange, CallBack(&r, &Recorder::OnSix));
  EXPECT_TRUE(EventCenter::GetListenerExistence(EventType::AdsTypeChange));
  EventCenter::RemoveListener(EventType::AdsTypeChange, CallBack(&r, &Recorder::OnSix));
  EXPECT_FALSE(EventCenter::GetListenerExistence(EventType::AdsTypeChange));
}

}  // namespace
