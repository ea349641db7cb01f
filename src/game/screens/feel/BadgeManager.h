#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/UiFwd.h"
#include "game/player/ActionEnum.h"

namespace game {

// What a red dot can stand for.
enum class BadgeCause {
  Achievements,  // achievements reached and not yet claimed
  Tasks,         // daily tasks complete and not yet claimed
  Cards,         // collection cards whose items are all held and that are not yet made
  Notices,       // an unread notice of the publishing platform
};
inline constexpr int kBadgeCauses = 4;

// Keeps the red dots of the screens in step with their causes. It listens to the events that
// change a cause (experience, inventory, achievements, actions, collection, closed banners, levels,
// panels shown), counts the causes again on each and sets the badges bound to them; nothing is
// looked at between events. Placed once in the start-up scene.
class BadgeManager : public engine::Behaviour {
 public:
  static inline BadgeManager* ins = nullptr;

  // The count of a cause in the live record now (0 without a record).
  static int Count(BadgeCause cause);
  // Whether the card `id` can be made now: all its items held and not yet made.
  static bool CardReady(int32_t id);

  // Shows the badge of `control` for `cause` from now on, until Unbind(owner).
  void Bind(const void* owner, BadgeCause cause, engine::Node* control);
  void Unbind(const void* owner);
  // The counts last applied.
  int Shown(BadgeCause cause) const { return counts_[size_t(cause)]; }

  // The platform's notices: asked for when the hub opens, read when the notice board opens.
  void CheckNotices();
  void NoticesRead();

  // Counts every cause again and sets the bound badges (what every listened event does).
  void Refresh();
  // An event changed a cause: counted now, and once more at the end of the frame.
  void Changed();
  // The count still owed for this frame, now (before a badge is looked at).
  void Settle();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAction(ActionEnum code, int num, bool set);
  void OnAdClosed(std::string placement);
  void OnUiChange(bool isTop);

  struct Binding {
    const void* owner;
    BadgeCause cause;
    engine::Badge* badge;  // checked live before use: a control may go before its owner unbinds
  };
  std::vector<Binding> bindings_;
  std::array<int, kBadgeCauses> counts_{};
  bool notices_ = false;
  // The record the counts belong to: a new one sets the counts without a sound.
  std::string record_;
  bool listening_ = false;
  bool pending_ = false;
  int hook_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Sets the badge of a row or a button that knows its own state (a claim button, a card tile).
void ShowBadge(engine::Node* control, bool on);

}  // namespace game
