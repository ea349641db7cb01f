/*
 * Defines the static storage for the live record, the skill effects and the chat-group link. The
 * link starts at a built-in default, which LoadSettings passes again as the fallback.
 */
#include "game/player/LocalData.h"

#include "engine/settings/Settings.h"

namespace game {

std::unique_ptr<PlayerData> LocalData::playerData;
std::unique_ptr<SkillContent> LocalData::skillContent;
namespace {
constexpr const char* kDefaultChatGroupLink = "https://qm.qq.com/q/adcollector-players";
}  // namespace

std::string LocalData::QQStr = kDefaultChatGroupLink;

void LocalData::LoadSettings() { QQStr = engine::Settings::GetString(kChatGroupLinkSetting, kDefaultChatGroupLink); }

}  // namespace game
