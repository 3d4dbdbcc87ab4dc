// The benchmarks' closing table (bench/Targets.h): what makes make bench fail.
#include "bench/Targets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Two rows; the second's benchmark may be filtered out or renamed.
const std::vector<TTarget> kTargets = {
    {"store", "store", "store_floor", 2.0, "<= 2x"},
    {"load", "load", "load_floor", 5.0, "<= 5x"},
};

TEST(BenchTargets, TheRunFailsUnlessEveryTargetIsMet)
{
    const struct {
        const char* name;
        std::map<std::string, double> medians;
        bool filtered;
        int exitCode;
        const char* last; // the table's last line
    } faelle[] = {
        {"both met, one at its limit", {{"store", 20}, {"store_floor", 10}, {"load", 5}, {"load_floor", 1}}, false, 0,
         "every target met"},
        {"one over its target", {{"store", 20}, {"store_floor", 10}, {"load", 7}, {"load_floor", 1}}, false, 1,
         "a target is not met"},
        {"a benchmark filtered out", {{"store", 1}, {"store_floor", 1}}, true, 0, "every target met"},
        {"a row that names no benchmark run", {{"store", 1}, {"store_floor", 1}}, false, 1, "a target is not met"},
        {"a row without its floor", {{"store", 1}, {"store_floor", 1}, {"load", 1}}, true, 1, "a target is not met"},
        {"nothing compared", {}, true, 1, "no target compared"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        char* text = nullptr;
        std::size_t laenge = 0;
        std::FILE* out = open_memstream(&text, &laenge);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(PrintTargets(fall.medians, kTargets, fall.filtered, out), fall.exitCode);
        std::fclose(out);
        const std::string tabelle(text, laenge);
        std::free(text);
        EXPECT_TRUE(tabelle.ends_with(std::string(fall.last) + "\n")) << tabelle;
        EXPECT_EQ(tabelle.find(" NO\n") != std::string::npos, fall.exitCode != 0 && !fall.medians.empty()) << tabelle;
    }
}

} // namespace
