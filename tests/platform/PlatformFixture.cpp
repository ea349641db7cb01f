/*
 * Builds the gateway-only scene: one child node carrying the platform manager component.
 */
#include "platform/PlatformFixture.h"

#include "engine/Node.h"

namespace platform_test {

void AddGateway(engine::Engine& e) { e.scene().AddChild("TapTapManager")->AddComponent<game::TapTapManager>(); }

}  // namespace platform_test
