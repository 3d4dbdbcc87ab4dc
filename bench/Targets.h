#pragma once
// The closing table of the benchmarks: each path's median against its floor's, as a ratio
// against its target. make bench fails (exit 1) unless every target is met, so a path that
// grew slower is a failed run, not a line to spot.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct TTarget {
    std::string path, measured, floor; // the row's name; the medians it compares
    double limit;                      // the ratio measured / floor may reach
    std::string rule;
};

// Prints the table of the medians (ns, by name) against the targets to out and answers the
// run's exit code: 0 when every target is met, 1 when one is not, when a row lacks a figure
// (a path renamed, or its benchmark ended without one) or when no row could be compared. With
// filtered set (only some benchmarks ran), a row that has neither of its figures is left out.
inline int PrintTargets(const std::map<std::string, double>& medians, const std::vector<TTarget>& targets,
                        bool filtered, std::FILE* out)
{
    std::fprintf(out, "\n%-24s %14s %14s %8s  %-30s %s\n", "path", "measured", "floor", "ratio", "target", "met");
    int compared = 0;
    bool all = true;
    for (const TTarget& t : targets) {
        const auto m = medians.find(t.measured), f = medians.find(t.floor);
        if (m == medians.end() || f == medians.end()) {
            if (filtered && m == medians.end() && f == medians.end())
                continue;
            all = false;
            std::fprintf(out, "%-24s %14s %14s %8s  %-30s %s\n", t.path.c_str(), m == medians.end() ? "none" : "",
                         f == medians.end() ? "none" : "", "", t.rule.c_str(), "NO");
            continue;
        }
        const double ratio = m->second / f->second;
        const bool met = ratio <= t.limit;
        all = all && met;
        ++compared;
        std::fprintf(out, "%-24s %11.3f ms %11.3f ms %8.2f  %-30s %s\n", t.path.c_str(), m->second / 1e6,
                     f->second / 1e6, ratio, t.rule.c_str(), met ? "yes" : "NO");
    }
    if (compared == 0)
        all = false;
    std::fprintf(out, all ? "every target met\n" : compared == 0 ? "no target compared\n" : "a target is not met\n");
    return all ? 0 : 1;
}
