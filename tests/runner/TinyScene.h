#pragma once
// A small scene of plain components for the runner's tests: two panels with a control named
// "OK" each, hidden nodes, and probes that record the pointer, keys and text they receive.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "support/GameHarness.h"

namespace engine::tiny {

// Counts taps on its node's rectangle from the raw pointer events, as a button would see them.
class TapProbe : public Component {
 public:
  int taps = 0;
  void Update() override {
    for (auto& e : Engine::Current()->input().pointerEvents()) {
      bool inside = node()->WorldRect().Contains(e.position);
      if (e.type == PointerEvent::Type::Down) down_ = inside;
      if (e.type == PointerEvent::Type::Up) {
        if (down_ && inside) ++taps;
        down_ = false;
      }
    }
  }

 private:
  bool down_ = false;
};

// Keeps every key and every piece of text the frames brought.
class KeyProbe : public Component {
 public:
  std::vector<Key> keys;
  std::string text;
  void Update() override {
    auto& in = Engine::Current()->input();
    keys.insert(keys.end(), in.keysDown().begin(), in.keysDown().end());
    text += in.text();
  }
};

// Takes the keyboard when focused, as an input field does, and keeps what was typed.
class TextSink : public Component, public FocusHandler {
 public:
  std::string typed;
  void OnKeyboard(const Input& in) override { typed += in.text(); }
};

inline Node* Panel(Node& parent, const std::string& name) {
  Node* n = parent.AddChild(name);
  n->rect().Stretch();
  return n;
}

inline Node* Box(Node& parent, const std::string& name, Rect r) {
  Node* n = parent.AddChild(name);
  n->rect().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
  return n;
}

// Canvas: Back (OK at 100,100) below Front (OK at 500,500; Box/Label, a Text), then an
// inactive Closed panel (OK, Title); Back also holds an inactive Hidden/Inner. Canvas units equal screen
// pixels on the default 1080x1920 screen.
inline void Build(Engine& e) {
  Node* back = Panel(e.canvas(), "Back");
  Box(*back, "OK", {100, 100, 100, 100})->AddComponent<TapProbe>();
  Node* hidden = Box(*back, "Hidden", {300, 100, 100, 100});
  Box(*hidden, "Inner", {0, 0, 50, 50})->AddComponent<TapProbe>();
  hidden->SetActive(false);
  Node* front = Panel(e.canvas(), "Front");
  Box(*front, "OK", {500, 500, 100, 100})->AddComponent<TapProbe>();
  Node* box = Box(*front, "Box", {500, 800, 300, 100});
  Box(*box, "Label", {0, 0, 300, 100})->AddComponent<Text>()->text = "金币 10";
  Node* closed = Panel(e.canvas(), "Closed");
  Box(*closed, "OK", {700, 700, 100, 100})->AddComponent<TapProbe>();
  Box(*closed, "Title", {700, 900, 100, 100})->AddComponent<Text>()->text = "closed";
  closed->SetActive(false);
  e.scene().AddChild("Keys")->AddComponent<KeyProbe>();
  Box(*front, "Field", {100, 300, 400, 80})->AddComponent<TextSink>();
}

// Harness options for a scene with nothing in it, for tests of the engine alone.
inline testsupport::HarnessOptions Empty() {
  testsupport::HarnessOptions o;
  o.builder = [](Engine&) {};
  return o;
}

inline int TapsOn(Engine& e, const char* path) {
  Node* n = e.canvas().FindDeep(path);
  if (!n) n = e.overlay().FindDeep(path);
  return n ? n->GetComponent<TapProbe>()->taps : -1;
}

}  // namespace engine::tiny
