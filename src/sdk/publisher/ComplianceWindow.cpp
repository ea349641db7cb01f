// The kit's own real-name window, drawn on the overlay above every panel.
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/ComplianceKit.h"

namespace sdk::publisher {
namespace {
using engine::Color;
using engine::Node;

// Adds a plain coloured rectangle under `parent`; the caller can put further components on the
// returned node, as the buttons do.
Node* Box(Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, Color color) {
  Node* n = parent->AddChild(name);
  n->rect().Place(anchor, {0.5f, 0.5f}, pos, size);
  n->AddComponent<engine::Image>()->color = color;
  return n;
}

// The text fills its parent, so the parent's size sets the area it is centred in. That is why the
// title and the body each get a node of their own.
engine::Text* Label(Node* parent, const char* name, const std::string& text, int size, Color color, bool bold) {
  Node* n = parent->AddChild(name);
  n->rect().Stretch();
  auto* t = n->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->alignment = engine::TextAlign::MiddleCenter;
  // Keeps the text from catching taps meant for the button it is drawn on.
  t->raycastTarget = false;
  return t;
}
}  // namespace

void ComplianceKit::ShowWindow() {
  // A second Startup replaces the window of the first, so there are never two to answer.
  CloseWindow();
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  // windowOpen also compares hookEngine_ with the current engine. Startup calls EnsureFrameHook
  // first for that reason; otherwise this window would count as closed and its answers would be
  // dropped.
  window_ = e->overlay().AddChild(kWindowName);
  window_->rect().Stretch();
  window_->AddComponent<engine::Image>()->color = Color{10, 12, 24, 150};  // blocks what lies beneath

  Node* card = Box(window_, "ComplianceCard", {0.5f, 0.5f}, {0, 0}, {820, 700}, Color{255, 255, 255, 255});
  Node* title = card->AddChild("ComplianceTitle");
  title->rect().Place({0.5f, 0.f}, {0.5f, 0.f}, {0, 50}, {700, 80});
  Label(title, "Text", "实名认证", 52, Color{30, 36, 64, 255}, true);
  Node* body = card->AddChild("ComplianceBody");
  body->rect().Place({0.5f, 0.f}, {0.5f, 0.f}, {0, 150}, {720, 150});
  engine::Text* bt = Label(body, "Text", "根据防沉迷规定，请确认你的年龄。\n未成年人仅可在周五、周六、周日及法定节假日\n20:00 至 21:00 游戏。", 32,
                           Color{90, 96, 120, 255}, false);
  bt->lineSpacing = 1.2f;

  auto button = [&](const char* name, const char* text, float y, Color bg, Color fg, Answer answer) {
    Node* b = Box(card, name, {0.5f, 0.f}, {0, y}, {600, 120}, bg);
    // The answer is captured by value because the listener outlives this call, while the outer
    // lambda's references are used only during it.
    b->AddComponent<engine::Button>()->onClick.AddListener([answer] { Get().AnswerWindow(answer); });
    Label(b, "Text", text, 44, fg, true);
  };
  // The two buttons are 120 high and 150 apart, which leaves a gap of 30.
  button(kAdultButton, "我已成年", 400, Color{79, 116, 246, 255}, Color::White(), Answer::Adult);
  button(kMinorButton, "我未成年", 550, Color{236, 239, 248, 255}, Color{79, 116, 246, 255}, Answer::Minor);

  Node* close = Box(card, kCloseButton, {1.f, 0.f}, {-60, 60}, {80, 80}, Color{241, 89, 44, 255});
  // Closing counts as an answer too, so the game still gets a code and isn't left waiting.
  close->AddComponent<engine::Button>()->onClick.AddListener([] { Get().AnswerWindow(Answer::Close); });
  Label(close, "Text", "×", 56, Color::White(), true);
}

}  // namespace sdk::publisher
