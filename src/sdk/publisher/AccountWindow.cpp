// The platform's login window: a nickname, an avatar, and the accounts used lately.
#include <algorithm>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/Account.h"
#include "sdk/publisher/WindowKit.h"

namespace sdk::publisher {
namespace wk = windowkit;
using engine::TextAlign;
using engine::Vec2;

namespace {
// Content keeps a margin of 64 on both sides: 64 + 792 + 64 = 920. The full-width rows below are
// laid out with these numbers.
constexpr Vec2 kCardSize{920, 1080};
constexpr float kAvatarSize = 112;
constexpr float kAvatarGap = 24;
}  // namespace

// The methods here dereference window_ only after this test, not after a mere null check.
bool Account::windowOpen() const { return wk::IsShown(window_, kWindowName); }

// Builds the whole window anew each time. When no modal can be had, window_ stays as it was. The
// listeners hold a plain pointer to the input field, which sits on the same card as the buttons
// that use it.
void Account::ShowWindow() {
  engine::Node* modal = wk::Modal(kWindowName);
  if (!modal) return;
  window_ = modal;
  engine::Node* card = wk::Card(*modal, "Card", kCardSize);

  // Header: the platform's mark and the window's title.
  engine::Node* logo = card->AddChild("Logo");
  wk::Place(*logo, {0, 0}, {0, 0}, {64, 60}, {96, 96});
  auto* logoImg = logo->AddComponent<engine::Image>();
  logoImg->SetSprite(wk::RoundRect(96, 96, 26, wk::kAccent));
  logoImg->raycastTarget = false;
  wk::Label(*logo, "Mark", "T", 60, engine::Color::White(), TextAlign::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2},
            {96, 96}, true);
  wk::Label(*card, "Title", "TapTap 登录", 56, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {184, 60}, {640, 96}, true);
  wk::Label(*card, "Subtitle", "登录后，游戏将获得你的 TapTap 昵称和头像", 36, wk::kMuted, TextAlign::UpperLeft,
            {0, 0}, {0, 0}, {64, 186}, {792, 100});

  // Nickname, with the accounts used lately as quick picks.
  wk::Label(*card, "NicknameLabel", "昵称", 40, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {64, 300}, {400, 56}, true);
  // The placeholder spells out the limit of 16, so it has to change together with
  // kMaxNicknameLength.
  engine::InputField* field = wk::AddInput(*card, kNicknameField, "输入昵称（最多 16 个字）", {0, 0}, {0, 0}, {64, 370},
                                           {792, 124});
  field->characterLimit = int(kMaxNicknameLength);

  auto known = KnownNicknames();
  float x = 64;
  for (size_t i = 0; i < known.size(); ++i) {
    // Width grows by 34 per character within bounds: one character gives 98, raised to 150; three
    // give 166; sixteen give 608, cut to 320.
    float w = std::clamp(64.f + 34.f * float(engine::Utf8Length(known[i])), 150.f, 320.f);
    engine::Button* chip = wk::AddButton(*card, "TapLoginKnown" + std::to_string(i + 1), known[i], wk::ButtonLook::Secondary,
                                         {0, 0}, {0, 0}, {x, 520}, {w, 76}, 34);
    // Captured by value, as the list of known names is gone by the time the player taps.
    std::string name = known[i];
    chip->onClick.AddListener([field, name] { field->SetText(name); });
    x += w + 20;
    if (x > 760) break;
  }

  // Avatars: one is always chosen; the chosen one wears a ring.
  wk::Label(*card, "AvatarLabel", "头像", 40, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {64, 640}, {400, 56}, true);
  // With six avatars the row is 6 * 112 + 5 * 24 = 792 wide, which puts its left edge at (920 -
  // 792) / 2 = 64, in line with the other rows.
  float rowWidth = wk::kAvatarCount * kAvatarSize + (wk::kAvatarCount - 1) * kAvatarGap;
  float left = (kCardSize.x - rowWidth) / 2;
  for (int i = 1; i <= wk::kAvatarCount; ++i) {
    std::string name = std::string(kAvatarPrefix) + std::to_string(i);
    engine::Node* a = wk::AddAvatar(*card, name, wk::AvatarAddress(i), "", {0, 0}, {0, 0},
                                    {left + float(i - 1) * (kAvatarSize + kAvatarGap), 716}, kAvatarSize);
    a->FindDeep("Initial")->GetComponent<engine::Text>()->text = "";
    // The picture has to take taps for the button added to it below; the ring lying over it is
    // kept out of the way.
    a->GetComponent<engine::Image>()->raycastTarget = true;
    engine::Node* ring = a->AddChild("Ring");
    // The ring is 132 across, 10 beyond the picture on each side, which fits in the gap of 24.
    // ChooseAvatar looks it up by its name.
    wk::Place(*ring, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kAvatarSize + 20, kAvatarSize + 20});
    auto* ringImg = ring->AddComponent<engine::Image>();
    ringImg->SetSprite(wk::Circle(int(kAvatarSize + 20), engine::Color::Clear(), wk::kInk, 6));
    ringImg->raycastTarget = false;
    // avatar_ outlives the window, so a reopened window shows the earlier choice.
    ring->SetActive(i == avatar_);
    a->AddComponent<engine::Button>()->onClick.AddListener([this, i] { ChooseAvatar(i); });
  }

  auto* error = wk::Label(*card, kErrorText, "", 36, wk::kRed, TextAlign::MiddleCenter, {0, 0}, {0, 0}, {64, 860},
                          {792, 56});
  error->node()->SetActive(false);

  // Both buttons hang from the bottom centre, this one to the left and the other to the right, 16
  // off the middle each. They span 64 to 444 and 476 to 856, matching the card's margins.
  engine::Button* cancel = wk::AddButton(*card, kCancelButton, "取消", wk::ButtonLook::Secondary, {0.5f, 1}, {1, 1},
                                         {-16, -56}, {380, 124});
  cancel->onClick.AddListener([this] { CancelWindow(); });
  engine::Button* confirm = wk::AddButton(*card, kConfirmButton, "登录", wk::ButtonLook::Primary, {0.5f, 1}, {0, 1},
                                          {16, -56}, {380, 124});
  confirm->onClick.AddListener([this, field] { AnswerWindow(field->text()); });
}

// An index out of range is ignored, so avatar_ stays usable for the address AnswerWindow builds
// from it. The choice is kept even with no window open; only the rings need one.
void Account::ChooseAvatar(int index) {
  if (index < 1 || index > wk::kAvatarCount) return;
  avatar_ = index;
  if (!windowOpen()) return;
  for (int i = 1; i <= wk::kAvatarCount; ++i)
    if (engine::Node* ring = window_->FindDeep(std::string(kAvatarPrefix) + std::to_string(i) + "/Ring"))
      ring->SetActive(i == index);
}

void Account::ShowWindowError(const std::string& text) {
  if (!windowOpen()) return;
  if (engine::Node* n = window_->FindDeep(kErrorText)) {
    n->GetComponent<engine::Text>()->text = text;
    // The line stays visible until the window closes; another refusal just replaces its text.
    n->SetActive(true);
  }
}

// Leaves pending_ alone, so the caller must follow with FinishLogins or the waiting logins would
// never complete.
void Account::CloseWindow() {
  if (windowOpen()) window_->Destroy();
  window_ = nullptr;
}

}  // namespace sdk::publisher
