#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"

using namespace engine;

TEST(NodeTree, DeepSearchFindsDirectChildBeforeDeeperNodes) {
  Node root("root");
  Node* a = root.AddChild("a");
  a->AddChild("x");  // deeper x, first in depth-first order
  Node* x = root.AddChild("x");
  EXPECT_EQ(root.FindDeep("x"), x);
}

TEST(NodeTree, DeepSearchOrderAndPaths) {
  // root
  //   a: x, b: y, z
  //   x
  //   c (inactive): y, w: z
  Node root("root");
  Node* a = root.AddChild("a");
  Node* ax = a->AddChild("x");
  Node* ab = a->AddChild("b");
  Node* aby = ab->AddChild("y");
  Node* abz = ab->AddChild("z");
  Node* x = root.AddChild("x");
  Node* c = root.AddChild("c");
  c->SetActive(false);
  Node* cy = c->AddChild("y");
  Node* cw = c->AddChild("w");
  cw->AddChild("z");
  Node* cwq = cw->AddChild("q");
  struct Case {
    const char* name;
    Node* expected;
  } cases[] = {
      {"x", x},          // a direct child beats the deeper a/x
      {"y", aby},        // depth first in child order: a's subtree before c's
      {"z", abz},
      {"q", cwq},        // inside an inactive node
      {"b/y", aby},      // the first step deep, the rest as direct children
      {"c/y", cy},
      {"w/z", cw->child(0)},
      {"b/q", nullptr},  // the rest must be direct children of the first match
      {"a/y", nullptr},
      {"nothing", nullptr},
  };
  for (auto& cs : cases) EXPECT_EQ(root.FindDeep(cs.name), cs.expected) << cs.name;
  EXPECT_EQ(root.Find("a/b/y"), aby);
  EXPECT_EQ(root.Find("b/y"), nullptr);  // Find is a path of direct children only
  EXPECT_EQ(a->FindDeep("x"), ax);
}

TEST(NodeLayout, AnchorsOffsetsAndPivots) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // in a 1000x500 parent
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 430, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {15, 20, 980, 460}},
      {"stretched across, fixed height at the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30, 1000, 80}},
      {"half width", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {500, 0, 500, 500}},
  };
  for (auto& c : cases) {
    Node root("root");
    root.SetRootSize({1000, 500}, 1);
    Node* n = root.AddChild("n");
    RectTransform& r = n->rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    EXPECT_EQ(n->LocalRect(), c.expected) << c.what;
    EXPECT_EQ(n->WorldRect(), c.expected) << c.what;
  }
}

TEST(NodeLayout, ScaleTurnsAboutThePivotAndTheRootScaleMapsToPixels) {
  Node root("root");
  root.SetRootSize({1000, 2000}, 0.5f);  // half a pixel per unit
  Node* n = root.AddChild("n");
  n->rect().Place({0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100});
  n->rect().localScale = {2, 2};
  EXPECT_EQ(n->WorldRect(), (Rect{50, 50, 100, 100}));
  EXPECT_EQ(n->WorldPosition(), (Vec2{100, 100}));
  Node* child = n->AddChild("child");
  child->rect().Stretch();
  EXPECT_EQ(child->WorldRect(), n->WorldRect());
}

TEST(NodeLayout, ReparentingKeepsWorldPlacementOrLocalPlacement) {
  for (bool stays : {true, false}) {
    Node root("root");
    root.SetRootSize({1000, 1000}, 1);
    Node* from = root.AddChild("from");
    from->rect().Place({0, 0}, {0, 0}, {100, 100}, {400, 400});
    from->rect().localScale = {2, 2};
    Node* to = root.AddChild("to");
    to->rect().Place({0, 0}, {0, 0}, {500, 0}, {400, 400});
    Node* n = from->AddChild("n");
    n->rect().Place({0, 0}, {0, 0}, {10, 10}, {50, 50});
    Rect worldBefore = n->WorldRect();
    RectTransform localBefore = n->rect();
    n->SetParent(to, stays);
    EXPECT_EQ(n->parent(), to);
    if (stays) {
      EXPECT_EQ(n->WorldRect(), worldBefore);  // 120,120 100x100 on screen, as before
      EXPECT_EQ(n->rect().localScale, (Vec2{2, 2}));
    } else {
      EXPECT_EQ(n->rect().anchoredPosition, localBefore.anchoredPosition);
      EXPECT_EQ(n->rect().localScale, localBefore.localScale);
      EXPECT_EQ(n->WorldRect(), (Rect{510, 10, 50, 50}));
    }
  }
}

TEST(NodeTree, ReparentingRefusesCyclesAndSiblingOrderMoves) {
  Node root("root");
  Node* a = root.AddChild("a");
  Node* b = a->AddChild("b");
  a->SetParent(b);  // would make a cycle
  EXPECT_EQ(a->parent(), &root);
  Node* c = root.AddChild("c");
  Node* d = root.AddChild("d");
  d->SetAsFirstSibling();
  EXPECT_EQ(root.child(0), d);
  a->SetAsLastSibling();
  EXPECT_EQ(root.child(2), a);
  EXPECT_EQ(c->GetSiblingIndex(), 1);
}
