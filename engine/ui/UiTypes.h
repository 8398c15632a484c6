#pragma once

namespace vs {

// Registers the interface components for scene files (Canvas, CanvasGroup, RectTransform, Image, Text,
// Button, Slider, Toggle) with their scene-file field names. Idempotent; RegisterEngineTypes calls it.
void RegisterUiTypes();

}  // namespace vs
