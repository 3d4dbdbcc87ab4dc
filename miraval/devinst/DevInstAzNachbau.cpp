// TDeviceInstanzAz: the gate's judgement of what a stored configuration means, by the program's
// own hand. From the file only what a person can see and set is taken: the variant, the inputs
// of each area by number (and whether a paste made them), the value each row of each node
// shows, the answer each of its dialogs gave, each object's links. With these the device is
// built again from nothing on a scratch instance, through the operations a person's keys and
// ETS's answers reach, in an order a person can use: the variant first, then the inputs (a
// gap in the numbering is an input added and deleted again), then every node's rows in the
// order its page shows them (a type before the values it governs), the objects' links and
// flags last. The rebuilt configuration must be the file, record for record and field for
// field; the order in which handles were given is the one freedom a file has. What no row
// shows thus holds what the program puts there, a node's objects are those its state
// switches on, and rules that span nodes hold because the operations that keep them ran.
//
// ETS's side of the scratch is a write burst that is never stored. What ETS gives a record is
// not the file's to prove: it is asked of ETS for the file's record and the rebuilt one alike,
// as every reader takes it (TDeviceInstanz::EtsTeilUebertragen): the device's name, identity
// and address, an object's name, carried value, update flag and ETS ids (but at the opening,
// whose objects are this device's: there the file's ids must be ETS's). Links to group
// addresses this project does not have are left out, as every reader drops them.

#include "miraval/devinst/DevInstAz.h"

#include "miraval/devinst/DevInstAz_p.h"
#include "miraval/devinst/DevInstMessage.h"
#include "miraval/devinst/EditorHost.h"
#include "miraval/dienste/Spredit.h"
#include "kestrin/Ets2Cdi.h"
#include "kestrin/EtsTransaction.h"
#include "quillon/EtsObjekt.h"
#include "quillon/UserMessages.h"
#include "quillon/VireoGrpAdrSub.h"
#include "rastow/DrawGridSE.h"
#include "tamsel/Tamsel.h"
#include "tessarin/AzAnzeige.h"
#include "tessarin/AzMelder.h"
#include "tessarin/AzScharfschaltungSsb.h"
#include "tessarin/AzSystem.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <exception>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

using TStore = TDatenManager<TDatenStruktur>;

constexpr int32_t kTypFolgeSatz = 2;
constexpr int kModalOk = 1;
constexpr int kModalAbbruch = 2;

// What a node's dialogs answer: read off the node while it holds the file's values.
struct TAntworten {
    uint32_t variante = 0;
    int32_t maske = 0;
    std::array<TPhysAdrEintrag, TAzScharfschaltungSsb::kAnzahlSe> se{};
};

TAntworten Antworten(TDataBasis& knoten)
{
    TAntworten a;
    if (auto* system = dynamic_cast<TAzSystem*>(&knoten))
        a.variante = system->GetParamVarianteAz();
    if (auto* anzeige = dynamic_cast<TAzAnzeige*>(&knoten))
        a.maske = anzeige->GetAnzeigeSsb();
    if (auto* ssb = dynamic_cast<TAzScharfschaltungSsb*>(&knoten))
        for (int se = 1; se <= TAzScharfschaltungSsb::kAnzahlSe; ++se)
            a.se[static_cast<std::size_t>(se - 1)] = {ssb->GetPhysAdrSe(se), ssb->GetStringPhysAdrSe(se)};
    return a;
}

// An object's links are judged apart (as the reader takes them): the head's link fields of
// quelle taken into ziel.
void LinkFelder(TDatenStruktur& ziel, const TDatenStruktur& quelle)
{
    ziel.Param14 = quelle.Param14;
    ziel.Param15 = quelle.Param15;
    ziel.Param19 = quelle.Param19;
    ziel.Bool10 = quelle.Bool10;
}

// The first field in which two records differ; empty when they are equal.
std::string Unterschied(const TDatenStruktur& soll, const TDatenStruktur& ist)
{
    if (soll.Name != ist.Name)
        return "Name";
    if (soll.Typ != ist.Typ)
        return "Typ";
    if (soll.Parent != ist.Parent)
        return "Parent";
    if (soll.System != ist.System)
        return "System";
    if (soll.Next != ist.Next)
        return "Next";
    for (int n = 1; n <= TDatenStruktur::kParamCount; ++n)
        if (soll.Param(n) != ist.Param(n))
            return "Param" + std::to_string(n);
    for (int n = 1; n <= TDatenStruktur::kBoolCount; ++n)
        if (soll.Bool(n) != ist.Bool(n))
            return "Bool" + std::to_string(n);
    for (int n = 1; n <= TDatenStruktur::kStringCount; ++n)
        if (soll.String(n) != ist.String(n))
            return "String" + std::to_string(n);
    return soll == ist ? std::string() : "Handle";
}

