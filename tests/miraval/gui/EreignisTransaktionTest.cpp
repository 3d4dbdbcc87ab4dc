// Every ETS event through the real main window is one transaction of the store: a store that
// refuses it keeps nothing of it, answers result=0 once, shows one box and waits once. The
// edit and the store agree after every step, however a fault of the disk comes and goes.
#include "MainUmgebung.h"

#include "miraval/dienste/IniKeys.h"
#include "miraval/dienste/IniRegistry.h"
#include "miraval/ui/DlgLinkToGrpAdr.h"
#include "miraval/ui/DlgMelderHinzufuegen.h"
#include "miraval/ui/DlgOptionen.h"
#include "miraval/ui/FProjektierung.h"
#include "platform/kestrin/EtsFaultVfs.h"
#include "platform/kestrin/EtsOtherProgram.h"
#include "platform/kestrin/EtsStoreDump.h"
#include "platform/kestrin/EtsStoreFaults.h"
#include "rastow/DrawGridSE.h"
#include "rastow/qt/DrawGridSEView.h"
#include "tessarin/AzMelder.h"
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
    // The edit's configuration as ETS would store it.
    std::string Konfiguration() const
    {
        std::string konfig;
        EXPECT_TRUE(main->GetAktDevInst()->CopyStrukturDatenAlsEts(nullptr, &konfig));
        return konfig;
    }
    std::string antwort;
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
        if (std::string(zeile).rfind("Unlink", 0) == 0) {
            ASSERT_EQ(Event("LinkObjToSubGroup 0 0 1 0 1"), "LinkObjToSubGroup result=1 finished=1");
        }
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

