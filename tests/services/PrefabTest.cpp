/*
 * Writes prefabs as JSON resources, instantiates or inspects them by path without the extension,
 * and checks the node trees, the components and the logged messages that result. Two component
 * types are registered before each test: one keeps the fields it was given and the state of its
 * node at that moment, the other is a bare second type. Because resources are looked up by path, a
 * test writes its files before it asks for them. Problems are mostly checked by counting log
 * messages, so a message that comes twice fails a test as surely as one that is missing.
 */
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Records what the prefab gave it and when.
class Probe : public Component {
 public:
  std::string TypeName() const override { return "Probe"; }
  void ReadFields(const nlohmann::json& fields) override {
    Component::ReadFields(fields);
    // Kept before the throw below, so a probe whose reading fails still holds the fields it was
    // handed.
    got = fields;
    if (fields.contains("explode")) throw std::runtime_error("cannot read \"explode\"");
    // Taken while the fields are read: the count shows whether the children were already attached
    // to the node at that point.
    childrenWhenRead = node()->childCount();
    awakeBeforeFields = awakes > 0;
  }
  void Awake() override {
    ++awakes;
    // A null here means the component awoke while its node had no parent, which is how a test
    // tells an early Awake from one after placement.
    parentAtAwake = node()->parent();
  }
  // Gives an empty string when the fields have no "text". The fields must be a JSON object by
  // then: value() throws on the null that a probe starts with.
  std::string Text() const { return got.value("text", std::string()); }

  nlohmann::json got;
  size_t childrenWhenRead = 0;
  bool awakeBeforeFields = false;
  int awakes = 0;
  Node* parentAtAwake = nullptr;
};

// Has no state of its own; it serves where a node needs a component that is not a Probe.
class Other : public Component {
 public:
  std::string TypeName() const override { return "Other"; }
};

class PrefabTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The registered name is what a prefab writes as "type", and it matches what TypeName()
    // returns.
    ComponentRegistry::Register<Probe>("Probe");
    ComponentRegistry::Register<Other>("Other");
  }
};

TEST_F(PrefabTest, BuildsNodesRectsAndComponents) {
  WriteResource("UiPanel/LoginPanel.json", R"({
    // comments are allowed
    "name": "LoginPanel",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0]},
    "components": [{"type": "Probe", "fields": {"text": "root"}}],
    "children": [
      {"name": "Title", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [10, 20], "size": [300, 80],
                                 "scale": [2, 3], "rotation": 45},
       "components": [{"type": "Probe", "fields": {"text": "title"}}, {"type": "Other", "enabled": false}]},
      {"name": "Hidden", "active": false, "children": [{"name": "Deep"}]}
    ]})");
  auto root = Prefab::Instantiate("UiPanel/LoginPanel");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "LoginPanel");
  EXPECT_EQ(root->rect().anchorMax, (Vec2{1, 1}));
  ASSERT_EQ(root->childCount(), 2u);

  Node* title = root->Find("Title");
  ASSERT_TRUE(title);
  const RectTransform& r = title->rect();
  // The JSON gives a single "anchor" of [0.5, 0], which sets both corners, so minimum and maximum
  // come out equal. The root above spells out "anchorMin" and "anchorMax" instead.
  EXPECT_EQ(r.anchorMin, (Vec2{0.5f, 0}));
  EXPECT_EQ(r.anchorMax, (Vec2{0.5f, 0}));
  EXPECT_EQ(r.pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(r.anchoredPosition, (Vec2{10, 20}));
  EXPECT_EQ(r.sizeDelta, (Vec2{300, 80}));
  EXPECT_EQ(r.localScale, (Vec2{2, 3}));
  EXPECT_EQ(r.localRotation, 45.f);
  ASSERT_TRUE(title->GetComponent<Probe>());
  EXPECT_EQ(title->GetComponent<Probe>()->Text(), "title");
  ASSERT_TRUE(title->GetComponent<Other>());
  // A disabled component is still created and attached; "enabled": false changes its flag and does
  // not leave it out.
  EXPECT_FALSE(title->GetComponent<Other>()->enabled());

  EXPECT_FALSE(root->Find("Hidden")->activeSelf());
  // "Deep" is a grandchild under the inactive "Hidden" node, so this shows both that children of
  // an inactive node are built and that the deep search goes through it.
  EXPECT_TRUE(root->FindDeep("Deep"));
  EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);
  EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

