// The paths users wait on, each beside its floor in the same run, printed as a ratio against
// its target (README.md in this folder):
//   store   every device parameter of the largest configuration (WriteDataToDb) against one
//           bare SQLite transaction of the same upserts;
//   period  an editing period begun and kept / discarded (one write in it) at 1,000 devices
//           against the same at 48,750;
//   dal     a device object read by key at 4,000 against 195,000 device objects;
//   load    the gate's judgement of the largest configuration as the opening meets it
//           (KonfigurationPruefen) against building the same configuration through the
//           editor's operations on a scratch instance, its ETS writes never stored;
//   groups  the project's group addresses read into the device instance at 32,767 against
//           1,024 addresses, and against the stand-in's own SQL read of the same tree;
//   change  a person's change on a page inside an editing period, through the frame of a
//           person's step (EtsAktion) against the same change without it;
// and the peak resident memory of the run. A path and its floor are sampled in interleaved
// rounds and compared by their medians (SampleInRounds), so that the load of a shared machine
// falls on both alike.
//
// The largest configuration is built by the editor's own code on the demo project: a new
// alarm centre with every area, detectors up to the input limit, its communication objects
// and links to group addresses.

#include "DemoProject.h"
#include "e2e/Kindprozess.h"
#include "EditorHostDouble.h"
#include "LargeProject.h"

#include "bench/Targets.h"
#include "kestrin/Ets2Cdi.h"
#include "kestrin/EtsTransaction.h"
#include "miraval/devinst/DevInstAz.h"
#include "miraval/devinst/DevInstMessage.h"
#include "miraval/devinst/DevInstAz_p.h"
#include "pellam/DataBasis.h"
#include "quillon/DatenStruktur.h"
#include "quillon/ObjektBasis.h"
#include "rastow/DrawGridSE.h"
#include "tessarin/AzMelder.h"
#include "win32/MessageBox.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Folder()
{
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("miraval-bench-" + std::to_string(::getpid()));
        fs::remove_all(f);
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        std::cerr << "miraval_bench: " << what << "\n";
        std::exit(1);
    }
}

// ---- The largest configuration ---------------------------------------------------------------

struct TAzEditor {
    explicit TAzEditor(TEts2Cdi& ets)
        : host(&ets)
        , inst(host, Device(ets), nullptr)
    {
        host.window.SetAktDevInst(&inst);
        // The objects' flag requests as the main window's dispatcher answers them.
        host.window.SetSonstige([this](HWND, UINT msg, WPARAM wp, LPARAM lp) {
            bool behandelt = false;
            return msg == UM_ObjektFlag ? DevInstObjektMessage(inst, msg, wp, lp, behandelt) : 0;
        });
    }
    static DAL_DEVICE Device(TEts2Cdi& ets)
    {
        DAL_DEVICE device;
        Check(ets.DalGetDeviceData(DAL_MODE_KEY, kDemoAlarmCentreId, -1, -1, -1, -1, &device) == DAL_OK,
              "no demo alarm centre");
        return device;
    }
    TEditorHostDouble host;
    TDeviceInstanzAz inst;
};

struct TLargest {
    fs::path store;
    std::unique_ptr<TEts2Cdi> ets;
    std::unique_ptr<TAzEditor> editor;
    std::string blob;
    // The worst files for the gate: two inputs left of a full device (every number below
    // them a gap), and the largest configuration whose objects fill the link table.
    std::string deletions, fullLinks;
    int objects = 0, links = 0, writes = 0;
};

