// Every ETS event through the real main window is one transaction of the store: a store that
// refuses it keeps nothing of it, answers result=0 once, shows one box and waits once. The
// edit and the store agree after every step, however a fault of the disk comes and goes.
#include "MainUmgebung.h"

#include "miraval/dienste/IniKeys.h"
#include "miraval/dienste/IniRegistry.h"
#include "miraval/ui/DlgLinkToGrpAdr.h"
#include "miraval/ui/DlgMelderHinzufuegen.h"
#include "miraval/ui/FProjektierung.h"
#include "platform/kestrin/EtsFaultVfs.h"
#include "platform/kestrin/EtsOtherProgram.h"
#include "platform/kestrin/EtsStoreDump.h"
#include "platform/kestrin/EtsStoreFaults.h"
#include "rastow/DrawGridSE.h"
#include "rastow/qt/DrawGridSEView.h"
#include "tessarin/AzSystem.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace {

namespace fs = std::filesystem;

class EreignisTransaktion : public TMainUmgebung {
protected:
    void SetUp() override
    {
        TMainUmgebung::SetUp();
        main->GetEts()->SetBusyTimeout(300);
        TEts2Cdi& ets = *main->GetEts();
        Mitschreiben(ets.OnCdiCreateDevice);
        Mitschreiben(ets.OnCdiDoDownload2);
        Mitschreiben(ets.OnCdiLinkObjToSubGroup);
        Mitschreiben(ets.OnCdiUnlinkObjFromSubGroup);
    }
    // Keeps the result each handler answers itself, before the store's verdict on its event.
    template <typename... A> void Mitschreiben(std::function<void(bool&, int&, A...)>& handler)
    {
        handler = [this, echt = handler](bool& finished, int& result, A... a) {
            echt(finished, result, a...);
            eigenes = result;
        };
    }
    int eigenes = -1;
    // The disk under the store, its faults cleared at the end of every test.
    TEtsFaultVfs& vfs = TEtsFaultVfs::Platte();
    void TearDown() override
    {
        vfs.Clear();
        TMainUmgebung::TearDown();
    }
    // The store opened again on the disk of vfs (a small page cache: every write reaches it).
    void UeberDieFehlerPlatte(const fs::path& datei)
    {
        AnlaufAbwarten();
        store = datei;
        ASSERT_TRUE(main->GetEts()->OpenProjectStore(store).ok);
        ASSERT_TRUE(main->GetEts()->ExecuteSql("PRAGMA cache_size = 1").ok);
    }
    // "Neue Eingänge hinzufügen" for security area 1, as the person does it: the area chosen
    // in the tree, the count typed into the dialog.
    void NeueEingaenge(int anzahl)
    {
        TDataBasis* bereich = nullptr;
        for (const auto& [handle, knoten] : main->GetAktDevInst()->GetKnoten())
            if (knoten->GetTyp() == AzTyp::SicherungsBereich1)
                bereich = knoten.get();
        ASSERT_TRUE(bereich != nullptr && FormVerw != nullptr && FormVerw->SelectNode(bereich));
        // A command refused before its dialog leaves the answer unused: it answers no later one.
        const auto vorbei = std::make_shared<bool>(false);
        QTimer::singleShot(0, [anzahl, vorbei] {
            if (auto* dialog = dynamic_cast<TDlgMelderHinzufuegen*>(QApplication::activeModalWidget()); dialog && !*vorbei) {
                dialog->SpinEditAnzahlMelder->setValue(anzahl);
                dialog->BtnOk->click();
            }
        });
        DM->AMelderHinzufuegen->trigger();
        *vorbei = true;
        PumpMessages();
    }
    // "Mit Gruppenadresse verbinden ..." for object 2, to 3/2/199 "Küche" typed into the dialog.
    void Verbinden()
    {
        ASSERT_TRUE(FormVerw->SelectNode(main->GetAktDevInst()->GetObjectFromObjectNr(2)));
        QTimer::singleShot(0, [] {
            if (auto* dialog = dynamic_cast<TDlgLinkToGrpAdr*>(QApplication::activeModalWidget())) {
                dialog->EditGrpAdr->setText(QStringLiteral("3/2/199"));
                dialog->EditGrpAdrName->setText(QStringLiteral("Küche"));
                dialog->BtnOk->click();
            }
        });
        DM->ALinkToGrpAdr->trigger();
        PumpMessages();
    }
    // The project as another program reads it (the profile is no project data).
    std::string Projekt() const
    {
        return DumpStore(store, {"device", "device_param", "device_object", "sub_to_object", "sub_group",
                                 "device_blob"});
    }
};

