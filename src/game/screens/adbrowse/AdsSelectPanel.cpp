/*
 * Shows one ad kind's placements a group at a time, each group being one slot row. UpdateData
 * takes the kind and calls the virtual Show; the subclass version first runs the base one, which
 * selects the group and sets w, then works out h and calls Stack to put the ads up. Delete records
 * and closes the group, and Refuse uses it before moving on. Records collect in hasShow over the
 * groups and are paid in ClosePanel.
 */
#include "game/screens/adbrowse/AdsSelectPanel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/Sizi.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/TimerNames.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"

namespace game {

std::vector<ControlRow> AdsSelectPanel::Controls() {
  return {
      Control("BackButton", backBtn,
              [this] {
                // Takes the group down before closing. The Delete in ClosePanel then finds
                // showlist empty and pageUp_ false, so nothing is recorded twice.
                Delete();
                if (UIManager* uiManager = Service<UIManager>()) uiManager->CloseUI(OwnType());
              }),
      Control("TypeTxt", titleTxt),
      Control("RefuseButton", refuseBtn, [this] { Refuse(); }),
      Control("PageTxt", pageTxt),
      Control("EmptyTip", emptyTip),
  };
}

void AdsSelectPanel::InitPanel() {
  UiPanel::InitPanel();
  refuseBand_.Attach(refuseBtn ? refuseBtn->node() : nullptr);
}

void AdsSelectPanel::UpdateData(const 广告类型* const& row) {
  // Opened again while a page is up: that page comes down first, its records kept.
  if (pageUp_) Delete();
  // Changed only after the Delete above, which closes the old ads under the old kind.
  type = row;
  // A kind this screen does not place is dropped, which leaves no groups: the caption is blank and
  // the empty note appears.
  if (type && !Places(AdsType(type->id()))) {
    engine::Log::Error(TypeName() + " 不展示广告类型 " + std::to_string(type->id()) + ", 没有可展示的广告位");
    type = nullptr;
  }
  广告类型ids.clear();
  GameDataManager* g = Service<GameDataManager>();
  if (type && g && g->广告类型Data) {
    try {
      // A kind missing from the table throws here. Catching it leaves the group list empty, and
      // the screen still opens.
      广告类型ids = g->广告类型Data->Get广告位ID类型List(type);
    } catch (const std::out_of_range&) {
      engine::Log::Error("广告类型表没有 " + std::to_string(type->id()) + " 这一行, 没有可展示的广告位");
    }
  }
  if (titleTxt) titleTxt->text = type ? type->类型名() : "";
  index = 0;
  showlist.clear();
  Show();
}

void AdsSelectPanel::OpenPanel() {
  UiPanelOf<const 广告类型*>::OpenPanel();
  closes_.Listen([this](const std::string& id) {
    TakeOffPage(showlist, hasShow, id, StopwatchSeconds(TimerNames::AdsSelectPage));
  });
}

void AdsSelectPanel::ClosePanel() {
  UiPanel::ClosePanel();
  closes_.Forget();
  Delete();
  PayShown(hasShow);
}

void AdsSelectPanel::Show() {
  const int32_t n = int32_t(广告类型ids.size());
  // Wraps at both ends: with 4 groups, index 4 becomes 0 and -1 becomes 3. With no groups it rests
  // at 0.
  if (index >= n) index = 0;
  if (index < 0) index = n > 0 ? n - 1 : 0;
  showlist.clear();
  tempType = nullptr;
  ids.clear();
  GameDataManager* g = Service<GameDataManager>();
  if (n > 0 && g && g->广告位类型Data) {
    auto [row, placements] = g->广告位类型Data->GetData(广告类型ids[size_t(index)]);
    tempType = row;
    if (placements) ids = *placements;
  }
  Sizi::EnsureInit();
  w = ScreenWidth() - Sizi::left - Sizi::right;
  if (pageTxt)
    pageTxt->text = n > 0 ? "第 " + std::to_string(index + 1) + "/" + std::to_string(n) + " 组" : "";
  StartStopwatch(TimerNames::AdsSelectPage);
  // Set even when the group has no placements, because the stopwatch is running and Delete must
  // stop it.
  pageUp_ = true;
}

void AdsSelectPanel::Stack(bool firstAlways) {
  const AdsType kind = type ? AdsType(type->id()) : AdsType::Banner;
  const int32_t limit = ScreenHeight() - Sizi::bottom;
  int32_t t = Sizi::top;
  bool bottomCovered = false;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int32_t y = t + Sizi::distance * int32_t(i);
    // Skips a placement reaching the bottom margin, except the first when firstAlways asks for it.
    // That one may be taller than the space, hence the cut below.
    if (y + h >= limit && !(firstAlways && i == 0)) continue;
    showlist.push_back(ids[i]);
    // The one shown whatever its height still ends on the screen, the side margin kept below it
    // too; its placement is closed and loaded again at its own size.
    const int32_t shownH = std::max(0, std::min(h, ScreenHeight() - Sizi::left - y));
    // With a screen height of 1920, Sizi::left at 40 and y at 200, an h of 1800 is shown as 1680.
    if (AdsManager* adsManager = Service<AdsManager>())
      adsManager->Show(kind, ids[i], SiziData{Sizi::left, y, w, shownH});
    // Only a forced first ad can end below limit, as the check above holds the others over it.
    bottomCovered = bottomCovered || y + shownH > limit;
    t += h;
  }
  // Called for uncovered groups too, so the button returns to the bottom band after a tall ad.
  refuseBand_.Place(bottomCovered);
  if (emptyTip) emptyTip->SetActive(showlist.empty());
}

void AdsSelectPanel::Refuse() {
  Delete();
  index += 1;
  Show();
}

void AdsSelectPanel::Delete() {
  const int32_t seconds = StopwatchSeconds(TimerNames::AdsSelectPage);
  const AdsType kind = type ? AdsType(type->id()) : AdsType::Banner;
  for (const std::string& id : showlist) {
    hasShow.push_back({id, seconds});
    if (AdsManager* adsManager = Service<AdsManager>()) adsManager->Close(kind, id, w, h);
  }
  showlist.clear();
  StopStopwatch(TimerNames::AdsSelectPage);
  pageUp_ = false;
}

// --- banner kinds

void BannerSelectPanel::Show() {
  AdsSelectPanel::Show();
  h = tempType && tempType->宽() != 0 ? TruncPixels(float(w) / float(tempType->宽()) * float(tempType->高()))
                                      : 0;
  Stack(false);
}

// --- native kinds

void NativeSelectPanel::Show() {
  AdsSelectPanel::Show();
  h = tempType && tempType->比例() > 0 ? TruncPixels(float(w) / tempType->比例()) : 0;
  Stack(true);
}

// The group's flag and shown list are copied first because the base Delete clears both, while ids
// stays filled. Without the wasUp test, a second Delete, as when the back button is followed by
// ClosePanel, would clean the unshown placements again.
void NativeSelectPanel::Delete() {
  const bool wasUp = pageUp_;
  const std::vector<std::string> shown = showlist;
  AdsSelectPanel::Delete();
  if (!wasUp || !Service<AdsManager>() || !Service<AdsManager>()->nativeM) return;
  for (const std::string& id : ids)
    if (std::find(shown.begin(), shown.end(), id) == shown.end())
      Service<AdsManager>()->nativeM->Delete(id, w, h);
}

}  // namespace game
