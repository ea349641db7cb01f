/*
 * Start looks up the Text on its own node and, if there is one, writes Label() into it.
 */
#include "game/core/VersionManager.h"

#include <string>

#include "BuildInfo.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace game {

std::string VersionManager::Label() { return std::string("V.") + engine::build::kVersion; }

void VersionManager::Start() {
  text = node()->GetComponent<engine::Text>();
  if (text) text->text = Label();
}

}  // namespace game