// A new alarm centre created, or downloaded without a configuration, while another program
// reads the store: nothing of it is stored, one box names the lock, the answer is result=0
// after one wait; once the program lets go, the same line stores the device whole.
TEST_F(EreignisTransaktion, AnEventTheStoreRefusesKeepsNothingAndSaysSoOnce)
{
    for (const std::string zeile : {"CreateDevice 0 8 Neu", "DoDownload2 0 0 8 0 0 0 0 0 1"}) {
        SCOPED_TRACE(zeile);
        const std::string name = zeile.substr(0, zeile.find(' '));
        const std::string vorher = Projekt();
        const std::size_t boxenVorher = boxen.Count();
        {
            TOtherProgram anderes(store);
            anderes.Sql("BEGIN; SELECT count(*) FROM device;");
            const auto start = std::chrono::steady_clock::now();
            const std::string antwort = Event(zeile);
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
            EXPECT_EQ(antwort.rfind(name + " result=0 finished=1 error=", 0), 0u) << antwort;
            EXPECT_NE(antwort.find("is locked by another program"), std::string::npos) << antwort;
            ASSERT_EQ(boxen.Count(), boxenVorher + 1) << "one box";
            EXPECT_NE(boxen.Shown().back().text.find("gesperrt"), std::string::npos) << boxen.Shown().back().text;
            EXPECT_NE(boxen.Shown().back().text.find(name), std::string::npos);
        }
        EXPECT_EQ(Projekt(), vorher) << "nothing of the event is stored";
        EXPECT_EQ(main->GetDevices().count(kZweite), 0u) << "the instance the event made is forgotten";
        EXPECT_EQ(Event(zeile), name + " result=1 finished=1");
        EXPECT_GT(Blob(kZweite).size(), 0u);
        EXPECT_EQ(Event("DeleteDevice 0 8"), "DeleteDevice result=0 finished=1");
        ASSERT_TRUE(main->GetEts()->ExecuteSql("DELETE FROM device_blob WHERE device_id = 8").ok);
    }
}