// The first field of the object's head or continuation records that is not laid out as the
// object writes its links (the layout of TObjektBasis::Write): each link read once as the
// object reads them, the first of each list in the head, link i of both lists in continuation
// record i, each named after the head. Empty when the chain is so.
std::string KetteGeschrieben(const TStore& store, const TDatenStruktur& kopf, const std::vector<int32_t>& kette)
{
    std::vector<std::pair<int32_t, int32_t>> gruppen;
    std::vector<int32_t> intern;
    auto lies = [&](const TDatenStruktur& satz) {
        if (satz.Param14 > 0 && std::none_of(gruppen.begin(), gruppen.end(),
                                             [&satz](const auto& link) { return link.first == satz.Param14; }))
            gruppen.emplace_back(satz.Param14, satz.Param15 & 0xFFFF);
        if (satz.Param19 > 0 && std::find(intern.begin(), intern.end(), satz.Param19) == intern.end())
            intern.push_back(satz.Param19);
    };
    lies(kopf);
    for (int32_t glied : kette)
        lies(store.Records().at(glied));
    auto schreibe = [&](TDatenStruktur& satz, std::size_t i) {
        satz.Param14 = i < gruppen.size() ? gruppen[i].first : 0;
        satz.Param15 = i < gruppen.size() ? gruppen[i].second : 0;
        satz.Param19 = i < intern.size() ? intern[i] : 0;
    };
    TDatenStruktur erster = kopf;
    schreibe(erster, 0);
    if (std::string feld = Unterschied(erster, kopf); !feld.empty())
        return feld;
    const std::size_t anzahl = std::max(gruppen.size(), intern.size());
    if (kette.size() + 1 != std::max<std::size_t>(anzahl, 1))
        return "Next";
    for (std::size_t i = 1; i < anzahl; ++i) {
        const TDatenStruktur& glied = store.Records().at(kette[i - 1]);
        TDatenStruktur soll;
        soll.Handle = glied.Handle;
        soll.Typ = kTypFolgeSatz;
        soll.Name = "Next from " + kopf.Name + " " + std::to_string(kopf.Handle);
        soll.Parent = kopf.Handle;
        soll.System = kopf.System;
        soll.Next = i + 1 < anzahl ? store.Records().at(kette[i]).Handle : 0;
        schreibe(soll, i);
        if (std::string feld = Unterschied(soll, glied); !feld.empty())
            return feld;
    }
    return {};
}

// The value a cell shows, as far as a person sets it: a number, a text, a chosen entry.
bool GleicherWert(const TCell& a, const TCell& b)
{
    if (a.Kind != b.Kind)
        return false;
    auto gewaehlt = [](const TCell& z) {
        return z.ItemIndex >= 0 && z.ItemIndex < static_cast<int>(z.Items.size())
                   ? std::optional<int32_t>(z.Items[static_cast<std::size_t>(z.ItemIndex)].Wert)
                   : std::nullopt;
    };
    switch (a.Kind) {
    case TCell::ckSpinEdit:
        return a.SpinValue == b.SpinValue;
    case TCell::ckComboBox:
        return a.Text == b.Text && (a.ComboStyle != csDropDownList || gewaehlt(a) == gewaehlt(b));
    case TCell::ckEdit:
    case TCell::ckEllipse:
        return a.Text == b.Text;
    default:
        return true;
    }
}

// Links as the object keeps them: the sending one first, the others in the order of their
// address words, which may have moved since the file was written; so the first is compared
// by itself, the others as a set.
bool GleicheLinks(std::vector<int32_t> soll, std::vector<int32_t> ist)
{
    if (soll.size() != ist.size() || (!soll.empty() && soll.front() != ist.front()))
        return false;
    std::sort(soll.begin(), soll.end());
    std::sort(ist.begin(), ist.end());
    return soll == ist;
}

} // namespace

// The editor around the scratch instance: no windows, no settings; the ETS of the instance
// being judged, inside the rebuild's burst; and the dialogs, each answered as the person did
// when the answer is set, else cancelled. An answer is one the dialog offers, or none.
class TNachbauHost final : public TStillerHost {
public:
    TNachbauHost(TEts2Cdi* ets, int ebenen) : m_ets(ets), m_ebenen(ebenen) {}

    HWND GetHandle() const override { return fenster; }
    TEts2Cdi* GetEts() const override { return m_ets; }
    int GetGrpAdrLevel() const override { return m_ebenen; }

