#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Node;
class Text;

// A one-line text box. A tap focuses it (and starts the platform's text entry); typed text,
// the IME's composition preview, Backspace/Delete and the arrow keys edit it; Return ends the
// edit, Escape ends it restoring the text it had when focused; tapping elsewhere ends it too.
// `textComponent` shows the text, `placeholder` shows while it is empty.
class InputField : public Selectable, public FocusHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
  InputField() {
    textComponent_.SetPath("Text");
    placeholder_.SetPath("Placeholder");
  }

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;       // in characters; 0 is no limit
  float caretBlinkRate = 0.85f; // blinks per second
  float caretWidth = 3;
  Color caretColor = Color{50, 50, 50, 255};

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Applies the content type and limit; runs onValueChanged when the text changes.
  void SetText(const std::string& t) { Assign(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Assign(t, false); }

  Text* textComponent() { return textComponent_.Get(this); }
  void SetTextComponent(Text* t) { textComponent_.Set(t); }
  Graphic* placeholder() { return placeholder_.Get(this); }
  void SetPlaceholder(Graphic* g) { placeholder_.Set(g); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Characters before the caret.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  const std::string& composition() const { return composition_; }
  bool caretVisible() const;
  Node* caretNode() { return caret_node_.Get(this); }

  // --- engine and input
  void OnPointerClick(const PointerData&) override;
  void OnFocus() override;
  void OnBlur() override;
  void OnKeyboard(const Input& input) override;
  void Update() override;
  void OnDisable() override;
  void ReadFields(const nlohmann::json& fields) override;

 private:
  void Assign(const std::string& t, bool notify);
  // Inserts at the caret what the content type and limit allow; returns whether it changed.
  bool Insert(const std::string& typed);
  bool Accepts(uint32_t cp, size_t at, const std::string& current) const;
  void Refresh();
  void PlaceCaret(Text& t, const std::string& beforeCaret, const std::string& shown);

  std::string text_, composition_, original_;
  int caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
  PartRef<Text> textComponent_;
  PartRef<Graphic> placeholder_;
  PartRef<Node> caret_node_;
};

// UTF-8 helpers shared by the text controls.
size_t Utf8Length(const std::string& s);
// Byte offset of the `chars`-th character (clamped to the end).
size_t Utf8Offset(const std::string& s, size_t chars);

}  // namespace engine