// A fault of the disk that comes and goes in an edit, as a day: the steps before it work;
// while every write fails, each refused step says so in one box and changes nothing of the
// edit (an ETS line answered result=0, an opening of the edited device finished=0: the edit
// stays open; a person's input or variant refused); once the disk works, the rest of the day
// works without a box, and the return keeps what the same day keeps without the refused
// steps: ETS's links of its own lines, other devices' events, every flag and ETS's profile
// included.
// Steps: "+N" adds N inputs, "Variante" picks the variant behind its "...", "Lesen" sets that
// flag on object 1's page, "Verbinden" links object 2 in the link dialog, "Einfuegen" pastes a
// copy of input 3 into its area, "Loeschen" deletes input 3, "Neu" returns and opens the
// device again (what came before is stored), "Optionen" writes ETS's profile in the options
// dialog, else an ETS line.
TEST_F(EreignisTransaktion, AFaultThatComesAndGoesInAnEditSpoilsNothing)
{
    struct TTag {
        const char* name;
        int code;
        const char* grund; // what the refusals name
        std::vector<std::string> vorher, abgelehnt, nachher;
        int pass = 0; // the writes that pass before the fault
    };
    const TTag tage[] = {
        {"a link refused, then inputs", SQLITE_FULL, "disk is full", {"+3", "Lesen"},
         {"LinkObjToSubGroup 0 0 1 0 12", "+1", "Verbinden", "Variante", "EditParameters 1", "EditObject 0 0 1"},
         {"LinkObjToSubGroup 0 0 1 1 13", "+2", "Verbinden"}},
        {"ETS's own links and unlinks before it", SQLITE_IOERR, "cannot be written",
         {"+3", "LinkObjToSubGroup 0 0 1 1 13", "LinkObjToSubGroup 0 0 1 0 12", "UnlinkObjFromSubGroup 0 0 1 0 12"},
         {"LinkObjToSubGroup 0 0 1 0 12"}, {"+2"}},
        {"another device copied before it", SQLITE_FULL, "disk is full", {"CopyDevice 0 0 8 1 0", "+3"},
         {"LinkObjToSubGroup 0 0 1 0 12"}, {"LinkObjToSubGroup 0 0 1 1 13"}},
        {"a read-only disk under a link", SQLITE_READONLY, "read-only", {"+3"}, {"LinkObjToSubGroup 0 0 1 0 12", "+1"},
         {"+2"}},
        {"the link dialog's address made, then its link refused", SQLITE_FULL, "disk is full", {"+3"}, {"Verbinden"},
         {"+1"}, 8},
        {"a person's steps refused while the period stands", SQLITE_IOERR, "cannot be written", {"+3"}, {"Loeschen", "+1"},
         {"+2", "Lesen"}},
        {"a paste refused", SQLITE_IOERR, "cannot be written", {"+3"}, {"Einfuegen", "Loeschen"}, {"Einfuegen"}},
        {"a group address the edit made", SQLITE_IOERR, "cannot be written", {"+3", "Verbinden"}, {"+1"}, {"+2"}},
        {"a stored link unlinked", SQLITE_IOERR, "cannot be written",
         {"+3", "LinkObjToSubGroup 0 0 1 0 12", "Neu", "UnlinkObjFromSubGroup 0 0 1 0 12"}, {"+1"}, {"+2"}},
        {"ETS's profile written", SQLITE_IOERR, "cannot be written", {"Optionen"}, {"+1"}, {"+2"}},
    };
    // Device 1 configured once; device 8 as ETS copies it: its parameters and shown objects.
    ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
    main->ApplCloseOrHide(false, false);
    ASSERT_TRUE(main->GetEts()
                    ->ExecuteSql("UPDATE device_param SET value = coalesce((SELECT e.value FROM device_param e WHERE "
                                 "e.device_id = 1 AND e.parameter_id = device_param.parameter_id), value) WHERE "
                                 "device_id = 8 AND parameter_id NOT IN (SELECT id FROM parameter WHERE name = "
                                 "'DeviceId'); UPDATE device_object SET visible = (SELECT e.visible FROM device_object "
                                 "e WHERE e.device_id = 1 AND e.comm_object_id = device_object.comm_object_id) WHERE "
                                 "device_id = 8")
                    .ok);
    const fs::path vorlage = ordner / "vorlage.db";
    main->GetEts()->CloseProjectStore();
    fs::copy_file(store, vorlage);
    for (const TTag& tag : tage) {
        SCOPED_TRACE(tag.name);
        std::string ohneFehler;
        for (const bool fehler : {false, true}) {
            SCOPED_TRACE(fehler ? "with the fault" : "without it");
            const fs::path datei = ordner / (fehler ? "mit.db" : "ohne.db");
            fs::remove(datei);
            fs::copy_file(vorlage, datei);
            UeberDieFehlerPlatte(datei);
            ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
            // One step; an ETS line that works is answered done.
            const auto schritt = [&](const std::string& s, bool geht) {
                if (s[0] == '+')
                    return NeueEingaenge(std::stoi(s.substr(1)));
                if (s == "Verbinden")
                    return Verbinden();
                if (s == "Optionen") {
                    TDlgOptionen optionen(main.get(), main->GetEts());
                    optionen.EditRepeat->setText(QStringLiteral("7"));
                    return optionen.BitBtn1Click();
                }
                if (s == "Neu") {
                    main->ApplCloseOrHide(false, false);
                    ASSERT_EQ(Event("EditParameters 1"), "EditParameters result=1 finished=0");
                    return;
                }
                if (s == "Loeschen" || s == "Einfuegen") {
                    TDeviceInstanzAz* inst = main->GetAktDevInst();
                    ASSERT_TRUE(FormVerw->SelectNode(inst->GetPointerInstMelder(3)));
                    if (s == "Loeschen")
                        return DM->AMelderLoeschen->trigger();
                    main->Kopieren();
                    ASSERT_TRUE(FormVerw->SelectNode(inst->FindHandle(inst->GetPointerInstMelder(3)->GetParentHandle())));
                    main->Einfuegen();
                    PumpMessages();
                    return;
                }
                if (s == "Lesen") {
                    TDrawGridSE& seite = FormVerw->GetGrid();
                    ASSERT_TRUE(FormVerw->SelectNode(main->GetAktDevInst()->GetObjectFromObjectNr(1)));
                    seite.SelectComboItem(seite.FindRow(TObjektBasis::rowLesen), 1);
                    seite.ExitCell();
                    EXPECT_TRUE(main->GetAktDevInst()->GetObjectFromObjectNr(1)->GetObjektFlag(TObjektBasis::ofLesen));
                    return;
                }
                if (s != "Variante") {
                    antwort = Event(s);
                    EXPECT_TRUE(!geht || antwort == s.substr(0, s.find(' ')) + " result=1 finished=1") << antwort;
                    return;
                }
                auto* system = main->GetAktDevInst()->GetPointerInstAzSystem();
                ASSERT_TRUE(system != nullptr && FormVerw->SelectNode(system));
                auto* ansicht = FormVerw->findChild<TDrawGridSEView*>(QStringLiteral("Grid"));
                ASSERT_NE(ansicht, nullptr);
                const int zeile = ansicht->Grid().FindRow(TAzSystem::kRowVariante);
                QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, ansicht->EllipsisButtonRect(zeile).center());
                PumpMessages();
            };
            for (const std::string& s : tag.vorher)
                schritt(s, true);
            const std::size_t boxenVorher = boxen.Count();
            if (fehler) {
                vfs.Arm({TEtsFaultVfs::kWrite, false, false, tag.pass, -1, tag.code});
                for (const std::string& s : tag.abgelehnt) {
                    SCOPED_TRACE(s);
                    const std::size_t boxenDavor = boxen.Count();
                    const std::string konfig = Konfiguration();
                    const bool geaendert = DM->DataChanged;
                    antwort.clear();
                    schritt(s, false);
                    EXPECT_EQ(boxen.Count(), boxenDavor + 1) << "one box";
                    EXPECT_EQ(Konfiguration(), konfig) << "the edit stays as it was";
                    EXPECT_EQ(DM->DataChanged, geaendert) << "the edit's mark of a change stays as it was";
                    // An opening of the device being edited leaves the edit open.
                    const std::string finished = s.rfind("Edit", 0) == 0 ? "0" : "1";
                    EXPECT_TRUE(antwort.empty()
                                || (antwort.rfind(s.substr(0, s.find(' ')) + " result=0 finished=" + finished + " error=", 0)
                                        == 0
                                    && antwort.find(tag.grund) != std::string::npos))
                        << antwort;
                }
                vfs.Clear();
            }
            for (const std::string& s : tag.nachher)
                schritt(s, true);
            EXPECT_EQ(boxen.Count(), boxenVorher + (fehler ? tag.abgelehnt.size() : 0)) << "no box once the disk works";
            main->ApplCloseOrHide(false, false);
            EXPECT_FALSE(main->GetEts()->IsEditPeriodOpen());
            const std::string projekt = Projekt() + DumpStore(store, {"ets_profile"});
            if (!fehler)
                ohneFehler = projekt;
            else
                EXPECT_EQ(projekt, ohneFehler) << "the return keeps what the same day keeps without the fault";
            main->GetEts()->CloseProjectStore();
        }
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
