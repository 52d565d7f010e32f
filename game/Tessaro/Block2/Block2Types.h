#pragma once
// Registers the layer-list block's component type for content.
namespace Tessaro::Tessaro2 {
void RegisterBlock2Types();
}
