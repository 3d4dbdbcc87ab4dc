// The gate against the program itself: random sequences of a person's operations on the demo
// alarm centre and on new devices of every variant (Bedienfolge.h), each stored, exported and
// passed through every reader: each takes it and reads back the same.

#include "Bedienfolge.h"

#include "DemoProject.h"
#include "kestrin/EtsTransaction.h"
#include "platform/kestrin/EtsTestProject.h"
#include "support/ScriptedMessageBox.h"
#include "support/Zeilenname.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Bedienfolgen : ::testing::Test {
    Bedienfolgen() { project.Sql(DemoProjectSql()); }

    // One sequence on the device as stored, in a write burst that is never stored: the next
    // starts from the same store. danach sees the device as the last reader left it.
    std::vector<std::string> Pruefe(const std::vector<uint8_t>& bytes,
                                    const std::function<void(TAzGeraet&)>& danach = {})
    {
        TScriptedMessageBox boxen{IDOK};
        TEtsTransaction burst(&project.ets);
        TAzGeraet geraet{project.ets, kDemoAlarmCentreId};
        if (!geraet.inst.GetDataFromServer(geraet.host.GetHandle(), false))
            return {"the demo alarm centre does not load"};
        std::vector<std::string> fehler = Bedienfolge::TFolge(geraet, bytes).Pruefen(project.ets);
        if (danach)
            danach(geraet);
        return fehler;
    }

    TEtsTestProject project{false};
};

std::string Zeilen(const std::vector<std::string>& zeilen)
{
    std::string text;
    for (const std::string& zeile : zeilen)
        text += "  " + zeile + "\n";
    return text;
}

// 300 seeds in blocks that run side by side: the suite's longest run otherwise.
struct TSeedBlock {
    const char* name;
    uint32_t erster;
};
constexpr uint32_t kSeedsJeBlock = 30;

struct JeSeedBlock : Bedienfolgen, ::testing::WithParamInterface<TSeedBlock> {};

TEST_P(JeSeedBlock, EveryConfigurationAPersonMakesPassesEveryReaderAndReadsBackTheSame)
{
    const uint32_t erster = GetParam().erster;
    for (uint32_t seed = erster; seed < erster + kSeedsJeBlock; ++seed) {
        std::mt19937 zufall(seed);
        std::vector<uint8_t> bytes(96);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(zufall());
        const std::vector<std::string> fehler = Pruefe(bytes);
        EXPECT_TRUE(fehler.empty()) << "seed " << seed << ":\n" << Zeilen(fehler);
    }
}

INSTANTIATE_TEST_SUITE_P(Bedienfolgen, JeSeedBlock,
                         ::testing::Values(TSeedBlock{"Seeds1To30", 1}, TSeedBlock{"Seeds31To60", 31},
                                           TSeedBlock{"Seeds61To90", 61}, TSeedBlock{"Seeds91To120", 91},
                                           TSeedBlock{"Seeds121To150", 121}, TSeedBlock{"Seeds151To180", 151},
                                           TSeedBlock{"Seeds181To210", 181}, TSeedBlock{"Seeds211To240", 211},
                                           TSeedBlock{"Seeds241To270", 241}, TSeedBlock{"Seeds271To300", 271}),
                         TZeilenName());

// The same sequences in an editing period, each operation one step of the edit, on a disk
// that fails the n-th write, sync or truncate of the store (Bedienfolge::OhneUndMitFehler):
// after every step ETS and the instance agree; after the fault, the return keeps the edit as
// the instance holds it, the same project as the day without the fault and the refused steps.
struct JeFehlerBlock : ::testing::TestWithParam<TSeedBlock> {};

TEST_P(JeFehlerBlock, AFaultOfTheDiskLeavesTheEditAndTheStoreInStep)
{
    TScriptedMessageBox boxen{IDYES};
    const std::filesystem::path vorlage = EtsTestStorePath();
    ASSERT_TRUE(BuildDemoProject(vorlage).ok);
    for (uint32_t seed = GetParam().erster; seed < GetParam().erster + kSeedsJeBlock / 3; ++seed) {
        std::mt19937 zufall(seed);
        std::vector<uint8_t> bytes(64);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(zufall());
        const std::vector<std::string> fehler =
            Bedienfolge::OhneUndMitFehler(vorlage, kDemoAlarmCentreId, bytes, zufall);
        EXPECT_TRUE(fehler.empty()) << "seed " << seed << ":\n" << Zeilen(fehler);
    }
    std::filesystem::remove(vorlage);
}

INSTANTIATE_TEST_SUITE_P(Bedienfolgen, JeFehlerBlock,
                         ::testing::Values(TSeedBlock{"Seeds1To10", 1}, TSeedBlock{"Seeds31To40", 31},
                                           TSeedBlock{"Seeds41To50", 41}, TSeedBlock{"Seeds61To70", 61},
                                           TSeedBlock{"Seeds91To100", 91}, TSeedBlock{"Seeds121To130", 121},
                                           TSeedBlock{"Seeds646To655", 646}, TSeedBlock{"Seeds1041To1050", 1041}),
                         TZeilenName());

// A sequence kept: on the demo device, the arming input of area 1 linked to 1/0/1 (object 8,
// address 0); an input of security area 1 (node 10) given the type "Sabotage-Schalteinrichtung"
// (row 0, entry 3); area 1's first switching device chosen among the devices on 1/0/1 (node
// 15, dialog row 0); that input chosen as its sabotage input (row 2, entry 1). The gate once
// drew the arming node without the detectors of its tree and refused what this makes.
TEST_F(Bedienfolgen, ASwitchingDevicesSabotageInputIsTakenByEveryReader)
{
    const std::vector<uint8_t> bytes = {0,                               // the device as stored
                                        4, 0, 0, 8, 0, 0,                // link
                                        2, 0, 10, 0, 0, 2, 0, 3,         // input type
                                        3, 0, 15, 0, 0, 1, 0,            // switching device
                                        2, 0, 15, 0, 2, 2, 0, 1};        // its sabotage input
    int32_t sabotage = TAzScharfschaltungSsb::kKeineSabotage;
    const std::vector<std::string> fehler = Pruefe(bytes, [&sabotage](TAzGeraet& g) {
        if (TAzScharfschaltungSsb* ssb = g.inst.GetPointerInstScharfschaltungSsb(1))
            sabotage = ssb->GetMelderNrSaboSe(1);
    });
    EXPECT_TRUE(fehler.empty()) << Zeilen(fehler);
    EXPECT_NE(sabotage, TAzScharfschaltungSsb::kKeineSabotage) << "the sequence no longer reaches the case";
}

} // namespace
