/*
 * Binds the buttons of the mode menu: one closes the panel and the others each open a further
 * panel, with no state kept here.
 */
#include "game/screens/modes/CjModePanel.h"

#include "engine/Node.h"
#include "game/core/ButtonEx.h"

namespace game {

std::vector<ControlRow> CjModePanel::Controls() {
  return {
      Control("返回Button", backBtn, Closes(EnumUIType::CjModePanel)),
      Control("RefuseBanner", bannerMall, Opens(EnumUIType::RefusePanel)),
      Control("RefuseVideo", videoMall, Opens(EnumUIType::TiktokPanel)),
      Control("HurdleButton", hurdleBtn, Opens(EnumUIType::HurdlePanel)),
      Control("SportButton", sportBtn, Opens(EnumUIType::SportPanel)),
  };
}

}  // namespace game
