#include "game/player/PlayerScenarioCommands.h"

#include <filesystem>

#include "engine/BoundedFile.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/runner/ScenarioCommands.h"
#include "game/core/Services.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerJson.h"
#include "game/player/SaveManager.h"
#include "sdk/saveslot/Json.h"

namespace game {
namespace {

using engine::CommandContext;
using engine::CommandResult;
using saveslot::JsonValue;
using Args = std::vector<std::string>;

// A relative FILE is read beside the scenario first, then from the working folder.
std::filesystem::path Resolve(const CommandContext& c, const std::string& file) {
  std::filesystem::path p(file);
  if (p.is_relative() && !c.scenario.file.empty()) {
    std::filesystem::path beside = std::filesystem::path(c.scenario.file).parent_path() / p;
    std::error_code ec;
    if (std::filesystem::exists(beside, ec)) return beside;
  }
  return p;
}

CommandResult LoadPlayer(CommandContext& c, const Args& a) {
  std::string error;
  std::optional<std::string> text = engine::ReadBoundedFile(Resolve(c, a[0]), engine::read_limit::kSave, &error);
  if (!text) return CommandResult::Fail("load-player: " + error);
  // The live record is replaced only by a record: an empty file or "{}" would start the player
  // over, and the next save would keep that.
  if (std::string why; !HoldsPlayerRecord(*text, &why))
    return CommandResult::Fail("load-player: " + a[0] + " holds no player record (" + why + "); the record in play is kept");
  SaveManager fallback;  // OnLoad needs no scene; the scene's own instance is used when there is one
  SaveManager& manager = Service<SaveManager>() ? *Service<SaveManager>() : fallback;
  if (!manager.OnLoad(*text)) return CommandResult::Fail("load-player: " + a[0] + " is not a readable player record");
  return CommandResult::Ok();
}

// Follows "a.b.0.c" through objects (by member name) and arrays (by index).
const JsonValue* Follow(const JsonValue& root, const std::string& path) {
  const JsonValue* v = &root;
  size_t start = 0;
  while (v && start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (v->kind == JsonValue::Kind::Object) {
      v = v->Find(step);
    } else if (v->kind == JsonValue::Kind::Array) {
      size_t index = 0;
      bool number = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
      if (number) index = std::stoul(step);
      v = number && index < v->items.size() ? &v->items[index] : nullptr;
    } else {
      v = nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return v;
}

CommandResult ExpectPlayer(CommandContext&, const Args& a) {
  if (!LocalData::playerData) return CommandResult::Fail("expect-player: there is no player record");
  std::string text = PlayerDataToJson(*LocalData::playerData);
  JsonValue root;
  saveslot::ParseJson(text, root);
  const JsonValue* actual = Follow(root, a[0]);
  if (!actual) return CommandResult::Fail("expect-player: the record has no " + a[0]);
  // VALUE is read as JSON; a word that is not JSON stands for that string.
  JsonValue expected;
  if (!saveslot::ParseJson(a[1], expected)) {
    expected = JsonValue{};
    expected.kind = JsonValue::Kind::String;
    expected.text = a[1];
  }
  if (saveslot::JsonEqual(*actual, expected)) return CommandResult::Ok();
  return CommandResult::Fail("expect-player: " + a[0] + " is " + text.substr(actual->begin, actual->end - actual->begin) +
                             ", not " + a[1]);
}

CommandResult Save(CommandContext&, const Args&) {
  if (!Service<SaveManager>()) return CommandResult::Fail("save: there is no SaveManager in the scene");
  Service<SaveManager>()->Save();
  return CommandResult::Ok();
}

}  // namespace

void RegisterPlayerScenarioCommands() {
  engine::RegisterScenarioCommands({
      {"load-player", "load-player FILE",
       "Hands FILE's text (a saved player record) to SaveManager.OnLoad, replacing the live record.", 1, 1,
       LoadPlayer},
      {"expect-player", "expect-player PATH VALUE",
       "The player record's saved JSON at PATH (members joined by dots: ExpCur, backpackDic.10020, "
       "hurdleDic.3.首次达到一星) equals VALUE, compared as JSON.",
       2, 2, ExpectPlayer},
      {"save", "save", "SaveManager.Save(): the live record is kept as slot 0 and written to storage.", 0, 0, Save},
  });
}

}  // namespace game
