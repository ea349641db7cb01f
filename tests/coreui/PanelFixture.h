/*
 * Sets up an engine, a UIManager and a fake asset loader so that tests can check in which order
 * the manager calls its panels. A test registers panels, opens or closes them through ui and runs
 * frames; the loader answers through a posted call, and the recording panels write what is called
 * on them to the shared list in Calls(). Building a PanelFixture clears that list and the log
 * memory, so a second one would wipe the records of the first.
 */
#pragma once
// A headless engine with the panel manager, fed by an asset loader double whose panels record
// every call the manager makes on them.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/UIManager.h"

namespace coreui_test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class RecordingPanel : public game::UiPanel {
 public:
  std::string tag;
  // Runs after the close is recorded; lets a test call back into the manager in the middle of a
  // close.
  std::function<void()> onClose;
  // A panel's Recycle still sees itself whole: its destruction comes after.
  void Recycle() override { Calls().push_back(tag + (node()->destroyed() ? ".Recycle(already destroyed)" : ".Recycle")); }
  void InitPanel() override { Calls().push_back(tag + ".InitPanel"); }
  void OpenPanel() override { Calls().push_back(tag + ".OpenPanel"); }
  void ClosePanel() override {
    Calls().push_back(tag + ".ClosePanel");
    if (onClose) onClose();
  }
  void UpdatePanel(const std::any& p) override {
    // Gives "empty" for no value, "7" for the int 7 and "?" for another type; the type is checked
    // first, as any_cast would throw on a mismatch.
    std::string d = !p.has_value() ? "empty" : p.type() == typeid(int) ? std::to_string(std::any_cast<int>(p)) : "?";
    Calls().push_back(tag + ".UpdatePanel(" + d + ")");
  }
};

// engine is declared first and so destroyed last. The loader captures this, so a fixture must stay
// where it was built.
struct PanelFixture {
  engine::Engine engine{engine::EngineOptions{}};
  game::UIManager* ui = nullptr;
  engine::Node* show = nullptr;
  engine::Node* pool = nullptr;
  // Paths the double can build; anything else loads as a missing asset.
  std::map<std::string, std::function<std::unique_ptr<engine::Node>()>> assets;
  std::vector<std::string> loads;

  PanelFixture() {
    Calls().clear();
    engine::Log::ClearMemory();
    engine::Node* mgr = engine.scene().AddChild("UIManager");
    ui = mgr->AddComponent<game::UIManager>();
    engine.scene().AddChild("BlackPanel")->AddComponent<game::BlackPanelManager>();
    show = engine.canvas().AddChild("uishowNode");
    show->rect().Stretch();
    pool = engine.canvas().AddChild("uiPoolNode");
    pool->rect().Stretch();
    ui->uishowNode = show;
    ui->uiPoolNode = pool;
    ui->SetAssetLoader([this](const std::string& path, game::UIManager::InstanceCallback done) {
      loads.push_back(path);
      // Stays null for an unknown path; the callback still runs and hands the manager that null.
      std::unique_ptr<engine::Node> inst;
      if (auto it = assets.find(path); it != assets.end()) inst = it->second();
      // Completes in a later frame, as the resource manager does.
      auto shared = std::make_shared<std::unique_ptr<engine::Node>>(std::move(inst));
      engine::MainThread::Post([shared, done] { done(std::move(*shared)); });
    });
  }

  // Looks among the shown panels first, then the pooled ones; null if it is in neither or is not a
  // RecordingPanel.
  RecordingPanel* Panel(game::EnumUIType t) {
    auto it = ui->ShowUiList.find(t);
    if (it != ui->ShowUiList.end()) return dynamic_cast<RecordingPanel*>(it->second);
    auto p = ui->PooluiList.find(t);
    return p != ui->PooluiList.end() ? dynamic_cast<RecordingPanel*>(p->second) : nullptr;
  }

  void AddRecordingPanel(game::EnumUIType t) {
    std::string name = game::EnumUITypeName(t);
    assets["UiPanel/" + name] = [name] {
      auto n = engine::Node::Create(name);
      n->AddComponent<RecordingPanel>()->tag = name;
      return n;
    };
  }

  void Frames(int n = 2) { engine.RunFrames(n); }

  // Matches the whole line, not a part of it.
  static bool Logged(engine::LogLevel level, const std::string& text) {
    for (auto& l : engine::Log::Lines())
      if (l.level == level && l.text == text) return true;
    return false;
  }
  static int CountLogged(const std::string& text) {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.text == text;
    return n;
  }
};

}  // namespace coreui_test