// The largest configuration built through the editor's own operations on the instance: every
// area, detectors in every security area up to the input limit, each with a text of its own
// typed into its text row, every object linked to a group address of the demo (a quarter of
// them to a second one). Counts into objects and links when given.
void BuildLargest(TDeviceInstanzAz& inst, HWND owner, TEts2Cdi& ets, int* objects = nullptr, int* links = nullptr)
{
    Check(inst.CreateNewDevice(owner, 0x113344CCu), "the device with every area was not made");
    std::vector<std::pair<int32_t, uint8_t>> areas;
    for (const auto& [handle, node] : inst.GetKnoten()) {
        const int typ = node->GetTyp();
        if (typ >= AzTyp::SicherungsBereich1 && typ <= AzTyp::SicherungsBereich1 + 3)
            areas.emplace_back(handle, static_cast<uint8_t>(MelderArt::Sb1 + typ - AzTyp::SicherungsBereich1));
        else if (typ == AzTyp::SicherungsBereichFeuer)
            areas.emplace_back(handle, MelderArt::Feuer);
        else if (typ == AzTyp::SicherungsBereichUeberfall)
            areas.emplace_back(handle, MelderArt::Ueberfall);
    }
    for (bool more = true; more;) {
        more = false;
        for (const auto& [handle, art] : areas)
            if (TDataBasis* area = inst.FindHandle(handle))
                more = inst.CreateAzMelder(owner, area, art, false) || more;
    }
    // One text per detector, typed into its text row as a person does: what a real
    // installation has, and each input's grid then differs from every other's.
    std::vector<TAzMelder*> melder;
    for (const auto& [handle, node] : inst.GetKnoten())
        if (auto* m = dynamic_cast<TAzMelder*>(node.get()))
            melder.push_back(m);
    for (TAzMelder* m : melder) {
        TDrawGridSE grid;
        m->BuildInfoWindow(&grid, nullptr, true, -1, -1);
        Check(grid.TypeText(grid.FindRow(TAzMelder::rowMelderText), "Eingang " + std::to_string(m->GetMelderNr())),
              "a detector's text was not typed");
        grid.ExitCell();
    }
    TEtsGroupTree tree;
    Check(ets.ReadGroupTree(kDemoAlarmCentreId, tree) && !tree.Subs.empty(), "no group addresses");
    std::vector<int32_t> handles;
    for (const auto& [handle, node] : inst.GetKnoten())
        if (dynamic_cast<TObjektBasis*>(node.get()) != nullptr)
            handles.push_back(handle);
    int linked = 0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        linked += inst.LinkToSubGroup(tree.Subs[i % tree.Subs.size()].Id, handles[i], true);
        if (i % 4 == 0)
            linked += inst.LinkToSubGroup(tree.Subs[(i + 7) % tree.Subs.size()].Id, handles[i], true);
    }
    if (objects != nullptr)
        *objects = static_cast<int>(handles.size());
    if (links != nullptr)
        *links = linked;
}

// The inputs of the device every area, made up to the limit; all but the two with the highest
// numbers deleted again.
void BuildDeletions(TDeviceInstanzAz& inst, HWND owner, TEts2Cdi& ets)
{
    BuildLargest(inst, owner, ets);
    std::vector<TAzMelder*> melder;
    for (const auto& [handle, node] : inst.GetKnoten())
        if (auto* m = dynamic_cast<TAzMelder*>(node.get()); m != nullptr && m->GetMelderNr() > 0)
            melder.push_back(m);
    std::sort(melder.begin(), melder.end(),
              [](const TAzMelder* a, const TAzMelder* b) { return a->GetMelderNr() < b->GetMelderNr(); });
    Check(melder.size() > 2, "too few inputs to delete");
    // Each deletion asks whether the linked objects may go: yes.
    const TMessageBoxHook vorher = SetMessageBoxHook(
        [](HWND, const std::string&, const std::string&, UINT flags) { return DefaultMessageBoxAnswer(flags); });
    for (std::size_t i = 0; i + 2 < melder.size(); ++i)
        Check(inst.DeleteAzMelder(melder[i]), "an input was not deleted");
    SetMessageBoxHook(vorher);
}

// The largest configuration, then every object linked to further group addresses of the
// demo until the device's link table is full.
void BuildFullLinks(TDeviceInstanzAz& inst, HWND owner, TEts2Cdi& ets)
{
    BuildLargest(inst, owner, ets);
    TEtsGroupTree tree;
    Check(ets.ReadGroupTree(kDemoAlarmCentreId, tree), "no group addresses");
    std::vector<int32_t> handles;
    for (const auto& [handle, node] : inst.GetKnoten())
        if (dynamic_cast<TObjektBasis*>(node.get()) != nullptr)
            handles.push_back(handle);
    for (std::size_t runde = 1; runde < tree.Subs.size(); ++runde) {
        bool more = false;
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (inst.DeviceRessourceCheckVerbindungen(tree.Subs[(i + 3 * runde) % tree.Subs.size()].Id, false))
                more = inst.LinkToSubGroup(tree.Subs[(i + 3 * runde) % tree.Subs.size()].Id, handles[i], true) || more;
        if (!more)
            break;
    }
}

