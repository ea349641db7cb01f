// Scenario commands of the platform gateway: the platform login and the gift-code request.
#include "game/platform/PlatformScenarioCommands.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/Node.h"
#include "engine/app/Session.h"
#include "engine/runner/Actions.h"
#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/UiQuery.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/Services.h"
#include "game/platform/TapTapManager.h"
#include "sdk/publisher/Account.h"

namespace game {
namespace {
using engine::CommandContext;
using engine::CommandResult;
using Args = std::vector<std::string>;
using Account = sdk::publisher::Account;

// Upper limit on the frames WaitFor runs, so a login that never completes fails the command
// instead of hanging the scenario.
constexpr int kFramesForAnswer = 30;

// Taps a control of the platform's login window.
bool TapWindow(CommandContext& c, const char* name) {
  engine::Node* window = Account::Get().window();
  engine::Node* n = window ? window->FindDeep(name) : nullptr;
  // A control that exists but is hidden counts as absent, so no tap is sent to whatever else is
  // shown at that point of the screen.
  if (!n || !n->activeInHierarchy()) return false;
  engine::TapAt(c.session, engine::ScreenCentre(*n));
  return true;
}

// Runs frames until the login task completes.
bool WaitFor(CommandContext& c, const TapTapManager::Task<TapTapManager::Void>& task) {
  // The task is tested before each frame, so one that is already done costs no frames.
  for (int i = 0; i < kFramesForAnswer && !task.done(); ++i) c.session.Frames(1);
  return task.done();
}

// The first word is read without a size check, so the caller must pass at least one. Each action
// checks the exact word count itself, which is what makes reading the nickname in a[1] valid.
CommandResult Platform(CommandContext& c, const Args& a) {
  TapTapManager* m = Service<TapTapManager>();
  if (!m) return CommandResult::Fail("platform: there is no TapTapManager in the scene");
  const std::string& what = a[0];
  if (what == "login") {
    if (a.size() != 2) return CommandResult::Fail("platform login: give the nickname to log in with");
    // The task is kept and awaited only at the end, because it cannot complete until the window is
    // answered. The window is looked for straight after the call, with no frame run in between.
    auto task = m->LoginAsync();
    if (!Account::Get().window())
      return CommandResult::Fail("platform login: the platform's login window did not open");
    // The tap must come before the typing, since TypeText is given no target control.
    if (!TapWindow(c, Account::kNicknameField))
      return CommandResult::Fail("platform login: no nickname field");
    engine::TypeText(c.session, a[1]);
    if (!TapWindow(c, Account::kConfirmButton)) return CommandResult::Fail("platform login: no login button");
    // A window still open right after the confirming tap is taken as a refusal. Its error text
    // goes into the failure message, and stays empty if the node or its Text component is not
    // found.
    if (Account::Get().window()) {
      std::string why;
      if (engine::Node* e = Account::Get().window()->FindDeep(Account::kErrorText))
        if (auto* t = e->GetComponent<engine::Text>()) why = t->text;
      return CommandResult::Fail(
          fmt::format("platform login: the login window refused \"{}\" ({})", a[1], why));
    }
    if (!WaitFor(c, task)) return CommandResult::Fail("platform login: the login did not complete");
    return CommandResult::Ok();
  }
  if (what == "cancel-login") {
    if (a.size() != 1) return CommandResult::Fail("platform cancel-login takes no more words");
    auto task = m->LoginAsync();
    if (!TapWindow(c, Account::kCancelButton))
      return CommandResult::Fail("platform cancel-login: the platform's login window did not open");
    // Success means that the login task ended after the tap on cancel; the result it carries is
    // not examined.
    if (!WaitFor(c, task)) return CommandResult::Fail("platform cancel-login: the login did not complete");
    return CommandResult::Ok();
  }
  return CommandResult::Fail(
      fmt::format("platform: unknown action \"{}\" (login NAME or cancel-login)", what));
}

CommandResult GiftCode(CommandContext& c, const Args& a) {
  TapTapManager* m = Service<TapTapManager>();
  if (!m) return CommandResult::Fail("giftcode: there is no TapTapManager in the scene");
  m->SendKeyCode(a[0]);
  // The answer comes from another thread: wait for the exchange (bounded by its own time-out),
  // then run the frames in which its handler runs.
  if (!m->http().WaitIdle(std::chrono::milliseconds(int64_t(TapTapManager::HttpTimeoutMs()) + 2000)))
    return CommandResult::Fail("giftcode: the request did not end within its time-out");
  c.session.Frames(2);
  // Reports that the exchange ended and its frames ran, not that the code was accepted. A scenario
  // that cares about the outcome has to check it separately.
  return CommandResult::Ok();
}

}  // namespace

// Needs no TapTapManager yet, as both handlers look the service up each time they run.
void RegisterPlatformScenarioCommands() {
  engine::RegisterScenarioCommands({
      {"platform", "platform login NAME | platform cancel-login",
       "Starts the platform login (LoginAsync) and answers its window: logs in with nickname NAME, or "
       "cancels.",
       1, 2, Platform},
      {"giftcode", "giftcode \"CODE\"",
       "Sends gift code CODE (SendKeyCode) and waits until its answer has been handled.", 1, 1, GiftCode},
  });
}

}  // namespace game
