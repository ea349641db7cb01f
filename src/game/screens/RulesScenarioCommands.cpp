// Scenario commands of the player's rules: paying items and checking the reward screen.
#include "game/screens/RulesScenarioCommands.h"

#include <fmt/format.h>

#include "engine/runner/ScenarioCommands.h"
#include "engine/ui/Text.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/RewardPanel.h"

namespace game {
namespace {
using engine::CommandContext;
using engine::CommandResult;
using Args = std::vector<std::string>;

// Reads "ITEM N ..." pairs of known items; the message says what is wrong otherwise.
bool ReadPairs(const char* cmd, const Args& a, ItemMap& out, std::string& error) {
  // Refusing an odd count first keeps a[i + 1] below within the arguments.
  if (a.size() % 2 != 0) {
    error = fmt::format("{}: give the items as pairs ITEM N", cmd);
    return false;
  }
  for (size_t i = 0; i < a.size(); i += 2) {
    int id = 0, num = 0;
    if (!Utils::TryParseInt(a[i], id) || !Utils::TryParseInt(a[i + 1], num)) {
      error = fmt::format("{}: \"{} {}\" is not an item id and an amount", cmd, a[i], a[i + 1]);
      return false;
    }
    GameDataManager* g = Service<GameDataManager>();
    // The lookup also fails while the item table is not loaded, and the message is then the same
    // as for an unknown id.
    if (!g || !g->道具Data || !g->道具Data->GetData(id)) {
      error = fmt::format("{}: item {} is not in the item table", cmd, id);
      return false;
    }
    // A repeated item is an error rather than a sum, so "1001 2 1001 3" is refused and does not
    // pay 5.
    if (!out.insert(id, num)) {
      error = fmt::format("{}: item {} is given twice", cmd, id);
      return false;
    }
  }
  return true;
}

// Shared by give and reward, which differ only in `announce`. The arguments are read in full
// before the record is touched, so a mistake in the last pair means that none of the earlier ones
// is paid.
CommandResult Pay(const char* cmd, const Args& a, bool announce) {
  PlayerData* record = LocalData::playerData.get();
  if (!record)
    return CommandResult::Fail(fmt::format("{}: there is no player record yet (enter the game first)", cmd));
  ItemMap items;
  std::string error;
  // After a failure `items` may hold the pairs read before the bad one; returning here throws them
  // away.
  if (!ReadPairs(cmd, a, items, error)) return CommandResult::Fail(error);
  if (announce)
    record->GetReward(items);
  else
    record->AddItems(items);
  return CommandResult::Ok();
}

// Finds the panel among the screens the UI manager lists as shown. Null covers three cases: no UI
// manager, the screen not listed, or a listed panel of another class.
RewardPanel* ShownRewardPanel() {
  auto* ui = Service<UIManager>();
  if (!ui) return nullptr;
  auto it = ui->ShowUiList.find(EnumUIType::RewardPanel);
  return it == ui->ShowUiList.end() ? nullptr : dynamic_cast<RewardPanel*>(it->second);
}

CommandResult ExpectReward(CommandContext&, const Args& a) {
  RewardPanel* panel = ShownRewardPanel();
  if (!panel) return CommandResult::Fail("expect-reward: the reward screen is not shown");
  std::string shown = panel->content_txt ? panel->content_txt->text : "";
  // The summary's word joiners hold each item on one line; they are not drawn, nor compared.
  for (size_t at; (at = shown.find("\u2060")) != std::string::npos;) shown.erase(at, 3);
  // a[0] is there because the command is registered with exactly one argument. The comparison is
  // exact, spaces and line breaks included.
  if (shown == a[0]) return CommandResult::Ok();
  return CommandResult::Fail(
      fmt::format("expect-reward: the reward screen shows \"{}\", not \"{}\"", shown, a[0]));
}

}  // namespace

void RegisterRulesScenarioCommands() {
  // The two numbers after each help text bound the argument count, -1 leaving it open: give and
  // reward take at least one pair.
  engine::RegisterScenarioCommands({
      {"give", "give ITEM N [ITEM N ...]",
       "Test shortcut: pays N of each item into the player's record through AddItems, silently (experience "
       "included, no reward screen); fails before the game is entered or for an item the item table lacks.",
       2, -1, [](CommandContext&, const Args& a) { return Pay("give", a, false); }},
      {"reward", "reward ITEM N [ITEM N ...]",
       "Test shortcut: pays the items as one reward through GetReward, which opens the reward screen; fails "
       "like "
       "give.",
       2, -1, [](CommandContext&, const Args& a) { return Pay("reward", a, true); }},
      {"expect-reward", "expect-reward \"TEXT\"",
       "The reward screen is shown with exactly TEXT as its content.", 1, 1, ExpectReward},
  });
}

}  // namespace game