// The configuration build makes, as stored, on the device in a write burst never kept: ETS
// holds the largest configuration again afterwards.
template <class Build> std::string WorstBlob(TEts2Cdi& ets, Build build)
{
    TEtsTransaction burst(&ets);
    TAzEditor editor(ets);
    const HWND owner = editor.host.GetHandle();
    Check(editor.inst.GetDataFromServer(owner, false), "the device was not loaded");
    build(editor.inst, owner, ets);
    Check(editor.inst.WriteBlob(), "the configuration was not stored");
    return editor.inst.GetBlob();
}

TLargest& Largest()
{
    static TLargest* largest = [] {
        auto* l = new TLargest;
        l->store = Folder() / "largest.db";
        Check(BuildDemoProject(l->store).ok, "demo project not built");
        l->ets = std::make_unique<TEts2Cdi>(nullptr, kDemoModuleName, false);
        Check(l->ets->OpenProjectStore(l->store).ok, "demo project not opened");
        l->editor = std::make_unique<TAzEditor>(*l->ets);
        TDeviceInstanzAz& inst = l->editor->inst;
        const HWND owner = l->editor->host.GetHandle();
        Check(inst.GetDataFromServer(owner, false), "the new device was not made");
        BuildLargest(inst, owner, *l->ets, &l->objects, &l->links);
        Check(inst.WriteBlob(), "the configuration was not stored");
        ::sync(); // as for the large projects
        l->blob = inst.GetBlob();
        l->deletions = WorstBlob(*l->ets, BuildDeletions);
        l->fullLinks = WorstBlob(*l->ets, BuildFullLinks);
        return l;
    }();
    return *largest;
}

// ---- interleaved rounds ----------------------------------------------------------------------

// Paths that are compared sampled in turn, round after round, the order turning from round to
// round, so that the load of a shared machine falls on each alike; each path's figure is the
// median of its samples (ns per run), kept here for the summary under the path's name.
struct TRoundPath {
    std::string name;
    std::function<void()> run;
    int repeat = 1; // runs per sample, so that samples of paths of unlike cost last alike
};

std::map<std::string, double>& RoundMedians()
{
    static std::map<std::string, double> medians;
    return medians;
}

// One warm-up round, then `rounds` kept. Clock: the wall clock for paths that wait on the
// disk, else processor time (std::clock), which the time other programs hold the processor
// does not add to.
void SampleInRounds(const std::vector<TRoundPath>& paths, int rounds, double (*clock)())
{
    std::vector<std::vector<double>> samples(paths.size());
    for (int round = -1; round < rounds; ++round)
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const std::size_t which = (static_cast<std::size_t>(round + 1) + k) % paths.size();
            const double start = clock();
            for (int i = 0; i < paths[which].repeat; ++i)
                paths[which].run();
            if (round >= 0)
                samples[which].push_back((clock() - start) / paths[which].repeat);
        }
    for (std::size_t which = 0; which < paths.size(); ++which) {
        auto& ns = samples[which];
        const auto middle = ns.begin() + static_cast<std::ptrdiff_t>(ns.size() / 2);
        std::nth_element(ns.begin(), middle, ns.end());
        RoundMedians()[paths[which].name] = *middle;
    }
}

double WallNs()
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessorNs()
{
    return static_cast<double>(std::clock()) * 1e9 / CLOCKS_PER_SEC;
}

// ---- store ---------------------------------------------------------------------------------

