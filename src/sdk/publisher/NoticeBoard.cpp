/*
 * Loads notices from a JSON file, shows them in a window with tabs, and records in the database
 * which ones were read. Open and QueryBadgeDetails both go through LoadNotices and ReadIds, but
 * only Open changes the board's state. Open takes a snapshot of the read ids before building the
 * window, and the red dots follow that snapshot. Select and Open record reads through MarkRead,
 * and ShowSelected brings the window in line with selected_.
 */
#include "sdk/publisher/NoticeBoard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/PlatformDatabase.h"
#include "sdk/publisher/Publisher.h"
#include "sdk/publisher/WindowKit.h"

namespace sdk::publisher {
namespace wk = windowkit;
using engine::TextAlign;
using engine::Vec2;

namespace {

bool IsDate(const std::string& d) {
  // The fixed width with leading zeros matters beyond display: LoadNotices sorts dates as plain
  // text, which gives time order only in this form.
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  // The digits were checked above, so stoi can't throw. Days are tested against 31 whatever the
  // month, so "2023-02-31" passes.
  int month = std::stoi(d.substr(5, 2)), day = std::stoi(d.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

NoticeBoard& NoticeBoard::Get() {
  static NoticeBoard b;
  return b;
}

void NoticeBoard::Reset() {
  notices_.clear();
  readAtOpen_.clear();
  selected_ = 0;
  window_ = nullptr;
}

std::filesystem::path NoticeBoard::NoticesFile() const {
  return Publisher::Get().config().assetRoot / "Resources" / "Notices" / "notices.json";
}

bool NoticeBoard::LoadNotices(const std::filesystem::path& file, std::vector<Notice>& out, std::string& error,
                              int& code) {
  // Filled again only at the very end, so after any failure the caller has an empty list, never
  // part of one.
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    code = kNoticesMissing;
    error = file.string() + ": 无法读取公告文件";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Set once for all the failures below. It also keeps this value on success, so code means
  // something only when the result is false.
  code = kNoticesMalformed;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::parse_error& e) {
    error = file.string() + ": 不是有效的 JSON（" + e.what() + "）";
    return false;
  }
  if (!j.is_object() || !j.contains("notices") || !j["notices"].is_array()) {
    error = file.string() + ": 缺少公告列表 \"notices\"";
    return false;
  }
  std::set<std::string> ids;
  std::vector<Notice> list;
  size_t n = 0;
  for (auto& item : j["notices"]) {
    // Counted before the checks, so error messages number notices from 1.
    ++n;
    std::string where = file.string() + ": 第 " + std::to_string(n) + " 条公告";
    if (!item.is_object()) {
      error = where + "不是对象";
      return false;
    }
    Notice notice;
    // Pairs each JSON key with the member it fills, so one loop checks and copies all four. A
    // missing key or a value that isn't a string rejects the whole file, not just this notice.
    for (auto [key, field] : {std::pair{"id", &notice.id}, std::pair{"title", &notice.title},
                              std::pair{"date", &notice.date}, std::pair{"content", &notice.content}}) {
      if (!item.contains(key) || !item[key].is_string()) {
        error = where + "缺少文字字段 \"" + key + "\"";
        return false;
      }
      *field = item[key].get<std::string>();
    }
    if (notice.id.empty() || notice.title.empty()) {
      error = where + "的 id 和 title 不能为空";
      return false;
    }
    if (!IsDate(notice.date)) {
      error = where + "的 date 须为 YYYY-MM-DD";
      return false;
    }
    // Reads are stored by id, so two notices sharing one would be marked read together.
    if (!ids.insert(notice.id).second) {
      error = where + "的 id \"" + notice.id + "\" 重复";
      return false;
    }
    list.push_back(std::move(notice));
  }
  // Newest first; notices of one day keep the file's order.
  std::stable_sort(list.begin(), list.end(), [](const Notice& a, const Notice& b) { return a.date > b.date; });
  out = std::move(list);
  return true;
}

std::vector<std::string> NoticeBoard::ReadIds() {
  std::vector<std::string> ids;
  // Errors are not caught here; both callers run inside an Async task, which they end.
  auto s = RequireDb().Prepare("SELECT notice_id FROM notice_reads");
  while (s.Step()) ids.push_back(s.Text(0));
  return ids;
}

void NoticeBoard::MarkRead(const std::string& id) {
  // Failures are logged and go no further, so a notice can still be shown when its read can't be
  // stored. OR IGNORE lets a notice be opened again without an error for a row that already
  // exists.
  try {
    RequireDb()
        .Prepare("INSERT OR IGNORE INTO notice_reads(notice_id, read_at) VALUES(?, ?)")
        .Bind(1, id)
        .Bind(2, int64_t(engine::WallClock::NowSeconds()))
        .Run();
  } catch (const DbError& e) {
    engine::Log::Error(std::string("公告已读记录失败：") + e.what());
  } catch (const PlatformFailure& f) {
    engine::Log::Error("公告已读记录失败：" + f.error.message);
  }
}

Task<Void> NoticeBoard::Open() {
  return Publisher::Get().Async<Void>([this] {
    std::vector<Notice> list;
    std::string error;
    int code = 0;
    // The file and the read ids are both obtained before notices_ and selected_ change, so a
    // failure in either leaves the earlier notices in place.
    if (!LoadNotices(NoticesFile(), list, error, code)) throw PlatformFailure{{code, error}};
    // Must come before the window is built, since BuildWindow decides each tab's dot from it.
    readAtOpen_ = ReadIds();
    notices_ = std::move(list);
    selected_ = 0;
    BuildWindow();
    // The first notice is on display from the start, so it counts as read without a tap on its
    // tab.
    if (!notices_.empty()) MarkRead(notices_[0].id);
    return Void{};
  });
}

Task<BadgeDetails> NoticeBoard::QueryBadgeDetails() {
  return Publisher::Get().Async<BadgeDetails>([this] {
    std::vector<Notice> list;
    std::string error;
    int code = 0;
    if (!LoadNotices(NoticesFile(), list, error, code)) throw PlatformFailure{{code, error}};
    auto read = ReadIds();
    BadgeDetails d;
    // Counts from the file's side, so read records of notices no longer in it have no effect. With
    // five notices in the file and three of them read, unread is 2 and showRedDot is 1.
    for (auto& n : list)
      if (std::find(read.begin(), read.end(), n.id) == read.end()) ++d.unread;
    d.showRedDot = d.unread > 0 ? 1 : 0;
    return d;
  });
}

bool NoticeBoard::open() const { return wk::IsShown(window_, kWindowName); }

void NoticeBoard::Close() {
  wk::CloseShown(kWindowName);
  window_ = nullptr;
}

void NoticeBoard::Select(size_t index) {
  // Guards against a call after the window closed and against an index past the list, which
  // MarkRead's argument would otherwise read out of bounds.
  if (!open() || index >= notices_.size()) return;
  selected_ = index;
  MarkRead(notices_[index].id);
  ShowSelected();
}

void NoticeBoard::BuildWindow() {
  engine::Node* modal = wk::Modal(kWindowName);
  if (!modal) return;
  window_ = modal;
  Vec2 size{960, wk::FitHeight(1560)};
  engine::Node* card = wk::Card(*modal, "Card", size);
  wk::Label(*card, "Title", "公告", 56, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {48, 36}, {600, 88}, true);
  wk::AddCloseButton(*card, kCloseButton, {-36, 38})->onClick.AddListener([this] { Close(); });

  // An empty board gets no tabs and no text labels. ShowSelected never looks for them, because its
  // range check fails on an empty list.
  if (notices_.empty()) {
    wk::Label(*card, "Empty", "暂时没有公告", 42, wk::kMuted, TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
              {800, 120});
    return;
  }
  // Tabs: one row per notice, a red dot on those unread when the board opened.
  float y = 160;
  for (size_t i = 0; i < notices_.size() && i < kMaxTabs; ++i) {
    auto& n = notices_[i];
    // Tab names count from 1 while the listener below passes the index from 0; ShowSelected builds
    // the same names to find the tabs.
    engine::Button* tab = wk::AddButton(*card, std::string(kTabPrefix) + std::to_string(i + 1), "",
                                        wk::ButtonLook::Secondary, {0.5f, 0}, {0.5f, 0}, {0, y}, {size.x - 96, 104});
    engine::Node* t = tab->node();
    // The button's own centred label gives way to a separate title and date.
    t->FindDeep("Label")->Destroy();
    wk::Label(*t, "TabTitle", n.title, 38, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {72, 0}, {560, 104}, true);
    wk::Label(*t, "TabDate", n.date, 32, wk::kMuted, TextAlign::MiddleRight, {1, 0}, {1, 0}, {-32, 0}, {220, 104});
    // Compares with the snapshot from opening, not the database, so reads recorded since then
    // don't matter here.
    bool unread = std::find(readAtOpen_.begin(), readAtOpen_.end(), n.id) == readAtOpen_.end();
    engine::Node* dot = t->AddChild("RedDot");
    wk::Place(*dot, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {22, 22});
    auto* di = dot->AddComponent<engine::Image>();
    di->SetSprite(wk::Circle(22, wk::kRed));
    // Keeps the dot from taking a tap meant for the tab beneath it.
    di->raycastTarget = false;
    dot->SetActive(unread);
    tab->onClick.AddListener([this, i] { Select(i); });
    // Each tab is 104 high with a gap of 16. The final y places everything below: after three tabs
    // it is 160 + 360 = 520, so the divider is at 530, the title at 564, the date at 640 and the
    // content at 710.
    y += 120;
  }
  engine::Node* line = card->AddChild("Divider");
  wk::Place(*line, {0.5f, 0}, {0.5f, 0}, {0, y + 10}, {size.x - 96, 3});
  auto* li = line->AddComponent<engine::Image>();
  li->color = wk::kLine;
  li->raycastTarget = false;
  wk::Label(*card, kNoticeTitle, "", 48, wk::kInk, TextAlign::UpperLeft, {0, 0}, {0, 0}, {48, y + 44}, {size.x - 96, 70},
            true);
  wk::Label(*card, "TapBillboardNoticeDate", "", 32, wk::kMuted, TextAlign::UpperLeft, {0, 0}, {0, 0}, {48, y + 120},
            {size.x - 96, 48});
  // Starts at y + 190 and is size.y - y - 230 high, so it ends 40 units above the card's bottom
  // however many tabs there are.
  auto* content = wk::Label(*card, kNoticeContent, "", 40, wk::kInk, TextAlign::UpperLeft, {0, 0}, {0, 0},
                            {48, y + 190}, {size.x - 96, size.y - y - 230});
  content->lineSpacing = 1.3f;
  // The labels were made empty; this fills them and highlights the first tab, so it has to follow
  // their creation.
  ShowSelected();
}

void NoticeBoard::ShowSelected() {
  if (!open() || selected_ >= notices_.size()) return;
  auto& n = notices_[selected_];
  window_->FindDeep(kNoticeTitle)->GetComponent<engine::Text>()->text = n.title;
  window_->FindDeep("TapBillboardNoticeDate")->GetComponent<engine::Text>()->text = n.date;
  window_->FindDeep(kNoticeContent)->GetComponent<engine::Text>()->text = n.content;
  for (size_t i = 0; i < notices_.size() && i < kMaxTabs; ++i) {
    engine::Node* tab = window_->FindDeep(std::string(kTabPrefix) + std::to_string(i + 1));
    if (!tab) continue;
    auto* img = tab->GetComponent<engine::Image>();
    // The sprite is 864 wide to match the tabs: the card's 960 less 96. Unselected tabs are
    // redrawn too, which removes the highlight from the one chosen before.
    img->SetSprite(i == selected_ ? wk::RoundRect(864, 104, 52, wk::kAccent.WithAlpha(36), wk::kAccent, 3)
                                  : wk::RoundRect(864, 104, 52, wk::kPaper, wk::kLine, 3));
    if (i == selected_)
      if (engine::Node* dot = tab->FindDeep("RedDot")) dot->SetActive(false);
  }
}

}  // namespace sdk::publisher