    int DlgDefinitionAlarmzentrale(uint32_t& variante, const std::string&) override
    {
        if (!antwort || TAzSystem::GetTextVarianteAz(antwort->variante).empty())
            return kModalAbbruch;
        variante = antwort->variante;
        return kModalOk;
    }
    int DlgAnzeige(const std::string&, const std::string&, int32_t& maske, uint32_t variante) override
    {
        if (!antwort)
            return kModalAbbruch;
        maske = antwort->maske & AnzeigeBereicheWaehlbar(variante);
        return kModalOk;
    }
    // The device is named by its address, as ETS writes it; "no address" is one of the answers.
    int DlgSelPhysAdrSe(TPhysAdrEintrag& auswahl, const std::list<TPhysAdrEintrag>&,
                        const std::list<int32_t>& benutzt) override
    {
        if (!antwort || se < 0)
            return kModalAbbruch;
        const int32_t wort = antwort->se[static_cast<std::size_t>(se)].Adresse;
        if (wort == 0) {
            auswahl = {0, ""};
            return kModalOk;
        }
        if (wort < 0 || wort > 0xFFFF || std::find(benutzt.begin(), benutzt.end(), wort) != benutzt.end())
            return kModalAbbruch;
        auswahl = {wort, TDeviceInstanz::PhysAdrText(wort >> 12, (wort >> 8) & 0xF, wort & 0xFF)};
        return kModalOk;
    }

    HWND fenster = nullptr;
    std::optional<TAntworten> antwort;
    int se = -1; // the switching device (0..3) a click asks for
private:
    TEts2Cdi* m_ets;
    int m_ebenen;
};

// One rebuild: made for one file, run once.
class TNachbau {
public:
    TNachbau(TDeviceInstanzAz& pruefer, const TStore& store, const std::map<int32_t, int32_t>& schluessel,
             const TDeviceInstanzAz::TImportKetten& ketten, int32_t geraet, TDeviceInstanz::TKonfigLeser leser)
        : m_store(store), m_schluessel(schluessel), m_ketten(ketten), m_geraet(geraet), m_leser(leser),
          m_host(pruefer.GetHost().GetEts(), pruefer.GetHost().GetGrpAdrLevel()), m_pruefer(pruefer)
    {
        for (const auto& [key, record] : store.Records())
            if (key != geraet)
                m_kinder.emplace(record.Parent, key);
    }
    ~TNachbau()
    {
        m_neu.reset();
        DestroyWindow(m_host.fenster);
    }
    TNachbau(const TNachbau&) = delete;
    TNachbau& operator=(const TNachbau&) = delete;

