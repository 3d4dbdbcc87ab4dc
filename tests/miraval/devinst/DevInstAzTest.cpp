// The alarm-centre instance: the node tree from records and the alignment after loading.

#include "EditorHostDouble.h"
#include "TestInstanz.h"

#include "miraval/devinst/DevInstAz.h"
#include "platform/kestrin/EtsTestProject.h"
#include "quillon/EtsObjekt.h"
#include "support/ScriptedMessageBox.h"
#include "tessarin/AzAlarmdauer.h"
#include "tessarin/AzAlarmierung.h"
#include "tessarin/AzAnzeige.h"
#include "tessarin/AzDatumUhrzeit.h"
#include "tessarin/AzEditierbareTexte.h"
#include "tessarin/AzEibAlarmSystemSicherheit.h"
#include "tessarin/AzEibObjekteZurAlarmierung.h"
#include "tessarin/AzMelder.h"
#include "tessarin/AzOrdnerAlarmierung.h"
#include "tessarin/AzOrdnerAnzeige.h"
#include "tessarin/AzOrdnerScharfschaltung.h"
#include "tessarin/AzOrdnerSicherheitStoerung.h"
#include "tessarin/AzOrdnerSicherungsBereich.h"
#include "tessarin/AzSabotageKontakt.h"
#include "tessarin/AzScharfUnscharfQuittierungSsb.h"
#include "tessarin/AzScharfschaltBereich.h"
#include "tessarin/AzScharfschaltungSsb.h"
#include "tessarin/AzSicherungsBereich.h"
#include "tessarin/AzSicherungsBereichFeuer.h"
#include "tessarin/AzSicherungsBereichUeberfall.h"
#include "tessarin/AzSystem.h"
#include "tessarin/AzVerhaltenDurchUegR.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace {

