#pragma once
#include <string>
#include <string_view>

namespace game {

// Every named timer of the game. A timer is addressed only by its name, so the places that
// start, read and remove one timer must agree on it: they all take it from here.
namespace TimerNames {
// One-shot, empty handler: the global double-tap guard of every ButtonEx (0.1 s).
inline constexpr std::string_view OnClick = "OnClick";
// One-shot 30 s windows of the ad manager's skip check: skip granted, skip barred.
inline constexpr std::string_view SkipAd30s = "30秒跳过广告";
inline constexpr std::string_view NoSkipAd30s = "30秒不可跳过广告";
// One-shot 0.5 s after the rewarded-video panel's reward event.
inline constexpr std::string_view VideoReward = "VideoReward";
// One-shot 3 s, started each time the main hub opens.
inline constexpr std::string_view VideoStart = "VideoStart";
// Repeating 50 s of the main hub; removed when the hub closes.
inline constexpr std::string_view UiCheck = "UiCheck";
// Stopwatch of the main hub's video check.
inline constexpr std::string_view MainVideo = "mainvideo";
// One-shot level time limit of the challenge screen.
inline constexpr std::string_view GameTime = "GameTime";
// One-shot 30 s of the sport panel.
inline constexpr std::string_view SportTime = "SportTime";
// Stopwatch per video of the immersive feed.
inline constexpr std::string_view Tiktok = "Tiktok";
// Stopwatch of the refusal mode's list.
inline constexpr std::string_view Refuse = "Refuse";

// Stopwatch of the page of the selection screens (banner and native kinds share it).
inline constexpr std::string_view AdsSelectPage = "AdsSelectPage";

// Stopwatch of the page of the banner and native lists, named by its ad-slot row's id ("43101").
inline std::string SlotStopwatch(int slotId) { return std::to_string(slotId); }
// Stopwatch per shown ad, named by the ad type's identifier in decimal ("609").
inline std::string AdTypeStopwatch(int adTypeId) { return std::to_string(adTypeId); }
}  // namespace TimerNames

// Durations that belong with the names above (seconds).
namespace TimerDurations {
inline constexpr float OnClick = 0.1f;
inline constexpr float SkipAd30s = 30.f;
inline constexpr float NoSkipAd30s = 30.f;
inline constexpr float VideoReward = 0.5f;
inline constexpr float VideoStart = 3.f;
inline constexpr float UiCheck = 50.f;
inline constexpr float SportTime = 30.f;
}  // namespace TimerDurations

}  // namespace game
