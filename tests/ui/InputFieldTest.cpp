/*
 * Drives a text field the way a player does, with taps, typed text, key presses and input method
 * composition, then reads back its text, the label that shows it, the platform's text entry state
 * and the events it raised. SetUp builds the field and a second panel to tap elsewhere. Input is
 * pushed into the engine's queue and takes effect when a frame is stepped, which the typing and
 * key helpers do themselves. A test has to focus the field before it types.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PlatformTextInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiFixture;

class InputFields : public UiFixture {
 protected:
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* hint = nullptr;
  // Kept in the order raised, so comparing a whole list also catches an event raised twice or not
  // at all.
  std::vector<std::string> changes, ends;
  void SetUp() override {
    Node* n = Panel(canvas(), "field", {100, 100, 600, 100});
    // Both labels are made before the component is added and are not handed to it here: the field
    // has to find them among its node's children.
    shown = Box(*n, "Text", {0, 0, 600, 100})->AddComponent<Text>();
    hint = Box(*n, "Placeholder", {0, 0, 600, 100})->AddComponent<Text>();
    hint->text = "请输入";
    field = n->AddComponent<InputField>();
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    Panel(canvas(), "elsewhere", {100, 800, 300, 300});
    Step();
  }
  void Focus() { Tap({300, 150}); }
  void Type(const std::string& s) {
    engine().input().PushText(s);
    Step();
  }
  void Press(Key k) {
    engine().input().PushKeyDown(k);
    Step();
  }
};

// Losing focus to a tap elsewhere ends the edit as Return does, and the end is reported even
// though nothing was typed, hence the one empty string.
TEST_F(InputFields, TapFocusesAndStartsPlatformTextEntry) {
  EXPECT_FALSE(field->isFocused());
  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(engine().ui().focused(), field);
  EXPECT_TRUE(PlatformTextInputActive());
  Tap({200, 900});  // elsewhere
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(PlatformTextInputActive());
  EXPECT_EQ(ends, (std::vector<std::string>{""}));
}

TEST_F(InputFields, TypingBackspaceAndReturn) {
  Focus();
  Type("ab");
  // Two characters pushed together make one change event, not two.
  Type("中文");
  EXPECT_EQ(field->text(), "ab中文");
  EXPECT_EQ(shown->text, "ab中文");
  EXPECT_FALSE(hint->enabled());
  Press(Key::Backspace);  // removes a whole character, not a byte
  EXPECT_EQ(field->text(), "ab中");
  Press(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab中文", "ab中"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"ab中"}));
  // Keys no longer reach it.
  Type("x");
  EXPECT_EQ(field->text(), "ab中");
}

// The caret counts characters. After "acd" it stands at 3, two steps left bring it to 1, and "b"
// goes in there and moves it to 2. Delete then takes the character after the caret, the "c".
TEST_F(InputFields, CaretMovesAndEditsInPlace) {
  Focus();
  Type("acd");
  Press(Key::Left);
  Press(Key::Left);
  Type("b");
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(field->caretPosition(), 2);
  Press(Key::Delete);
  EXPECT_EQ(field->text(), "abd");
  Press(Key::Home);
  Press(Key::Backspace);  // nothing before the caret
  EXPECT_EQ(field->text(), "abd");
}

TEST_F(InputFields, CompositionIsPreviewedButNotCommitted) {
  Focus();
  Type("a");
  engine().input().SetComposition("zhong");
  Step();
  EXPECT_EQ(shown->text, "azhong");
  EXPECT_EQ(field->text(), "a");
  // While a composition is open, Backspace belongs to it, so the committed "a" has to survive.
  Press(Key::Backspace);  // the IME's own
  EXPECT_EQ(field->text(), "a");
  // The composition is emptied before the finished character arrives, so the label shows that
  // character alone after the "a", without the preview.
  engine().input().SetComposition("");
  Type("中");
  EXPECT_EQ(shown->text, "a中");
}

TEST_F(InputFields, ContentTypeAndLimitFilterInput) {
  // A limit of 0 means no limit, and a limit counts characters: three Chinese ones pass although
  // they take nine bytes in UTF-8. A minus sign is kept at the start and dropped later; a second
  // decimal point is dropped but the digits after it stay.
  struct Case {
    InputField::ContentType type;
    int limit;
    std::string typed, result;
  } cases[] = {
      {InputField::ContentType::Standard, 0, "a\nb\tc", "abc"},
      {InputField::ContentType::Standard, 3, "一二三四", "一二三"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
      {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
      {InputField::ContentType::Alphanumeric, 0, "ab_1 中", "ab1"},
  };
  for (auto& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->SetTextWithoutNotify("");
    Focus();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.result) << c.typed;
    // Ends the edit, so that the tap of the next case starts a new one with that case's type and
    // limit.
    Press(Key::Return);
  }
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 0;
  // Text set from code goes through the same filter as typed text.
  field->SetText("12ab");
  EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFields, EscapeRestoresTheTextItHadWhenFocused) {
  field->SetTextWithoutNotify("old");
  Focus();
  Type("er");
  Press(Key::Escape);
  EXPECT_EQ(field->text(), "old");
  // The end event carries the restored text, not what was typed.
  EXPECT_EQ(ends, (std::vector<std::string>{"old"}));
}

TEST_F(InputFields, CaretBlinksWhileFocused) {
  Focus();
  EXPECT_TRUE(field->caretVisible());
  int visible = 0, hidden = 0;
  // 120 frames are two seconds at 60 a second. Asking for more than 20 of both states proves the
  // blinking without tying the test to its period or phase.
  for (int i = 0; i < 120; ++i) {
    Step();
    (field->caretVisible() ? visible : hidden)++;
  }
  EXPECT_GT(visible, 20);
  EXPECT_GT(hidden, 20);
  ASSERT_NE(field->caretNode(), nullptr);
  Press(Key::Return);
  EXPECT_FALSE(field->caretNode()->GetComponent<Image>()->enabled());
}

TEST_F(InputFields, NotInteractableIgnoresTapsAndDestroyWhileFocusedStopsTextEntry) {
  field->interactable = false;
  Focus();
  EXPECT_FALSE(field->isFocused());
  field->interactable = true;
  Focus();
  ASSERT_TRUE(field->isFocused());
  field->node()->Destroy();
  // Checked before a frame is stepped: text entry has to stop within Destroy itself, while the
  // focus is looked at after the step.
  EXPECT_FALSE(PlatformTextInputActive());
  Step();
  EXPECT_EQ(engine().ui().focused(), nullptr);
  Type("x");  // nothing to receive it, nothing breaks
}
