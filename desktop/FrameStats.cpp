// FrameStats: percentiles by sorting a copy at the end (a run keeps at most some hundred
// thousand frames).
#include "FrameStats.h"
#include "eng/TextFormat.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

void FrameStats::add(double milliseconds, const std::string& screen) {
    times_.push_back(milliseconds);
    if (milliseconds > worst_) {
        worst_ = milliseconds;
        worstScreen_ = screen;
    }
}

std::string FrameStats::summary() const {
    if (times_.empty()) return "frame stats: 0 frames";
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least this share of the frames does not exceed.
    auto rank = [&](double share) {
        size_t at = static_cast<size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
        return sorted[std::min(sorted.size(), std::max<size_t>(at, 1)) - 1];
    };
    return eng::format("frame stats: %zu frames, median %.2f ms, p99 %.2f ms, worst %.2f ms (%s)",
                       sorted.size(), rank(0.5), rank(0.99), sorted.back(),
                       worstScreen_.empty() ? "no screen" : worstScreen_.c_str());
}

}  // namespace desktop
