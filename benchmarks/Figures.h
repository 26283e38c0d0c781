#pragma once

// How the benchmarks print a figure: "name: ours X s, reference Y s, ratio Z",
// each side the median of its runs.

#include <algorithm>
#include <cstdio>
#include <vector>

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
