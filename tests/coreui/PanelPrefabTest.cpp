#include <gtest/gtest.h>

#include <set>

#include "engine/Node.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/PanelRegistry.h"
#include "game/core/UiPanel.h"
#include "support/GameHarness.h"

using game::PanelRegistry;

namespace {

// Every registered panel's prefab carries its class, and every control the class looks up in
// InitPanel is in the prefab with the kind it expects. A panel joins this check by being
// registered with PanelRegistry.
TEST(PanelPrefabs, EveryControlAPanelLooksUpIsInItsPrefab) {
  testsupport::GameHarness game;
  ASSERT_FALSE(PanelRegistry::All().empty());
  for (const auto& entry : PanelRegistry::All()) {
    const std::string path = "UiPanel/" + game::EnumUITypeName(entry.ui);
    SCOPED_TRACE(path);
    engine::Node* root = engine::Prefab::Instantiate(path, game.engine().scene());
    ASSERT_NE(root, nullptr) << "no prefab";
    auto* panel = root->GetComponent<game::UiPanel>();
    ASSERT_NE(panel, nullptr) << "no panel component on the prefab's root";
    EXPECT_EQ(panel->TypeName(), entry.typeName);

    std::vector<game::UiPanel::Lookup> lookups;
    game::UiPanel::SetLookupProbe([&](const game::UiPanel::Lookup& l) { lookups.push_back(l); });
    panel->InitPanel();
    game::UiPanel::SetLookupProbe(nullptr);
    EXPECT_FALSE(lookups.empty()) << "InitPanel looked nothing up";
    for (auto& l : lookups) {
      EXPECT_TRUE(l.nodeFound) << entry.typeName << " looks up \"" << l.control << "\", which is not in " << path;
      EXPECT_TRUE(!l.nodeFound || l.kindFound)
          << entry.typeName << " expects \"" << l.control << "\" to be a " << l.kind << " in " << path;
    }
    root->Destroy();
    game.Frames();
  }
}

TEST(PanelPrefabs, EveryPanelPrefabIsRegisteredAndCleanlyBuilt) {
  testsupport::GameHarness game;
  std::set<std::string> registered;
  for (const auto& e : PanelRegistry::All()) registered.insert("UiPanel/" + game::EnumUITypeName(e.ui));
  for (const auto& report : engine::Prefab::InspectAll("UiPanel")) {
    SCOPED_TRACE(report.path);
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "not loaded" : report.errors.front());
    EXPECT_TRUE(registered.count(report.path)) << "a panel prefab whose class is not registered";
  }
  for (const auto& report : engine::Prefab::InspectAll("UiSample")) {
    SCOPED_TRACE(report.path);
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "not loaded" : report.errors.front());
  }
}

}  // namespace
