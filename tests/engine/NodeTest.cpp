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
