#include "golden/GoldenStates.h"

#include <utility>

namespace golden {

// Steps every state shares, written as a word of a scenario: a row's scenario may use these names
// in place of a command, and they are expanded before it is played.
const std::vector<Macro>& Macros() {
  static const std::vector<Macro> macros = {
      // Past the login panel: agreement ticked, joined, the compliance kit answered as an adult. A new
      // player lands on the occupation chooser.
      {"join",
       "frames 5; tap AgreeTip; wait 0.2; tap JoinButton; frames 2; wait 0.2; compliance adult; frames 5"},
      // Joined and the first occupation (广告欺诈师) chosen and confirmed: the hub, its video playing.
      {"enter", "join; wait 0.2; tap sureButton; frames 3; wait 0.2; tap rightButton; frames 5; wait 1.5"},
      // A player of some standing (tests/golden/veteran.json: level, items, stars on the first
      // levels, achievements to claim) joining: the hub.
      {"veteran",
       "frames 2; load-player $GOLDEN/veteran.json; tap AgreeTip; wait 0.2; tap JoinButton; frames 5; wait "
       "1.5"},
      // Ten banners shown and closed: the day's banner task is complete, the watching one half way.
      {"tenbanners",
       "ad show 604 b9319f09bd1ed6 25 150 1030 154; ad show 604 b59229ed96f565 25 310 1030 154; "
       "ad show 604 b56eebc87154bc 25 470 1030 154; ad show 604 b73dfdc23d35bd 25 630 1030 154; "
       "ad show 604 bcb2b7b115a0f5 25 790 1030 154; ad show 604 b25a26266097ac 25 950 1030 154; "
       "ad show 604 bba1f6cc31174a 25 1110 1030 154; ad show 604 bad2507aa90dc2 25 1270 1030 154; "
       "ad show 604 bfa4fa58363992 25 1430 1030 154; ad show 604 bd4ea1b9a1d396 25 1590 1030 154; frames 3; "
       "ad close b9319f09bd1ed6; ad close b59229ed96f565; ad close b56eebc87154bc; ad close b73dfdc23d35bd; "
       "ad close bcb2b7b115a0f5; ad close b25a26266097ac; ad close bba1f6cc31174a; ad close bad2507aa90dc2; "
       "ad close bfa4fa58363992; ad close bd4ea1b9a1d396; frames 3"},
      // The challenge menu of the veteran.
      {"challenges", "veteran; wait 0.2; tap 挑战模式Button; frames 3"},
      // Every ad placement loaded (the network is instant and always fills in these runs).
      {"ads", "ad load; ads-ready"},
      // A reward of many items: the reward screen fills its grid.
      {"bigreward",
       "reward 10020 100 10010 50 10030 5 21101 3 22101 2 22201 4 23101 1 23201 2 23301 1 24101 6 24201 1 "
       "25003 1 "
       "26001 2; frames 3; wait 2"},
  };
  return macros;
}

// One row per picture: a name, the logical screen and the commands that bring the game there
// (separated by ';'). The picture is taken after the last command. A screen that lands adds its
// rows here and runs scripts/renew-goldens once, then looks at the new pictures.
const std::vector<State>& States() {
  static const std::vector<State> states = [] {
    std::vector<State> rows = {
        {"login", {1080, 1920}, "frames 5"},
        {"login", {720, 1280}, "frames 5"},
        {"login_dialog", {1080, 1920}, "frames 5; tap JoinButton; frames 3"},
        {"login_dialog", {720, 1280}, "frames 5; tap JoinButton; frames 3"},
        {"agreement", {1080, 1920}, "frames 5; tap ContentPanel; frames 3"},
        {"agreement", {720, 1280}, "frames 5; tap ContentPanel; frames 3"},
        {"reward_many", {1080, 1920}, "enter; bigreward"},
        {"reward_many", {720, 1280}, "enter; bigreward"},
        {"item_info",
         {1080, 1920},
         "enter; reward 10020 100 10010 50; frames 3; wait 2; tap ItemSample; frames 3"},
        {"item_info",
         {720, 1280},
         "enter; reward 10020 100 10010 50; frames 3; wait 2; tap ItemSample; frames 3"},
        {"ads_catalogue", {1080, 1920}, "enter; ads; open AdsPanel; wait 0.5"},
        {"ads_catalogue", {720, 1280}, "enter; ads; open AdsPanel; wait 0.5"},
        {"banner_list", {1080, 1920}, "enter; ads; open BannerListPanel; wait 0.5"},
        {"banner_list", {720, 1280}, "enter; ads; open BannerListPanel; wait 0.5"},
        {"banner_list_big",
         {1080, 1920},
         "enter; ads; open BannerListPanel; wait 0.5; tap AboveButton; wait 0.5"},
        {"native_list", {1080, 1920}, "enter; ads; open NativeListPanel; wait 0.5"},
        {"native_list", {720, 1280}, "enter; ads; open NativeListPanel; wait 0.5"},
        {"banner_select", {1080, 1920}, "enter; ads; open BannerSelectPanel 613; wait 0.5"},
        {"banner_select", {720, 1280}, "enter; ads; open BannerSelectPanel 613; wait 0.5"},
        {"native_select", {1080, 1920}, "enter; ads; open NativeSelectPanel 621; wait 0.5"},
        {"native_select", {720, 1280}, "enter; ads; open NativeSelectPanel 621; wait 0.5"},
        {"video", {1080, 1920}, "enter; ads; open VideoPanel 601; wait 0.5"},
        {"video", {720, 1280}, "enter; ads; open VideoPanel 601; wait 0.5"},
        {"video_playing",
         {1080, 1920},
         "enter; ads; open VideoPanel 601; wait 0.5; tap ShowButton; wait 0.5"},
        {"interstitial_full", {1080, 1920}, "enter; ads; open InterstitialFullPanel 602; wait 0.5"},
        {"interstitial_full", {720, 1280}, "enter; ads; open InterstitialFullPanel 602; wait 0.5"},
        {"interstitial_mini", {1080, 1920}, "enter; ads; open InterstitialMiniPanel 603; wait 0.5"},
        {"interstitial_mini", {720, 1280}, "enter; ads; open InterstitialMiniPanel 603; wait 0.5"},
        {"book_all",
         {1080, 1920},
         "enter; open IllustratedBookPanel; frames 3; give 21101 12 10020 30; wait 0.2; tap All_tog; frames "
         "2"},
        {"book_all",
         {720, 1280},
         "enter; open IllustratedBookPanel; frames 3; give 21101 12 10020 30; wait 0.2; tap All_tog; frames "
         "2"},
        {"book_card",
         {1080, 1920},
         "enter; open IllustratedBookPanel; frames 3; give 21101 12 10020 30; wait 0.2; tap All_tog; frames "
         "2; "
         "tap-item IllustratedBookRect 0; frames 3"},
        {"book_card",
         {720, 1280},
         "enter; open IllustratedBookPanel; frames 3; give 21101 12 10020 30; wait 0.2; tap All_tog; frames "
         "2; "
         "tap-item IllustratedBookRect 0; frames 3"},
        {"achievements", {1080, 1920}, "enter; open AchievementPanel; frames 3"},
        {"achievements", {720, 1280}, "enter; open AchievementPanel; frames 3"},
        {"rank", {1080, 1920}, "enter; give 10010 524400; open RankPanel; frames 10"},
        {"rank", {720, 1280}, "enter; give 10010 524400; open RankPanel; frames 10"},
        // The natives of each layout, in the frames the screens give them.
        {"native_text_image",
         {1080, 1920},
         "join; ads; ad show 617 n7358ad3cd425a 25 150 1030 343; ad show 617 n57722feb004f8 25 900 1030 343; "
         "frames 30"},
        {"native_three_images",
         {1080, 1920},
         "join; ads; ad show 618 nffadec4ef327d 25 300 1030 572; frames 30"},
        {"native_video_wide", {1080, 1920}, "join; ads; ad show 619 n858a9a0546e9f 25 300 1030 686; wait 1"},
        {"native_image_text",
         {1080, 1920},
         "join; ads; ad show 605 n7c201e2874d15 25 300 1030 792; frames 30"},
        {"native_text_overlay",
         {1080, 1920},
         "join; ads; ad show 620 n38cc6e2f02a91 25 300 1030 578; frames 30"},
        {"native_portrait_video",
         {1080, 1920},
         "join; ads; ad show 621 ncf89d233d3217 0 0 1080 1716; wait 1"},
        {"native_text_image",
         {720, 1280},
         "join; ads; ad show 617 n7358ad3cd425a 16 100 686 228; ad show 617 n57722feb004f8 16 600 686 228; "
         "frames 30"},
    };
    // The screens below are kept at both sizes.
    const std::pair<const char*, const char*> both[] = {
        {"hub", "enter; wait 3"},
        {"occupation_first", "join"},
        {"occupation_confirm", "join; wait 0.2; tap WorkTIP_4; frames 2; wait 0.2; tap sureButton; frames 3"},
        {"occupation", "enter; wait 0.2; tap 职业Button; frames 3; wait 0.2; tap WorkTIP_2; frames 2"},
        {"welfare_dialog", "enter; wait 0.2; tap VideoButton; frames 3"},
        {"head_info", "veteran; wait 0.2; tap Head; frames 5"},
        {"backpack", "veteran; wait 0.2; tap 背包Button; frames 5"},
        {"settings", "enter; wait 0.2; tap 设置Button; frames 3"},
        {"tasks", "enter; ads; tenbanners; wait 1.5; tap 任务Button; frames 3"},
        {"achievements_claimable", "veteran; wait 0.2; tap 成就Button; frames 3"},
        {"achievements_all", "veteran; wait 0.2; tap 成就Button; frames 3; wait 0.2; tap AllTip; frames 2"},
        {"achievement_info", "veteran; wait 0.2; tap 成就Button; frames 3; wait 0.2; tap IconBg; frames 3"},
        {"card_collecting",
         "veteran; wait 0.2; tap 图鉴Button; frames 3; wait 0.2; tap All_tog; frames 2; "
         "tap-item IllustratedBookRect 1; frames 3"},
        {"card_owned",
         "veteran; wait 0.2; tap 图鉴Button; frames 3; wait 0.2; tap All_tog; frames 2; "
         "tap-item IllustratedBookRect 3; frames 3"},
        {"challenge_menu", "challenges"},
        {"levels", "challenges; wait 0.2; tap HurdleButton; frames 3"},
        {"challenge_running",
         "challenges; wait 0.2; tap HurdleButton; frames 3; wait 0.2; tap-item Rect 3; frames 3; wait 0.2; "
         "tap rightButton; frames 3; wait 0.2; tap StartButton; frames 2; wait 0.2; tap rightButton; frames "
         "3; "
         "wait 2"},
        {"sport", "challenges; wait 0.2; tap SportButton; frames 3; wait 3"},
        {"refuse", "veteran; wait 0.2; tap 看广告Button; frames 3; wait 6.2"},
        {"feed", "veteran; wait 0.2; tap 沉浸模式Button; frames 3; wait 7"},
    };
    for (const auto& [name, scenario] : both) {
      rows.push_back({name, {1080, 1920}, scenario});
      rows.push_back({name, {720, 1280}, scenario});
    }
    // What a player sees of their progress: the red dots, the currency bar, the celebrations (drawn
    // with transitions on, caught mid-way) and the first-run hint; at both sizes.
    const std::pair<const char*, const char*> feel[] = {
        {"feel_badges_veteran", "veteran; wait 1"},
        {"feel_badge_card", "enter; give 21101 12 10020 30 10010 1; frames 3"},
        {"feel_badge_task", "enter; ads; tenbanners; wait 1.5"},
        {"feel_badge_rows", "enter; ads; tenbanners; wait 1.5; tap 任务Button; frames 3"},
        {"feel_currency_counting", "veteran; wait 1; transitions on; give 10020 500 10030 20 10010 1; wait 0.25"},
        {"feel_levelup", "enter; transitions on; give 10010 40; wait 0.5"},
        {"feel_reward_reveal",
         "enter; transitions on; reward 10020 100 10010 50 10030 5 21101 3 22101 2 22201 4; wait 0.45"},
        {"feel_synthesis_gold",
         "enter; give 21101 40 25001 15 10030 30 10010 1; wait 0.2; tap 图鉴Button; frames 3; wait 0.2; "
         "tap All_tog; frames 2; tap-item IllustratedBookRect 1; frames 3; wait 0.2; transitions on; "
         "tap 达成Button; wait 0.6"},
        {"feel_synthesis_shining",
         "enter; give 21101 80 25001 30 26001 4 10010 1; wait 0.2; tap 图鉴Button; frames 3; wait 0.2; "
         "tap All_tog; frames 2; tap-item IllustratedBookRect 2; frames 3; wait 0.2; transitions on; "
         "tap 达成Button; wait 0.6"},
        {"feel_first_hint_card", "enter; give 10020 5 10010 1; frames 3"},
    };
    for (const auto& [name, scenario] : feel) {
      rows.push_back({name, {1080, 1920}, scenario});
      rows.push_back({name, {720, 1280}, scenario});
    }
    return rows;
  }();
  return states;
}

}  // namespace golden