// True when the node's dynamic type is T or derives from T; a null node gives false. The table
// rows below use it as their class check.
template <class T> bool Ist(TDataBasis* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

// The loader's own cases on records made for them, many of which the gate would refuse as a
// whole configuration: here they are loaded past it.
class TOhneTor : public TDeviceInstanzAz {
public:
    using TDeviceInstanzAz::TDeviceInstanzAz;
    // Ignores the text, the reader and the record vector and returns a value-initialised status,
    // which the loads in these tests take as a pass.
    DatenContainer::TContainerStatus KonfigurationPruefen(const std::string&, TKonfigLeser, std::vector<TDatenStruktur>*) override
    {
        return {};
    }
};

struct Az : ::testing::Test {
    // Makes this instance the host window's active device instance, so whatever the window
    // dispatches reaches it.
    Az() { host.window.SetAktDevInst(&inst); }

    // Stores the records as the device's container in ETS and loads it.
    bool Lade(const std::vector<TDatenStruktur>& records)
    {
        std::vector<const TDatenStruktur*> zeiger;
        for (const auto& d : records)
            zeiger.push_back(&d);
        std::string blob;
        // Written with the instance's own version string; a failed write is recorded, but the load
        // is still attempted so later expectations report too.
        EXPECT_TRUE(DatenContainer::WriteContainer(zeiger, inst.GetVersion(), "", blob).Ok);
        EXPECT_TRUE(project.ets.BlobWrite(blob.data(), static_cast<uint32_t>(blob.size()), 1));
        // The result is whatever GetDataFromServer reports for the blob now held by the project's
        // ETS store.
        return inst.GetDataFromServer(host.GetHandle(), false);
    }
    // Texts of every box shown so far, in order; the fixture never clears them, so repeated loads
    // in one test add up.
    std::vector<std::string> Boxen() const
    {
        std::vector<std::string> texte;
        for (const auto& box : boxes.Shown())
            texte.push_back(box.text);
        return texte;
    }

    // Declaration order matters: host takes project's ETS interface and inst takes host, so each
    // must be built after what it uses.
    TEtsTestProject project;
    TScriptedMessageBox boxes;
    TEditorHostDouble host{&project.ets};
    TOhneTor inst{host, TestGeraet(1), nullptr};
};

// Before any load the status shows 160 inputs at most, none created and all 160 free.
TEST_F(Az, ConstructionShowsTheInputCounts)
{
    EXPECT_EQ(host.status[0], "Anzahl Eingänge (max./angelegt/frei)");
    EXPECT_EQ(host.status[1], "160");
    EXPECT_EQ(host.status[2], "0");
    EXPECT_EQ(host.status[3], "160");
    EXPECT_EQ(inst.GetVersion(), "YR Version: 1. 1 Typ:VIREO/Alarmzentrale");
}

TEST_F(Az, LoadsEveryNodeKindByItsTypeCode)
{
    // Each row pairs a type code with the class its node must have; 105, 806 and the 27 codes 6121
    // to 6147 make 29 rows.
    const struct {
        int16_t typ;
        std::function<bool(TDataBasis*)> klasse;
    } rows[] = {
        {105, Ist<TAzSystem>}, {806, Ist<TEtsObjekt>}, {6121, Ist<TAzEditierbareTexte>},
        {6122, Ist<TAzOrdnerSicherungsBereich>}, {6123, Ist<TAzSicherungsBereichFeuer>}, {6124, Ist<TAzMelder>},
        {6125, Ist<TAzSicherungsBereichUeberfall>}, {6126, Ist<TAzSabotageKontakt>},
        {6127, Ist<TAzSicherungsBereich1>}, {6128, Ist<TAzSicherungsBereich2>}, {6129, Ist<TAzSicherungsBereich3>},
        {6130, Ist<TAzSicherungsBereich4>}, {6131, Ist<TAzOrdnerScharfschaltung>},
        {6132, Ist<TAzScharfschaltBereich1>}, {6133, Ist<TAzScharfschaltBereich2>},
        {6134, Ist<TAzScharfschaltBereich3>}, {6135, Ist<TAzScharfschaltBereich4>},
        {6136, Ist<TAzScharfschaltungSsb>}, {6137, Ist<TAzScharfUnscharfQuittierungSsb>},
        {6138, Ist<TAzAlarmierung>}, {6139, Ist<TAzOrdnerAlarmierung>}, {6140, Ist<TAzAlarmdauer>},
        {6141, Ist<TAzEibObjekteZurAlarmierung>}, {6142, Ist<TAzOrdnerAnzeige>}, {6143, Ist<TAzAnzeige>},
        {6144, Ist<TAzOrdnerSicherheitStoerung>}, {6145, Ist<TAzEibAlarmSystemSicherheit>},
        {6146, Ist<TAzVerhaltenDurchUegR>}, {6147, Ist<TAzDatumUhrzeit>},
    };
    // Stored in reverse order, with a type without a class and the two types that make no node.
    std::vector<TDatenStruktur> records{TestDatensatz(900, "fremd", 9999, 1, 1), TestDatensatz(901, "", 1, 1, 1),
                                        TestDatensatz(902, "", 2, 1, 1)};
    // Pushed from the last row down, so the stored order is reversed. Row i gets handle i + 1;
    // only row 0 (type 105) has parent 0, every other row has parent 1. With the three extra
    // records that makes 32 records.
    for (int i = static_cast<int>(std::size(rows)) - 1; i >= 0; --i)
        records.push_back(TestDatensatz(i + 1, "Knoten", rows[i].typ, i == 0 ? 0 : 1, 1));
    ASSERT_TRUE(Lade(records));
    // Only the record of type 9999 raises a box; types 1 and 2 load silently without a node.
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Unbekannter Typ: 9999"});
    EXPECT_EQ(boxes.Shown()[0].caption, "TDeviceInstanz::InitData");
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].typ);
        // Handle i + 1 leads back to row i, whatever the stored order was.
        TDataBasis* node = inst.FindHandle(static_cast<int32_t>(i + 1));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetTyp(), rows[i].typ);
        EXPECT_TRUE(rows[i].klasse(node));
    }
    // 29 nodes for 32 records: the three extra records add none.
    EXPECT_EQ(inst.GetKnoten().size(), std::size(rows));
    auto* system = dynamic_cast<TAzSystem*>(inst.GetDevice());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetHandle(), 1);
    EXPECT_EQ(system->GetPhysAdr(), "01.02.003") << "the physical address comes from ETS";
    // Handle 3 is row 2, type 6121, the editable texts.
    EXPECT_EQ(inst.GetPointerEdtitierbareTexte(), inst.FindHandle(3));
    // Every record, the three without a node included, is stored again.
    ASSERT_TRUE(inst.WriteBlob());
    std::vector<TDatenStruktur> gespeichert;
    ASSERT_TRUE(DatenContainer::ReadDatensaetze(inst.GetBlob(), "0", gespeichert).Ok);
    // The written blob holds all 32 records again, so records without a node survive a round trip.
    EXPECT_EQ(gespeichert.size(), records.size());

    // Clearing the maps also drops the device and texts pointers, so neither is left dangling.
    inst.ClearDataMaps();
    EXPECT_EQ(inst.GetDevice(), nullptr);
    EXPECT_EQ(inst.GetPointerEdtitierbareTexte(), nullptr);
}

TEST_F(Az, WithoutSystemRecordThereIsNoDeviceNode)
{
    // A texts record alone: its pointer is set while the device stays null, so the two are set
    // independently.
    ASSERT_TRUE(Lade({TestDatensatz(3, "Texte", 6121, 1, 1)}));
    EXPECT_EQ(inst.GetDevice(), nullptr);
    EXPECT_NE(inst.GetPointerEdtitierbareTexte(), nullptr);
}

