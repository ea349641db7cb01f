#include "game/data/GameDataManager.h"

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "game/data/DataValidator.h"

namespace game {

GameDataManager* GameDataManager::ins = nullptr;

std::string GameDataManager::ExampleDataLoaderResources::ResourcePath(const std::string& sheetClassName) {
  std::string path = engine::Settings::GetString(kGeneratedAssetPathSetting, kDefaultGeneratedAssetPath);
  static constexpr std::string_view kMarker = "Resources/";
  size_t at = path.find(kMarker);
  if (at != std::string::npos) path = path.substr(at + kMarker.size());
  return path + sheetClassName;
}

std::unique_ptr<DataSheetBase> GameDataManager::ExampleDataLoaderResources::Load(const std::string& sheetClassName) {
  std::string resourcePath = ResourcePath(sheetClassName);
  // Through the engine's loader, which also refuses a setting that points outside the resources.
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
  if (!asset) return nullptr;
  return ReadSheetAsset(sheetClassName, asset->text, resourcePath + ".csv");
}

void GameDataManager::Awake() { ins = this; }

void GameDataManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void GameDataManager::Start() {
  LoadData();
  CreateManagers();
  for (const DataProblem& problem : ValidateTables(*_tableLoader)) engine::Log::Error(problem.Format());
}

void GameDataManager::LoadData() {
  if (_tableLoader) return;
  LoadData(std::make_unique<ExampleDataLoaderResources>());
}

void GameDataManager::LoadData(std::unique_ptr<IDataLoader> resourceLoader) {
  _tableLoader = std::make_unique<TableAssetLoader>(std::move(resourceLoader));
  _tableLoader->LoadAll();
}

void GameDataManager::CreateManagers() {
  广告位类型Data = std::make_unique<Excel_广告位类型_DataManager>();
  广告类型Data = std::make_unique<Excel_广告类型_DataManager>();
  Banner掉落池Data = std::make_unique<Excel_Banner掉落池_DataManager>();
  原生掉落池Data = std::make_unique<Excel_原生掉落池_DataManager>();
  图鉴Data = std::make_unique<Excel_图鉴_DataManager>();
  图鉴经验Data = std::make_unique<Excel_图鉴经验_DataManager>();
  成就Data = std::make_unique<Excel_成就_DataManager>();
  成就经验Data = std::make_unique<Excel_成就经验_DataManager>();
  技能列表Data = std::make_unique<Excel_技能列表_DataManager>();
  掉落池子Data = std::make_unique<Excel_掉落池子_DataManager>();
  插屏掉落池Data = std::make_unique<Excel_插屏掉落池_DataManager>();
  时间关卡Data = std::make_unique<Excel_时间关卡_DataManager>();
  纯享掉落池Data = std::make_unique<Excel_纯享掉落池_DataManager>();
  经验等级Data = std::make_unique<Excel_经验等级_DataManager>();
  职业Data = std::make_unique<Excel_职业_DataManager>();
  行为Data = std::make_unique<Excel_行为_DataManager>();
  通用掉落池Data = std::make_unique<Excel_通用掉落池_DataManager>();
  道具Data = std::make_unique<Excel_道具_DataManager>();
}

}  // namespace game
