#pragma once

namespace engine {
// Registers the UI controls (Image, Text, Button, ...) with the ComponentRegistry for prefabs.
void RegisterUiComponents();
}  // namespace engine