// A centre with SB 1 and SB 2: the wired input, detectors 3 (sabotage input of SSB 1, its
// object linked to sub group 1, as ETS links it), 4 (sabotage input of SSB 2) and 5, the arming of SSB 1
// with two switching devices, its acknowledgement and alarm, an alarm of type 2, a display.
std::vector<TDatenStruktur> Zentrale()
{
    auto system = TestDatensatz(1, "AZ", 105, 0, 1);
    system.Param7 = static_cast<int32_t>(0x11330000u);
    // Param4 is derived from bereich: 2 gives 1, otherwise bereich − 2. Bereich 3 gives 1 and
    // bereich 4 gives 2, the values the sabotage lists at 210 and 211 are sorted by.
    auto melder = [](int32_t handle, int32_t bereich, int32_t nummer, int32_t art) {
        auto d = TestDatensatz(handle, "Melder", 6124, 1, 1);
        d.Param3 = art;
        d.Param4 = bereich == 2 ? 1 : bereich - 2;
        d.Param8 = bereich;
        d.Param9 = nummer;
        return d;
    };
    // Child of detector 3 (parent 13). Param4 2 is the object number looked up at 220, Param14 the
    // sub group 1 and Param10 the device object 11 that the test at 201 links in ETS.
    auto objekt = TestDatensatz(30, "Melder 3", 806, 13, 1);
    objekt.Param4 = 2;
    objekt.Param10 = 11;
    objekt.Param14 = 1;
    objekt.Param15 = 0x0A05;
    // Object number 162 with no sub group; this is what raises the question about clearing the
    // switching devices.
    auto eingang = TestDatensatz(40, "Scharfschalt-Eingang", 806, 1, 1);
    eingang.Param4 = 162;
    auto ssb = TestDatensatz(6, "Scharfschaltung SSB 1", 6136, 1, 1);
    // Param5 and Param6 are stored in this order but come back sorted as {0x1101, 0x1203} in
    // GetPhysAdrSe()[0].
    ssb.Param5 = 0x1203;
    ssb.Param6 = 0x1101;
    ssb.Param9 = 1;
    auto quittierung = TestDatensatz(7, "Quittierung", 6137, 1, 1);
    quittierung.Bool3 = true;
    quittierung.Param4 = 1;
    auto alarm = TestDatensatz(8, "SSB 1", 6138, 1, 1);
    alarm.Param3 = 3;
    alarm.Bool8 = true;
    auto extern2 = TestDatensatz(9, "extern", 6138, 1, 1);
    extern2.Param3 = 2;
    auto anzeige = TestDatensatz(11, "Anzeige 1", 6143, 10, 1);
    anzeige.Param3 = 3;
    return {system, melder(12, 2, 0, 1), melder(13, 3, 3, 3), melder(14, 4, 4, 3), melder(15, 3, 5, 1),
            objekt, eingang, ssb, quittierung, alarm, extern2, TestDatensatz(10, "Anzeige", 6142, 1, 1), anzeige};
}

// The stored switching devices of SSB 1 while its arming input has no group address: the load
// asks whether to clear them (answered No: they stay).
const std::string kFrageSchalteinrichtungen =
    "Das Objekt 'Scharfschalt-Eingang' ist mit keiner Gruppenadresse\n\rmehr verknüpft. Sollen die "
    "parametrierten Physikalischen Adressen der Scharfschaltung\n\rgelöscht werden?";