// Link, unlink, download and the creation of a device answer result=0 when the configuration
// cannot be saved, and keep nothing of it. The store refuses the save, which fails the event
// whatever its handler answers: the handler's own answer says the failure too.
TEST_F(EreignisTransaktion, LinkUnlinkAndDownloadAnswerFailedWhenTheirSaveFails)
{
    ASSERT_EQ(Event("DoDownload2 0 0 1 0 0 0 0 0 1"), "DoDownload2 result=1 finished=1");
    for (const char* zeile : {"LinkObjToSubGroup 0 0 1 0 1", "UnlinkObjFromSubGroup 0 0 1 0 1",
                              "DoDownload2 0 0 1 0 0 0 0 0 1", "CreateDevice 0 8 Neu",
                              "DoDownload2 0 0 8 0 0 0 0 0 1"}) {
        SCOPED_TRACE(zeile);
        const std::string vorher = Projekt();
        eigenes = -1;
        // The store refuses every configuration the editor writes.
        ASSERT_TRUE(main->GetEts()
                        ->ExecuteSql("CREATE TEMP TRIGGER kein_blob BEFORE INSERT ON main.device_blob "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .ok);
        const std::string antwort = Event(zeile);
        ASSERT_TRUE(main->GetEts()->ExecuteSql("DROP TRIGGER temp.kein_blob").ok);
        EXPECT_EQ(antwort.rfind(std::string(zeile).substr(0, std::string(zeile).find(' ')) + " result=0", 0), 0u)
            << antwort;
        EXPECT_EQ(eigenes, 0) << "the handler's own answer";
        EXPECT_EQ(Projekt(), vorher);
    }
}

// The disk of the store fills up during an edit: the return fails, and the person reads why
// once, as a full disk, not as a save error and then a second commit that SQLite refuses.
TEST_F(EreignisTransaktion, AFullDiskIsNamedOnceAtTheReturn)
{
    TKleinerDatentraeger platte(ordner / "klein", fs::file_size(store) / 1024 + 1024);
    if (!platte.Fehler().empty())
        GTEST_SKIP() << "no small file system of its own here (" << platte.Fehler() << "): run as root";
    const fs::path klein = platte.Folder() / "demo.db";
    fs::copy_file(store, klein);
    store = klein;
    ASSERT_TRUE(main->GetEts()->OpenProjectStore(store).ok);
    // A small page cache: the return's saving writes to the files before the commit.
    ASSERT_TRUE(main->GetEts()->ExecuteSql("PRAGMA cache_size = 1").ok);
    const std::string vorherBlob = Blob(1);
    ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
    MelderHinzufuegen(*main, false);
    platte.Fill();
    Event("LinkObjToSubGroup 0 0 1 0 1");
    // SQLite's rollback of the period gave the journal's room back: the disk stays full.
    platte.Fill();
    const std::size_t vorher = boxen.Count();
    {
        TScriptedMessageBox ja{IDYES};
        main->ApplCloseOrHide(false, false);
        std::vector<std::string> gezeigt;
        for (const TShownBox& box : ja.Shown())
            if ((box.flags & MB_TYPEMASK) == MB_OK)
                gezeigt.push_back(box.caption + ": " + box.text);
        ASSERT_EQ(gezeigt.size(), 1u) << ::testing::PrintToString(gezeigt);
        EXPECT_NE(gezeigt[0].find("Der Datenträger der Projektdatenbank ist voll."), std::string::npos) << gezeigt[0];
        EXPECT_EQ(gezeigt[0].find("no transaction is active"), std::string::npos) << gezeigt[0];
    }
    EXPECT_EQ(boxen.Count(), vorher);
    EXPECT_FALSE(main->GetEts()->IsEditPeriodOpen());
    fs::remove(platte.Folder() / "voll");
    EXPECT_EQ(Blob(1), vorherBlob) << "nothing of the edit is kept";
    main->GetEts()->CloseProjectStore();
}

// A fault of the disk that comes and goes in an edit: three inputs added; every write fails
// while ETS links object 0 (one box, result=0, and the link is not in the edit) and while the
// person adds an input (one box, no input); once the disk works, ETS links object 1 and two
// more inputs come with their objects; the return keeps what the same edit keeps without the
// refused steps. So do "Lesen" set on object 1's page before and object 2 in the link dialog.
TEST_F(EreignisTransaktion, AFaultThatComesAndGoesInAnEditSpoilsNothing)
{
    const fs::path ohne = ordner / "ohne.db";
    fs::copy_file(store, ohne);
    const fs::path mit = store;
    std::string ohneFehler;
    for (const bool fehler : {false, true}) {
        SCOPED_TRACE(fehler ? "with the fault" : "without it");
        UeberDieFehlerPlatte(fehler ? mit : ohne);
        ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
        NeueEingaenge(3);
        TDrawGridSE& seite = FormVerw->GetGrid();
        ASSERT_TRUE(FormVerw->SelectNode(main->GetAktDevInst()->GetObjectFromObjectNr(1)));
        seite.SelectComboItem(seite.FindRow(TObjektBasis::rowLesen), 1);
        seite.ExitCell();
        const auto lesen = [this] {
            return main->GetAktDevInst()->GetObjectFromObjectNr(1)->GetObjektFlag(TObjektBasis::ofLesen);
        };
        ASSERT_TRUE(lesen());
        const std::size_t boxenVorher = boxen.Count();
        if (fehler) {
            vfs.Arm({TEtsFaultVfs::kWrite, false, false, 0, -1, SQLITE_FULL});
            const std::string antwort = Event("LinkObjToSubGroup 0 0 1 0 12");
            EXPECT_EQ(antwort.rfind("LinkObjToSubGroup result=0 finished=1 error=", 0), 0u) << antwort;
            EXPECT_NE(antwort.find("disk is full"), std::string::npos) << antwort;
            EXPECT_EQ(boxen.Count(), boxenVorher + 1) << "one box";
            EXPECT_FALSE(main->GetAktDevInst()->GetObjectFromObjectNr(0)->ExistSubGroupId(12))
                << "the refused link stays in the edit";
            EXPECT_TRUE(lesen()) << "the flag the person set stays";
            // While the store cannot be written, an input is refused with one box, and so is a
            // change on a page: the variant chosen behind its "..." (no dialog opens).
            const int eingaenge = main->GetAktDevInst()->GetAnzahlEingaenge();
            NeueEingaenge(1);
            EXPECT_EQ(main->GetAktDevInst()->GetAnzahlEingaenge(), eingaenge);
            Verbinden();
            EXPECT_TRUE(main->GetAktDevInst()->GetObjectFromObjectNr(2)->GetSubGroupLinks().empty());
            ASSERT_EQ(boxen.Count(), boxenVorher + 3);
            EXPECT_NE(boxen.Shown().back().text.find("Datenträger der Projektdatenbank ist voll"), std::string::npos);
            auto* system = main->GetAktDevInst()->GetPointerInstAzSystem();
            ASSERT_TRUE(system != nullptr && FormVerw->SelectNode(system));
            auto* ansicht = FormVerw->findChild<TDrawGridSEView*>(QStringLiteral("Grid"));
            ASSERT_NE(ansicht, nullptr);
            const int zeile = ansicht->Grid().FindRow(TAzSystem::kRowVariante);
            QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, ansicht->EllipsisButtonRect(zeile).center());
            PumpMessages();
            EXPECT_EQ(system->GetParamVarianteAz(), TAzSystem::kVarianteDefault);
            EXPECT_EQ(boxen.Count(), boxenVorher + 4);
            vfs.Clear();
        }
        EXPECT_EQ(Event("LinkObjToSubGroup 0 0 1 1 13"), "LinkObjToSubGroup result=1 finished=1");
        NeueEingaenge(2);
        Verbinden();
        EXPECT_EQ(main->GetAktDevInst()->GetObjectFromObjectNr(2)->GetSubGroupLinks().size(), 1u);
        EXPECT_EQ(boxen.Count(), boxenVorher + (fehler ? 4 : 0)) << "no box once the disk works";
        main->ApplCloseOrHide(false, false);
        EXPECT_FALSE(main->GetEts()->IsEditPeriodOpen());
        if (!fehler)
            ohneFehler = Projekt();
        else
            EXPECT_EQ(Projekt(), ohneFehler) << "the return keeps what the same edit keeps without the fault";
        main->GetEts()->CloseProjectStore();
    }
}

