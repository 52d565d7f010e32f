#pragma once
// How Rigidbody::AddForce and its relatives read their vector. For a body of mass m stepped by dt:
//   Force           newtons, spread over the next step:      dv = F * dt / m
//   Acceleration    metres per second squared, over the step: dv = a * dt        (mass ignored)
//   Impulse         newton-seconds, at once:                  dv = J / m
//   VelocityChange  metres per second, at once:               dv = v             (mass ignored)
// The same modes apply to torques, with the inertia tensor in place of the mass.
#include <array>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

inline std::span<const EnumEntry> EnumEntries(ForceMode) {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}}};
    return entries;
}

}  // namespace engine
