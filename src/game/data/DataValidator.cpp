#include "game/data/DataValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "game/core/SharedValues.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/data/TaskTable.h"

namespace game {

namespace {

constexpr int32_t kNativeFormat = 4;      // 五大类型 of native slots
constexpr int32_t kHubNativeSubType = 5;  // the native slot the main hub plays
constexpr int32_t kDrawScale = 10000;
constexpr int32_t kMaxAmount = 100000000;  // one amount of an item list

std::string Number(double v) {
  if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(int64_t(v));
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

class Checker {
 public:
  explicit Checker(const TableAssetLoader& loader) : loader_(loader) {}

  std::vector<DataProblem> Run() {
    for (auto& name : loader_.missingSheets())
      Add(FileOf(name), 0, "", "", "sheet is missing; its table stays empty");
    CollectKeys();
    CheckColumns();
    CheckSlots();
    CheckKinds();
    CheckPools();
    CheckWeighted<Banner掉落池>();
    CheckWeighted<原生掉落池>();
    CheckWeighted<插屏掉落池>();
    CheckWeighted<纯享掉落池>();
    CheckWeighted<通用掉落池>();
    CheckPokedex();
    CheckAchievements();
    CheckActions();
    CheckLevels();
    CheckSkills();
    CheckOccupations();
    CheckHurdles();
    CheckItems();
    // Read problems first, in table order, then the rest as found.
    std::vector<DataProblem> all;
    for (auto& info : AllSheetClasses())
      if (const DataSheetBase* sheet = SheetByName(info.sheetClass))
        all.insert(all.end(), sheet->readProblems.begin(), sheet->readProblems.end());
    all.insert(all.end(), problems_.begin(), problems_.end());
    return all;
  }

 private:
  struct Located {
    std::string file;
    int line;
  };

  static std::string FileOf(std::string_view sheetClass) {
    return GameDataManager::ExampleDataLoaderResources::ResourcePath(std::string(sheetClass)) + ".csv";
  }

  const DataSheetBase* SheetByName(std::string_view sheetClass) const {
    const DataSheetBase* found = nullptr;
    ForEachSheet([&](const DataSheetBase& s) {
      if (s.sheetName == sheetClass) found = &s;
    });
    return found;
  }
  template <class Fn>
  void ForEachSheet(Fn&& fn) const {
#define AC_SHEET(Row) \
  if (auto* s = loader_.GetSheet<Row>()) fn(*s);
    AC_SHEET(广告位类型)
    AC_SHEET(广告类型) AC_SHEET(Banner掉落池) AC_SHEET(原生掉落池) AC_SHEET(图鉴) AC_SHEET(图鉴经验)
        AC_SHEET(成就) AC_SHEET(成就经验) AC_SHEET(技能列表) AC_SHEET(掉落池子) AC_SHEET(插屏掉落池)
            AC_SHEET(时间关卡) AC_SHEET(纯享掉落池) AC_SHEET(经验等级) AC_SHEET(职业) AC_SHEET(行为)
                AC_SHEET(通用掉落池) AC_SHEET(道具)
#undef AC_SHEET
  }

  void Add(std::string file, int line, std::string column, std::string value, std::string message) {
    problems_.push_back({std::move(file), line, std::move(column), std::move(value), std::move(message)});
  }

  // Calls fn(row, file, line) for every row of the table, in sheet order.
  template <class Row, class Fn>
  void ForRows(Fn&& fn) const {
    const DataSheet<Row>* sheet = loader_.GetSheet<Row>();
    if (!sheet) return;
    for (size_t i = 0; i < sheet->elements.size(); ++i) {
      if (!sheet->elements[i]) continue;
      int line = i < sheet->rowLines.size() ? sheet->rowLines[i] : 0;
      fn(*sheet->elements[i], sheet->excelFileName, line);
    }
  }

  // Key sets of the tables that others refer to; repeated keys are problems of their own.
  template <class Row, class KeyFn>
  std::unordered_set<int32_t> Keys(KeyFn key) {
    std::unordered_set<int32_t> keys;
    ForRows<Row>([&](const Row& row, const std::string& file, int line) {
      if (!keys.insert(key(row)).second)
        Add(file, line, std::string(Row::kKeyColumn), std::to_string(key(row)),
            "repeated key; the first row with it is used");
    });
    return keys;
  }

  void CollectKeys() {
    slotIds_ = Keys<广告位类型>([](auto& r) { return r.id(); });
    kindIds_ = Keys<广告类型>([](auto& r) { return r.id(); });
    Keys<Banner掉落池>([](auto& r) { return r.id(); });
    Keys<原生掉落池>([](auto& r) { return r.id(); });
    Keys<图鉴>([](auto& r) { return r.Id(); });
    Keys<图鉴经验>([](auto& r) { return r.等级(); });
    Keys<成就>([](auto& r) { return r.Id(); });
    Keys<成就经验>([](auto& r) { return r.等级(); });
    skillIds_ = Keys<技能列表>([](auto& r) { return r.ID(); });
    poolIds_ = Keys<掉落池子>([](auto& r) { return r.id(); });
    Keys<插屏掉落池>([](auto& r) { return r.id(); });
    Keys<时间关卡>([](auto& r) { return r.关卡(); });
    Keys<纯享掉落池>([](auto& r) { return r.id(); });
    Keys<经验等级>([](auto& r) { return r.ID(); });
    Keys<职业>([](auto& r) { return r.ID(); });
    actionIds_ = Keys<行为>([](auto& r) { return r.id(); });
    Keys<通用掉落池>([](auto& r) { return r.id(); });
    itemIds_ = Keys<道具>([](auto& r) { return r.Id(); });
    ForRows<广告位类型>(
        [&](const 广告位类型& r, const std::string&, int) { slotFormat_.emplace(r.id(), r.五大类型()); });
  }

  // An item-list text that must parse and whose ids must be rows of `ids` (named `table`).
  void ItemList(const std::string& file, int line, std::string_view column, const std::string& text,
                const std::unordered_set<int32_t>& ids, const char* table) {
    ItemMap items;
    try {
      items = Utils::StrToNumDic(text);
    } catch (const DataError& e) {
      Add(file, line, std::string(column), text,
          DataProblem::QuotedIn(std::string("does not parse: ") + e.what(), text));
      return;
    }
    for (auto& [id, num] : items) {
      if (!ids.count(id))
        Add(file, line, std::string(column), text, std::to_string(id) + " is not in " + table);
      if (num < 1 || num > kMaxAmount)
        Add(file, line, std::string(column), text,
            "the amount " + std::to_string(num) + " of " + std::to_string(id) + " is not 1 .. " +
                std::to_string(kMaxAmount));
    }
  }

  // Every value within its column's range and every text within its column's length, in every
  // table; and every table the game reads rows of holds some.
  void CheckColumns() {
#define AC_TABLE(Row) CheckColumnsOf<Row>();
    AC_TABLE(广告位类型)
    AC_TABLE(广告类型)
    AC_TABLE(Banner掉落池) AC_TABLE(原生掉落池) AC_TABLE(图鉴) AC_TABLE(图鉴经验) AC_TABLE(成就)
        AC_TABLE(成就经验) AC_TABLE(技能列表) AC_TABLE(掉落池子) AC_TABLE(插屏掉落池) AC_TABLE(时间关卡)
            AC_TABLE(纯享掉落池) AC_TABLE(经验等级) AC_TABLE(职业) AC_TABLE(行为) AC_TABLE(通用掉落池)
                AC_TABLE(道具)
#undef AC_TABLE
        // No rule reads the two experience tables of the collection and the achievements; every
        // other table left with its header alone leaves a screen blank or a draw empty.
        NotEmpty<广告位类型>();
    NotEmpty<广告类型>();
    NotEmpty<图鉴>();
    NotEmpty<成就>();
    NotEmpty<技能列表>();
    NotEmpty<时间关卡>();
    NotEmpty<经验等级>();
    NotEmpty<职业>();
    NotEmpty<行为>();
    NotEmpty<道具>();
  }

  template <class Row>
  void CheckColumnsOf() {
    const auto columns = Row::Columns();
    ForRows<Row>([&](const Row& r, const std::string& file, int line) {
      for (const ColumnDef<Row>& c : columns) {
        double v = 0;
        switch (c.type) {
          case ColumnType::Int:
            v = r.*c.intMember;
            break;
          case ColumnType::Float:
            v = r.*c.floatMember;
            break;
          case ColumnType::Text: {
            const std::string& text = r.*c.textMember;
            if (text.size() > c.maxBytes)
              Add(file, line, std::string(c.name), text,
                  "is " + std::to_string(text.size()) + " bytes long, more than " +
                      std::to_string(c.maxBytes));
            continue;
          }
        }
        if (!(v >= c.low && v <= c.high))
          Add(file, line, std::string(c.name), Number(v),
              "is not " + Number(c.low) + " .. " + Number(c.high));
      }
    });
  }

  // A table that exists but holds no rows: whatever is drawn or looked up in it finds nothing.
  template <class Row>
  void NotEmpty() {
    const DataSheet<Row>* sheet = loader_.GetSheet<Row>();
    if (sheet && sheet->elements.empty())
      Add(sheet->excelFileName.empty() ? FileOf(Row::kSheetClass) : sheet->excelFileName, 0, "", "",
          "the table has no rows");
  }

  void CheckSlots() {
    std::unordered_map<std::string, int32_t> placementOwner;
    std::set<std::pair<int32_t, int32_t>> subTypes;
    ForRows<广告位类型>([&](const 广告位类型& r, const std::string& file, int line) {
      if (!subTypes.emplace(r.五大类型(), r.细分类型()).second)
        Add(file, line, "细分类型", std::to_string(r.细分类型()),
            "repeated within base format " + std::to_string(r.五大类型()));
      size_t start = 0;
      const std::string& ids = r.广告位id();
      while (true) {
        size_t bar = ids.find('|', start);
        std::string part = ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (part.empty())
          Add(file, line, "广告位id", ids, "holds an empty placement id");
        else if (auto [it, added] = placementOwner.emplace(part, r.id()); !added)
          Add(file, line, "广告位id", part,
              "placement id already used by slot " + std::to_string(it->second));
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
      for (auto [column, pool] : {std::pair{"掉落池1", r.掉落池1()}, std::pair{"掉落池2", r.掉落池2()}})
        if (!poolIds_.count(pool)) Add(file, line, column, std::to_string(pool), "is not a pool of 掉落池子");
      if (r.五大类型() == 4 && !(r.比例() > 0))
        Add(file, line, "比例", std::to_string(r.比例()), "a native needs a positive width-to-height ratio");
    });
    // The main hub plays its video from the native slot of sub-type 5; without it the hub has none.
    if (!subTypes.count({kNativeFormat, kHubNativeSubType}) && loader_.GetSheet<广告位类型>())
      Add(loader_.GetSheet<广告位类型>()->excelFileName, 0, "细分类型", std::to_string(kHubNativeSubType),
          "no native slot (五大类型 4) of sub-type 5: the main hub has no video");
  }

  void CheckKinds() {
    ForRows<广告类型>([&](const 广告类型& r, const std::string& file, int line) {
      ItemList(file, line, "首次奖励", r.首次奖励(), itemIds_, "道具");
      std::vector<int32_t> slots;
      try {
        slots = Utils::StrToItemList(r.对应广告id());
      } catch (const DataError& e) {
        Add(file, line, "对应广告id", r.对应广告id(),
            DataProblem::QuotedIn(std::string("does not parse: ") + e.what(), r.对应广告id()));
        return;
      }
      for (int32_t slot : slots) {
        auto it = slotFormat_.find(slot);
        if (it == slotFormat_.end())
          Add(file, line, "对应广告id", r.对应广告id(),
              std::to_string(slot) + " is not a slot of 广告位类型");
        else if (it->second != r.类型())
          Add(file, line, "对应广告id", r.对应广告id(),
              "slot " + std::to_string(slot) + " is of base format " + std::to_string(it->second) +
                  ", the kind of " + std::to_string(r.类型()));
      }
    });
  }

  void CheckPools() {
    NotEmpty<掉落池子>();
    ForRows<掉落池子>([&](const 掉落池子& r, const std::string& file, int line) {
      ItemList(file, line, "固定掉落", r.固定掉落(), itemIds_, "道具");
      if (r.类型() == 2 && r.需要时长() <= 0)
        Add(file, line, "需要时长", std::to_string(r.需要时长()), "a time pool with no duration never pays");
    });
  }

  template <class Row>
  void CheckWeighted() {
    struct Interval {
      int32_t left, right;
      int line;
    };
    NotEmpty<Row>();
    std::vector<Interval> intervals;
    std::string sheetFile;
    ForRows<Row>([&](const Row& r, const std::string& file, int line) {
      sheetFile = file;
      ItemList(file, line, "道具", r.道具(), itemIds_, "道具");
      if (r.概率区间左() > r.概率区间右())
        Add(file, line, "概率区间右", std::to_string(r.概率区间右()), "interval ends before it starts");
      else
        intervals.push_back({r.概率区间左(), r.概率区间右(), line});
    });
    if (sheetFile.empty()) return;
    std::stable_sort(intervals.begin(), intervals.end(),
                     [](const Interval& a, const Interval& b) { return a.left < b.left; });
    int64_t reached = 0;
    int lastLine = 0;
    for (auto& in : intervals) {
      if (in.left == in.right) continue;  // an empty interval is never drawn
      if (in.left > reached)
        Add(sheetFile, in.line, "概率区间左", std::to_string(in.left),
            "gap: no interval covers " + std::to_string(reached) + " .. " + std::to_string(in.left - 1));
      else if (in.left < reached)
        Add(sheetFile, in.line, "概率区间左", std::to_string(in.left),
            "overlaps an interval that reaches " + std::to_string(reached));
      reached = std::max<int64_t>(reached, in.right);
      lastLine = in.line;
    }
    if (reached != kDrawScale)
      Add(sheetFile, lastLine, "概率区间右", std::to_string(reached),
          "intervals must cover 0 .. 9999 (end at 10000)");
  }

  void CheckPokedex() {
    ForRows<图鉴>([&](const 图鉴& r, const std::string& file, int line) {
      ItemList(file, line, "合成条件", r.合成条件(), itemIds_, "道具");
      ItemList(file, line, "奖励", r.奖励(), itemIds_, "道具");
      if (!kindIds_.count(r.广告类型ID()))
        Add(file, line, "广告类型ID", std::to_string(r.广告类型ID()), "is not a kind of 广告类型");
    });
  }

  void CheckAchievements() {
    ForRows<成就>([&](const 成就& r, const std::string& file, int line) {
      ItemList(file, line, "行为限制", r.行为限制(), actionIds_, "行为");
      ItemList(file, line, "奖励", r.奖励(), itemIds_, "道具");
    });
  }

  void CheckActions() {
    ForRows<行为>([&](const 行为& r, const std::string& file, int line) {
      int32_t code = r.id();
      if (code == 5014 || code == 5015)
        Add(file, line, "id", std::to_string(code),
            "is not an action code (5001 .. 5022 without 5014, 5015)");
    });
  }

  void CheckLevels() {
    bool hasZero = false;
    const 经验等级* previous = nullptr;
    std::string sheetFile;
    ForRows<经验等级>([&](const 经验等级& r, const std::string& file, int line) {
      sheetFile = file;
      if (r.ID() != 1000 + int64_t(r.Level()))
        Add(file, line, "ID", std::to_string(r.ID()),
            "must be 1000 + Level (" + std::to_string(r.Level()) + ")");
      if (r.Level() == 0) hasZero = true;
      if (r.经验值() >= r.到下级的经验值())
        Add(file, line, "到下级的经验值", std::to_string(r.到下级的经验值()), "must be above 经验值");
      if (previous) {
        if (r.Level() != previous->Level() + 1)
          Add(file, line, "Level", std::to_string(r.Level()),
              "levels must rise by one from row to row (after " + std::to_string(previous->Level()) + ")");
        if (r.经验值() != previous->到下级的经验值())
          Add(file, line, "经验值", std::to_string(r.经验值()),
              "must equal the previous row's 到下级的经验值 (" + std::to_string(previous->到下级的经验值()) +
                  ")");
      }
      previous = &r;
    });
    if (!sheetFile.empty() && !hasZero) Add(sheetFile, 0, "Level", "0", "no row for level 0 (ID 1000)");
  }

  void CheckSkills() {
    // The ranges of the skill columns are those of the columns themselves.
  }

  void CheckOccupations() {
    ForRows<职业>([&](const 职业& r, const std::string& file, int line) {
      for (auto [column, skill] :
           {std::pair{"技能1", r.技能1()}, std::pair{"技能2", r.技能2()}, std::pair{"技能3", r.技能3()}})
        if (skill > 0 && !skillIds_.count(skill))
          Add(file, line, column, std::to_string(skill), "is not a skill of 技能列表");
    });
  }

  void CheckHurdles() {
    int32_t banners = 0;
    ForRows<广告位类型>([&](const 广告位类型& r, const std::string&, int) {
      if (r.五大类型() != 3) return;
      ++banners;
      for (char c : r.广告位id()) banners += c == '|';
    });
    int32_t expected = 1;
    ForRows<时间关卡>([&](const 时间关卡& r, const std::string& file, int line) {
      if (r.关卡() != expected)
        Add(file, line, "关卡", std::to_string(r.关卡()),
            "levels must run 1, 2, 3, ... without gaps (expected " + std::to_string(expected) + ")");
      expected = r.关卡() + 1;
      ItemList(file, line, "一星奖励", r.一星奖励(), itemIds_, "道具");
      ItemList(file, line, "二星奖励", r.二星奖励(), itemIds_, "道具");
      ItemList(file, line, "三星奖励", r.三星奖励(), itemIds_, "道具");
      if (!(r.一星数量() <= r.二星数量() && r.二星数量() <= r.三星数量()))
        Add(file, line, "二星数量", std::to_string(r.二星数量()),
            "star thresholds must not fall from one to three stars");
      if (r.广告生成数量() >= 1 && r.广告生成数量() > banners)
        Add(file, line, "广告生成数量", std::to_string(r.广告生成数量()),
            "must be 1 .. " + std::to_string(banners) + " (the banner placement ids)");
    });
  }

  void CheckItems() {
    bool found = false;
    std::string sheetFile;
    ForRows<道具>([&](const 道具& r, const std::string& file, int line) {
      sheetFile = file;
      if (r.Id() != kExperienceItem) return;
      found = true;
      if (r.类型() != kNotStoredItemType)
        Add(file, line, "类型", std::to_string(r.类型()), "the experience item 10010 must have 类型 10");
    });
    if (!sheetFile.empty() && !found)
      Add(sheetFile, 0, "Id", "10010", "no row for the experience item 10010");
  }

  const TableAssetLoader& loader_;
  std::vector<DataProblem> problems_;
  std::unordered_set<int32_t> slotIds_, kindIds_, skillIds_, poolIds_, actionIds_, itemIds_;
  std::unordered_map<int32_t, int32_t> slotFormat_;
};

}  // namespace

std::vector<DataProblem> ValidateTables(const TableAssetLoader& loader) { return Checker(loader).Run(); }

int RunDataCheck(std::ostream& out) {
  TableAssetLoader loader(std::make_unique<GameDataManager::ExampleDataLoaderResources>());
  loader.LoadAll();
  std::vector<DataProblem> problems = ValidateTables(loader);
  // The daily tasks have a table of their own beside the design tables.
  for (DataProblem& p : ValidateTaskTable(loader)) problems.push_back(std::move(p));
  return PrintDataProblems(problems, out);
}

int PrintDataProblems(const std::vector<DataProblem>& problems, std::ostream& out) {
  if (problems.empty()) return 0;  // silent when all is well, like any checker
  for (const DataProblem& p : problems) out << p.Format() << '\n';
  out << "design tables: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << '\n';
  return 1;
}

}  // namespace game