// An opening of a stored device whose period cannot begin whole (a full disk, an I/O error, a
// file that refuses writes, one that cannot be opened for writing): answered finished=1 with
// one box, nothing shown, nothing kept; once the store can be written, the same line opens
// the device.
TEST_F(EreignisTransaktion, AnOpeningTheStoreRefusesShowsNothing)
{
    ASSERT_EQ(Event("DoDownload2 0 0 1 0 0 0 0 0 1"), "DoDownload2 result=1 finished=1");
    const std::string vorher = Projekt();
    for (const int code : {SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY, 0}) {
        SCOPED_TRACE(code);
        UeberDieFehlerPlatte(store);
        std::optional<TSchreibschutz> schutz;
        if (code != 0)
            vfs.Arm({TEtsFaultVfs::kWrite, false, false, 0, -1, code});
        else if (schutz.emplace(store); !schutz->Fehler().empty())
            GTEST_SKIP() << "chattr +i is not permitted here (" << schutz->Fehler() << "): run as root";
        const std::size_t boxenVorher = boxen.Count();
        const std::string antwort = Event("EditParameters 1");
        EXPECT_EQ(antwort.rfind("EditParameters result=0 finished=1 error=", 0), 0u) << antwort;
        EXPECT_FALSE(main->isVisible());
        EXPECT_FALSE(main->GetEts()->IsEditPeriodOpen());
        EXPECT_EQ(boxen.Count(), boxenVorher + 1) << "one box";
        vfs.Clear();
        schutz.reset();
        EXPECT_EQ(Projekt(), vorher);
        ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
        EXPECT_TRUE(main->isVisible());
        main->ApplCloseOrHide(true, true);
        main->GetEts()->CloseProjectStore();
    }
}

// A commit whose journal's sync fails after SQLite's commit point: the store holds all of it,
// and the answer says so (a download, and the return of an edit, which offers no copy).
TEST_F(EreignisTransaktion, ACommitTheStoreHoldsIsAnsweredDoneWhateverItsLastSyncSaid)
{
    UeberDieFehlerPlatte(store);
    const TEtsFaultVfs::TFault nachDemCommit{TEtsFaultVfs::kSync, true, true, 0, 1, SQLITE_IOERR};
    vfs.Arm(nachDemCommit);
    EXPECT_EQ(Event("DoDownload2 0 0 1 0 0 0 0 0 1"), "DoDownload2 result=1 finished=1");
    EXPECT_EQ(vfs.Failed(), 1);
    const std::string vorher = Blob(1);
    EXPECT_GT(vorher.size(), 0u);

    ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
    NeueEingaenge(2);
    vfs.Arm(nachDemCommit);
    {
        TScriptedMessageBox ja{IDYES};
        main->ApplCloseOrHide(false, false);
        for (const TShownBox& box : ja.Shown())
            EXPECT_NE(box.flags & MB_TYPEMASK, MB_OK) << box.text;
    }
    EXPECT_EQ(vfs.Failed(), 1);
    EXPECT_NE(Blob(1), vorher) << "the return stored the edit";
    TIniRegistry ini;
    EXPECT_EQ(ini.Read(DM->IniDatei, IniKey::NotClosed).find("/1"), std::string::npos) << "no copy to offer";
}

} // namespace
