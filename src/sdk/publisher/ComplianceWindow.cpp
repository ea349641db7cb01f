#include "engine/Engine.h"
#include "engine/Node.h"
#include "sdk/publisher/ComplianceKit.h"

namespace sdk::publisher {

void ComplianceKit::ShowWindow() {
  CloseWindow();
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  window_ = e->overlay().AddChild(kWindowName);
  window_->rect().Stretch();
  window_->AddChild(kAdultButton);
  window_->AddChild(kMinorButton);
  window_->AddChild(kCloseButton);
}

}  // namespace sdk::publisher
