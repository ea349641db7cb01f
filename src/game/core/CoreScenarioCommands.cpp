// Scenario commands of the core framework: panels, toasts, pop-up texts and the compliance kit.
#include "game/core/CoreScenarioCommands.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/runner/Actions.h"
#include "engine/runner/ScenarioCommands.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/Badge.h"
#include "game/core/EnumUIType.h"
#include "game/core/HudManager.h"
#include "game/core/PanelRegistry.h"
#include "game/core/PanelTransition.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "sdk/publisher/ComplianceKit.h"

namespace game {
namespace {
using engine::CommandContext;
using engine::CommandResult;
using Args = std::vector<std::string>;

// UiShowList has the top panel last, so it is walked backwards to print the top first.
std::string ShownList() {
  auto* ui = Service<UIManager>();
  if (!ui || ui->UiShowList.empty()) return "none";
  std::string out;
  for (auto it = ui->UiShowList.rbegin(); it != ui->UiShowList.rend(); ++it)
    out += (out.empty() ? "" : ", ") + EnumUITypeName(*it);
  return out;
}

// On failure `error` is set and `out` keeps its value. The word "none" parses successfully, so
// commands that need a real panel must refuse it themselves.
bool ParsePanel(const std::string& word, EnumUIType& out, std::string& error) {
  auto t = EnumUITypeFromName(word);
  if (!t) {
    error = fmt::format("\"{}\" is not a panel name (MainPanel, LoginPanel, ... or none)", word);
    return false;
  }
  out = *t;
  return true;
}

CommandResult ExpectTop(CommandContext&, const Args& a) {
  EnumUIType want = EnumUIType::none;
  std::string err;
  if (!ParsePanel(a[0], want, err)) return CommandResult::Fail("expect-top: " + err);
  // A missing panel manager counts as no panel shown, so `expect-top none` passes without one.
  EnumUIType top = Service<UIManager>() ? Service<UIManager>()->ShowUi() : EnumUIType::none;
  if (top == want) return CommandResult::Ok();
  return CommandResult::Fail(fmt::format("expect-top: the top panel is {}, not {} (shown, top first: {})",
                                         EnumUITypeName(top), a[0], ShownList()));
}

CommandResult ExpectOpen(CommandContext&, const Args& a, bool open) {
  EnumUIType want = EnumUIType::none;
  std::string err;
  const char* cmd = open ? "expect-open" : "expect-closed";
  // An empty `err` here means the word parsed but was none, which gets its own message.
  if (!ParsePanel(a[0], want, err) || want == EnumUIType::none)
    return CommandResult::Fail(std::string(cmd) + ": " + (err.empty() ? "none is not a panel" : err));
  auto* ui = Service<UIManager>();
  // An entry with a null pointer counts as not shown, so the key alone is not enough. Without a
  // panel manager every panel is closed, and expect-closed passes.
  bool shown = ui && ui->ShowUiList.count(want) && ui->ShowUiList.at(want);
  if (shown == open) return CommandResult::Ok();
  return CommandResult::Fail(fmt::format("{}: {} is {} (shown, top first: {})", cmd, a[0],
                                         shown ? "open" : "not open", ShownList()));
}

// Texts shown since the previous expectation of the same kind; the expectation consumes them.
CommandResult ExpectShown(const char* cmd, std::vector<std::string>& seen, size_t& from,
                          const std::string& text) {
  // The clamp keeps the start inside the list if the history has become shorter than the
  // remembered position.
  std::vector<std::string> since(seen.begin() + std::min(from, seen.size()), seen.end());
  // Moves on before comparing, so a failed expectation consumes the texts too. With "A" and "B"
  // shown since the last check, expecting "B" passes and also uses up "A"; a following expectation
  // of "A" fails unless it is shown again.
  from = seen.size();
  for (auto& s : since)
    if (s == text) return CommandResult::Ok();
  std::string list;
  for (auto& s : since) list += (list.empty() ? "\"" : ", \"") + s + "\"";
  return CommandResult::Fail(fmt::format("{}: \"{}\" was not shown since the last {} (shown: {})", cmd, text,
                                         cmd, list.empty() ? "nothing" : list));
}

// Positions in the two histories up to which texts are consumed. They are separate, so expecting a
// toast does not use up pop-ups.
size_t g_toastFrom = 0, g_popupFrom = 0;

CommandResult ExpectBadge(CommandContext& c, const Args& a) {
  if (a[1] != "on" && a[1] != "off")
    return CommandResult::Fail(fmt::format("expect-badge: \"{}\" is neither on nor off", a[1]));
  engine::Node* control = engine::FindActiveControl(c.engine(), a[0]);
  if (!control) return CommandResult::Fail(fmt::format("expect-badge: no active control named {}", a[0]));
  const bool want = a[1] == "on";
  // The badge is fetched only for the failure text, which gives its count or says there is none;
  // ShownOn decides the result.
  const engine::Badge* badge = control->GetComponent<engine::Badge>();
  const bool shown = engine::Badge::ShownOn(control);
  if (shown == want) return CommandResult::Ok();
  return CommandResult::Fail(fmt::format("expect-badge: the badge on {} is {}{}", a[0], shown ? "shown" : "not shown",
                                         badge ? fmt::format(" (count {})", badge->count()) : " (it has none)"));
}

CommandResult Transitions(CommandContext&, const Args& a) {
  if (a[0] == "on" || a[0] == "off") {
    PanelTransition::SetEnabled(a[0] == "on");
    return CommandResult::Ok();
  }
  if (a[0] == "auto") {
    // An empty optional removes the forced on or off, so the ui.transitions setting decides again.
    PanelTransition::SetEnabled(std::nullopt);
    return CommandResult::Ok();
  }
  return CommandResult::Fail(fmt::format("transitions: \"{}\" is not on, off or auto", a[0]));
}

CommandResult Compliance(CommandContext& c, const Args& a) {
  using K = sdk::publisher::ComplianceKit;
  // Translates the answer into the name of the kit's button; any other word gives null and is
  // refused below.
  const char* button = a[0] == "adult"   ? K::kAdultButton
                       : a[0] == "minor" ? K::kMinorButton
                       : a[0] == "close" ? K::kCloseButton
                                         : nullptr;
  if (!button)
    return CommandResult::Fail("compliance: answer with adult, minor or close, not \"" + a[0] + "\"");
  engine::Node* window = K::Get().window();
  if (!window) return CommandResult::Fail("compliance: the real-name window is not shown");
  engine::Node* b = window->FindDeep(button);
  // The button must be active, or the tap below would land on whatever else lies at that point.
  if (!b || !b->activeInHierarchy())
    return CommandResult::Fail(std::string("compliance: no active ") + button);
  // Taps the centre of the button through the session instead of calling its handler, so the
  // answer takes the same input path as a player's touch.
  engine::TapAt(c.session, engine::ScreenCentre(*b));
  return CommandResult::Ok();
}

// A test shortcut: opens a panel as a screen would, with the ID turned into its data by the
// reader registered beside the panel.
CommandResult Open(CommandContext&, const Args& a) {
  EnumUIType ui = EnumUIType::none;
  std::string err;
  if (!ParsePanel(a[0], ui, err) || ui == EnumUIType::none)
    return CommandResult::Fail("open: " + (err.empty() ? "none is not a panel" : err));
  if (!Service<UIManager>()) return CommandResult::Fail("open: there is no panel manager");
  // Stays empty when no ID is given, and the panel is then opened without data.
  std::any data;
  if (a.size() > 1) {
    const PanelRegistry::Entry* entry = PanelRegistry::Find(ui);
    // A panel without a registered reader cannot use an ID, so giving one is an error rather than
    // silently ignored.
    if (!entry || !entry->openData) return CommandResult::Fail(fmt::format("open: {} takes no ID", a[0]));
    data = entry->openData(a[1]);
    // The reader reports an unknown ID by returning an empty value. Failing here keeps the panel
    // from opening as though no ID had been given.
    if (!data.has_value())
      return CommandResult::Fail(fmt::format("open: {} has nothing for the ID \"{}\"", a[0], a[1]));
  }
  Service<UIManager>()->OpenUI(ui, data);
  return CommandResult::Ok();
}

}  // namespace

void RegisterCoreScenarioCommands() {
  // Looks up the panel manager on each call, so a manager replaced by a new scene is picked up.
  // nullopt says there is no manager at all, which differs from an empty list, where a manager
  // exists but shows nothing.
  engine::SetShownPanelsProvider([](engine::Engine&) -> std::optional<std::vector<engine::Node*>> {
    if (!Service<UIManager>()) return std::nullopt;
    return Service<UIManager>()->ShownPanelsTopFirst();
  });
  // The two numbers before each handler are the fewest and most arguments it accepts. The handlers
  // index their arguments without checking, so these limits must match what they read:
  // expect-badge reads a[1] and demands two, while open allows one or two and tests the size
  // first.
  engine::RegisterScenarioCommands({
      {"expect-top", "expect-top PANEL",
       "The top panel is PANEL (a panel name, or none when no panel is shown).", 1, 1, ExpectTop},
      {"expect-open", "expect-open PANEL", "PANEL is shown (anywhere in the stack).", 1, 1,
       [](CommandContext& c, const Args& a) { return ExpectOpen(c, a, true); }},
      {"expect-closed", "expect-closed PANEL", "PANEL is not shown (pooled, loading or never opened).", 1, 1,
       [](CommandContext& c, const Args& a) { return ExpectOpen(c, a, false); }},
      {"expect-badge", "expect-badge CONTROL on|off",
       "The red dot on the first active control named CONTROL is shown (on) or not (off).", 2, 2, ExpectBadge},
      {"transitions", "transitions on|off|auto",
       "Panel fades and celebrations animate (on), are instant (off), or follow ui.transitions (auto) from "
       "now on.",
       1, 1, Transitions},
      {"expect-toast", "expect-toast \"TEXT\"",
       "A toast with exactly TEXT was shown since the previous expect-toast (or the start).", 1, 1,
       [](CommandContext&, const Args& a) {
         // The lambda ties the shared check to the toast history and its own position;
         // expect-popup does the same with the pop-up pair.
         return ExpectShown("expect-toast", ToastManager::History(), g_toastFrom, a[0]);
       }},
      {"expect-popup", "expect-popup \"TEXT\"",
       "A pop-up text with exactly TEXT was shown since the previous expect-popup (or the start).", 1, 1,
       [](CommandContext&, const Args& a) {
         return ExpectShown("expect-popup", HudManager::History(), g_popupFrom, a[0]);
       }},
      {"open", "open PANEL [ID]",
       "A test shortcut: opens PANEL through the panel manager as a screen would, with ID turned into the "
       "data "
       "its callers hand it (an item id, an ad kind, a level number, ...; what each panel reads is "
       "registered "
       "beside it). Without ID the panel gets no data.",
       1, 2, Open},
      {"compliance", "compliance ANSWER",
       "Answers the compliance kit's real-name window as a player would, tapping its button for ANSWER: "
       "adult, "
       "minor or close.",
       1, 1, Compliance},
  });
}

}  // namespace game