TEST_F(PrefabTest, FieldsAreReadWithTheWholeTreeBuiltAndBeforeAwake) {
  WriteResource("P.json",
                R"({"components": [{"type": "Probe"}], "children": [{"name": "a"}, {"name": "b"}]})");
  auto root = Prefab::Instantiate("P");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "P");  // the file name when the root has none
  auto* probe = root->GetComponent<Probe>();
  // The probe sits on the root, yet it counted both "a" and "b" while reading its fields. A
  // component may therefore look up its children in ReadFields.
  EXPECT_EQ(probe->childrenWhenRead, 2u);
  EXPECT_FALSE(probe->awakeBeforeFields);
  EXPECT_EQ(probe->awakes, 1);

  // Placed under a parent, it awakes only once it is there.
  Node parent("parent");
  // This form takes the parent and returns a plain pointer to the placed node. If Awake ran before
  // the node was attached, the probe would have noted a null parent.
  Node* placed = Prefab::Instantiate("P", parent);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->GetComponent<Probe>()->parentAtAwake, &parent);
}

TEST_F(PrefabTest, AnInactiveRootDoesNotAwakeItsComponents) {
  WriteResource("P.json", R"({"active": false, "components": [{"type": "Probe"}]})");
  auto root = Prefab::Instantiate("P");
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(root->GetComponent<Probe>()->awakes, 0);
  // Awake is put off, not lost: activating the root brings the count from 0 to 1.
  root->SetActive(true);
  EXPECT_EQ(root->GetComponent<Probe>()->awakes, 1);
}

TEST_F(PrefabTest, NestedPrefabsWithOverrides) {
  WriteResource("UiSample/BlueButton.json", R"({
    "name": "BlueButton", "rect": {"size": [400, 120], "pos": [0, 0]},
    "components": [{"type": "Probe", "fields": {"text": "button", "color": [0, 0, 255], "style": {"bold": true, "size": 30}}}],
    "children": [{"name": "Label", "components": [{"type": "Probe", "fields": {"text": "按钮"}}]},
                 {"name": "Icon", "children": [{"name": "Badge"}]}]})");
  // Overrides are keyed by a node's path or name inside the prefab, "." being its root. Under
  // that, "active", "rect" and "name" address the node itself, while a component's type name leads
  // to its fields. The first instance uses all of these and adds a component and a child of its
  // own; the second uses none and serves as the comparison.
  WriteResource("UiPanel/LoginPanel.json", R"({
    "name": "LoginPanel",
    "children": [
      {"prefab": "UiSample/BlueButton", "name": "JoinButton", "rect": {"pos": [0, -200]},
       "overrides": {"Label": {"Probe": {"text": "进入游戏"}},
                     ".": {"Probe": {"style": {"size": 40}}},
                     "Badge": {"active": false, "rect": {"size": [10, 10]}},
                     "Icon": {"name": "Logo"}},
       "components": [{"type": "Other"}],
       "children": [{"name": "Extra"}]},
      {"prefab": "UiSample/BlueButton"}
    ]})");
  auto root = Prefab::Instantiate("UiPanel/LoginPanel");
  ASSERT_TRUE(root);
  EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);

  Node* join = root->Find("JoinButton");
  ASSERT_TRUE(join);
  EXPECT_EQ(join->rect().anchoredPosition, (Vec2{0, -200}));
  EXPECT_EQ(join->rect().sizeDelta, (Vec2{400, 120}));  // instance rect keys replace one by one
  EXPECT_EQ(join->Find("Label")->GetComponent<Probe>()->Text(), "进入游戏");
  // The prefab's style is {"bold": true, "size": 30} and the override carries just "size": 40. The
  // merged result has size 40 and bold still true, and "text", which the override does not
  // mention, stays "button".
  auto& rootFields = join->GetComponent<Probe>()->got;
  EXPECT_EQ(rootFields["text"], "button");
  EXPECT_EQ(rootFields["style"]["size"], 40);
  EXPECT_EQ(rootFields["style"]["bold"], true);  // objects merge, they are not replaced
  EXPECT_FALSE(join->FindDeep("Badge")->activeSelf());
  EXPECT_TRUE(join->Find("Logo/Badge")) << "a renamed child keeps its own overrides";
  // The override changed the name to "Logo", so the old name finds nothing, though the override
  // itself was addressed to "Icon".
  EXPECT_FALSE(join->Find("Icon"));
  EXPECT_EQ(join->FindDeep("Badge")->rect().sizeDelta, (Vec2{10, 10}));
  EXPECT_TRUE(join->GetComponent<Other>());
  // Label and the renamed Icon come from the prefab, and the instance's own child follows them, at
  // index 2.
  ASSERT_EQ(join->childCount(), 3u);
  EXPECT_EQ(join->child(2)->name(), "Extra");

  // The second instance keeps the prefab's own name and texts: overrides do not leak.
  Node* plain = root->Find("BlueButton");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Find("Label")->GetComponent<Probe>()->Text(), "按钮");
  EXPECT_TRUE(plain->FindDeep("Badge")->activeSelf());
  // Instantiated directly after the overridden use: a size of 30 rather than 40 shows that the
  // merge did not write into the prefab's own data.
  auto again = Prefab::Instantiate("UiSample/BlueButton");
  EXPECT_EQ(again->GetComponent<Probe>()->got["style"]["size"], 30);
}

