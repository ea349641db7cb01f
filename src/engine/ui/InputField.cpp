/*
 * Edits one line of UTF-8 text and shows it with a blinking caret. Typed and assigned text both
 * pass through Insert, which filters it character by character with Accepts. text_ holds bytes
 * while caret_ counts characters, so positions are converted with Utf8Offset before the string is
 * cut. Focus brackets an edit: OnFocus saves original_, OnKeyboard changes the text and OnBlur
 * reports onEndEdit. Refresh pushes the text, composition, placeholder state and caret out to the
 * nodes.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlatformTextInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// --- UTF-8

namespace {
// The text engine's decoder, so the field and its label count characters alike.
uint32_t NextChar(const std::string& s, size_t& i) { return uint32_t(text::NextCodePoint(s, i)); }
}  // namespace

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    NextChar(s, i);
    ++n;
  }
  return n;
}

// Walks from the start because a character may take several bytes: in "éa", character 1 starts at
// byte 2.
size_t Utf8Offset(const std::string& s, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; n < chars && i < s.size(); ++n) NextChar(s, i);
  return i;
}

// --- content rules

bool InputField::Accepts(uint32_t cp, size_t at, const std::string& current) const {
  if (cp < 0x20 || cp == 0x7F) return false;  // one line: no control characters
  bool digit = cp >= '0' && cp <= '9';
  bool leadingMinus = cp == '-' && at == 0 && (current.empty() || current[0] != '-');
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber: return digit || leadingMinus;
    case ContentType::DecimalNumber:
      return digit || leadingMinus || (cp == '.' && current.find('.') == std::string::npos);
    case ContentType::Alphanumeric: return digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  }
  return false;
}

// Works on a copy, so text_ and caret_ stay untouched when nothing is accepted. Each character is
// tested against the text as grown so far: with DecimalNumber, "1.2.3" typed into an empty field
// becomes "1.23".
bool InputField::Insert(const std::string& typed) {
  std::string result = text_;
  size_t at = Utf8Offset(result, size_t(caret_));
  size_t chars = Utf8Length(result);
  int caret = caret_;
  bool changed = false;
  for (size_t i = 0; i < typed.size();) {
    size_t start = i;
    uint32_t cp = NextChar(typed, i);
    // A full field ends the loop, while a rejected character is only skipped: with IntegerNumber
    // and a limit of 3, "1a234" typed into an empty field gives "123".
    if (characterLimit > 0 && chars >= size_t(characterLimit)) break;
    if (!Accepts(cp, size_t(caret), result)) continue;
    result.insert(at, typed, start, i - start);
    at += i - start;
    ++chars;
    ++caret;
    changed = true;
  }
  if (!changed) return false;
  text_ = std::move(result);
  caret_ = caret;
  return true;
}

void InputField::Assign(const std::string& t, bool notify) {
  std::string old = text_;
  text_.clear();
  caret_ = 0;
  Insert(t);
  caret_ = int(Utf8Length(text_));
  Refresh();
  // Compares the filtered result, so an assignment that ends in the same text raises no event.
  if (notify && text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int p) {
  caret_ = std::clamp(p, 0, int(Utf8Length(text_)));
  blinkStart_ = Time::timeDouble();
  Refresh();
}

// --- focus

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  // Focus goes through the UI system when there is one; without one the field calls its own
  // handler.
  if (UiSystem* ui = UiSystem::Current())
    ui->SetFocus(this);
  else if (!focused_)
    OnFocus();
}

void InputField::DeactivateInputField() {
  UiSystem* ui = UiSystem::Current();
  if (ui && ui->focused() == this)
    ui->ClearFocus();
  else if (focused_)
    OnBlur();
}

void InputField::OnPointerClick(const PointerData&) { ActivateInputField(); }

void InputField::OnFocus() {
  focused_ = true;
  original_ = text_;
  caret_ = int(Utf8Length(text_));
  blinkStart_ = Time::timeDouble();
  StartPlatformTextInput(node() ? node()->WorldRect() : Rect{});
  Refresh();
}

void InputField::OnBlur() {
  // Lets a repeated blur pass without effect, so onEndEdit runs once per focus.
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  StopPlatformTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

// Typed text goes in first, then the composition is updated, then the keys are handled in turn.
// However many edits one call makes, onValueChanged runs at most once, at the end or just before
// the field gives up focus.
void InputField::OnKeyboard(const Input& input) {
  if (!focused_) return;
  bool changed = false;
  if (!input.text().empty()) changed |= Insert(input.text());
  composition_ = input.composition();
  int len = int(Utf8Length(text_));
  for (Key k : input.keysDown()) {
    // While the IME composes, editing keys belong to it.
    if (!composition_.empty() && k != Key::Return && k != Key::Escape) continue;
    switch (k) {
      case Key::Backspace:
        if (caret_ > 0) {
          size_t from = Utf8Offset(text_, size_t(caret_ - 1)), to = Utf8Offset(text_, size_t(caret_));
          text_.erase(from, to - from);
          --caret_;
          changed = true;
        }
        break;
      case Key::Delete:
        if (caret_ < len) {
          size_t from = Utf8Offset(text_, size_t(caret_)), to = Utf8Offset(text_, size_t(caret_ + 1));
          text_.erase(from, to - from);
          changed = true;
        }
        break;
      case Key::Left: caret_ = std::max(0, caret_ - 1); break;
      case Key::Right: caret_ = std::min(int(Utf8Length(text_)), caret_ + 1); break;
      case Key::Home: caret_ = 0; break;
      case Key::End: caret_ = int(Utf8Length(text_)); break;
      case Key::Escape:
        // The restored text counts as a change, so listeners get it through onValueChanged before
        // the edit ends.
        if (text_ != original_) {
          text_ = original_;
          caret_ = int(Utf8Length(text_));
          changed = true;
        }
        [[fallthrough]];
      case Key::Return:
        if (changed) onValueChanged.Invoke(text_);
        DeactivateInputField();
        return;
      default: break;
    }
    // An erase shortens the text, so the bound that Delete checks is measured again before the
    // next key.
    len = int(Utf8Length(text_));
  }
  if (changed || !input.keysDown().empty() || !input.text().empty()) blinkStart_ = Time::timeDouble();
  Refresh();
  if (changed) onValueChanged.Invoke(text_);
}

// --- display

bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  // At 0.85 blinks per second the period is about 1.18 s, and the caret shows for the first 0.59 s
  // of it.
  double period = 1.0 / caretBlinkRate;
  double t = std::fmod(Time::timeDouble() - blinkStart_, period);
  return t < period / 2;
}

void InputField::Update() {
  Selectable::Update();
  Refresh();
}

void InputField::Refresh() {
  Text* t = textComponent();
  size_t at = Utf8Offset(text_, size_t(caret_));
  // The composition is displayed without being part of text_: with the caret in the middle of
  // "abcd" and "x" composing, before is "abx" and shown is "abxcd", so the caret sits after the
  // preview.
  std::string before = text_.substr(0, at) + composition_;
  std::string shown = before + text_.substr(at);
  if (t) {
    t->richText = false;  // what the player typed is shown as typed
    t->text = shown;
  }
  if (Graphic* p = placeholder()) p->SetEnabled(shown.empty());
  if (t) PlaceCaret(*t, before, shown);
}

void InputField::PlaceCaret(Text& t, const std::string& beforeCaret, const std::string& shown) {
  Node* caret = caretNode();
  if (!caret) {
    // The caret node is made on the first refresh with focus, so a field that is never edited has
    // none.
    if (!focused_ || !t.node()) return;
    caret = t.node()->AddChild("Caret");
    auto* img = caret->AddComponent<Image>();
    img->raycastTarget = false;
    caret_node_.Set(caret);
  }
  auto* img = caret->GetComponent<Image>();
  if (img) {
    img->color = caretColor;
    img->SetEnabled(caretVisible());
  }
  if (!focused_) return;
  TextStyle style = t.Style();
  style.wrap = false;
  TextEngine& te = TextEngine::Get();
  float x = te.Measure(beforeCaret, style, 1e9f).x;
  float total = te.Measure(shown, style, 1e9f).x;
  float lineH = float(t.fontSize) * 1.2f;
  Vec2 box = t.node()->Size();
  // The alignment value is read as a 3 by 3 grid, row by row: 5 gives column 2 and row 1, right
  // and middle. For centred text 80 wide in a box 200 wide, left is 60, and a caret 30 units into
  // the text lands at 90.
  int a = int(t.alignment);
  int col = a % 3, row = a / 3;
  float left = col == 0 ? 0 : col == 1 ? (box.x - total) / 2 : box.x - total;
  float top = row == 0 ? 0 : row == 1 ? (box.y - lineH) / 2 : box.y - lineH;
  caret->rect().Place({0, 0}, {0, 0}, {left + x, top}, {caretWidth, lineH});
}

void InputField::ReadFields(const nlohmann::json& j) {
  Selectable::ReadFields(j);
  int ct = int(contentType);
  if (fields::ReadEnum(j, "contentType", {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric"}, ct))
    contentType = ContentType(ct);
  fields::Read(j, "characterLimit", characterLimit);
  fields::Read(j, "caretBlinkRate", caretBlinkRate);
  fields::Read(j, "caretWidth", caretWidth);
  fields::Read(j, "caretColor", caretColor);
  std::string path;
  if (fields::Read(j, "textComponent", path)) textComponent_.SetPath(path);
  if (fields::Read(j, "placeholder", path)) placeholder_.SetPath(path);
  std::string t;
  // Read last, because the text is filtered by the content type and limit loaded above.
  if (fields::Read(j, "text", t)) SetTextWithoutNotify(t);
}

}  // namespace engine
