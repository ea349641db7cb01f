/*
 * Stacks the ads of one slot row down the screen as a page and moves between eight such pages. A
 * subclass's Show wraps the index, looks up the row's placements, works out one common size and
 * puts up those that fit. Delete turns what is still in ShowList into records carrying the page's
 * seconds and takes those ads down. Next and Above call Delete before Show because the stopwatch,
 * w and h must still be the old page's. Records gather in hasShow until ClosePanel pays them.
 */
#include "game/screens/adbrowse/AdListPanels.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/TimerNames.h"
#include "game/data/GameDataManager.h"
#include "game/screens/adbrowse/AdBrowse.h"
#include "sdk/ads/AdNetwork.h"

namespace game {
namespace {

// The slot row of base format `base` and sub-kind `code`, with its placements (none when the
// table has no such slot).
const 广告位类型* SlotOf(int32_t base, int32_t code, std::vector<std::string>& ids) {
  // Emptied before the early return, so a missing table leaves no placements of the previous page
  // behind.
  ids.clear();
  GameDataManager* g = Service<GameDataManager>();
  if (!g || !g->广告位类型Data) return nullptr;
  auto [row, placements] = g->广告位类型Data->GetData(base, code);
  if (placements) ids = *placements;
  return row;
}

void ShowPageCaption(engine::Text& typetxt, engine::Text& pageTxt, std::string_view name, int32_t index) {
  typetxt.text = std::string(name);
  pageTxt.text = PageText(index);
}

}  // namespace

std::string PageText(int32_t index) { return "第 " + std::to_string(index) + "/8 种"; }

// --- what both lists share

std::vector<ControlRow> AdListPanel::Controls() {
  return {
      Control("backButton", backBtn, Closes(OwnType())),
      Control("AboveButton", aboveBtn, [this] { Above(); }),
      Control("NextButton", nextBtn, [this] { Next(); }),
      Control("TypeTxt", typetxt),
      Control("PageTxt", pageTxt),
      Control("EmptyTip", emptyTip),
  };
}

void AdListPanel::InitPanel() {
  index = 1;
  UiPanel::InitPanel();
  ShowList.clear();
  hasShow.clear();
}

void AdListPanel::OpenPanel() {
  UiPanel::OpenPanel();
  // The callback reads timer_ when an ad is closed, not here, so each record gets the seconds of
  // the page that is up at that moment.
  closes_.Listen(
      [this](const std::string& id) { TakeOffPage(ShowList, hasShow, id, StopwatchSeconds(timer_)); });
  Show();
}

void AdListPanel::ClosePanel() {
  UiPanel::ClosePanel();
  // From here on a player's close no longer edits ShowList. Delete then adds the last page's
  // records, which is why it has to come before PayShown.
  closes_.Forget();
  Delete();
  PayShown(hasShow);
}

void AdListPanel::StartPage() {
  // An empty timer_ marks a page without a slot row, and Delete then has no stopwatch to stop.
  timer_.clear();
  if (tempType) {
    timer_ = TimerNames::SlotStopwatch(tempType->id());
    StartStopwatch(timer_);
  }
}

void AdListPanel::Delete() {
  // Read before the stopwatch is removed, since it would count 0 afterwards. Ads the player closed
  // earlier have already left ShowList with their own, earlier reading.
  const int32_t seconds = StopwatchSeconds(timer_);
  for (const std::string& id : ShowList) {
    hasShow.push_back({id, seconds});
    TakeDown(id);
  }
  ShowList.clear();
  if (!timer_.empty()) StopStopwatch(timer_);
  timer_.clear();
}

void AdListPanel::Next() {
  Delete();
  // Leaves the range on purpose: from page 8 this gives 9, which Show wraps to 1. Above goes from
  // 1 to 0, which becomes 8.
  index += 1;
  Show();
}

void AdListPanel::Above() {
  Delete();
  index -= 1;
  Show();
}

// --- banner list

void BannerListPanel::InitPanel() {
  // The asset's wording is saved because ShowNote writes other texts into the same Text and needs
  // this one back for NoSlots.
  AdListPanel::InitPanel();
  if (engine::Node* t = emptyTip->FindDeep("Text"))
    if (auto* text = t->GetComponent<engine::Text>()) noSlotsText_ = text->text;
}

// Tells an empty page's two causes apart by pageSize_, which stays fixed while ShowList shrinks.
// If three banners went up and the player closed all three, the note is Emptied; if none went up,
// it is NoSlots. While banners remain and no ad network is present, there is no note.
void BannerListPanel::Update() {
  Note note = Note::None;
  if (ShowList.empty()) {
    note = pageSize_ == 0 ? Note::NoSlots : Note::Emptied;
  } else if (sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current()) {
    // Every banner of the page asked and answered, and none came: the network had nothing.
    bool any = false;
    for (const std::string& id : ShowList) any = any || net->IsShowing(id) || net->IsLoading(id);
    if (!any) note = Note::NoFill;
  }
  ShowNote(note);
}

void BannerListPanel::ShowNote(Note note) {
  // Lets Update call this repeatedly without searching for the Text again. It relies on note_
  // matching what emptyTip really shows.
  if (note == note_) return;
  note_ = note;
  emptyTip->SetActive(note != Note::None);
  engine::Node* t = emptyTip->FindDeep("Text");
  auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  switch (note) {
    case Note::NoSlots:
      text->text = noSlotsText_;
      break;
    case Note::NoFill:
      text->text = kNoFillText;
      break;
    case Note::Emptied:
      text->text = kEmptiedText;
      break;
    case Note::None:
      break;
  }
}

void BannerListPanel::Show() {
  // Records of earlier pages stay: leaving pays every page shown since the list was opened.
  index = WrapPage(index);
  ShowPageCaption(*typetxt, *pageTxt, ToString(BannerAds(index)), index);
  tempType = SlotOf(3, index, tempList);
  w = ScreenWidth() - left - right;
  // Scales the slot's height to the width available. On a 1080 wide screen w is 980, so a 640 x
  // 100 slot gets 980 / 640 * 100 = 153.125, cut to 153. A slot width of 0 ends as height 0
  // through TruncPixels.
  h = tempType ? TruncPixels(float(w) / float(tempType->宽()) * float(tempType->高())) : 0;
  const int32_t screenHeight = ScreenHeight();
  int32_t t = top;
  for (size_t i = 0; i < tempList.size(); ++i) {
    // t grows by h alone and the gaps come in through distance * i. With h at 153 the tops are
    // 150, 323 and 496, the same as RectOf gives.
    SiziData rect{left, t + distance * int32_t(i), w, h};
    t += h;
    if (screenHeight - t > bottom) {
      ShowList.push_back(tempList[i]);
      if (AdsManager* ads = Service<AdsManager>()) ads->Show(AdsType::Banner, tempList[i], rect);
    }
  }
  pageSize_ = ShowList.size();
  // Reset together with hiding emptyTip, so that the comparison in ShowNote starts from the true
  // state and a NoSlots page following another one gets its note again.
  note_ = Note::None;
  emptyTip->SetActive(false);
  ShowNote(ShowList.empty() ? Note::NoSlots : Note::None);
  StartPage();
}

SiziData BannerListPanel::RectOf(int32_t i) const { return {left, top + (distance + h) * i, w, h}; }

void BannerListPanel::TakeDown(const std::string& id) {
  if (AdsManager* ads = Service<AdsManager>()) ads->Close(AdsType::Banner, id, w, h);
}

// --- native list

void NativeListPanel::Show() {
  index = WrapPage(index);
  ShowList.clear();
  ShowPageCaption(*typetxt, *pageTxt, ToString(NativeAds(index)), index);
  tempType = SlotOf(4, index, nativeList);
  // Has to run before the Sizi margins are read just below.
  Sizi::EnsureInit();
  w = ScreenWidth() - Sizi::left - Sizi::right;
  // 比例 is width divided by height: a width of 960 at 1.5 gives 640. A missing row or a ratio of 0
  // gives height 0 instead of a division.
  h = tempType && tempType->比例() > 0 ? TruncPixels(float(w) / tempType->比例()) : 0;
  const int32_t screenHeight = ScreenHeight();
  int32_t t = Sizi::top;
  for (size_t i = 0; i < nativeList.size(); ++i) {
    const int32_t y = t + Sizi::distance * int32_t(i);
    // The comparison is strict, so a native ending exactly on the bottom margin is left out. What
    // is left out is neither shown nor recorded.
    if (y + h < screenHeight - Sizi::bottom) {
      ShowList.push_back(nativeList[i]);
      if (AdsManager* ads = Service<AdsManager>())
        ads->Show(AdsType::原生, nativeList[i], SiziData{Sizi::left, y, w, h});
    }
    t += h;
  }
  emptyTip->SetActive(ShowList.empty());
  StartPage();
}

void NativeListPanel::TakeDown(const std::string& id) {
  // Taken down and loaded again directly: leaving a page is not closing an ad.
  if (AdsManager* ads = Service<AdsManager>(); ads && ads->nativeM) ads->nativeM->Delete(id, w, h);
}

}  // namespace game