// The outermost override wins. The label's own text is "label", Card turns it into "card" and Shop
// turns that into "shop". Shop addresses the node as "Title", the name Card gave its instance, not
// by the label prefab's file name.
TEST_F(PrefabTest, OverridesReachIntoPrefabsNestedTwice) {
  WriteResource("UiSample/Label.json", R"({"components": [{"type": "Probe", "fields": {"text": "label"}}]})");
  WriteResource("UiSample/Card.json", R"({"children": [{"prefab": "UiSample/Label", "name": "Title",
      "overrides": {".": {"Probe": {"text": "card"}}}}]})");
  WriteResource("UiPanel/Shop.json", R"({"children": [{"prefab": "UiSample/Card",
      "overrides": {"Title": {"Probe": {"text": "shop"}}}}]})");
  auto card = Prefab::Instantiate("UiSample/Card");
  EXPECT_EQ(card->Find("Title")->GetComponent<Probe>()->Text(), "card");
  auto shop = Prefab::Instantiate("UiPanel/Shop");
  // Neither Card.json nor the instance in Shop gives a name, so the node is called "Card" after
  // the file.
  EXPECT_EQ(shop->FindDeep("Card/Title")->GetComponent<Probe>()->Text(), "shop");
}

// A prefab is expanded once and its instances built from the tree kept, each an instance of its
// own; a prefab it takes in that is read again is taken in again; one with problems reports
// them at every instance, as it did before anything was kept.
TEST_F(PrefabTest, TheExpandedTreeIsKeptWhileThePrefabsItTakesInStayTheSame) {
  WriteResource("UiSample/Label.json", R"({"components": [{"type": "Probe", "fields": {"text": "label"}}]})");
  WriteResource("UiPanel/Shop.json", R"({"children": [{"prefab": "UiSample/Label", "name": "Title",
      "overrides": {".": {"Probe": {"text": "shop"}}}}, {"prefab": "UiSample/Label"}]})");
  // The prefab is held through this pointer for the whole test, so the unload further down drops
  // the label but not the shop, and the later Instantiate has to notice the change by itself.
  PrefabPtr shop = Resources::Load<Prefab>("UiPanel/Shop");
  ASSERT_TRUE(shop);
  auto a = shop->Instantiate();
  auto b = shop->Instantiate();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Find("Title")->GetComponent<Probe>()->Text(), "shop");
  EXPECT_EQ(b->Find("Title")->GetComponent<Probe>()->Text(), "shop");
  EXPECT_EQ(b->Find("Label")->GetComponent<Probe>()->Text(), "label");
  // Equal texts alone would also hold if both calls gave the same tree; different addresses prove
  // that the nodes are separate.
  EXPECT_NE(a->Find("Title"), b->Find("Title"));
  // The label is read again (dropped while nothing holds it): the shop takes in the new one.
  WriteResource("UiSample/Label.json", R"({"components": [{"type": "Probe", "fields": {"text": "new"}}]})");
  Resources::UnloadUnused();
  auto c = shop->Instantiate();
  ASSERT_TRUE(c);
  // The unnamed instance has no override and shows the new text directly.
  EXPECT_EQ(c->Find("Label")->GetComponent<Probe>()->Text(), "new");
  // The override is applied again on top of the label that was read anew: "new" becomes "shop"
  // here.
  EXPECT_EQ(c->Find("Title")->GetComponent<Probe>()->Text(), "shop");

  WriteResource("UiPanel/Odd.json", R"({"children": [{"name": "Plain", "overrides": {}}]})");
  PrefabPtr odd = Resources::Load<Prefab>("UiPanel/Odd");
  ASSERT_TRUE(odd);
  // The log is not cleared between rounds, so the count is a running total: 1, 2, then 3. If the
  // warning came only when the tree was first expanded, the second round would still count 1.
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(odd->Instantiate());
    EXPECT_EQ(CountLog(LogLevel::Warning, "\"overrides\" without \"prefab\" ignored"), i);
  }
}

