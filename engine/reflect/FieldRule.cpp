/*
 * Words a rule's allowed range for messages, leaving out any bound that is infinite and choosing
 * the phrase by whether each end is exclusive.
 */
#include "engine/reflect/FieldRule.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
std::string Number(double x) {
    std::ostringstream s;
    // Default stream formatting drops trailing zeros and keeps six significant digits: 180.0
    // prints as "180".
    s << x;
    return s.str();
}
}  // namespace

std::string FieldRule::Describe() const {
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high && !minExclusive && !maxExclusive) return "a number from " + Number(min) + " to " + Number(max);
    // Reached when at least one end is exclusive: Open(0, 180) gives "a number above 0 and below
    // 180".
    if (low && high) {
        return std::string("a number ") + (minExclusive ? "above " : "from ") + Number(min) +
               (maxExclusive ? " and below " : " up to ") + Number(max);
    }
    if (low) return std::string("a number ") + (minExclusive ? "above " : "of at least ") + Number(min);
    if (high) return std::string("a number ") + (maxExclusive ? "below " : "of at most ") + Number(max);
    return "a number";
}

}  // namespace engine
