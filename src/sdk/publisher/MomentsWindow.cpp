// The social feed's windows: the feed, the publish page and the message box.
#include <algorithm>
#include <filesystem>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/Moments.h"
#include "sdk/publisher/WindowKit.h"

namespace sdk::publisher {
namespace wk = windowkit;
using engine::TextAlign;
using engine::Vec2;

namespace {

// Has to hold the lowest label of MakePostItem: the picture line starts at 240 and is 44 high, so
// it ends at 284.
constexpr float kItemHeight = 300;

Vec2 FeedSize(Orientation o) {
  // Orientation::Default gets the portrait size, as only Landscape is tested for.
  return o == Orientation::Landscape ? Vec2{1040, wk::FitHeight(720)} : Vec2{1000, wk::FitHeight(1600)};
}

// A region of `parent` inset by `left, top, right, bottom` units.
void Inset(engine::Node& n, float left, float top, float right, float bottom) {
  n.rect().anchorMin = {0, 0};
  n.rect().anchorMax = {1, 1};
  n.rect().pivot = {0.5f, 0.5f};
  // With the anchors stretched over the parent, sizeDelta is what the node lacks of the parent's
  // size, and the centre moves by half the difference of opposite insets. For the feed's list,
  // insets 32, 174, 32, 32 give a size of {-64, -206} and a position of {0, 71}, which is 71 units
  // down.
  n.rect().sizeDelta = {-(left + right), -(top + bottom)};
  n.rect().anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

std::string Shorten(const std::string& text, size_t chars) {
  // Limits count characters, not bytes. Utf8Offset turns the character count into a byte position,
  // so the cut never splits a Chinese character. With a limit of 40, a text of 40 characters stays
  // whole and one of 41 becomes its first 40 and the ellipsis.
  if (engine::Utf8Length(text) <= chars) return text;
  return text.substr(0, engine::Utf8Offset(text, chars)) + "…";
}

std::unique_ptr<engine::Node> MakePostItem(float width) {
  // Builds an empty row; FillPostItem finds its parts by these node names and uses them without a
  // null check, so names must change in both places.
  auto item = engine::Node::Create("Post");
  wk::Place(*item, {0, 0}, {0, 0}, {0, 0}, {width, kItemHeight});
  auto* bg = item->AddComponent<engine::Image>();
  bg->SetSprite(wk::RoundRect(int(width), int(kItemHeight), 28, wk::kPaper));
  bg->raycastTarget = false;
  wk::AddAvatar(*item, "Avatar", "", "", {0, 0}, {0, 0}, {28, 28}, 96);
  wk::Label(*item, "Author", "", 42, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {144, 26}, {width - 180, 52}, true);
  wk::Label(*item, "Time", "", 32, wk::kMuted, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {144, 80}, {width - 180, 44});
  wk::Label(*item, "Content", "", 40, wk::kInk, TextAlign::UpperLeft, {0, 0}, {0, 0}, {28, 144}, {width - 56, 96});
  wk::Label(*item, "Images", "", 32, wk::kAccentDark, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {28, 240}, {width - 56, 44});
  return item;
}

void FillPostItem(engine::Node& item, const MomentPost& p) {
  // The avatar is replaced under the same name, so the next fill finds it again. The labels are
  // all rewritten, even with empty text, so nothing of an earlier post stays in the row.
  engine::Node* avatar = item.FindDeep("Avatar");
  avatar->Destroy();
  wk::AddAvatar(item, "Avatar", p.avatar, p.author, {0, 0}, {0, 0}, {28, 28}, 96);
  item.FindDeep("Author")->GetComponent<engine::Text>()->text = p.author;
  item.FindDeep("Time")->GetComponent<engine::Text>()->text = wk::FormatTime(p.createdAt);
  item.FindDeep("Content")->GetComponent<engine::Text>()->text = Shorten(p.content, 40);
  std::string images;
  // Shows file names only: "/a/one.png" and "/b/two.png" become "▣ one.png  ▣ two.png".
  for (auto& i : p.images) images += (images.empty() ? "▣ " : "  ▣ ") + std::filesystem::path(i).filename().string();
  item.FindDeep("Images")->GetComponent<engine::Text>()->text = images;
}

}  // namespace

void Moments::BuildFeed() {
  engine::Node* modal = wk::Modal(kFeedName);
  // Without a new modal, feed_ keeps its earlier value.
  if (!modal) return;
  feed_ = modal;
  Vec2 size = FeedSize(orientation_);
  engine::Node* card = wk::Card(*modal, "Card", size);
  wk::Label(*card, "Title", "动态", 56, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {48, 36}, {300, 88}, true);
  wk::Label(*card, "Platform", "TapTap", 34, wk::kAccentDark, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {172, 44},
            {240, 80}, true);
  wk::AddButton(*card, kFeedNewPost, "发动态", wk::ButtonLook::Primary, {1, 0}, {1, 0}, {-148, 40}, {220, 84}, 38)
      ->onClick.AddListener([this] { Publish(orientation_, {}, ""); });
  wk::AddCloseButton(*card, kFeedClose, {-36, 38})->onClick.AddListener([this] { Close(); });
  engine::Node* line = card->AddChild("Divider");
  wk::Place(*line, {0.5f, 0}, {0.5f, 0}, {0, 150}, {size.x - 96, 3});
  auto* li = line->AddComponent<engine::Image>();
  li->color = wk::kLine;
  li->raycastTarget = false;

  if (shown_.empty()) {
    wk::Label(*card, "Empty", "还没有动态，来发布第一条吧", 42, wk::kMuted, TextAlign::MiddleCenter, {0.5f, 0.5f},
              {0.5f, 0.5f}, {0, 60}, {size.x - 96, 120});
    return;
  }
  engine::Node* listNode = card->AddChild(kFeedList);
  // The top inset of 174 starts the list below the divider, which covers 150 to 153.
  Inset(*listNode, 32, 174, 32, 32);
  listNode->AddComponent<engine::Image>()->color = engine::Color::Clear();  // takes the drags between items
  listNode->AddComponent<engine::RectMask>();
  auto* list = listNode->AddComponent<engine::ScrollList>();
  // Matches the left and right insets of 32 each, so a row fills the list: 976 in landscape, 936
  // otherwise.
  float width = size.x - 64;
  list->itemSize = {width, kItemHeight};
  list->spacing = {0, 20};
  list->itemFactory = [width] { return MakePostItem(width); };
  // Reads shown_ each time a row is filled instead of keeping a copy. The range check covers a
  // list that outlives its posts, as after Reset, which empties shown_.
  list->fillItem = [this](int index, engine::Node* item) {
    if (index >= 0 && size_t(index) < shown_.size()) FillPostItem(*item, shown_[size_t(index)]);
  };
  // Comes last, once the item size, factory and fill function the rows depend on are set.
  list->SetCount(int(shown_.size()));
}

void Moments::BuildPublishPage() {
  engine::Node* modal = wk::Modal(kPublishName);
  if (!modal) return;
  publish_ = modal;
  bool landscape = orientation_ == Orientation::Landscape;
  Vec2 size = landscape ? Vec2{1040, wk::FitHeight(760)} : Vec2{960, wk::FitHeight(1000)};
  engine::Node* card = wk::Card(*modal, "Card", size);
  wk::Label(*card, "Title", "发布动态", 56, wk::kInk, TextAlign::MiddleLeft, {0, 0}, {0, 0}, {48, 36}, {600, 88}, true);
  engine::InputField* field = wk::AddInput(*card, kPublishText, "说点什么…", {0.5f, 0}, {0.5f, 0}, {0, 150},
                                           {size.x - 96, 124});
  field->characterLimit = 200;
  field->SetTextWithoutNotify(draftText_);

  // The pictures to go with the post, as tiles with their file names.
  float tile = landscape ? 180 : 240, gap = 24, x = 48, y = 310;
  // The limit of nine applies to tiles only; draftImages_ keeps its length.
  for (size_t i = 0; i < draftImages_.size() && i < 9; ++i) {
    // Wraps when a tile would cross the right margin of 48. In landscape the edge is 992: tiles
    // start at 48, 252, 456 and 660, and a fifth at 864 would end at 1044, so four fit. Otherwise
    // the edge is 912 and three fit, at 48, 312 and 576.
    if (x + tile > size.x - 48) {
      x = 48;
      y += tile + gap;
    }
    engine::Node* t = card->AddChild("Image" + std::to_string(i + 1));
    wk::Place(*t, {0, 0}, {0, 0}, {x, y}, {tile, tile});
    auto* img = t->AddComponent<engine::Image>();
    img->SetSprite(wk::RoundRect(int(tile), int(tile), 20, wk::kPaper, wk::kLine, 3));
    img->raycastTarget = false;
    wk::Label(*t, "Glyph", "▣", int(tile * 0.35f), wk::kMuted, TextAlign::MiddleCenter, {0.5f, 0}, {0.5f, 0}, {0, 20},
              {tile, tile * 0.5f});
    wk::Label(*t, "Name", std::filesystem::path(draftImages_[i]).filename().string(), 30, wk::kMuted,
              TextAlign::MiddleCenter, {0.5f, 1}, {0.5f, 1}, {0, -16}, {tile - 16, 48});
    x += tile + gap;
  }

  auto* error = wk::Label(*card, kPublishError, "", 36, wk::kRed, TextAlign::MiddleCenter, {0.5f, 1}, {0.5f, 1},
                          {0, -200}, {size.x - 96, 56});
  // Stays hidden until SendPublish has an error to show; it finds this label by name and activates
  // it.
  error->node()->SetActive(false);
  // Both buttons anchor to the middle of the bottom edge, this one by its right side and the next
  // by its left, which leaves a gap of 32 between them.
  wk::AddButton(*card, kPublishCancel, "取消", wk::ButtonLook::Secondary, {0.5f, 1}, {1, 1}, {-16, -48}, {360, 120})
      ->onClick.AddListener([this] { CancelPublish(); });
  wk::AddButton(*card, kPublishSend, "发布", wk::ButtonLook::Primary, {0.5f, 1}, {0, 1}, {16, -48}, {360, 120})
      ->onClick.AddListener([this] { SendPublish(); });
}

void Moments::ShowMessage(const std::string& title, const std::string& content) {
  engine::Node* modal = wk::Modal(kMessageName, 110);
  if (!modal) return;
  message_ = modal;
  engine::Node* card = wk::Card(*modal, "Card", {820, 480});
  wk::Label(*card, kMessageTitle, title, 52, wk::kInk, TextAlign::MiddleCenter, {0.5f, 0}, {0.5f, 0}, {0, 44},
            {720, 80}, true);
  auto* text = wk::Label(*card, kMessageText, content, 42, wk::kInk, TextAlign::MiddleCenter, {0.5f, 0}, {0.5f, 0},
                         {0, 140}, {720, 150});
  text->lineSpacing = 1.2f;
  // The button's top is at 480 - 44 - 116 = 320, below the text box that ends at 290.
  wk::AddButton(*card, kMessageOk, "好的", wk::ButtonLook::Primary, {0.5f, 1}, {0.5f, 1}, {0, -44}, {360, 116})
      ->onClick.AddListener([this] {
        wk::CloseShown(kMessageName);
        message_ = nullptr;
      });
}

}  // namespace sdk::publisher
