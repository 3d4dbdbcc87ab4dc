// The benchmarks' closing table (bench/Targets.h): what makes make bench fail.
#include "bench/Targets.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each case gives PrintTargets a set of medians and checks the exit code and the table's last
// line; with median over floor, the first case sits exactly at both limits (20/10 = 2, 5/1 = 5)
// and still passes.
TEST(BenchTargets, TheRunFailsUnlessEveryTargetIsMet)
{
    // The second row's benchmark may be filtered out or renamed.
    const std::vector<TTarget> targets = {{"store", "store", "store_floor", 2.0, "<= 2x"},
                                          {"load", "load", "load_floor", 5.0, "<= 5x"}};
    const struct {
        const char* name;
        std::map<std::string, double> medians;
        // With filtered set, a row whose benchmark is absent is passed over, but a row whose
        // benchmark ran without its floor still fails.
        bool filtered;
        const char* last; // the table's last line; the exit code is 0 only for the first
    } faelle[] = {
        {"met, one at its limit", {{"store", 20}, {"store_floor", 10}, {"load", 5}, {"load_floor", 1}}, false,
         "every target met\n"},
        {"one over", {{"store", 2}, {"store_floor", 1}, {"load", 7}, {"load_floor", 1}}, false,
         "a target is not met\n"},
        {"filtered out", {{"store", 1}, {"store_floor", 1}}, true, "every target met\n"},
        {"a row no benchmark ran", {{"store", 1}, {"store_floor", 1}}, false, "a target is not met\n"},
        {"a row without its floor", {{"store", 1}, {"store_floor", 1}, {"load", 1}}, true, "a target is not met\n"},
        {"nothing compared", {}, true, "no target compared\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        char* text = nullptr;
        std::size_t laenge = 0;
        std::FILE* out = open_memstream(&text, &laenge);
        const int exitCode = PrintTargets(fall.medians, targets, fall.filtered, out);
        // The memstream's buffer and size are settled only once the stream is flushed or closed,
        // so it is closed before they are read.
        std::fclose(out);
        const std::string tabelle(text, laenge);
        std::free(text);
        // A run where nothing was compared also exits with 1.
        EXPECT_EQ(exitCode, std::string(fall.last) == "every target met\n" ? 0 : 1);
        EXPECT_TRUE(tabelle.ends_with(fall.last)) << tabelle;
    }
}

} // namespace
