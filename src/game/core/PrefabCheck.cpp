/*
 * Test-builds prefabs and reports where they do not fit the class registered for them.
 * CheckRegisteredPrefabs walks both lists of PanelRegistry, loads each prefab and passes it to the
 * panel or sample check. Both checks bind the controls inside WatchLookups, which records each
 * lookup through a probe on UiBehaviour and turns the failed ones into text. The built instance is
 * destroyed before the answer is returned.
 */
#include "game/core/PrefabCheck.h"

#include "engine/Node.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/UiPanel.h"

namespace game {
namespace {

// Lookups seen while `bind` runs, as problem lines.
template <class Bind>
std::vector<std::string> WatchLookups(const std::string& owner, const std::string& path, Bind bind) {
  std::vector<UiBehaviour::Lookup> lookups;
  // The probe writes into the local `lookups`, so it has to be cleared before this function ends.
  // That is why `bind` must handle its own exceptions, as the one in CheckPanelPrefab does.
  UiBehaviour::SetLookupProbe([&](const UiBehaviour::Lookup& l) { lookups.push_back(l); });
  bind();
  UiBehaviour::SetLookupProbe(nullptr);
  std::vector<std::string> problems;
  for (const auto& l : lookups) {
    // One line at most per lookup: the kind matters only once the node is found.
    if (!l.nodeFound)
      problems.push_back(l.panel + " looks up \"" + l.control + "\", which is not in " + path);
    else if (!l.kindFound)
      problems.push_back(l.panel + " expects \"" + l.control + "\" to be a " + l.kind + " in " + path);
  }
  // No lookups at all counts as a problem too, since an empty result would otherwise read as a
  // prefab that fits.
  if (lookups.empty()) problems.push_back(owner + " looked nothing up in " + path);
  return problems;
}

}  // namespace

std::vector<std::string> CheckPanelPrefab(const PanelRegistry::Entry& panel, const engine::Prefab& prefab,
                                          engine::Node& parent) {
  const std::string& path = prefab.path();
  engine::Node* root = prefab.Instantiate(parent);
  if (!root) return {path + " does not build"};
  std::vector<std::string> problems;
  auto* component = root->GetComponent<UiPanel>();
  if (!component) {
    // The class is settled before anything is bound, because the lookups of another class would
    // say nothing about this panel.
    problems.push_back(path + " has no panel component on its root");
  } else if (component->TypeName() != panel.typeName) {
    problems.push_back(path + " carries " + component->TypeName() + ", not " + panel.typeName);
  } else {
    problems = WatchLookups(panel.typeName, path, [&] {
      try {
        component->InitPanel();
      } catch (const MissingControl&) {
        // Every lookup was seen before the panel gave up.
      }
    });
  }
  root->Destroy();
  return problems;
}

std::vector<std::string> CheckSamplePrefab(const PanelRegistry::SampleEntry& sample,
                                           const engine::Prefab& prefab, engine::Node& parent) {
  const std::string& path = prefab.path();
  std::vector<std::string> problems;
  // A sample binds its controls when it wakes, which building an active prefab does at once.
  engine::Node* root = nullptr;
  problems = WatchLookups(sample.name, path, [&] {
    root = prefab.Instantiate(parent);
    // A prefab whose root is inactive has not woken yet, so binding is asked for explicitly while
    // the probe is still set.
    if (UiSample* s = root ? sample.find(*root) : nullptr) s->EnsureBound();
  });
  // Replaces the gathered lines: with nothing built, "looked nothing up" would only hide the real
  // cause.
  if (!root) return {path + " does not build"};
  // Assigned, not appended, for the same reason: without the sample on the root, lines from the
  // watch are beside the point.
  if (!sample.find(*root)) problems = {path + " has no " + sample.name + " component on its root"};
  root->Destroy();
  return problems;
}

std::vector<std::string> CheckRegisteredPrefabs(engine::Node& parent) {
  std::vector<std::string> problems;
  auto add = [&](std::vector<std::string> more) {
    problems.insert(problems.end(), more.begin(), more.end());
  };
  for (const auto& panel : PanelRegistry::All()) {
    const std::string path = "UiPanel/" + EnumUITypeName(panel.ui);
    // A prefab that does not load adds one line and the loop goes on, so a single run reports on
    // every registered class.
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab)
      problems.push_back(path + " is missing");
    else
      add(CheckPanelPrefab(panel, *prefab, parent));
  }
  for (const auto& sample : PanelRegistry::Samples()) {
    const std::string path = "UiSample/" + sample.name;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab)
      problems.push_back(path + " is missing");
    else
      add(CheckSamplePrefab(sample, *prefab, parent));
  }
  return problems;
}

}  // namespace game
