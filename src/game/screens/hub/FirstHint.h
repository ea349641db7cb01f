#pragma once
#include "engine/Component.h"
#include "game/core/UiFwd.h"

namespace game {

class PlayerData;

// A new player's first steps on the hub: a glow and a hand point at one thing to do, first the
// channel in the middle (watching it pays), then the collection book (the first card). Once the
// book has been opened from the hint, or a card made, the record keeps that it is done and the hint
// never comes back for it. The mark is the record's own: the key "MainPanel" of its map of first
// openings (uiOpenFirst), which builds old and new read alike.
class FirstHint : public engine::Behaviour {
 public:
  enum class Step { None, Channel, Card };
  static constexpr const char* kDoneKey = "MainPanel";

  static bool Done(const PlayerData& p);
  static Step StepOf(const PlayerData& p);
  // Marks the hint done in the record.
  static void MarkDone(PlayerData& p);

  // The controls it points at, and the look's parts.
  void Bind(engine::Node* channel, engine::Node* book);
  // Shows the step of the live record (or nothing).
  void Refresh();
  // The player opened the book from the hub.
  void BookOpened();
  Step step() const { return step_; }

  void Update() override;

 private:
  void Build(engine::Node* target, const char* text, bool below);
  void Clear();
  engine::Node* channel_ = nullptr;
  engine::Node* book_ = nullptr;
  engine::Node* shown_ = nullptr;  // the glow, a child of its target
  engine::Node* bubble_ = nullptr;  // the words, in the channel's frame
  engine::Node* coveredLine_ = nullptr;
  engine::Node* hand_ = nullptr;
  engine::Image* glow_ = nullptr;
  Step step_ = Step::None;
  float hand_y_ = 0;
};

}  // namespace game