// The same upserts as WriteDataToDb leaves in the store, in one bare transaction.
class TStoreFloor {
public:
    explicit TStoreFloor(const fs::path& store)
    {
        Check(sqlite3_open(store.c_str(), &m_db) == SQLITE_OK, "store not opened");
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT device_id, parameter_id, value FROM device_param WHERE device_id = ?", -1,
                           &read, nullptr);
        sqlite3_bind_int(read, 1, kDemoAlarmCentreId);
        while (sqlite3_step(read) == SQLITE_ROW)
            m_rows.push_back({sqlite3_column_int64(read, 0), sqlite3_column_int64(read, 1), sqlite3_column_int64(read, 2)});
        sqlite3_finalize(read);
        sqlite3_prepare_v2(m_db, "INSERT INTO device_param (device_id, parameter_id, value) VALUES (?, ?, ?) "
                                 "ON CONFLICT (device_id, parameter_id) DO UPDATE SET value = excluded.value", -1,
                           &m_upsert, nullptr);
    }
    ~TStoreFloor()
    {
        sqlite3_finalize(m_upsert);
        sqlite3_close(m_db);
    }
    TStoreFloor(const TStoreFloor&) = delete;
    TStoreFloor& operator=(const TStoreFloor&) = delete;

    void Run()
    {
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& row : m_rows) {
            for (int c = 0; c < 3; ++c)
                sqlite3_bind_int64(m_upsert, c + 1, row[static_cast<std::size_t>(c)]);
            sqlite3_step(m_upsert);
            sqlite3_reset(m_upsert);
        }
        Check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "floor not committed");
    }
    std::size_t Upserts() const { return m_rows.size(); }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::vector<std::array<sqlite3_int64, 3>> m_rows;
};

// WriteDataToDb and its floor in interleaved rounds, on the wall clock: both wait on the disk.
// Three runs a sample: the first run after the other connection wrote reads its pages anew.
constexpr int kStoreRounds = 61;

void BM_Store(benchmark::State& state)
{
    TLargest& l = Largest();
    Check(l.editor->inst.WriteDataToDb(), "WriteDataToDb failed");
    TStoreFloor floor(l.store);
    const std::vector<TRoundPath> paths = {
        {"store", [&l] { Check(l.editor->inst.WriteDataToDb(), "WriteDataToDb failed"); }, 3},
        {"store_floor", [&floor] { floor.Run(); }, 3},
    };
    for (auto _ : state)
        SampleInRounds(paths, kStoreRounds, WallNs);
    state.counters["records"] = static_cast<double>(l.editor->inst.GetDatenSatzAnzahl());
    state.counters["nodes"] = static_cast<double>(l.editor->inst.GetKnoten().size());
    state.counters["objects"] = l.objects;
    state.counters["links"] = l.links;
    state.counters["blob_KiB"] = static_cast<double>(l.blob.size()) / 1024.0;
    state.counters["upserts"] = static_cast<double>(floor.Upserts());
}

// ---- period and dal ----------------------------------------------------------------------------

TEts2Cdi& LargeProject(int devices)
{
    static std::map<int, std::unique_ptr<TEts2Cdi>> stores;
    auto& ets = stores[devices];
    if (!ets) {
        const fs::path file = Folder() / ("large-" + std::to_string(devices) + ".db");
        Check(BuildLargeProject(file, devices, 2000).ok, "large project not built");
        // On the disk before anything is timed: a sync in a timed period would otherwise
        // wait for the write-back of the whole new file.
        ::sync();
        ets = std::make_unique<TEts2Cdi>(nullptr, kDemoModuleName, false);
        Check(ets->OpenProjectStore(file).ok, "large project not opened");
    }
    return *ets;
}

// An editing period begun and ended with one write in it, kept and discarded, at 1,000 and
// at 48,750 devices; on the wall clock, as keeping waits on the disk.
constexpr int kPeriodRounds = 41;

void BM_Period(benchmark::State& state)
{
    std::vector<TRoundPath> paths;
    for (int keep : {1, 0})
        for (int devices : {1000, 48750}) {
            TEts2Cdi& ets = LargeProject(devices);
            DAL_DEVICE_OBJECT object;
            Check(ets.DalGetDeviceObjectData(DAL_MODE_FIRST, -1, 1000, &object) == DAL_OK, "no device object");
            const int32_t id = object.DeviceObjectId;
            paths.push_back({"period/devices:" + std::to_string(devices) + "/keep:" + std::to_string(keep),
                             [&ets, id, keep, on = false]() mutable {
                                 Check(ets.BeginEditPeriod(), "period not begun");
                                 ets.SqlSetDeviceObjectReadFlag(id, on = !on);
                                 Check(ets.EndEditPeriod(keep != 0), "period not ended");
                             },
                             keep != 0 ? 4 : 40});
        }
    for (auto _ : state)
        SampleInRounds(paths, kPeriodRounds, WallNs);
}

// A device object read by key among 4,000 and among 195,000 device objects.
constexpr int kDalRounds = 41;

