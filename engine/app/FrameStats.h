#pragma once
// FrameStats: the work times of a run's frames, summarised for a benchmark's reader (mean,
// median, 95th percentile, worst, and the frame rate the mean allows).
#include <cstdint>
#include <vector>

namespace engine {

class FrameStats {
public:
    void Add(double seconds) { seconds_.push_back(seconds); }
    // Logs "[MainLoop] Frame work from frame F over N frames: ..." (or that no frame was timed).
    void Log(std::int64_t fromFrame) const;

private:
    std::vector<double> seconds_;
};

}  // namespace engine
