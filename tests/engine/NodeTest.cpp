#include <gtest/gtest.h>

#include <array>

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
  //   c (inactive): y, w: z, q
  //   e: b: q2
  //   d: r, r: s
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
  Node* ebq2 = root.AddChild("e")->AddChild("b")->AddChild("q2");
  Node* d = root.AddChild("d");
  d->AddChild("r");
  Node* drs = d->AddChild("r")->AddChild("s");
  struct Case {
    const char* name;
    Node* expected;
  } cases[] = {
      {"x", x},                      // a direct child beats the deeper a/x
      {"y", aby},                    // depth first in child order: a's subtree before c's
      {"z", abz},       {"q", cwq},  // inside an inactive node
      {"b/y", aby},                  // a path followed from each node in the same order
      {"c/y", cy},      {"w/z", cw->child(0)},
      {"b/q2", ebq2},    // the first "b" has no "q2": a later branch's has
      {"r/s", drs},      // so has the second of two siblings of one name
      {"b/q", nullptr},  // every step after the first is a direct child
      {"a/y", nullptr}, {"nothing", nullptr},
  };
  for (auto& cs : cases) EXPECT_EQ(root.FindDeep(cs.name), cs.expected) << cs.name;
  EXPECT_EQ(root.Find("a/b/y"), aby);
  EXPECT_EQ(root.Find("b/y"), nullptr);  // Find is a path of direct children only
  EXPECT_EQ(root.Find("d/r/s"), drs);
  EXPECT_EQ(root.Find(""), &root);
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
      {"stretched across, fixed height at the top",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 30},
       {0, 80},
       {0, 30, 1000, 80}},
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

namespace {
// The four corners of a node's rectangle on screen, so rotation and mirroring show.
std::array<Vec2, 4> Corners(const Node& n) {
  Affine m = n.WorldMatrix();
  Vec2 s = n.Size();
  return {m.Apply({0, 0}), m.Apply({s.x, 0}), m.Apply({0, s.y}), m.Apply({s.x, s.y})};
}
void ExpectSameCorners(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b, const char* what) {
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 0.01f) << what << " corner " << i;
    EXPECT_NEAR(a[i].y, b[i].y, 0.01f) << what << " corner " << i;
  }
}
}  // namespace

TEST(NodeLayout, KeepingTheWorldPositionKeepsEveryCornerOnScreen) {
  // From a parent that is scaled, turned or mirrored, on a canvas of 2/3 pixel per unit (a
  // 720-pixel-wide screen), to a parent that is placed and scaled differently again.
  struct Case {
    const char* what;
    Vec2 fromScale;
    float fromRotation;
    Vec2 toScale;
    float toRotation;
    bool stretched;  // the node fills its parent (anchors 0..1) rather than having a fixed size
    float rotation;  // the node's own turn (none under an unevenly scaled parent: that would skew)
  } cases[] = {
      {"scaled parent", {2, 2}, 0, {1, 1}, 0, false, 5},
      {"into an unevenly scaled parent", {1, 1}, 0, {0.5f, 0.25f}, 0, false, 0},
      {"turned parent", {1, 1}, 30, {1, 1}, 0, false, 5},
      {"into a turned and scaled parent", {1.5f, 1.5f}, 0, {2, 2}, -45, false, 5},
      {"mirrored parent", {-1, 1}, 0, {1, 1}, 0, false, 5},
      {"stretched node into a smaller parent", {1, 1}, 0, {1, 1}, 0, true, 5},
      {"stretched node, scaled and turned", {2, 2}, 10, {0.5f, 0.5f}, 20, true, 5},
  };
  for (auto& c : cases) {
    Node root("root");
    root.SetRootSize({1080, 1920}, 720.f / 1080.f);
    Node* from = root.AddChild("from");
    from->rect().Place({0, 0}, {0.5f, 0.5f}, {300, 400}, {400, 300});
    from->rect().localScale = c.fromScale;
    from->rect().localRotation = c.fromRotation;
    Node* to = root.AddChild("to");
    to->rect().Place({1, 1}, {0, 0}, {-700, -900}, {200, 500});
    to->rect().localScale = c.toScale;
    to->rect().localRotation = c.toRotation;
    Node* n = from->AddChild("n");
    if (c.stretched) {
      n->rect().Stretch();
      n->rect().SetOffsetMin({20, 10});
    } else {
      n->rect().Place({0.5f, 0}, {0.25f, 0.5f}, {30, 60}, {120, 80});
    }
    n->rect().localRotation = c.rotation;
    auto before = Corners(*n);
    n->SetParent(to, true);
    ASSERT_EQ(n->parent(), to);
    ExpectSameCorners(Corners(*n), before, c.what);
    if (c.stretched) {  // still stretched: the anchors are kept and the offsets make up the size
      EXPECT_EQ(n->rect().anchorMin, (Vec2{0, 0})) << c.what;
      EXPECT_EQ(n->rect().anchorMax, (Vec2{1, 1})) << c.what;
    }
  }
}

TEST(NodeLayout, KeepingTheLocalPlacementKeepsAnchorsOffsetsScaleAndTurn) {
  Node root("root");
  root.SetRootSize({1000, 1000}, 1);
  Node* from = root.AddChild("from");
  from->rect().Place({0, 0}, {0, 0}, {0, 0}, {400, 400});
  from->rect().localScale = {2, 2};
  from->rect().localRotation = 30;
  Node* to = root.AddChild("to");
  to->rect().Place({0, 0}, {0, 0}, {500, 0}, {200, 100});
  Node* n = from->AddChild("n");
  n->rect().Stretch();
  n->rect().SetOffsetMin({10, 20});
  n->rect().localScale = {0.5f, 3};
  n->rect().localRotation = 15;
  RectTransform local = n->rect();
  n->SetParent(to, false);
  EXPECT_EQ(n->rect().anchorMin, local.anchorMin);
  EXPECT_EQ(n->rect().anchorMax, local.anchorMax);
  EXPECT_EQ(n->rect().offsetMin(), local.offsetMin());
  EXPECT_EQ(n->rect().offsetMax(), local.offsetMax());
  EXPECT_EQ(n->rect().localScale, local.localScale);
  EXPECT_EQ(n->rect().localRotation, local.localRotation);
  EXPECT_EQ(n->Size(), (Vec2{190, 80}));  // the new parent's size less the offsets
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
