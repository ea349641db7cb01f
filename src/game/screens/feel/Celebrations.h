#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/core/UiFwd.h"
#include "game/player/ActionEnum.h"

namespace game {

// The short moments that tell a player what they earned: a level-up banner (over everything,
// taking no taps, one after another when several levels come together) and the reveal of a card
// just made (in its rarity's frame; a tap ends it). Each lasts well under two seconds. Their sounds
// always play; the pictures only when the interface animates (PanelTransition::Enabled: in play,
// or with ui.transitions on), so headless runs stay instant. Placed once in the start-up scene.
class CelebrationManager : public engine::Behaviour {
 public:
  static inline CelebrationManager* ins = nullptr;

  static constexpr float kLevelUpSeconds = 1.5f;
  static constexpr float kLevelUpQueuedSeconds = 0.9f;  // each one while more wait
  static constexpr float kRevealSeconds = 1.7f;

  // Whether celebrations are drawn now.
  static bool Animated();

  // A new level: its sound now, its banner after any still showing.
  void LevelUp(int32_t level);
  // A card made: its sound now and its reveal.
  void CardMade(int32_t id);

  // What is showing: the level on the banner (0 for none), the card revealed (0 for none).
  int32_t bannerLevel() const { return bannerLevel_; }
  size_t queuedLevels() const { return queue_.size(); }
  int32_t revealedCard() const { return revealCard_; }
  // Ends whatever shows, as a tap does.
  void SkipAll();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnExp();
  void OnAction(ActionEnum code, int num, bool set);
  void OnAdClosed(std::string placement);
  void StartBanner(int32_t level);
  void EndBanner();
  void StartReveal(int32_t id);
  void EndReveal();
  void StepBanner(float t);
  void StepReveal(float t);
  bool TappedThisFrame() const;

  // The level the record stood at, to tell a rise from a record loaded or replaced.
  std::string record_;
  int32_t level_ = 0;

  std::deque<int32_t> queue_;
  engine::Node* banner_ = nullptr;
  engine::CanvasGroup* bannerGroup_ = nullptr;
  int32_t bannerLevel_ = 0;
  float bannerStart_ = 0, bannerLength_ = 0;

  engine::Node* layer_ = nullptr;  // on the canvas, above every panel
  engine::Node* reveal_ = nullptr;
  engine::CanvasGroup* revealGroup_ = nullptr;
  engine::Node* revealCardNode_ = nullptr;
  int32_t revealCard_ = 0;
  float revealStart_ = 0;
  bool listening_ = false;
};

}  // namespace game