// "slot" is a path inside the prefab that says where the children given by an instance go. Frame
// names an existing node, Broken one that is not there.
TEST_F(PrefabTest, AnInstanceAddsItsChildrenToThePrefabsSlot) {
  WriteResource("UiSample/Frame.json", R"({"name": "Frame", "slot": "Body/Content",
      "children": [{"name": "Title"}, {"name": "Body", "children": [{"name": "Content"}]}]})");
  WriteResource("UiSample/Broken.json",
                R"({"name": "Broken", "slot": "Nowhere", "children": [{"name": "Title"}]})");
  WriteResource("UiPanel/Shop.json", R"({"children": [
      {"prefab": "UiSample/Frame", "children": [{"name": "List"}]},
      {"prefab": "UiSample/Broken", "children": [{"name": "List"}]}]})");
  auto shop = Prefab::Instantiate("UiPanel/Shop");
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->Find("Frame/Body/Content/List"));
  // Still Title and Body: List went into the slot and was not added to the instance's root as
  // well.
  EXPECT_EQ(shop->Find("Frame")->childCount(), 2u);
  // A slot the prefab does not have is an error; the children still come, on the instance.
  EXPECT_TRUE(shop->Find("Broken/List"));
  EXPECT_EQ(CountLog(LogLevel::Error, "the slot \"Nowhere\" of UiSample/Broken is not in it"), 1);
  // The prefab alone has nothing in its slot.
  EXPECT_EQ(Prefab::Instantiate("UiSample/Frame")->Find("Body/Content")->childCount(), 0u);
}

TEST_F(PrefabTest, APrefabThatIncludesItselfIsRefused) {
  WriteResource("Loop/A.json", R"({"children": [{"name": "keep"}, {"prefab": "Loop/B"}]})");
  WriteResource("Loop/B.json", R"({"children": [{"prefab": "Loop/A", "name": "back"}]})");
  WriteResource("Loop/Self.json", R"({"children": [{"prefab": "Loop/Self"}]})");

  // The root itself is built; what is refused is the child that would start the same prefab again.
  auto self = Prefab::Instantiate("Loop/Self");
  ASSERT_TRUE(self);
  EXPECT_EQ(CountLog(LogLevel::Error, "includes itself (Loop/Self -> Loop/Self)"), 1);

  // A takes in B, and B's child "back" would take in A again. The refusal falls on that inner
  // instance, so "keep" and the node from B survive.
  auto a = Prefab::Instantiate("Loop/A");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->Find("keep"));
  Node* back = a->FindDeep("back");
  ASSERT_TRUE(back);  // the looping instance is an empty node
  EXPECT_EQ(back->childCount(), 0u);
  // The message lists the prefabs from the outermost to the repeated one, so the whole loop can be
  // read from a single line.
  EXPECT_EQ(CountLog(LogLevel::Error, "includes itself (Loop/A -> Loop/B -> Loop/A)"), 1);
}

TEST_F(PrefabTest, NestingIsLimited) {
  // Each file includes the next, and the last is an empty object, so the chain ends by itself four
  // steps past the limit. With a limit of 16, for example, files 0 to 19 would include another and
  // file 20 would end it. The error thus comes from the depth, not from a loop or a file that
  // cannot be found.
  for (int i = 0; i < Prefab::kMaxDepth + 4; ++i)
    WriteResource("Chain/" + std::to_string(i) + ".json",
                  R"({"children": [{"prefab": "Chain/)" + std::to_string(i + 1) + R"("}]})");
  WriteResource("Chain/" + std::to_string(Prefab::kMaxDepth + 4) + ".json", "{}");
  // Too much nesting by prefabs cuts the chain but still gives a tree, with one error for the
  // place where it was cut.
  EXPECT_TRUE(Prefab::Instantiate("Chain/0"));
  EXPECT_EQ(CountLog(LogLevel::Error, "nested more than"), 1);
}

