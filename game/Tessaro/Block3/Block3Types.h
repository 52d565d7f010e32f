#pragma once
// Registers the layered component block and its layer kinds for content.
namespace Tessaro::Tessaro3 {
void RegisterBlock3Types();
}