    std::string Pruefen();

private:
    const TDatenStruktur& Satz(int32_t key) const { return m_store.Records().at(key); }
    // The keys of the file's records below the record, objects and continuation records aside
    // unless asked for.
    std::vector<int32_t> Kinder(int32_t key, bool objekte) const;
    LRESULT Fenster(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    std::string Aufbauen();
    std::string Eingaenge();
    std::string Paaren(TDataBasis& knoten, int32_t key);
    std::string Objekte();
    std::string Vergleichen();

    // The node's rows set, one by one in the order its page shows them, to what they show
    // with the record's values, until none that a person can set differs. True when a row was
    // set.
    bool ZeilenSetzen(TDataBasis& knoten, const TDatenStruktur& satz);
    // What the node holds as a record (eigen), and the file's record with the node's own
    // identity, links and ETS's part (fremd): what the node would hold with the file's values.
    std::pair<TDatenStruktur, TDatenStruktur> EigenUndFremd(TDataBasis& knoten, const TDatenStruktur& satz);
    // The page the node draws holding fremd, and its dialogs' answers; the node holds eigen
    // again afterwards.
    TAntworten ZielZeichnen(TDataBasis& knoten, const TDatenStruktur& eigen, const TDatenStruktur& fremd,
                            TDrawGridSE& grid);
    // The row behind "..." clicked, its dialog answering as given.
    void Klicken(TDataBasis& knoten, TDrawGridSE& grid, int zeile, const TAntworten& antworten);
    // The project's sub groups of the file's links of the object (its key), as its reader
    // takes them: by id at the opening, by address word otherwise; those the project lacks
    // are left out, as every reader drops them.
    std::vector<int32_t> Links(int32_t key);

    const TStore& m_store;
    const std::map<int32_t, int32_t>& m_schluessel;
    const TDeviceInstanzAz::TImportKetten& m_ketten;
    int32_t m_geraet;
    TDeviceInstanz::TKonfigLeser m_leser;
    TNachbauHost m_host;
    TDeviceInstanzAz& m_pruefer;
    std::multimap<int32_t, int32_t> m_kinder; // the file's records by parent handle
    std::unique_ptr<TDeviceInstanzAz> m_neu;
    std::map<int32_t, int32_t> m_datei;                // scratch handle -> the file's key
    std::set<int32_t> m_gepaart;                       // the file's keys paired
    std::vector<std::pair<int32_t, int32_t>> m_knoten; // the nodes paired, in the file's tree order
    std::optional<std::unordered_map<uint16_t, int32_t>> m_worte; // address word -> sub group
    // ETS asked for what it gives the records; asked again once the objects are made.
    std::optional<TDeviceInstanz::TEtsAuskunft> m_ets;
    TDeviceInstanz::TEtsAuskunft& Ets()
    {
        if (!m_ets)
            m_ets.emplace(*m_neu);
        return *m_ets;
    }
};

std::vector<int32_t> TNachbau::Kinder(int32_t key, bool objekte) const
{
    std::vector<int32_t> kinder;
    const auto [von, bis] = m_kinder.equal_range(Satz(key).Handle);
    for (auto kind = von; kind != bis; ++kind) {
        const int typ = Satz(kind->second).Typ;
        if (typ != kTypFolgeSatz && (typ == TEtsObjekt::kTyp) == objekte)
            kinder.push_back(kind->second);
    }
    return kinder;
}

LRESULT TNachbau::Fenster(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // As the main window's dispatcher answers the instance's messages.
    bool behandelt = false;
    const LRESULT antwort = DevInstMessage(m_neu.get(), window, msg, wParam, lParam, behandelt);
    if (behandelt || !m_neu)
        return antwort;
    return DevInstObjektMessage(*m_neu, msg, wParam, lParam, behandelt);
}

std::string TNachbau::Pruefen()
{
    // ETS shows objects only when their parameters are written: the scratch writes into a
    // burst that is never stored (inside ETS's editing period, a part of it that is undone).
    // Without a burst the file is not taken unchecked.
    TEtsTransaction burst(m_host.GetEts());
    if (!burst.IsOpen())
        return Spredit::Txt9233;
    // Every box the scratch raises is the rebuild's own: a person is asked nothing, and each
    // question is answered as the operation goes on (yes, OK).
    struct TStilleBoxen {
        TMessageBoxHook vorher = SetMessageBoxHook(
            [](HWND, const std::string&, const std::string&, UINT flags) { return DefaultMessageBoxAnswer(flags); });
        ~TStilleBoxen() { SetMessageBoxHook(vorher); }
    } boxen;
    m_host.fenster = CreateWindowHandle(
        [this](HWND window, UINT msg, WPARAM wParam, LPARAM lParam) { return Fenster(window, msg, wParam, lParam); });
    m_neu = std::make_unique<TDeviceInstanzAz>(m_host, m_pruefer.GetDeviceRecord(), nullptr);
    m_neu->m_nachbau = true;
    // A rebuild whose writes the store refused (a full disk, a read-only store) says nothing
    // about the file: ETS could not be asked.
    TEts2Cdi& ets = *m_host.GetEts();
    const std::uint64_t verweigert = ets.RefusalCount();
    auto gefragt = [&] { return ets.RefusalCount() == verweigert; };
    using TSchritt = std::string (TNachbau::*)();
    for (TSchritt schritt : {&TNachbau::Aufbauen, &TNachbau::Objekte})
        if (std::string grund = (this->*schritt)(); !grund.empty() || !gefragt())
            return gefragt() ? grund : Spredit::Txt9233 + "\n" + ets.LastError();
    return Vergleichen();
}

// ---- The structure: variant and inputs --------------------------------------------------------

std::string TNachbau::Aufbauen()
{
    if (!m_neu->CreateNewDevice(m_host.fenster) || m_neu->GetPointerInstAzSystem() == nullptr)
        return Spredit::Txt9233;
    TAzSystem& system = *m_neu->GetPointerInstAzSystem();
    const TDatenStruktur& geraet = Satz(m_geraet);
    // A variant without areas keeps the event-memory depth of the variant before it: the
    // person came through a variant with as many areas as that depth stands for.
    const auto variante = static_cast<uint32_t>(geraet.Param7);
    if (AnzahlBereiche(variante) == 0 && !TAzSystem::GetTextVarianteAz(variante).empty()) {
        TAzSystem muster(nullptr, 0, 0, {}, 0, 0, 0);
        for (int bereiche = 1; bereiche <= TDeviceInstanzAz::kAnzahlBereiche; ++bereiche) {
            muster.SetEreignisspeichertiefe(bereiche);
            if (muster.GetEreignisspeichertiefe() != geraet.Param12 ||
                bereiche == AnzahlBereiche(system.GetParamVarianteAz()))
                continue;
            for (uint32_t ueber : TAzSystem::GetVarianten())
                if (AnzahlBereiche(ueber) == bereiche) {
                    TAntworten antworten;
                    antworten.variante = ueber;
                    TDrawGridSE grid;
                    system.BuildInfoWindow(&grid, nullptr, true, -1, -1);
                    Klicken(system, grid, grid.FindRow(TAzSystem::kRowVariante), antworten);
                    break;
                }
            break;
        }
    }
    (void)ZeilenSetzen(system, geraet);
    if (std::string grund = Eingaenge(); !grund.empty())
        return grund;
    if (std::string grund = Paaren(system, m_geraet); !grund.empty())
        return grund;
    // Rows whose choices other nodes give (an arming node's sabotage inputs) take them once
    // the nodes before them are set: a few passes until nothing changes.
    for (int durchgang = 0; durchgang < 3; ++durchgang) {
        bool gesetzt = false;
        for (const auto& [handle, key] : m_knoten)
            if (TDataBasis* knoten = m_neu->FindHandle(handle))
                gesetzt = ZeilenSetzen(*knoten, Satz(key)) || gesetzt;
        if (!gesetzt)
            break;
    }
    return {};
}

std::string TNachbau::Eingaenge()
{
    // The file's bus inputs by number: their area's type and whether a paste made them (by
    // the position the creation gives a pasted input).
    struct TEingang {
        int bereich;
        bool eingefuegt;
    };
    std::map<int32_t, TEingang> ziel;
    for (const auto& [key, record] : m_store.Records())
        if (record.Typ == AzTyp::Melder && record.Param8 != MelderArt::Verdrahtet)
            ziel[record.Param9] = {Satz(m_schluessel.at(record.Parent)).Typ,
                                   TDeviceInstanzAz::Eingefuegt(record.Param1, record.Param9)};
    auto bereichsTyp = [this](TAzMelder& melder) {
        TDataBasis* bereich = m_neu->FindHandle(melder.GetParentHandle());
        return bereich != nullptr ? bereich->GetTyp() : 0;
    };
    std::vector<TAzMelder*> weg;
    for (const auto& [handle, knoten] : m_neu->GetKnoten())
        if (auto* melder = dynamic_cast<TAzMelder*>(knoten.get());
            melder != nullptr && melder->GetMelderBereich() != MelderArt::Verdrahtet) {
            const auto z = ziel.find(melder->GetMelderNr());
            const bool eingefuegt = TDeviceInstanzAz::Eingefuegt(melder->GetPosId(), melder->GetMelderNr());
            if (z == ziel.end() || z->second.bereich != bereichsTyp(*melder) || z->second.eingefuegt != eingefuegt)
                weg.push_back(melder);
        }
    for (TAzMelder* melder : weg)
        (void)m_neu->DeleteAzMelder(melder);
    // The program gives a new input the lowest number free: the numbers are made in
    // ascending order, a gap as an input added and deleted again.
    std::vector<TAzMelder*> luecken;
    std::map<int, TDataBasis*> bereiche; // by type
    for (const auto& [handle, knoten] : m_neu->GetKnoten())
        if (MelderArtImBereich(knoten->GetTyp()) >= 0)
            bereiche.emplace(knoten->GetTyp(), knoten.get());
    const std::set<int32_t> vorhanden(m_neu->GetMelderNrUsed().begin(), m_neu->GetMelderNrUsed().end());
    const int32_t hoechste = ziel.empty() ? 0 : ziel.rbegin()->first;
    for (int32_t nr = 1; nr <= hoechste; ++nr) {
        if (vorhanden.count(nr) != 0)
            continue;
        const auto z = ziel.find(nr);
        const int typ = z != ziel.end() ? z->second.bereich : AzTyp::SicherungsBereichFeuer;
        TDataBasis* bereich = bereiche.count(typ) != 0 ? bereiche.at(typ) : nullptr;
        const int art = MelderArtImBereich(typ);
        if (bereich == nullptr || art < 0)
            return Spredit::Txt9230 + "\n" + TDeviceInstanzAz::SatzText(Satz(m_geraet));
        // As adding an input or pasting one onto the area makes it.
        TAzMelder* neu = nullptr;
        if (!m_neu->MelderAnlegen(m_host.fenster, bereich, static_cast<uint8_t>(art), false,
                                  z != ziel.end() && z->second.eingefuegt, &neu))
            neu = nullptr;
        if (neu == nullptr || neu->GetMelderNr() != nr)
            return Spredit::Txt9229 + "\n" + std::to_string(nr);
        if (z == ziel.end())
            luecken.push_back(neu);
    }
    for (TAzMelder* luecke : luecken)
        (void)m_neu->DeleteAzMelder(luecke);
    return {};
}

// ---- The file's records beside the rebuilt ones ---------------------------------------------------

std::string TNachbau::Paaren(TDataBasis& knoten, int32_t key)
{
    m_datei[knoten.GetHandle()] = key;
    m_gepaart.insert(key);
    m_knoten.emplace_back(knoten.GetHandle(), key);
    // A node among its siblings: an input by its number, any other node by its type and the
    // place its creator gives it.
    auto merkmal = [](const TDatenStruktur& s) {
        return std::pair<int, int32_t>(s.Typ, s.Typ == AzTyp::Melder ? s.Param9 : s.Param1);
    };
    std::map<std::pair<int, int32_t>, TDataBasis*> neu;
    std::vector<std::pair<std::pair<int, int32_t>, TDataBasis*>> reihe;
    const auto [von, bis] = m_neu->GetChildIteratorPair(&knoten);
    for (auto kind = von; kind != bis; ++kind)
        if (kind->second.Typ != kTypFolgeSatz && kind->second.Typ != TEtsObjekt::kTyp)
            if (TDataBasis* n = m_neu->FindHandle(kind->second.Handle);
                n != nullptr && neu.emplace(merkmal(kind->second), n).second)
                reihe.emplace_back(merkmal(kind->second), n);
    std::set<std::pair<int, int32_t>> gesehen;
    for (int32_t kind : Kinder(key, false)) {
        const TDatenStruktur& satz = Satz(kind);
        if (!gesehen.insert(merkmal(satz)).second)
            return Spredit::Txt9234 + "\n" + TDeviceInstanzAz::SatzText(satz);
        const auto partner = neu.find(merkmal(satz));
        if (partner == neu.end())
            return Spredit::Txt9236 + "\n" + TDeviceInstanzAz::SatzText(satz);
        if (std::string grund = Paaren(*partner->second, kind); !grund.empty())
            return grund;
        neu.erase(partner);
    }
    for (const auto& [merkmalNeu, fehlt] : reihe)
        if (neu.count(merkmalNeu) != 0)
            return Spredit::Txt9235 + "\n\"" + fehlt->GetName(false) + "\"";
    return {};
}

std::vector<int32_t> TNachbau::Links(int32_t key)
{
    if (!m_worte) {
        m_neu->GetEtsGruppenAdressen();
        m_worte.emplace();
        for (const auto& [id, sub] : m_neu->GetSubGroupMap())
            m_worte->emplace(static_cast<uint16_t>(sub->GetKomplettGrpAdr()), id);
    }
    std::vector<int32_t> ids;
    auto nimm = [&](const TDatenStruktur& satz) {
        // As the object reads its links: a sub-group link has an id.
        if (satz.Param14 <= 0)
            return;
        int32_t id = 0;
        if (m_leser == TDeviceInstanz::TKonfigLeser::Laden) {
            if (!m_neu->GetSubGroupMap().contains(satz.Param14))
                return;
            id = satz.Param14;
        } else if (const auto wort = m_worte->find(static_cast<uint16_t>(satz.Param15 & 0xFFFF)); wort != m_worte->end()) {
            id = wort->second;
        } else {
            return;
        }
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    nimm(Satz(key));
    for (int32_t glied : m_ketten.at(key))
        nimm(Satz(glied));
    return ids;
}

std::string TNachbau::Objekte()
{
    // The objects ETS shows are the rebuilt nodes' now.
    m_ets.reset();
    // The objects are those the nodes' settings switched on; each linked as the file links it,
    // the sending address first, then its flags set through its page. An address a bus
    // input's object has is refused to any object linked after it, so those come last.
    auto rang = [this](int32_t key) {
        const TDatenStruktur& satz = Satz(key);
        return satz.Typ != AzTyp::Melder ? 0 : satz.Param8 == MelderArt::Verdrahtet ? 1 : 2;
    };
    std::vector<std::pair<int32_t, int32_t>> knoten;
    for (int stufe = 0; stufe <= 2; ++stufe)
        for (const auto& [handle, key] : m_knoten)
            if (rang(key) == stufe)
                knoten.emplace_back(handle, key);
    for (const auto& [handle, key] : knoten) {
        TDataBasis* node = m_neu->FindHandle(handle);
        if (node == nullptr)
            continue;
        std::map<int32_t, TEtsObjekt*> neu;
        const auto [von, bis] = m_neu->GetChildIteratorPair(node);
        for (auto kind = von; kind != bis; ++kind)
            if (kind->second.Typ == TEtsObjekt::kTyp)
                if (auto* objekt = dynamic_cast<TEtsObjekt*>(m_neu->FindHandle(kind->second.Handle)))
                    neu.emplace(objekt->GetObjektNr(), objekt);
        for (int32_t kind : Kinder(key, true)) {
            const TDatenStruktur& satz = Satz(kind);
            const auto partner = neu.find(satz.Param4);
            if (partner == neu.end())
                return Spredit::Txt9216 + "\n" + TDeviceInstanzAz::ObjektText(satz);
            TEtsObjekt& objekt = *partner->second;
            neu.erase(partner);
            m_datei[objekt.GetHandle()] = kind;
            m_gepaart.insert(kind);
            for (int32_t id : Links(kind))
                (void)m_neu->LinkToSubGroup(id, objekt.GetHandle(), false);
            (void)ZeilenSetzen(objekt, satz);
        }
        if (!neu.empty()) {
            const TEtsObjekt& fehlt = *neu.begin()->second;
            return Spredit::Txt9235 + "\n" + TDeviceInstanzAz::ObjektText(
                                                  *m_neu->FindDatenSatz(fehlt.GetSystem(), -1, fehlt.GetHandle()));
        }
    }
    return {};
}

// ---- Rows ------------------------------------------------------------------------------------------

std::pair<TDatenStruktur, TDatenStruktur> TNachbau::EigenUndFremd(TDataBasis& knoten, const TDatenStruktur& satz)
{
    // An object's record holds what it is (writing it would write its chain anew); any other
    // node writes what it holds.
    std::pair<TDatenStruktur, TDatenStruktur> paar;
    auto& [eigen, fremd] = paar;
    const bool objekt = dynamic_cast<TObjektBasis*>(&knoten) != nullptr;
    if (objekt)
        eigen = *m_neu->FindDatenSatz(knoten.GetSystem(), -1, knoten.GetHandle());
    else
        knoten.Write(eigen);
    fremd = satz;
    fremd.Handle = eigen.Handle;
    fremd.Parent = eigen.Parent;
    fremd.System = eigen.System;
    fremd.Next = eigen.Next;
    // What ETS gives is asked of ETS, as every reader takes it.
    (void)m_neu->EtsTeilUebertragen(fremd, Ets(), true);
    if (objekt)
        LinkFelder(fremd, eigen);
    return paar;
}

TAntworten TNachbau::ZielZeichnen(TDataBasis& knoten, const TDatenStruktur& eigen, const TDatenStruktur& fremd,
                                  TDrawGridSE& grid)
{
    knoten.InitFromDB(const_cast<TDatenStruktur&>(fremd));
    const TAntworten antworten = Antworten(knoten);
    knoten.BuildInfoWindow(&grid, nullptr, true, -1, -1);
    knoten.InitFromDB(const_cast<TDatenStruktur&>(eigen));
    return antworten;
}

void TNachbau::Klicken(TDataBasis& knoten, TDrawGridSE& grid, int zeile, const TAntworten& antworten)
{
    if (zeile < 0)
        return;
    m_host.antwort = antworten;
    if (dynamic_cast<TAzScharfschaltungSsb*>(&knoten) != nullptr)
        m_host.se = TAzScharfschaltungSsb::SeDerZeile(grid.Cell(1, zeile)->RowNr) - 1;
    (void)grid.ClickEllipsis(zeile);
    m_host.antwort.reset();
    m_host.se = -1;
}

bool TNachbau::ZeilenSetzen(TDataBasis& knoten, const TDatenStruktur& satz)
{
    const bool objekt = dynamic_cast<TObjektBasis*>(&knoten) != nullptr;
    bool gesetzt = false;
    std::map<int, int> versuche; // by row number
    for (int schritt = 0; schritt < 64; ++schritt) {
        // A node that holds the record's values shows what the record shows.
        auto [eigen, fremd] = EigenUndFremd(knoten, satz);
        if (fremd == eigen)
            return gesetzt;
        TDrawGridSE ziel;
        const TAntworten antworten = ZielZeichnen(knoten, eigen, fremd, ziel);
        TDrawGridSE jetzt;
        knoten.BuildInfoWindow(&jetzt, nullptr, true, -1, -1);
        int zeile = -1;
        const TCell* soll = nullptr;
        for (int z = 0; z < ziel.RowCount() && zeile < 0; ++z) {
            soll = ziel.Cell(1, z);
            if (soll == nullptr || soll->Kind == TCell::ckNone)
                continue;
            const int j = jetzt.FindRow(soll->RowNr);
            const TCell* ist = j >= 0 ? jetzt.Cell(1, j) : nullptr;
            // An object's links are set apart, by the instance's link operation.
            const bool setzbar = ist != nullptr && ist->Enabled && ist->Kind == soll->Kind &&
                                 (ist->Kind == TCell::ckSpinEdit || ist->Kind == TCell::ckComboBox ||
                                  ist->Kind == TCell::ckEdit || (ist->Kind == TCell::ckEllipse && !objekt));
            if (setzbar && !GleicherWert(*soll, *ist) && versuche[soll->RowNr] < 2)
                zeile = j;
        }
        if (zeile < 0)
            return gesetzt;
        const TCell ist = *jetzt.Cell(1, zeile);
        ++versuche[ist.RowNr];
        gesetzt = true;
        switch (ist.Kind) {
        case TCell::ckSpinEdit:
            (void)jetzt.SpinTo(zeile, soll->SpinValue);
            break;
        case TCell::ckComboBox:
            if (ist.ComboStyle != csDropDownList) {
                (void)jetzt.TypeText(zeile, soll->Text);
            } else if (soll->ItemIndex >= 0 && soll->ItemIndex < static_cast<int>(soll->Items.size())) {
                const int eintrag = ist.IndexOfWert(soll->Items[static_cast<std::size_t>(soll->ItemIndex)].Wert);
                if (eintrag >= 0)
                    (void)jetzt.SelectComboItem(zeile, eintrag);
            }
            break;
        case TCell::ckEdit:
            (void)jetzt.TypeText(zeile, soll->Text);
            break;
        default:
            Klicken(knoten, jetzt, zeile, antworten);
            break;
        }
        (void)jetzt.ExitCell();
    }
    return gesetzt;
}

// ---- The comparison ----------------------------------------------------------------------------

std::string TNachbau::Vergleichen()
{
    // Every record of the file is one the program made: a rebuilt record's, or a link the
    // object of such a record chains.
    std::set<int32_t> glieder;
    for (const auto& [kopf, kette] : m_ketten)
        if (m_gepaart.count(kopf) != 0)
            glieder.insert(kette.begin(), kette.end());
    for (const auto& [key, record] : m_store.Records())
        if (m_gepaart.count(key) == 0 && glieder.count(key) == 0)
            return (record.Typ == TEtsObjekt::kTyp ? Spredit::Txt9216 + "\n" + TDeviceInstanzAz::ObjektText(record)
                                                    : Spredit::Txt9236 + "\n" + TDeviceInstanzAz::SatzText(record));
    // Every rebuilt record is in the file as the file has it.
    std::map<int32_t, int32_t> handle; // scratch handle -> the file's
    for (const auto& [eigener, key] : m_datei)
        handle[eigener] = Satz(key).Handle;
    auto abgebildet = [&handle](int32_t eigener) {
        const auto h = handle.find(eigener);
        return eigener == 0 ? 0 : h != handle.end() ? h->second : -1;
    };
    const bool laden = m_leser == TDeviceInstanz::TKonfigLeser::Laden;
    for (const auto& [system, daten] : m_neu->GetSystemMap())
        for (const auto& [parent, neu] : daten) {
            if (neu.Typ == kTypFolgeSatz)
                continue;
            const bool istObjekt = neu.Typ == TEtsObjekt::kTyp;
            const auto partner = m_datei.find(neu.Handle);
            if (partner == m_datei.end())
                return Spredit::Txt9235 + "\n" +
                       (istObjekt ? TDeviceInstanzAz::ObjektText(neu) : "\"" + neu.Name + "\"");
            const TDatenStruktur& datei = Satz(partner->second);
            const std::string wer = istObjekt ? TDeviceInstanzAz::ObjektText(datei) : TDeviceInstanzAz::SatzText(datei);
            TDatenStruktur soll = neu;
            soll.Handle = datei.Handle;
            soll.System = datei.System;
            soll.Parent = abgebildet(neu.Parent);
            soll.Next = istObjekt ? datei.Next : abgebildet(neu.Next);
            // What ETS gives either record is ETS's, asked of ETS as every reader takes it (the
            // opening keeps its ids: its objects are this device's).
            TDatenStruktur gelesen = datei;
            (void)m_neu->EtsTeilUebertragen(soll, Ets(), !laden);
            (void)m_neu->EtsTeilUebertragen(gelesen, Ets(), !laden);
            if (istObjekt)
                LinkFelder(soll, gelesen);
            // Files of older versions hold no limit where the object now keeps one address:
            // the load gives it.
            if (istObjekt && datei.Param13 == -1 && neu.Param13 == 1)
                soll.Param13 = -1;
            if (const std::string feld = Unterschied(soll, gelesen); !feld.empty()) {
                // An object ETS shows otherwise, or that no parameter of its node shows so.
                if (istObjekt && (feld == "Param7" || feld == "Param8"))
                    return Spredit::Txt9227 + "\n" + wer;
                if (istObjekt && (feld == "Param16" || feld == "Param17"))
                    return Spredit::Txt9216 + "\n" + wer + "\n" + feld;
                return Spredit::Txt9241 + "\n" + wer + "\n" + feld;
            }
            if (!istObjekt)
                continue;
            const auto* objekt = dynamic_cast<const TObjektBasis*>(m_neu->FindHandle(neu.Handle));
            std::vector<int32_t> ist;
            for (const TObjektBasis::RecGrpAdrId& link : objekt->GetSubGroupLinks())
                ist.push_back(link.SubGroupId);
            const std::vector<int32_t> links = Links(partner->second);
            const int grenze = objekt->GetNumberSelectableGrpAdr();
            if (grenze > 0 && links.size() > static_cast<std::size_t>(grenze))
                return Spredit::Txt9239 + "\n" + wer;
            if (std::string feld = KetteGeschrieben(m_store, datei, m_ketten.at(partner->second)); !feld.empty())
                return Spredit::Txt9215 + "\n" + wer + "\n" + feld;
            if (!GleicheLinks(links, ist))
                return Spredit::Txt9241 + "\n" + wer + "\nParam14";
        }
    return {};
}

std::string TDeviceInstanzAz::Nachbauen(const TDatenManager<TDatenStruktur>& store,
                                        const std::map<int32_t, int32_t>& schluessel, const TImportKetten& ketten,
                                        int32_t geraet, TKonfigLeser leser)
{
    LOG_FKT("TDeviceInstanzAz::Nachbauen");
    // What the scratch instance raises on the file's values is the file's fault: it is refused
    // with the reason, and the scratch goes with everything it wrote.
    try {
        return TNachbau(*this, store, schluessel, ketten, geraet, leser).Pruefen();
    } catch (const E_Basis& e) {
        return Spredit::Txt9241 + "\n" + e.Message();
    } catch (const E_DatenStruktur& e) {
        return Spredit::Txt9241 + "\n" + e.Message();
    } catch (const std::exception& e) {
        return Spredit::Txt9241 + "\n" + e.what();
    }
}