void BM_DalByKey(benchmark::State& state)
{
    std::vector<TRoundPath> paths;
    for (int devices : {1000, 48750}) {
        TEts2Cdi& ets = LargeProject(devices);
        std::vector<int32_t> ids;
        DAL_DEVICE_OBJECT object;
        std::mt19937 random(7);
        for (int i = 0; i < 256; ++i) {
            const int32_t device = 1000 + static_cast<int32_t>(random() % static_cast<unsigned>(devices));
            Check(ets.DalGetDeviceObjectData(DAL_MODE_FIRST, -1, device, &object) == DAL_OK, "no device object");
            ids.push_back(object.DeviceObjectId);
        }
        paths.push_back({"dal_by_key/devices:" + std::to_string(devices),
                         [&ets, ids, i = std::size_t{0}]() mutable {
                             DAL_DEVICE_OBJECT read;
                             benchmark::DoNotOptimize(
                                 ets.DalGetDeviceObjectData(DAL_MODE_KEY, ids[i++ % ids.size()], -1, &read));
                         },
                         256});
    }
    for (auto _ : state)
        SampleInRounds(paths, kDalRounds, ProcessorNs);
    state.counters["device_objects"] = 48750 * 4;
}

// ---- load --------------------------------------------------------------------------------

// The gate's judgement of the largest configuration, as the opening meets it (the device's own
// configuration, inside no period), against building the same configuration through the
// editor's operations on a scratch instance whose ETS writes are never stored: the rebuild the
// gate makes is its floor.
constexpr int kLoadRounds = 21;

void BM_Load(benchmark::State& state)
{
    TLargest& l = Largest();
    TAzEditor loader(*l.ets);
    const std::vector<TRoundPath> paths = {
        {"load",
         [&] {
             Check(loader.inst.KonfigurationPruefen(l.blob, TDeviceInstanz::TKonfigLeser::Laden, nullptr).Ok,
                   "the configuration was refused");
         }},
        {"load_floor",
         [&l] {
             TEtsTransaction burst(l.ets.get());
             TAzEditor scratch(*l.ets);
             BuildLargest(scratch.inst, scratch.host.GetHandle(), *l.ets);
         }},
    };
    for (auto _ : state)
        SampleInRounds(paths, kLoadRounds, ProcessorNs);
}

// The gate's worst files beside the largest ordinary one, each as a file taken from outside
// (a template) is judged: the deletions make the rebuild add every input below the two kept
// and delete it again; the full link table is the most links a device holds.
void BM_LoadWorst(benchmark::State& state)
{
    TLargest& l = Largest();
    TAzEditor loader(*l.ets);
    auto judge = [&loader](const std::string& blob) {
        Check(loader.inst.KonfigurationPruefen(blob, TDeviceInstanz::TKonfigLeser::Datei, nullptr).Ok,
              "the configuration was refused");
    };
    const std::vector<TRoundPath> paths = {
        {"load_file", [&] { judge(l.blob); }},
        {"load_deletions", [&] { judge(l.deletions); }},
        {"load_full_links", [&] { judge(l.fullLinks); }},
    };
    for (auto _ : state)
        SampleInRounds(paths, kLoadRounds, ProcessorNs);
}

// ---- a person's change -----------------------------------------------------------------------

// A person's change on a page of the largest configuration inside an editing period: a
// detector's text typed into its text row, through the frame of a person's step (EtsAktion:
// what the step may have to take back, its ETS writes in one burst) against the same change
// without it. Repeated, as one change lasts a few microseconds.
constexpr int kChangeRounds = 41, kChangeRepeat = 64;

void BM_PersonChange(benchmark::State& state)
{
    TLargest& l = Largest();
    TDeviceInstanzAz& inst = l.editor->inst;
    TAzMelder* melder = nullptr;
    for (const auto& [handle, node] : inst.GetKnoten())
        if (auto* m = dynamic_cast<TAzMelder*>(node.get()); m != nullptr && m->GetMelderNr() > 0)
            melder = m;
    Check(melder != nullptr, "no detector");
    TDrawGridSE grid;
    melder->BuildInfoWindow(&grid, nullptr, true, -1, -1);
    const int row = grid.FindRow(TAzMelder::rowMelderText);
    Check(l.ets->BeginEditPeriod(), "period not begun");
    auto change = [&grid, row, n = 0]() mutable {
        Check(grid.TypeText(row, "Eingang " + std::to_string(++n % 2)), "the text was not typed");
        grid.ExitCell();
    };
    const std::vector<TRoundPath> paths = {
        {"person_change", [&] { Check(inst.EtsAktion(change), "the step was refused"); }, kChangeRepeat},
        {"person_change_bare", change, kChangeRepeat},
    };
    for (auto _ : state)
        SampleInRounds(paths, kChangeRounds, ProcessorNs);
    Check(l.ets->EndEditPeriod(false), "period not ended");
}

