#include "game/player/LocalData.h"

#include "game/player/PlayerSettings.h"

std::unique_ptr<PlayerData> LocalData::playerData;
std::unique_ptr<SkillContent> LocalData::skillContent;
std::string LocalData::QQStr = playersettings::ChatGroupLink();