// A hostile prefab is refused whole, at load, with an error naming the file and the node; one
// case a file (and the prefabs it includes), every other prefab of the folder sound.
TEST_F(PrefabTest, APrefabPastItsBoundsIsRefusedNamingFileAndNode) {
  // `levels` nodes inside one another, each with `keys` (", "-separated JSON members) if given.
  auto nested = [](int levels, const std::string& leaf, const std::string& keys = "") {
    std::string text;
    for (int i = 0; i < levels; ++i)
      text += R"({"name": "n)" + std::to_string(i) + R"(", )" + (keys.empty() ? "" : keys + ", ") +
              R"("children": [)";
    text += leaf;
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  // Joins copies with commas between them and none in front of the first, as a JSON array needs.
  auto repeated = [](int times, const std::string& item) {
    std::string text;
    for (int i = 0; i < times; ++i) text += (i ? ", " : "") + item;
    return text;
  };
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;  // the first one is instantiated
    // A part of the expected message, enough to tell which bound refused the prefab; another
    // refusal would not satisfy the case.
    std::string says;
  };
  // Its font size of 40 is within bounds, so in the case that overrides it the refusal can come
  // only from the value after merging.
  const std::string text = R"({"type": "Text", "fields": {"fontSize": 40}})";
  // Several cases pass file by file and fail only in sum. Sixty nested nodes make 121 levels of
  // JSON, below 128, so the node bound answers. The multiplying prefabs hold 31 nodes each but
  // expand to 1 + 30 + 900 + 27000 = 27931. Scales of 10 reach 10000 at the fourth node, and
  // anchors from -1 to 2 triple the width at each level. The "itemSize" and "seed" cases sit on a
  // Probe, which declares neither field, so these checks go by the field and not by the component
  // type.
  const Case cases[] = {
      {"20000 nested children", {{"Hostile/Deep", nested(20000, "{}")}}, "nested more than 128 deep"},
      {"nodes nested 60 deep", {{"Hostile/Tall", nested(60, "{}")}}, "nodes are nested more than 48 deep"},
      {"nodes nested deep through prefabs",
       {{"Hostile/Stack", R"({"children": [{"prefab": "Hostile/Tall30"}]})"},
        {"Hostile/Tall30", nested(30, R"({"prefab": "Hostile/Tall30b"})")},
        {"Hostile/Tall30b", nested(30, "{}")}},
       "nodes are nested more than 48 deep"},
      {"nested prefabs that multiply",
       {{"Hostile/Bomb", R"({"children": [)" + repeated(30, R"({"prefab": "Hostile/B1"})") + "]}"},
        {"Hostile/B1", R"({"children": [)" + repeated(30, R"({"prefab": "Hostile/B2"})") + "]}"},
        {"Hostile/B2", R"({"children": [)" + repeated(30, R"({"name": "leaf"})") + "]}"}},
       "the tree has more than 8000 nodes"},
      {"components past the bound",
       {{"Hostile/Crowd", R"({"components": [)" + repeated(24001, R"({"type": "Other"})") + "]}"}},
       "the tree has more than 24000 components"},
      {"a number past a double", {{"Hostile/Huge", R"({"rect": {"pos": [1e400, 0]}})"}}, "number overflow"},
      {"a rect of 1e9",
       {{"Hostile/Wide", R"({"children": [{"name": "Bg", "rect": {"size": [1e9, 10]}}]})"}},
       "node Wide/Bg: rect \"size\" 1000000000.0 is outside -4096 .. 4096"},
      {"an anchor far outside its parent",
       {{"Hostile/Anchor", R"({"rect": {"anchorMax": [1, 1e6]}})"}},
       "node Anchor: rect \"anchorMax\""},
      {"a scale of 1e6", {{"Hostile/Scale", R"({"rect": {"scale": [1e6, 1]}})"}}, "rect \"scale\""},
      {"a font of 4000",
       {{"Hostile/Font",
         R"({"children": [{"name": "Label", "components": [{"type": "Text", "fields": {"fontSize": 4000}}]}]})"}},
       "node Font/Label: component Text: \"fontSize\" 4000 is outside 1 .. 512"},
      {"a font of 4000 set by an override",
       {{"Hostile/Over",
         R"({"children": [{"prefab": "Hostile/Label", "name": "Big", "overrides": {".": {"Text": {"fontSize": 4000}}}}]})"},
        {"Hostile/Label", R"({"components": [)" + text + "]}"}},
       "node Over/Big: component Text (from Hostile/Label): \"fontSize\" 4000"},
      {"a font of 0",
       {{"Hostile/Tiny", R"({"components": [{"type": "Text", "fields": {"fontSize": 0}}]})"}},
       "\"fontSize\" 0 is outside"},
      {"a list item of 0.001",
       {{"Hostile/List", R"({"components": [{"type": "Probe", "fields": {"itemSize": [0.001, 100]}}]})"}},
       "\"itemSize\" 0.001 is outside 1 .. 8192"},
      {"any other number past a billion",
       {{"Hostile/Seed", R"({"components": [{"type": "Probe", "fields": {"seed": 1e12}}]})"}},
       "\"seed\" 1000000000000.0 is outside"},
      {"a text of 20000 bytes",
       {{"Hostile/Long",
         R"({"components": [{"type": "Text", "fields": {"text": ")" + std::string(20000, 'a') + R"("}}]})"}},
       "\"text\" is a text of 20000 bytes"},
      {"a long text at a large font",
       {{"Hostile/Poster", R"({"components": [{"type": "Text", "fields": {"fontSize": 512, "text": ")" +
                               std::string(100, 'W') + R"("}}]})"}},
       "a text of 100 characters at font size 512 is more than a label may draw"},
      {"a very long text at the default font",
       {{"Hostile/Essay",
         R"({"components": [{"type": "Text", "fields": {"text": ")" + std::string(16000, 'w') + R"("}}]})"}},
       "a text of 16000 characters at font size 36"},
      {"scales that compound down the tree",
       {{"Hostile/Zoom", nested(10, "{}", R"("rect": {"scale": [10, 10]})")}},
       "at a scale of 10000"},
      {"anchors that stretch past the parent down the tree",
       {{"Hostile/Stretch", nested(20, "{}", R"("rect": {"anchorMin": [-1, -1], "anchorMax": [2, 2]})")}},
       "units across"},
      {"a name of 1000 bytes",
       {{"Hostile/Name", R"({"children": [{"name": ")" + std::string(1000, 'n') + R"("}]})"}},
       "a node's name is 1000 bytes long"},
  };
  // The cases use the type "Text", which SetUp does not register.
  RegisterUiComponents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& [path, body] : c.files) WriteResource(path + ".json", body);
    // The error must name the prefab that was asked for, even where the excess lies in one it
    // includes.
    const std::string& top = c.files.front().first;
    // Two cases expect the same text about 48 levels, so a message left from the earlier one could
    // make the later one pass without a refusal of its own.
    Log::ClearMemory();
    EXPECT_FALSE(Prefab::Instantiate(top));

    EXPECT_TRUE(Log::Contains(c.says)) << "expected: " << c.says;
    EXPECT_TRUE(Log::Contains(top)) << "the error names " << top;
    // Inspecting must come to the same verdict as instantiating, so a prefab that cannot be built
    // is not reported as sound.
    PrefabReport report = Prefab::Inspect(top);
    EXPECT_FALSE(report.ok());
  }
  // Within the bounds all is built: the largest values a screen may use.
  WriteResource("Hostile/Edge.json",
                R"({"rect": {"size": [4096, -4096], "scale": [10, 10], "anchorMax": [2, 2]},
                   "children": [{"name": "L", "components": [{"type": "Text", "fields": {"fontSize": 512, "text": ")" +
                    std::string(61, 'W') + R"("}}]}]})");
  // The leaf lies exactly 48 steps below the root, the deepest that is still accepted.
  WriteResource("Hostile/Tall48.json", nested(48, "{}"));
  // Size, scale and font size sit right at values that pass, including a negative size of -4096.
  // Sixty-one characters at font size 512 are accepted, where the case above with 100 is refused.
  EXPECT_TRUE(Prefab::Instantiate("Hostile/Edge"));
  EXPECT_TRUE(Prefab::Instantiate("Hostile/Tall48"));
}