// ---- opening ---------------------------------------------------------------------------------

// The opening of the largest configuration as a process: from the start of the program to its
// answer to ETS's EditParameters (the window shown, offscreen), then ETS's stop. The program
// runs from a folder of its own (its settings and safety copies beside it), emptied before each
// start so that no safety copy is offered. A person waits for it: its median of kOpenings
// starts is held against a time of its own, kOpeningLimitNs, which stands in the table as
// its floor.
constexpr int kOpenings = 11;
constexpr double kOpeningLimitNs = 300e6;

void BM_Opening(benchmark::State& state)
{
    TLargest& l = Largest();
    const fs::path ordner = Folder() / "program";
    fs::create_directories(ordner / "runtime");
    fs::permissions(ordner / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path programm = ordner / "miraval";
    fs::copy_file(MIRAVAL_PROGRAM, programm, fs::copy_options::overwrite_existing);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_RUNTIME_DIR", (ordner / "runtime").c_str(), 1);
    std::vector<double> zeiten;
    for (auto _ : state)
        for (int i = 0; i < kOpenings; ++i) {
            fs::remove(ordner / "miraval.ini");
            fs::remove_all(ordner / "AZ");
            std::array<int, 2> ein{}, aus{};
            Check(::pipe2(ein.data(), O_CLOEXEC) == 0 && ::pipe2(aus.data(), O_CLOEXEC) == 0, "no pipes");
            const auto start = std::chrono::steady_clock::now();
            TKindprozess prozess({programm.string(), "244_ID", "--ets-project", l.store.string(), "--event",
                                  "EditParameters " + std::to_string(kDemoAlarmCentreId)},
                                 ein[0], aus[1], -1);
            ::close(ein[0]);
            ::close(aus[1]);
            std::string gelesen;
            std::array<char, 4096> puffer{};
            while (gelesen.find("EditParameters result=") == std::string::npos) {
                const ssize_t n = ::read(aus[0], puffer.data(), puffer.size());
                Check(n > 0, "the program ended before it opened the device");
                gelesen.append(puffer.data(), static_cast<std::size_t>(n));
            }
            zeiten.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            Check(gelesen.find("EditParameters result=1") != std::string::npos, "the device did not open: " + gelesen);
            (void)!::write(ein[1], "UserSvStop\n", 11);
            ::close(ein[1]);
            Check(prozess.Warte(30) == 0, "the program did not end");
            ::close(aus[0]);
        }
    std::sort(zeiten.begin(), zeiten.end());
    RoundMedians()["opening"] = zeiten[zeiten.size() / 2] * 1e6;
    RoundMedians()["opening_limit"] = kOpeningLimitNs;
}

// ---- group addresses -----------------------------------------------------------------------

// A project store with the demo's devices and `count` group addresses from 0/0/1 upwards under
// every main and middle group; made once per run.
TEts2Cdi& GroupProject(int count)
{
    static std::map<int, std::unique_ptr<TEts2Cdi>> stores;
    auto& ets = stores[count];
    if (!ets) {
        const fs::path file = Folder() / ("groups-" + std::to_string(count) + ".db");
        const std::string sql = std::string(DemoProjectSql()) + R"sql(
DELETE FROM sub_to_object; DELETE FROM sub_group; DELETE FROM middle_group; DELETE FROM main_group;
WITH RECURSIVE m(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM m WHERE n < 15)
INSERT INTO main_group (id, project_id, number, name) SELECT 1 + n, 1, n, printf('H %d', n) FROM m;
WITH RECURSIVE m(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM m WHERE n < 127)
INSERT INTO middle_group (id, main_group_id, number, name) SELECT 1 + n, 1 + n / 8, n % 8, printf('M %d', n) FROM m;
WITH RECURSIVE w(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM w WHERE n < )sql" + std::to_string(count) + R"sql()
INSERT INTO sub_group (id, middle_group_id, address, name) SELECT n, 1 + (n >> 8), n, printf('G %d', n) FROM w;
)sql";
        Check(BuildProjectStore(file, sql).ok, "group-address project not built");
        ets = std::make_unique<TEts2Cdi>(nullptr, kDemoModuleName, false);
        Check(ets->OpenProjectStore(file).ok, "group-address project not opened");
    }
    return *ets;
}

