#pragma once
// The process's memory as Linux reports it, for the benchmarks' memory counters.
#include <fstream>
#include <string>

namespace fundara::bench {

// A field of /proc/self/status ("VmRSS" now, "VmHWM" the peak since the last reset) in MB;
// 0 where it is not offered.
inline double StatusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

// Starts the peak (VmHWM) again from the present memory.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace fundara::bench
