/*
 * Checks how UI components are built from JSON fields, the way a prefab supplies them. Components
 * come from ComponentRegistry by type name, read their fields, and only then join a node, so
 * references to other nodes are kept as paths and resolved when asked for. The tests cover value
 * conversion, clamping, fallback to defaults with a logged warning, and path lookup. Tests call
 * RegisterUiComponents() themselves so that they can run alone or in any order, which means
 * repeated registration in one process must be harmless.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using nlohmann::json;

namespace {
// Builds a T through the registry, using a temporary T only to learn its type name. The node owns
// the component and the returned pointer is borrowed. It is null when the name is not registered,
// and also when the registry builds some other type, since the dynamic_cast then fails.
template <class T>
T* Read(Node& n, const json& fields) {
  auto c = ComponentRegistry::Create(T().TypeName());
  EXPECT_NE(c, nullptr) << T().TypeName();
  if (!c) return nullptr;
  // Fields are read before the component has a node, so nothing can be looked up in the tree at
  // this point.
  c->ReadFields(fields);
  T* raw = dynamic_cast<T*>(c.get());
  n.AttachComponent(std::move(c));
  return raw;
}
}  // namespace

TEST(UiFields, EveryControlIsRegisteredByItsTypeName) {
  RegisterUiComponents();
  for (const char* name : {"Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar", "ScrollRect",
                           "Dropdown", "InputField", "ScrollList", "RectMask", "CanvasGroup"}) {
    auto c = ComponentRegistry::Create(name);
    ASSERT_NE(c, nullptr) << name;
    // The name must survive the round trip, because Read() finds a component's factory by its
    // TypeName().
    EXPECT_EQ(c->TypeName(), name);
  }
}

TEST(UiFields, ImageAndTextReadTheirLook) {
  RegisterUiComponents();
  Node n("n");
  SpritePtr given;
  SpriteLoader = [&](const std::string& path) {
    PixelBuffer p;
    p.width = p.height = 2;
    // 2 * 2 pixels of 4 bytes make 16, all opaque white.
    p.rgba.assign(16, 255);
    return given = Sprite::FromPixels(path, p);
  };
  auto* img = Read<Image>(n, json::parse(R"({"color":"#4F74F6FF","sprite":"UI/button","type":"Filled",
      "fillMethod":"Vertical","fillOrigin":"Top","fillAmount":0.3,"preserveAspect":true,"raycastTarget":false})"));
  EXPECT_EQ(img->color, (Color{0x4F, 0x74, 0xF6, 0xFF}));
  EXPECT_EQ(img->type, Image::Type::Filled);
  EXPECT_EQ(img->fillMethod, Image::FillMethod::Vertical);
  EXPECT_EQ(img->fillOrigin, Image::Top);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.3f);
  EXPECT_TRUE(img->preserveAspect);
  EXPECT_FALSE(img->raycastTarget);
  EXPECT_EQ(given, nullptr);  // resolved later, on first use
  EXPECT_EQ(img->sprite()->name, "UI/button");
  // The loader is global and captures a local by reference, so it must be cleared before this test
  // returns.
  SpriteLoader = nullptr;

  auto* t = Read<Text>(n, json::parse(R"({"text":"开始","fontSize":48,"align":"MiddleCenter","color":[1,1,1,0.5],
      "bold":true,"wrap":false,"lineSpacing":1.5,"richText":false})"));
  EXPECT_EQ(t->text, "开始");
  EXPECT_EQ(t->fontSize, 48);
  EXPECT_EQ(t->alignment, TextAlign::MiddleCenter);
  // Array colours run from 0 to 1, unlike the hex bytes above: 0.5 * 255 = 127.5, rounded up to
  // 128.
  EXPECT_EQ(t->color, (Color{255, 255, 255, 128}));
  EXPECT_TRUE(t->bold);
  EXPECT_FALSE(t->wrap);
  EXPECT_FLOAT_EQ(t->lineSpacing, 1.5f);
  EXPECT_FALSE(t->richText);
}

TEST(UiFields, BadValuesWarnAndKeepDefaults) {
  RegisterUiComponents();
  Node n("n");
  // Empties the stored log so that the Contains checks below can only match warnings from this
  // test.
  Log::ClearMemory();
  // Each value is wrong in its own way: a string for a number, an unknown name, a hex colour that
  // is too short and an array for a string.
  auto* t = Read<Text>(n, json::parse(R"({"fontSize":"big","align":"Sideways","color":"#12","text":["x"]})"));
  EXPECT_EQ(t->fontSize, 36);
  EXPECT_EQ(t->alignment, TextAlign::UpperLeft);
  EXPECT_EQ(t->color, Color::Black());
  EXPECT_EQ(t->text, "");
  EXPECT_TRUE(Log::Contains("prefab field \"fontSize\" should be a number"));
  EXPECT_TRUE(Log::Contains("prefab field \"align\""));
  // Not an object at all: nothing read, nothing thrown.
  Read<Image>(n, json::parse("[1,2]"));
  Read<Slider>(n, json());
}

TEST(UiFields, ControlsFindTheirPartsByPathOnceTheTreeExists) {
  RegisterUiComponents();
  Node root("root");
  Node* s = root.AddChild("slider");
  auto* slider = Read<Slider>(*s, json::parse(R"({"minValue":0,"maxValue":10,"value":4,"wholeNumbers":true,
      "direction":"BottomToTop","fillRect":"Fill","handleRect":"Handle"})"));
  // The parts come after the fields were read, as a prefab builds them.
  Node* fill = s->AddChild("Fill Area")->AddChild("Fill");
  Node* handle = s->AddChild("Handle Slide Area")->AddChild("Handle");
  EXPECT_EQ(slider->direction, Slider::Direction::BottomToTop);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  // "Fill" is a grandchild under "Fill Area", so the lookup searches below the direct children.
  EXPECT_EQ(slider->fillRect(), fill);
  EXPECT_EQ(slider->handleRect(), handle);

  Node* g = root.AddChild("group");
  Read<ToggleGroup>(*g, json::parse(R"({"allowSwitchOff":true})"));
  Node* t = g->AddChild("tog");
  Node* check = t->AddChild("Checkmark");
  check->AddComponent<Image>();
  auto* tog = Read<Toggle>(*t, json::parse(R"({"isOn":true,"graphic":"Checkmark","group":"group","interactable":false})"));
  EXPECT_TRUE(tog->isOn());
  EXPECT_FALSE(tog->interactable);
  EXPECT_EQ(tog->graphic(), check->GetComponent<Image>());
  // The group is the toggle's parent, not one of its descendants, so this lookup has to reach
  // beyond the toggle's own subtree.
  EXPECT_EQ(tog->group(), g->GetComponent<ToggleGroup>());
  EXPECT_TRUE(tog->group()->allowSwitchOff);

  // A part that leaves the tree reads as missing, and a path finds its replacement.
  Node* f = root.AddChild("field");
  auto* input = Read<InputField>(*f, json::parse(R"({"contentType":"IntegerNumber","characterLimit":4,"text":"12x345"})"));
  Node* label = f->AddChild("Text");
  label->AddComponent<Text>();
  // The content type filters before the limit cuts: "12x345" becomes "12345", then "1234". Cutting
  // first would give "12x3" and end as "123".
  EXPECT_EQ(input->text(), "1234");
  EXPECT_EQ(input->textComponent(), label->GetComponent<Text>());
  // Holding the detached label keeps it alive, so the null below comes from its leaving the tree,
  // not from its destruction.
  auto gone = label->Detach();
  EXPECT_EQ(input->textComponent(), nullptr);
  Node* again = f->AddChild("Text");
  again->AddComponent<Text>();
  EXPECT_EQ(input->textComponent(), again->GetComponent<Text>());
}

TEST(UiFields, DropdownListAndGroupFields) {
  RegisterUiComponents();
  Node root("root");
  Node* d = root.AddChild("dd");
  // Options may be plain strings or objects with text and a sprite, mixed in one array.
  auto* dd = Read<Dropdown>(*d, json::parse(R"({"options":["一", {"text":"二","sprite":"UI/x"}, "三"],"value":2,
      "scrollbarDirection":"TopToBottom","itemHeight":60})"));
  ASSERT_EQ(dd->options().size(), 3u);
  EXPECT_EQ(dd->options()[1].text, "二");
  EXPECT_EQ(dd->value(), 2);
  // The direction is kept as an int, so the name in the JSON is turned into its number.
  EXPECT_EQ(dd->scrollbarDirection, 3);
  EXPECT_FLOAT_EQ(dd->itemHeight, 60);

  auto* cg = Read<CanvasGroup>(*d, json::parse(R"({"alpha":2,"blocksRaycasts":false,"interactable":false})"));
  // An alpha of 2 is out of range and is clamped to 1.
  EXPECT_FLOAT_EQ(cg->alpha, 1);
  EXPECT_FALSE(cg->blocksRaycasts);
  EXPECT_FALSE(cg->interactable);

  auto* list = Read<ScrollList>(*root.AddChild("list"), json::parse(R"({"direction":"Horizontal","itemSize":[200,300],
      "spacing":12,"lineCount":2,"paddingStart":5})"));
  EXPECT_EQ(list->direction, ScrollList::Direction::Horizontal);
  EXPECT_EQ(list->itemSize, (Vec2{200, 300}));
  // A single number for spacing applies to both axes.
  EXPECT_EQ(list->spacing, (Vec2{12, 12}));
  EXPECT_EQ(list->lineCount, 2);
}