// The read into the instance at 1,024 and at 32,767 addresses and the stand-in's own SQL read
// of the larger tree (its rows stepped and dropped), in interleaved rounds on processor time.
// The small read is repeated as many times as it has fewer addresses.
constexpr int kFewGroups = 1024, kManyGroups = 32767, kGroupRounds = 31;

void BM_GroupAddresses(benchmark::State& state)
{
    TAzEditor few(GroupProject(kFewGroups)), many(GroupProject(kManyGroups));
    TEts2Cdi& ets = GroupProject(kManyGroups);
    const std::vector<TRoundPath> paths = {
        {"group_addresses/addresses:1024", [&few] { few.inst.GetGrpAdrFromServer(); }, kManyGroups / kFewGroups},
        {"group_addresses/addresses:32767", [&many] { many.inst.GetGrpAdrFromServer(); }},
        {"group_sql/addresses:32767",
         [&ets] {
             Check(ets.ReadGroupTree(kDemoAlarmCentreId, [](TEtsGroupLevel, const TEtsGroupRow& row) {
                 benchmark::DoNotOptimize(row.Id);
             }),
                   "group tree not read");
         }},
    };
    for (auto _ : state)
        SampleInRounds(paths, kGroupRounds, ProcessorNs);
    Check(few.inst.GetSubGroupMap().size() == std::size_t{kFewGroups}
              && many.inst.GetSubGroupMap().size() == std::size_t{kManyGroups},
          "not every group address read");
}

// ---- registration and summary ----------------------------------------------------------------

// Each benchmark samples its paths in rounds once; the summary reads the medians.
void Register()
{
    benchmark::RegisterBenchmark("store", BM_Store)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("period", BM_Period)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("dal_by_key", BM_DalByKey)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load", BM_Load)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load_worst", BM_LoadWorst)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("group_addresses", BM_GroupAddresses)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("person_change", BM_PersonChange)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("opening", BM_Opening)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    // Message boxes of the editor answer at once.
    SetMessageBoxHook([](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const std::map<std::string, double>& times = RoundMedians();

    const std::vector<TTarget> targets = {
        {"store all parameters", "store", "store_floor", 2.0, "<= 2x one bare transaction"},
        {"period begin+keep", "period/devices:48750/keep:1", "period/devices:1000/keep:1", 2.0,
         "48,750 devices <= 2x 1,000"},
        {"period begin+discard", "period/devices:48750/keep:0", "period/devices:1000/keep:0", 2.0,
         "48,750 devices <= 2x 1,000"},
        {"DAL read by key", "dal_by_key/devices:48750", "dal_by_key/devices:1000", 2.0, "195k objects <= 2x 4k"},
        {"load", "load", "load_floor", 2.0, "<= 2x building it"},
        {"load: deletions", "load_deletions", "load_file", 2.0, "<= 2x the largest file"},
        {"load: full link table", "load_full_links", "load_file", 2.0, "<= 2x the largest file"},
        {"group addresses growth", "group_addresses/addresses:32767", "group_addresses/addresses:1024", 36.0,
         "32x addresses <= 36x"},
        {"group addresses vs SQL", "group_addresses/addresses:32767", "group_sql/addresses:32767", 3.0,
         "<= 3x the stand-in's SQL read"},
        {"person change", "person_change", "person_change_bare", 1.5, "<= 1.5x the change alone"},
        {"opening as a process", "opening", "opening_limit", 1.0, "<= 300 ms start to window"},
    };
    // Google Benchmark runs every benchmark for an empty filter, "all" and ".".
    const std::string filter = benchmark::GetBenchmarkFilter();
    const int exitCode = PrintTargets(times, targets, !filter.empty() && filter != "all" && filter != ".", stdout);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    fs::remove_all(Folder());
    return exitCode;
}