TEST_F(PrefabTest, MalformedJsonNamesTheFileAndGivesNothing) {
  WriteResource("UiPanel/Broken.json", "{\n  \"name\": \"Broken\",\n  \"children\": [\n}\n");
  WriteResource("UiPanel/List.json", "[1, 2]");
  EXPECT_FALSE(Prefab::Instantiate("UiPanel/Broken"));
  EXPECT_EQ(CountLog(LogLevel::Error, (resources() / "UiPanel/Broken.json").string()), 1);
  EXPECT_TRUE(Log::Contains("line 4"));
  // This file is valid JSON, but its top level is an array, so it passes the parser and is refused
  // by the check that follows.
  EXPECT_FALSE(Prefab::Instantiate("UiPanel/List"));
  EXPECT_EQ(CountLog(LogLevel::Error, "must be a JSON object"), 1);
  EXPECT_FALSE(Prefab::Instantiate("UiPanel/Missing"));
}

TEST_F(PrefabTest, BadPartsAreReportedAndTheRestIsBuilt) {
  // One prefab gathers many mistakes so that a single Instantiate shows that none of them stops
  // the others from being reported or the sound parts from being built.
  WriteResource("UiPanel/Bad.json", R"({
    "name": "Bad",
    "children": [
      {"name": "Join", "components": [{"type": "Buton"}, {"type": "Probe", "fields": {"text": "kept"}}]},
      {"name": "Odd", "rect": {"pos": [1]}, "colour": 1, "components": [{"fields": {}}, {"type": "Probe", "fields": {"explode": 1}}]},
      {"prefab": "UiSample/Nowhere", "name": "Ghost"},
      {"prefab": "UiPanel/Bad2", "overrides": {"NoSuchChild": {"Probe": {}}, ".": {"Missing": {}}}},
      5
    ]})");
  WriteResource("UiPanel/Bad2.json", R"({"name": "Bad2"})");
  auto root = Prefab::Instantiate("UiPanel/Bad");
  ASSERT_TRUE(root);
  EXPECT_EQ(CountLog(LogLevel::Error, "prefab UiPanel/Bad, node Bad/Join: unknown component type \"Buton\""),
            1);
  // The unknown type stands before the probe in the same list, so the list is read on past the
  // failed entry.
  EXPECT_EQ(root->Find("Join")->GetComponent<Probe>()->Text(), "kept");
  EXPECT_EQ(CountLog(LogLevel::Error, "node Bad/Odd: rect \"pos\" is not a pair"), 1);
  EXPECT_EQ(CountLog(LogLevel::Warning, "node Bad/Odd: unknown key \"colour\""), 1);
  EXPECT_EQ(CountLog(LogLevel::Error, "node Bad/Odd: a component without a \"type\""), 1);
  // The exception thrown by the probe's ReadFields is caught and turned into this error; it does
  // not leave Instantiate.
  EXPECT_EQ(CountLog(LogLevel::Error, "component Probe cannot read its fields"), 1);
  EXPECT_TRUE(root->Find("Odd")->GetComponent<Probe>());  // kept, with what it read
  // The node for an instance whose prefab cannot be loaded is still made, under the name the
  // instance gives.
  EXPECT_TRUE(root->Find("Ghost"));
  EXPECT_EQ(CountLog(LogLevel::Error, "prefab UiSample/Nowhere cannot be loaded"), 1);
  EXPECT_EQ(CountLog(LogLevel::Error, "override \"NoSuchChild\": no such node"), 1);
  EXPECT_EQ(CountLog(LogLevel::Error, "override \".\": the node has no component Missing"), 1);
  EXPECT_EQ(CountLog(LogLevel::Error, "a node is not a JSON object"), 1);
  // Five entries were written. The number 5 makes no node, which leaves Join, Odd, Ghost and the
  // instance of Bad2.
  EXPECT_EQ(root->childCount(), 4u);
}

