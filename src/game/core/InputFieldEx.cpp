/*
 * Passes each click to the base input field, then logs it.
 */
#include "game/core/InputFieldEx.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace game {

void InputFieldEx::OnPointerClick(const engine::PointerData& d) {
  InputField::OnPointerClick(d);
  engine::Log::Debug("点击了输入框 ,可以放个音效");
}

}  // namespace game
