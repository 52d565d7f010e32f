/*
 * Collects one work time per frame and boils the list down to a single log line when the run ends.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void FrameStats::Log(std::int64_t fromFrame) const {
    const std::string head = "[MainLoop] Frame work from frame " + std::to_string(fromFrame);
    if (seconds_.empty()) {
        Log::Info(head + ": no frame was timed (the run ended before it)");
        return;
    }
    // Sorts a copy, since the method is const. The percentiles and the worst time are then plain
    // index lookups.
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    // The index is cut down, not interpolated: with 10 frames the median is at 4 (from 4.5) and
    // p95 at 8 (from 8.55), the second slowest.
    const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    char text[256];
    std::snprintf(text, sizeof text, " over %zu frames: mean %.2f ms (%.1f fps), median %.2f ms, p95 %.2f ms, worst %.2f ms",
                  sorted.size(), mean * 1e3, 1.0 / mean, at(0.5) * 1e3, at(0.95) * 1e3, sorted.back() * 1e3);
    Log::Info(head + text);
}

}  // namespace engine
