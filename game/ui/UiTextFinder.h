#pragma once
// Lets LocalizedText set the engine's interface texts. Call once while building the scene.
namespace Korvane::Tessalon {

void RegisterUiTextFinder();

}  // namespace Korvane::Tessalon