TEST_F(PrefabTest, OverridesAndInspectFindNodesByTheNodesRule) {
  // The first "Row" has no "Icon"; the second's is found by the node search, by an override and
  // by the report alike.
  WriteResource("UiSample/Rows.json", R"({"name": "Rows", "children": [
      {"name": "One", "children": [{"name": "Row"}]},
      {"name": "Two", "children": [{"name": "Row", "children": [{"name": "Icon", "components": [{"type": "Probe"}]}]}]}]})");
  WriteResource("UiPanel/Shop.json", R"({"children": [{"prefab": "UiSample/Rows",
      "overrides": {"Row/Icon": {"Probe": {"text": "found"}}}}]})");
  auto shop = Prefab::Instantiate("UiPanel/Shop");
  ASSERT_TRUE(shop);
  EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);
  // A search that settled on the first "Row", the one under "One", would find no "Icon" there and
  // give up; it has to go on to the second.
  Node* icon = shop->FindDeep("Row/Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->GetComponent<Probe>()->Text(), "found");
  auto report = Prefab::Inspect("UiPanel/Shop");
  // Compares the two lookups instead of fixed answers. The first four names exist in the tree; the
  // last two do not, so agreement is tested for misses as well.
  for (const char* name : {"Row/Icon", "Two/Row/Icon", "Rows/Two", "Icon", "One/Icon", "Row/Row"})
    EXPECT_EQ(report.HasNode(name), shop->FindDeep(name) != nullptr) << name;
}

