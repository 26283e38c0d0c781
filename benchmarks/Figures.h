#pragma once

// How the benchmarks time their work and print a figure: "name: ours X s, reference Y s,
// ratio Z", each side the median of its runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// How long one run of the work takes, in seconds.
inline double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void report(const char* name, const std::vector<double>& ours, const std::vector<double>& reference)
{
    const double o = median(ours), r = median(reference);
    std::printf("%s: ours %.4f s, reference %.4f s, ratio %.3f\n", name, o, r, o / r);
}
