#pragma once
// FieldRule: the values an authored number may take, declared where the field is listed:
//
//     v.Field("mass", mass_, FieldRule::Positive());
//     v.Field("fieldOfView", fieldOfView, FieldRule::Open(0.0, 180.0));
//     v.Field("count", count, FieldRule::Range(0, ParticleSystem::MaxParticlesLimit));
//
// The rule holds for every number of the field: each component of a vector, each element of a
// list (not the fields of a nested struct, which declare their own). Content that breaks it fails
// to load with the file, object, field and the allowed values; visitors that do not read content
// ignore rules. Independently of any rule, the reader refuses numbers that do not fit the field's
// type (a float beyond its range, an integer beyond its width, a fraction for an integer) and
// enum integers that name no value.
#include <limits>
#include <string>

namespace engine {

struct FieldRule {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
    bool maxExclusive = false;

    // x >= 0
    static constexpr FieldRule NonNegative() { return {0.0, std::numeric_limits<double>::infinity(), false, false}; }
    // x > 0
    static constexpr FieldRule Positive() { return {0.0, std::numeric_limits<double>::infinity(), true, false}; }
    // lo <= x <= hi
    static constexpr FieldRule Range(double lo, double hi) { return {lo, hi, false, false}; }
    // lo < x < hi
    static constexpr FieldRule Open(double lo, double hi) { return {lo, hi, true, true}; }

    bool Accepts(double x) const {
        return (minExclusive ? x > min : x >= min) && (maxExclusive ? x < max : x <= max);
    }
    // "a number from 0 to 1", "a number above 0", ...
    std::string Describe() const;
};

}  // namespace engine