TEST_F(PrefabTest, InspectListsComponentsByTypeAndNodePath) {
  WriteResource("UiSample/BlueButton.json", R"({"components": [{"type": "Probe", "fields": {"text": "b"}}],
      "children": [{"name": "Label", "components": [{"type": "Probe", "fields": {"text": "l"}}]}]})");
  WriteResource("UiPanel/MainPanel.json", R"({"name": "MainPanel", "components": [{"type": "Other"}],
      "children": [{"name": "Top", "children": [{"prefab": "UiSample/BlueButton", "name": "ShopButton",
                    "overrides": {"Label": {"Probe": {"text": "商店"}}}}]},
                   {"name": "Bottom", "components": [{"type": "Unregistered"}]}]})");
  auto report = Prefab::Inspect("UiPanel/MainPanel");
  EXPECT_TRUE(report.loaded);
  // Parents come before their children and a branch is finished before the next begins, hence
  // "Bottom" last. The root is ".", and the other paths leave out its name. The nodes of the
  // nested prefab are listed under the instance's name.
  EXPECT_EQ(report.nodes,
            (std::vector<std::string>{".", "Top", "Top/ShopButton", "Top/ShopButton/Label", "Bottom"}));
  auto probes = report.ComponentsOfType("Probe");
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[1]->nodePath, "Top/ShopButton/Label");
  // The report shows the fields after overrides: the prefab itself has "l" here.
  EXPECT_EQ(probes[1]->fields["text"], "商店");
  EXPECT_EQ(report.ComponentsAt(".").size(), 1u);
  EXPECT_TRUE(report.HasNode("ShopButton"));
  EXPECT_TRUE(report.HasNode("ShopButton/Label"));
  EXPECT_TRUE(report.HasNode("Top/ShopButton"));
  // Both names exist, but the label is below the button, so the order within a path counts.
  EXPECT_FALSE(report.HasNode("Label/ShopButton"));
  EXPECT_FALSE(report.HasNode("Nope"));
  // An unregistered type is found without building anything from it, and lands in the report's own
  // list.
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("Unregistered"), std::string::npos);
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);  // inspecting does not log

  auto all = Prefab::InspectAll();
  ASSERT_EQ(all.size(), 2u);
  // MainPanel has the error checked above, so the sound entry at index 1 is BlueButton, which
  // places the panel first.
  EXPECT_TRUE(all[1].ok()) << all[1].path;
}

TEST_F(PrefabTest, AScrollListMakesItsItemsFromItsItemPrefab) {
  RegisterUiComponents();
  // Supplies the canvas the panel is placed under; the panel's anchors stretch over it, which
  // gives the list a view to fill.
  Engine engine{EngineOptions{}};
  WriteResource("UiSample/Row.json", R"({"name": "Row", "rect": {"size": [1080, 200]},
      "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
  WriteResource("UiPanel/ListPanel.json",
                R"({"name": "ListPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
      "components": [{"type": "ScrollList", "fields": {"itemPrefab": "UiSample/Row"}}]})");
  Node* panel = Prefab::Instantiate("UiPanel/ListPanel", engine.canvas());
  ASSERT_NE(panel, nullptr);
  auto* list = panel->GetComponent<ScrollList>();
  ASSERT_NE(list, nullptr);
  // Set before SetCount so that the items made for the view can be filled with their index.
  list->fillItem = [](int i, Node* item) {
    item->FindDeep("Label")->GetComponent<Text>()->text = std::to_string(i);
  };
  list->SetCount(1000);
  // The panel's JSON gives no "itemSize", so the list has to take it from the root rect of the
  // item prefab.
  EXPECT_EQ(list->itemSize, (Vec2{1080, 200}));  // the prefab's own size
  // 1920 / 200 is 9.6, so ten rows are needed to cover the view, and the spare one makes eleven,
  // however large the count of 1000 is.
  EXPECT_LE(list->createdItems(), 11u);          // 1920 units of view, 200 a row, one row to spare
  // With rows packed edge to edge, item 9 spans 1800 to 2000 and is the last that reaches into the
  // view, so it must exist and carry its own number.
  ASSERT_NE(list->ItemAt(9), nullptr);
  EXPECT_EQ(list->ItemAt(9)->FindDeep("Label")->GetComponent<Text>()->text, "9");
  EXPECT_EQ(CountLog(LogLevel::Error, ""), 0);
}

}  // namespace
