#pragma once
// Registers the single-material block with the engine's type registry, so content can name it.
namespace Tessaro::Tessaro1 {

void RegisterBlockTypes();

}  // namespace Tessaro::Tessaro1
