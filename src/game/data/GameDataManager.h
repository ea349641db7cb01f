#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/data/AdCatalogueManagers.h"
#include "game/data/DataRow.h"
#include "game/data/TableAssetLoader.h"
#include "game/data/TableManagers.h"

namespace game {

// Holds the table loader and one manager per design table. Placed once in the start-up scene;
// lookups are valid once it has started.
class GameDataManager : public engine::Behaviour {
 public:
  // Finds the sheet assets below the resources root by sheet class name.
  class ExampleDataLoaderResources : public IDataLoader {
   public:
    // The setting of the folder that holds the sheet assets, as a project path.
    static constexpr const char* kGeneratedAssetPathSetting = "data.generated_asset_path";
    static constexpr const char* kDefaultGeneratedAssetPath = "Assets/Resources/Tables/";
    std::unique_ptr<DataSheetBase> Load(const std::string& sheetClassName) override;
    // The resource path of a sheet class under the current asset-path setting.
    static std::string ResourcePath(const std::string& sheetClassName);
  };

  static GameDataManager* ins;

  std::unique_ptr<Excel_广告位类型_DataManager> 广告位类型Data;
  std::unique_ptr<Excel_广告类型_DataManager> 广告类型Data;
  std::unique_ptr<Excel_Banner掉落池_DataManager> Banner掉落池Data;
  std::unique_ptr<Excel_原生掉落池_DataManager> 原生掉落池Data;
  std::unique_ptr<Excel_图鉴_DataManager> 图鉴Data;
  std::unique_ptr<Excel_图鉴经验_DataManager> 图鉴经验Data;
  std::unique_ptr<Excel_成就_DataManager> 成就Data;
  std::unique_ptr<Excel_成就经验_DataManager> 成就经验Data;
  std::unique_ptr<Excel_技能列表_DataManager> 技能列表Data;
  std::unique_ptr<Excel_掉落池子_DataManager> 掉落池子Data;
  std::unique_ptr<Excel_插屏掉落池_DataManager> 插屏掉落池Data;
  std::unique_ptr<Excel_时间关卡_DataManager> 时间关卡Data;
  std::unique_ptr<Excel_纯享掉落池_DataManager> 纯享掉落池Data;
  std::unique_ptr<Excel_经验等级_DataManager> 经验等级Data;
  std::unique_ptr<Excel_职业_DataManager> 职业Data;
  std::unique_ptr<Excel_行为_DataManager> 行为Data;
  std::unique_ptr<Excel_通用掉落池_DataManager> 通用掉落池Data;
  std::unique_ptr<Excel_道具_DataManager> 道具Data;

  std::string TypeName() const override { return "GameDataManager"; }
  void Awake() override;
  // Reads all sheets, creates the managers and logs every problem the validator finds.
  void Start() override;
  void OnDestroy() override;

  // Reads all sheets through ExampleDataLoaderResources; returns at once when already done.
  void LoadData();
  // The same with another resource loader (tests, tools).
  void LoadData(std::unique_ptr<IDataLoader> resourceLoader);
  // Creates the eighteen managers anew, in table order, each with empty maps.
  void CreateManagers();

  TableAssetLoader* tableLoader() const { return _tableLoader.get(); }

 private:
  std::unique_ptr<TableAssetLoader> _tableLoader;
};

}  // namespace game