TEST_F(Az, DatenAbgleichRebuildsTheListsOnEveryLoad)
{
    // ETS links device object 11 to sub group 1, matching the object record's Param14, so the
    // alignment finds the link in both places.
    project.Sql("INSERT INTO sub_to_object (sub_group_id, device_object_id) VALUES (1, 11)");
    for (int laden = 1; laden <= 2; ++laden) {
        SCOPED_TRACE(laden);
        ASSERT_TRUE(Lade(Zentrale()));
        // Boxes are never cleared, so the n-th load has shown the question n times.
        EXPECT_EQ(Boxen(), std::vector<std::string>(static_cast<std::size_t>(laden), kFrageSchalteinrichtungen));
        EXPECT_EQ(inst.GetAnzahlEingaenge(), 4);
        // Three detector numbers in use (3, 4, 5) out of 160 leaves 157 free. The wired detector
        // with number 0 appears in the used list at 209 but is not counted here.
        EXPECT_EQ(host.status[2], "3");
        EXPECT_EQ(host.status[3], "157");
        EXPECT_EQ(inst.GetMelderNrUsed(), (std::list<int32_t>{0, 3, 4, 5}));
        // Detectors 3 and 4 are the two of art 3, each in its own SSB's sabotage list; detector 5
        // (art 1) is in neither.
        EXPECT_EQ(inst.GetSaboSe()[0], std::list<int32_t>{3});
        EXPECT_EQ(inst.GetSaboSe()[1], std::list<int32_t>{4});
        EXPECT_EQ(inst.GetPhysAdrSe()[0], (std::list<int32_t>{0x1101, 0x1203}));
        EXPECT_EQ(inst.GetMelderGrpAdr(), std::list<int32_t>{1}) << "no duplicates after a reload";
        EXPECT_TRUE(inst.GetUegScharf()[0]);
        EXPECT_TRUE(inst.GetUegEinbruch()[0]);
        EXPECT_FALSE(inst.GetUegEinbruch()[1]);
        auto* ssb = inst.GetPointerInstScharfschaltungSsb(1);
        ASSERT_NE(ssb, nullptr);
        EXPECT_EQ(ssb->GetListeMelderNrSaboSe(), std::list<int32_t>{3});
        ASSERT_NE(inst.GetObjectFromObjectNr(2), nullptr);
        EXPECT_EQ(inst.GetObjectFromObjectNr(2)->GetNumberSelectableGrpAdr(), 1);
        EXPECT_EQ(inst.GetObjectFromObjectNr(162)->GetNumberSelectableGrpAdr(), 1);
        EXPECT_EQ(inst.GetPointerVerdrahteterMelder(), inst.FindHandle(12));
        EXPECT_EQ(inst.GetPointerInstMelder(4), inst.FindHandle(14));
    }
    // The lists themselves; an unlinked address is free again.
    EXPECT_TRUE(inst.ClearMelderGrpAdrFromList(1));
    // The first call removes the address, so the second finds nothing and returns false.
    EXPECT_FALSE(inst.ClearMelderGrpAdrFromList(1));
}

TEST_F(Az, UnregisteredDetectorChildStopsTheAlignment)
{
    std::vector<TDatenStruktur> records = Zentrale();
    // Parent 15 places the unknown record under detector 5. The load still shows its type box and
    // the question, then the alignment fails with two more boxes and the load returns false.
    records.push_back(TestDatensatz(16, "kaputt", 9999, 15, 1)); // first child of detector 5
    EXPECT_FALSE(Lade(records));
    EXPECT_EQ(Boxen(), (std::vector<std::string>{
                           "Unbekannter Typ: 9999", kFrageSchalteinrichtungen, "Object not found.\nAbort function",
                           "Die Daten konnten nicht vollständig abgeglichen werden.\nBitte überprüfen Sie die "
                           "Projektierung."}));
    EXPECT_EQ(boxes.Shown()[2].caption, "Error: TDeviceInstanzAz::DatenAbgleich");
}

TEST_F(Az, ListOperationsAtTheirLimits)
{
    // 4 is the highest SSB accepted; its list is index 3, checked at 249.
    EXPECT_FALSE(inst.SetMelderSaboSeToList(7, 5));
    EXPECT_TRUE(inst.SetMelderSaboSeToList(7, 4));
    // Clearing a detector number that is not in the list returns false.
    EXPECT_FALSE(inst.ClearMelderSaboSeFromList(8, 4));
    EXPECT_TRUE(inst.ClearMelderSaboSeFromList(7, 4));
    EXPECT_TRUE(inst.GetSaboSe()[3].empty());

    inst.GetPhysAdrSe()[0] = {1234};
    // With the list holding 1234, the call with (0, 1234) empties it.
    EXPECT_TRUE(inst.UpdatePhysAdrUsedSsbFromList(0, 1234, 1));
    EXPECT_TRUE(inst.GetPhysAdrSe()[0].empty());
    EXPECT_TRUE(inst.UpdatePhysAdrUsedSsbFromList(1234, 0, 1));
    // The second identical call still returns true and does not add a duplicate, as 256 shows.
    EXPECT_TRUE(inst.UpdatePhysAdrUsedSsbFromList(1234, 0, 1));
    EXPECT_EQ(inst.GetPhysAdrSe()[0], std::list<int32_t>{1234});

    // Numbers are handed out in ascending order from 1; once all 160 are taken, 0 means none is
    // free.
    for (int i = 1; i <= 160; ++i)
        ASSERT_EQ(inst.GetNextFreeMelderNr(), i);
    EXPECT_EQ(inst.GetNextFreeMelderNr(), 0);
    EXPECT_EQ(inst.GetMelderNrUsed().size(), 160u);
    inst.GetMelderNrUsed().remove(7);
    // A gap is found before the end: removing 7 makes it the next free number, and it is inserted
    // in place so the list stays sorted.
    EXPECT_EQ(inst.GetNextFreeMelderNr(), 7);
    EXPECT_TRUE(std::is_sorted(inst.GetMelderNrUsed().begin(), inst.GetMelderNrUsed().end())) << "taken in its place";
}

} // namespace
