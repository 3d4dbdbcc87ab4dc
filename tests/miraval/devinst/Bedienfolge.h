#pragma once
// A person's operations on an alarm centre, decoded from bytes, and the property the gate of
// stored configurations must keep with them: whatever the program makes is taken by every
// reader of a stored configuration (template import, safety-copy restore, ETS's import and
// copy, the opening) and reads back the same, each object named, flagged and linked as ETS
// holds it. The gtest runs it for fixed seeds, the fuzz target person_edits for any bytes.
//
// Decoding: the first byte picks the start (the device as stored, or a new device whose
// variant is then chosen in its dialog); then each operation is a byte for its kind and the
// bytes its choices need. A row's value is taken at either end of its range as often as
// between them, so that a gate stricter than the program at any row's end is found.
// Every choice is taken modulo what the program offers at that moment (the nodes there, the
// rows of the node's grid, the entries of a row, the devices a dialog offers), so every byte
// string is a sequence a person could have made. Every question is answered yes.

#include "AzGeraet.h"

#include "kestrin/EtsTransaction.h"
#include "platform/kestrin/EtsFaultVfs.h"
#include "platform/kestrin/EtsStoreDump.h"
#include "miraval/devinst/DevInstAz_p.h"
#include "quillon/VireoGrpAdrSub.h"
#include "rastow/DrawGridSE.h"
#include "tessarin/AzMelder.h"
#include "tessarin/AzScharfschaltungSsb.h"
#include "tessarin/AzSystem.h"
#include "vcl/StringList.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace Bedienfolge {

// The variant codes a person can choose (the variant dialog's).
inline constexpr std::array<uint32_t, 15> kVarianten = {
    0x00000000u, 0x11330000u, 0x113344CCu, 0x110044CCu, 0x112244CCu, 0x11000000u, 0x11220000u, 0x11224400u,
    0x11224488u, 0x11000098u, 0x112200B8u, 0x112244F8u, 0x112244B8u, 0x11004498u, 0x11224498u};

// The device's configuration as ETS stores it.
inline std::string Gespeichert(TEts2Cdi& ets, int32_t deviceId)
{
    const uint8_t* puffer = nullptr;
    uint32_t laenge = 0;
    if (!ets.BlobRead(puffer, laenge, deviceId))
        return {};
    return std::string(reinterpret_cast<const char*>(puffer), laenge);
}

// A reader of a stored configuration from outside, on the loaded device: whether it took the
// container, and what the device then holds (its export).
struct TLeser {
    const char* name;
    bool mitEts;   // whether the reader asks ETS about the objects
    bool mitLinks; // whether the links come along
    bool etsIds;   // whether the objects' ETS ids are converted
    std::function<bool(TAzGeraet&, TEts2Cdi&, const std::string&)> lesen;
};
inline const std::vector<TLeser>& Leser()
{
    static const std::vector<TLeser> leser = {
        {"template import", true, false, false,
         [](TAzGeraet& g, TEts2Cdi&, const std::string& d) { return g.inst.VireoImport(d, false); }},
        {"safety copy restore", true, true, false,
         [](TAzGeraet& g, TEts2Cdi&, const std::string& d) { return g.inst.VireoImport(d, true); }},
        {"ETS import", true, true, true,
         [](TAzGeraet& g, TEts2Cdi&, const std::string& d) {
             if (!g.inst.VireoCdiImport(d, nullptr))
                 return false;
             g.inst.AuswahlGrenzenSetzen();
             return true;
         }},
        {"ETS copy", true, false, true,
         [](TAzGeraet& g, TEts2Cdi&, const std::string& d) {
             if (!g.inst.VireoCdiCopy(d, true, nullptr))
                 return false;
             g.inst.AuswahlGrenzenSetzen();
             return true;
         }},
        // The device opened on a store that holds the container; the store as it was after.
        {"opening", true, true, false,
         [](TAzGeraet& g, TEts2Cdi& ets, const std::string& d) {
             const int32_t id = g.inst.GetEtsDeviceId();
             const std::string vorher = Gespeichert(ets, id);
             bool ok = ets.BlobWrite(d.data(), static_cast<uint32_t>(d.size()), id);
             ok = ok && g.inst.GetDataFromServer(g.host.GetHandle(), false);
             (void)ets.BlobWrite(vorher.data(), static_cast<uint32_t>(vorher.size()), id);
             return ok;
         }},
    };
    return leser;
}

// The records of a container by handle (a load keeps them in another order), without what
// the reader makes anew: an import converts each object's ETS ids (object, device parameter,
// device object), a reader that drops the links drops the continuation records and each
// object's link slots.
inline std::vector<TDatenStruktur> Saetze(const std::string& container, const TLeser& leser)
{
    std::vector<TDatenStruktur> saetze;
    (void)DatenContainer::ReadDatensaetze(container, "", saetze);
    if (!leser.mitLinks)
        std::erase_if(saetze, [](const TDatenStruktur& s) { return s.Typ == 2; });
    for (TDatenStruktur& s : saetze) {
        // The device's address comes from ETS with every reader.
        if (s.Typ == AzTyp::System)
            s.String2.clear();
        // A conversion writes each chain anew, with handles of its own.
        if (leser.etsIds && s.Typ == 2)
            s.Handle = s.Next = 0;
        if (s.Typ != TEtsObjekt::kTyp)
            continue;
        if (!leser.mitLinks || leser.etsIds)
            s.Next = 0;
        if (!leser.mitLinks)
            s.Param14 = s.Param15 = 0;
        if (leser.etsIds)
            s.Param3 = s.Param5 = s.Param10 = 0;
    }
    std::sort(saetze.begin(), saetze.end(), [](const auto& a, const auto& b) {
        return std::tie(a.Handle, a.Parent, a.Param14, a.Param15) < std::tie(b.Handle, b.Parent, b.Param14, b.Param15);
    });
    return saetze;
}

// The first record in which two lists differ, each as its record line ("-" for none).
inline std::string Unterschied(const std::vector<TDatenStruktur>& a, const std::vector<TDatenStruktur>& b)
{
    auto zeile = [](const std::vector<TDatenStruktur>& saetze, std::size_t i) {
        if (i >= saetze.size())
            return std::string("-");
        std::string container;
        const TDatenStruktur* satz = &saetze[i];
        (void)DatenContainer::WriteContainer({&satz, 1}, DatenContainer::FormatVersion({}), {}, container);
        const std::size_t anfang = container.find("<DB>\r\n") + 6;
        return container.substr(anfang, container.find("\r\n", anfang) - anfang);
    };
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return zeile(a, i) + "\n    instead of " + zeile(b, i);
}

inline std::string Abweichung(TAzGeraet& g, TEts2Cdi& ets, int32_t deviceId, const std::vector<int32_t>& anfang);
// ETS's side of what a reader left, asked of ETS: the objects shown and linked as the instance
// has them (Abweichung), each named ("name [function]") in its node and record and flagged as
// ETS holds it. Empty when they agree.
inline std::string EtsSeite(TAzGeraet& g, TEts2Cdi& ets, const std::vector<int32_t>& anfang)
{
    for (const int32_t nummer : g.Nummern()) {
        TEtsObjekt* o = g.Objekt(nummer);
        DAL_DEVICE_OBJECT r;
        (void)ets.DalGetDeviceObjectData(DAL_MODE_KEY, o->GetEtsObjektId(), g.inst.GetEtsDeviceId(), &r);
        const std::string f = DalText(r.Function), name = DalText(r.Name) + (f.empty() ? "" : " [" + f + "]");
        const int16_t flags[] = {r.CommFlag, r.ReadFlag, r.WriteFlag, r.TransmitFlag, r.UpdateFlag};
        bool gleich = o->GetName(false) == name && g.Satz(o)->Name == name;
        for (int i = 0; i < 5; ++i)
            gleich = gleich && o->GetObjektFlag(static_cast<TObjektBasis::TEnumObjektFlag>(i)) == (flags[i] != 0);
        if (!gleich)
            return "object " + std::to_string(nummer) + " " + o->GetName(false) + " is named or flagged otherwise: " + name;
    }
    return Abweichung(g, ets, g.inst.GetEtsDeviceId(), anfang);
}

class TFolge {
public:
    TFolge(TAzGeraet& geraet, std::span<const uint8_t> bytes) : m_g(geraet), m_bytes(bytes) {}

    // Runs the sequence, stores the device as the return to ETS does, and passes its export
    // through every reader. Empty when every reader took it, read back the same and left ETS's
    // side as ETS holds it (EtsSeite); else what failed, with the operations that led there.
    std::vector<std::string> Pruefen(TEts2Cdi& ets)
    {
        std::vector<std::string> fehler;
        // A reader may ask what the program asks (a template taken without its links whether
        // the switching devices go): answered no, as the configuration is to stay.
        std::vector<std::string> boxen;
        bool ja = true;
        auto antwort = [&](HWND, const std::string& text, const std::string&, UINT flags) {
            const bool frage = (flags & 0xF) == MB_YESNO || (flags & 0xF) == MB_YESNOCANCEL;
            if (!frage)
                boxen.push_back(text);
            return frage ? (ja ? IDYES : IDNO) : IDOK;
        };
        const TMessageBoxHook vorher = SetMessageBoxHook(antwort);
        Ausfuehren();
        std::string export_;
        if (!m_g.inst.WriteBlob() || !m_g.inst.CopyStrukturDatenToDB(nullptr, &export_))
            fehler.push_back("the device cannot be stored");
        ja = false;
        const std::vector<int32_t> anfang = m_g.Nummern();
        for (const TLeser& leser : Leser()) {
            if (!fehler.empty())
                break;
            boxen.clear();
            std::string gelesen;
            if (!leser.lesen(m_g, ets, export_))
                fehler.push_back(std::string(leser.name) + " refused it");
            else if (!m_g.inst.CopyStrukturDatenToDB(nullptr, &gelesen))
                fehler.push_back(std::string(leser.name) + ": the device cannot be exported");
            else if (const auto a = Saetze(gelesen, leser), b = Saetze(export_, leser); a != b)
                fehler.push_back(std::string(leser.name) + " read back " + Unterschied(a, b));
            else if (const std::string seite = EtsSeite(m_g, ets, anfang); !seite.empty())
                fehler.push_back(std::string(leser.name) + ": " + seite);
            for (const std::string& box : boxen)
                fehler.push_back(std::string(leser.name) + " showed: " + box);
        }
        SetMessageBoxHook(vorher);
        if (!fehler.empty())
            fehler.insert(fehler.end(), m_protokoll.begin(), m_protokoll.end());
        return fehler;
    }

    // The operations done, one line each.
    const std::vector<std::string>& Protokoll() const { return m_protokoll; }

    // How each operation runs: as it is, or as a test of the store's faults runs it (one step
    // of the edit, the store checked after it).
    std::function<void(const std::function<void()>&)> Schritt = [](const std::function<void()>& f) { f(); };
    // The operations alone, each through Schritt, neither stored nor read back.
    void Bedienen() { Ausfuehren(); }
    // Where the sequence stands; an operation run again from there does the same.
    std::pair<std::size_t, std::size_t> Stelle() const { return {m_pos, m_protokoll.size()}; }
    void ZurStelle(std::pair<std::size_t, std::size_t> stelle)
    {
        m_pos = stelle.first;
        m_protokoll.resize(stelle.second);
    }

private:
    uint8_t Byte() { return m_pos < m_bytes.size() ? m_bytes[m_pos++] : 0; }
    int Zahl()
    {
        const int hoch = Byte();
        return hoch << 8 | Byte();
    }
    // A choice among n (n > 0).
    std::size_t Wahl(std::size_t n) { return static_cast<std::size_t>(Zahl()) % n; }

    HWND Owner() { return m_g.host.GetHandle(); }
    std::vector<TDataBasis*> Knoten(const std::function<bool(TDataBasis&)>& wo)
    {
        std::vector<TDataBasis*> gefunden;
        for (const auto& [handle, node] : m_g.inst.GetKnoten())
            if (wo(*node))
                gefunden.push_back(node.get());
        return gefunden;
    }
    static bool IstBereich(TDataBasis& n)
    {
        const int typ = n.GetTyp();
        return typ == AzTyp::SicherungsBereichFeuer || typ == AzTyp::SicherungsBereichUeberfall ||
               (typ >= AzTyp::SicherungsBereich1 && typ < AzTyp::SicherungsBereich1 + 4);
    }
    static bool IstBusEingang(TDataBasis& n)
    {
        auto* melder = dynamic_cast<TAzMelder*>(&n);
        return melder != nullptr && melder->GetMelderBereich() != MelderArt::Verdrahtet;
    }
    static uint8_t Art(int typ)
    {
        if (typ == AzTyp::SicherungsBereichFeuer)
            return MelderArt::Feuer;
        if (typ == AzTyp::SicherungsBereichUeberfall)
            return MelderArt::Ueberfall;
        return static_cast<uint8_t>(MelderArt::Sb1 + (typ - AzTyp::SicherungsBereich1));
    }
    // A text of that many characters, umlauts among them.
    std::string Text(std::size_t laenge)
    {
        static const char* const zeichen[] = {"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü", "a", "Z", "7", " ", "-"};
        std::string text;
        for (std::size_t i = 0; i < laenge; ++i)
            text += zeichen[Byte() % std::size(zeichen)];
        return text;
    }

    void Ausfuehren()
    {
        if (const uint8_t start = Byte(); start % 2 == 1) {
            const uint32_t variante = kVarianten[start / 2 % kVarianten.size()];
            m_protokoll.push_back("new device " + std::to_string(variante));
            (void)m_g.NeuesGeraet(variante);
        }
        while (m_pos < m_bytes.size()) {
            Schritt([this] {
                switch (Byte() % 8) {
                case 0: EingangAnlegen(); break;
                case 1: EingangLoeschen(); break;
                case 2: Zeile(); break;
                case 3: Dialog(); break;
                case 4: Verknuepfen(); break;
                case 5: Einfuegen(); break;
                case 6: HinUndZurueck(); break;
                default: VorlageZurueck(); break;
                }
            });
        }
    }

    void EingangAnlegen()
    {
        const auto bereiche = Knoten(IstBereich);
        if (bereiche.empty())
            return;
        TDataBasis* bereich = bereiche[Wahl(bereiche.size())];
        m_protokoll.push_back("input added in " + bereich->GetName(false));
        (void)m_g.inst.CreateAzMelder(Owner(), bereich, Art(bereich->GetTyp()), false);
    }

    void EingangLoeschen()
    {
        const auto eingaenge = Knoten(IstBusEingang);
        if (eingaenge.empty())
            return;
        TDataBasis* eingang = eingaenge[Wahl(eingaenge.size())];
        m_protokoll.push_back("input deleted: " + eingang->GetName(false));
        (void)m_g.inst.DeleteAzMelder(eingang);
    }

    // A node's grid, drawn as its page is shown; the rows whose value cell a person can edit.
    struct TSeite {
        TDrawGridSE grid;
        std::vector<int> zeilen;
    };
    std::unique_ptr<TSeite> Seite(TDataBasis& node, const std::function<bool(const TCell&)>& wo)
    {
        auto seite = std::make_unique<TSeite>();
        node.BuildInfoWindow(&seite->grid, nullptr, true, -1, -1);
        for (int zeile = 0; zeile < seite->grid.RowCount(); ++zeile)
            if (const TCell* z = seite->grid.Cell(1, zeile); z != nullptr && z->Enabled && wo(*z))
                seite->zeilen.push_back(zeile);
        return seite;
    }
    static bool IstKnoten(TDataBasis& n) { return dynamic_cast<TEtsObjekt*>(&n) == nullptr; }

    // A grid row of a node set to a value its editor takes: a number in its range, an entry,
    // a text up to the field's length (a detector's text also typed, up to its longest).
    void Zeile()
    {
        const auto knoten = Knoten(IstKnoten);
        if (knoten.empty())
            return;
        TDataBasis* node = knoten[Wahl(knoten.size())];
        // A detector's text is typed or picked from its list.
        const bool melder = dynamic_cast<TAzMelder*>(node) != nullptr;
        auto istText = [melder](const TCell& z) {
            return melder && z.Kind == TCell::ckComboBox && z.RowNr == TAzMelder::rowMelderText;
        };
        auto seite = Seite(*node, [&istText](const TCell& z) {
            return z.Kind == TCell::ckSpinEdit || (z.Kind == TCell::ckComboBox && !z.Items.empty()) ||
                   (z.Kind == TCell::ckEdit && z.MaxLength > 0) || istText(z);
        });
        if (seite->zeilen.empty())
            return;
        const int zeile = seite->zeilen[Wahl(seite->zeilen.size())];
        const TCell z = *seite->grid.Cell(1, zeile);
        TDrawGridSE& grid = seite->grid;
        std::string was;
        // Each value at a row's ends as often as anywhere between them.
        const uint8_t ende = Byte() % 3;
        auto wahl = [this, ende](std::size_t n) { return ende == 0 ? 0 : ende == 1 ? n - 1 : Wahl(n); };
        if (z.Kind == TCell::ckSpinEdit) {
            const int wert = z.SpinMin + static_cast<int>(wahl(static_cast<std::size_t>(z.SpinMax - z.SpinMin + 1)));
            was = std::to_string(wert);
            grid.SpinTo(zeile, wert);
        } else if (z.Kind == TCell::ckEdit) {
            was = Text(wahl(static_cast<std::size_t>(z.MaxLength) + 1));
            grid.TypeText(zeile, was);
        } else if (istText(z) && (z.Items.empty() || Byte() % 2 == 0)) {
            was = Text(wahl(static_cast<std::size_t>(TAzMelder::kMaxTextLaenge) + 1));
            grid.TypeText(zeile, was);
        } else {
            const std::size_t eintrag = wahl(z.Items.size());
            was = "entry " + std::to_string(eintrag);
            grid.SelectComboItem(zeile, static_cast<int>(eintrag));
        }
        m_protokoll.push_back(node->GetName(false) + " row " + std::to_string(z.RowNr) + ": " + was);
        grid.ExitCell();
    }

    // A row behind "...": the dialog answers with a choice it offers (the variant, the areas
    // of a display the variant has, a switching device on the area's arming address other
    // than the area's others), or is cancelled.
    void Dialog()
    {
        const auto knoten = Knoten(IstKnoten);
        if (knoten.empty())
            return;
        TDataBasis* node = knoten[Wahl(knoten.size())];
        auto seite = Seite(*node, [](const TCell& z) { return z.Kind == TCell::ckEllipse; });
        if (seite->zeilen.empty())
            return;
        const int zeile = seite->zeilen[Wahl(seite->zeilen.size())];
        const int rowNr = seite->grid.Cell(1, zeile)->RowNr;
        TEditorHostDouble& host = m_g.host;
        const uint8_t wahl = Byte();
        host.dlgAntwort = wahl % 8 == 0 ? 2 : 1;
        host.dlgVariante = kVarianten[wahl % kVarianten.size()];
        uint32_t variante = 0;
        if (auto* system = dynamic_cast<TAzSystem*>(m_g.inst.GetDevice()))
            variante = system->GetParamVarianteAz();
        // The areas of a display: none, all, or some.
        const uint8_t maske = Byte();
        host.dlgMaske = maske % 3 == 0 ? 0 : maske & 0x30;
        for (int n = 1; n <= 4; ++n)
            if (BereichVorhanden(variante, n) && maske % 3 != 0)
                host.dlgMaske |= (maske % 3 == 1 ? 1 : Byte() % 2) << (n - 1);
        if (auto* ssb = dynamic_cast<TAzScharfschaltungSsb*>(node)) {
            const int bereich = ssb->GetScharfschaltBereich();
            std::list<TPhysAdrEintrag> geraete;
            if (TObjektBasis* scharf = m_g.inst.GetObjectFromObjectNr(ObjektNr::KomScharfschaltWunsch(bereich)))
                if (const auto links = scharf->GetSubGroupLinks(); !links.empty())
                    geraete = m_g.inst.GetDevicePhysAdrLinkedWithGrpAdr(links);
            std::erase_if(geraete, [ssb](const TPhysAdrEintrag& e) {
                for (int se = 1; se <= TAzScharfschaltungSsb::kAnzahlSe; ++se)
                    if (ssb->GetPhysAdrSe(se) == e.Adresse)
                        return true;
                return false;
            });
            // One more choice than the devices: "Keine PA", no address and no text.
            const std::size_t n = wahl % (geraete.size() + 1);
            host.dlgAuswahl = n < geraete.size() ? *std::next(geraete.begin(), static_cast<std::ptrdiff_t>(n))
                                                 : TPhysAdrEintrag{0, ""};
        }
        m_protokoll.push_back(node->GetName(false) + " dialog row " + std::to_string(rowNr) + ": " +
                              (host.dlgAntwort == 1 ? "choice " + std::to_string(wahl) : "cancelled"));
        seite->grid.ClickEllipsis(zeile);
        host.dlgAntwort = 2;
    }

    // A choice row set to another entry and back: a display or the monitoring switched off and
    // on again, an input's type changed after the values it governs were set and changed back.
    void HinUndZurueck()
    {
        const auto knoten = Knoten(IstKnoten);
        if (knoten.empty())
            return;
        TDataBasis* node = knoten[Wahl(knoten.size())];
        auto seite = Seite(*node, [](const TCell& z) {
            return z.Kind == TCell::ckComboBox && z.ComboStyle == csDropDownList && z.Items.size() > 1 && z.ItemIndex >= 0;
        });
        if (seite->zeilen.empty())
            return;
        const TCell z = *seite->grid.Cell(1, seite->zeilen[Wahl(seite->zeilen.size())]);
        const std::size_t anders = (static_cast<std::size_t>(z.ItemIndex) + 1 + Wahl(z.Items.size() - 1)) % z.Items.size();
        m_protokoll.push_back(node->GetName(false) + " row " + std::to_string(z.RowNr) + ": entry " +
                              std::to_string(anders) + " and back");
        for (const std::size_t eintrag : {anders, static_cast<std::size_t>(z.ItemIndex)}) {
            auto jetzt = Seite(*node, [](const TCell&) { return true; });
            const int zeile = jetzt->grid.FindRow(z.RowNr);
            if (zeile < 0)
                return;
            jetzt->grid.SelectComboItem(zeile, jetzt->grid.Cell(1, zeile)->IndexOfWert(z.Items[eintrag].Wert));
            jetzt->grid.ExitCell();
        }
    }

    // An object linked to one of the alarm's group addresses, within its limit (two for an
    // object without one).
    void Verknuepfen()
    {
        if (const int art = Byte() % 4; art != 0)
            return ObjektAendern(art);
        const auto objekte = Knoten([](TDataBasis& n) { return dynamic_cast<TEtsObjekt*>(&n) != nullptr; });
        std::vector<std::pair<int, int32_t>> adressen; // by address word: the alarm's first
        for (const auto& [id, sub] : m_g.inst.GetSubGroupMap())
            adressen.emplace_back(static_cast<uint16_t>(sub->GetKomplettGrpAdr()), id);
        if (objekte.empty() || adressen.empty())
            return;
        std::sort(adressen.begin(), adressen.end());
        auto* objekt = static_cast<TEtsObjekt*>(objekte[Wahl(objekte.size())]);
        const int32_t id = adressen[Wahl(std::min<std::size_t>(adressen.size(), 24))].second;
        const std::size_t grenze =
            objekt->GetNumberSelectableGrpAdr() > 0 ? static_cast<std::size_t>(objekt->GetNumberSelectableGrpAdr()) : 2;
        if (objekt->GetSubGroupLinks().size() >= grenze)
            return;
        m_protokoll.push_back(objekt->GetName(false) + " linked to " + std::to_string(id));
        (void)m_g.inst.LinkToSubGroup(id, objekt->GetHandle(), true);
    }

    // An object linked in the link dialog to an address typed (made when new), a link of it
    // taken out, or a flag on its page turned.
    void ObjektAendern(int art)
    {
        const auto objekte = Knoten([](TDataBasis& n) { return dynamic_cast<TEtsObjekt*>(&n) != nullptr; });
        if (objekte.empty())
            return;
        auto* objekt = static_cast<TEtsObjekt*>(objekte[Wahl(objekte.size())]);
        const auto links = objekt->GetSubGroupLinks();
        auto seite = Seite(*objekt, [](const TCell& z) {
            return z.RowNr >= TObjektBasis::rowKommunikation && z.RowNr <= TObjektBasis::rowAktualisieren;
        });
        const int adresse = Zahl(), wahl = Zahl();
        m_protokoll.push_back(objekt->GetName(false) + " changed: " + std::to_string(art) + " " + std::to_string(wahl));
        if (art == 1) {
            m_g.inst.CreateGrpAdr(objekt, adresse >> 12, adresse >> 8 & 7, adresse & 0xFF, Text(wahl % 12));
        } else if (art == 2 && !links.empty()) {
            (void)m_g.inst.UnLinkFromSubGroup(links[wahl % links.size()].SubGroupId, objekt->GetEtsObjektId());
        } else if (const auto z = seite->zeilen; art == 3 && !z.empty()) {
            seite->grid.SelectComboItem(z[wahl % z.size()], 1 - seite->grid.Cell(1, z[wahl % z.size()])->ItemIndex);
            seite->grid.ExitCell();
        }
    }

    // An input copied and pasted onto an area or another input.
    void Einfuegen()
    {
        const auto eingaenge = Knoten(IstBusEingang);
        const auto ziele = Knoten([](TDataBasis& n) { return IstBereich(n) || IstBusEingang(n); });
        if (eingaenge.empty() || ziele.empty())
            return;
        TDataBasis* quelle = eingaenge[Wahl(eingaenge.size())];
        TDataBasis* ziel = ziele[Wahl(ziele.size())];
        TStringList zeilen;
        if (!m_g.inst.GetCopyData(quelle, zeilen))
            return;
        m_protokoll.push_back(quelle->GetName(false) + " pasted onto " + ziel->GetName(false));
        (void)m_g.inst.Einfuegen(ziel, zeilen);
    }

    // The device exported as a template and imported again, with its links or without.
    void VorlageZurueck()
    {
        std::string vorlage;
        if (!m_g.inst.CopyStrukturDatenToDB(nullptr, &vorlage))
            return;
        const bool links = Byte() % 2 == 0;
        m_protokoll.push_back(std::string("template exported and imported") + (links ? " with links" : ""));
        (void)m_g.inst.VireoImport(vorlage, links);
    }

    TAzGeraet& m_g;
    std::span<const uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::vector<std::string> m_protokoll;
};

// ---- The same sequences on a failing disk -----------------------------------------------------

// ETS against the instance: every object the instance has or had at the start (anfang) is
// shown in ETS exactly when the instance has it, linked as the instance says (ETS may show
// objects the device never had). Empty when they agree.
inline std::string Abweichung(TAzGeraet& g, TEts2Cdi& ets, int32_t deviceId, const std::vector<int32_t>& anfang)
{
    const std::vector<int32_t> sichtbar = EtsSichtbar(ets, deviceId), jetzt = g.Nummern();
    std::set<int32_t> nummern(anfang.begin(), anfang.end());
    nummern.insert(jetzt.begin(), jetzt.end());
    for (int32_t nummer : nummern) {
        const bool da = std::binary_search(jetzt.begin(), jetzt.end(), nummer);
        if (std::binary_search(sichtbar.begin(), sichtbar.end(), nummer) != da)
            return "object " + std::to_string(nummer) + (da ? " is not shown in ETS" : " is shown in ETS");
        if (!da)
            continue;
        std::vector<int32_t> links;
        for (const TObjektBasis::RecGrpAdrId& link : g.Objekt(nummer)->GetSubGroupLinks())
            links.push_back(link.SubGroupId);
        std::sort(links.begin(), links.end());
        if (EtsLinks(ets, g.Objekt(nummer)->GetEtsObjektId()) != links)
            return "object " + std::to_string(nummer) + " is linked otherwise in ETS";
    }
    return {};
}

// A fault of the disk under the store (TEtsFaultVfs) from step ab up to step bis.
struct TPlattenFehler {
    TEtsFaultVfs::TFault fehler;
    int ab = 0;
    int bis = 0;
};

struct TFehlerLauf {
    std::string gespeichert;  // the store's tables of the device as the return kept them
    std::vector<std::string> fehler;
    std::set<int> abgelehnt = {}; // the steps the store refused
};

// The sequence in an editing period of the store that ets has open at datei (a small page
// cache: its writes reach the disk as they are made), each operation one step of the edit
// (TDeviceInstanz::EtsAktion in the main window's frame: a lost period begun again before
// and after it), the disk failing as platte says (none: not at all): after every step ETS
// agrees with the instance while the period is not lost; a step refused while the disk fails
// leaves the records and the blob as they were; the return after the fault keeps the edit as
// the instance holds it. The steps in auslassen are undone as refused ones are. zurueckProbe:
// each step is first taken back, which leaves the records and the blob as they were. The
// messages' boxes are the caller's to answer.
inline TFehlerLauf FehlerLauf(TEts2Cdi& ets, const std::filesystem::path& datei, int32_t deviceId,
                              std::span<const uint8_t> bytes, const std::optional<TPlattenFehler>& platte,
                              const std::set<int>& auslassen = {}, bool zurueckProbe = false)
{
    TEtsFaultVfs& vfs = TEtsFaultVfs::Platte();
    TFehlerLauf lauf;
    if (!ets.ExecuteSql("PRAGMA cache_size = 16") || !ets.BeginEditPeriod())
        return {{}, {"the editing period does not begin: " + ets.LastError()}, {}};
    TAzGeraet geraet{ets, deviceId};
    std::string basis;
    if (!geraet.inst.GetDataFromServer(geraet.host.GetHandle(), false) ||
        !geraet.inst.CopyStrukturDatenAlsEts(nullptr, &basis))
        return {{}, {"the device does not load"}, {}};
    ets.OnEditPeriodResumed = [&] { return geraet.inst.EtsSeiteSchreiben(basis); };
    TFolge folge(geraet, bytes);
    std::vector<int32_t> anfang; // the instance's objects at the first step (after a new device)
    int schritt = 0;
    folge.Schritt = [&](const std::function<void()>& operation) {
        if (schritt == 0)
            anfang = geraet.Nummern();
        if (platte && schritt == platte->ab)
            vfs.Arm(platte->fehler);
        if (platte && schritt == platte->bis)
            vfs.Clear();
        // An operation refused again and again: the period never begins again.
        if (schritt++ > 4 * static_cast<int>(bytes.size())) {
            if (vfs.Armed() || lauf.fehler.empty())
                lauf.fehler.push_back("the period lost does not begin again: " + ets.LastError());
            vfs.Clear();
            return operation();
        }
        // A step refused before it ran is left out (-schritt), one refused after it is undone.
        if (auslassen.count(-schritt) != 0)
            return;
        if (auslassen.count(schritt) != 0) {
            TDeviceInstanz::TStand vorher = geraet.inst.StandMerken();
            {
                const TEtsTransaction burst(&ets);
                operation();
            }
            return geraet.inst.StandZurueck(std::move(vorher), false);
        }
        // While the disk fails: a step refused leaves the records (in the order a load gives
        // them) and the blob as they were before it.
        const bool pruefen = vfs.Armed() || ets.IsEditPeriodLost();
        const auto saetze = [&geraet] {
            std::string text;
            (void)geraet.inst.CopyStrukturDatenAlsEts(nullptr, &text);
            std::istringstream zeilen(text);
            std::vector<std::string> sortiert;
            for (std::string zeile; std::getline(zeilen, zeile);)
                sortiert.push_back(zeile);
            std::sort(sortiert.begin(), sortiert.end());
            return sortiert;
        };
        const auto vorher = pruefen ? saetze() : std::vector<std::string>();
        const std::string blobVorher = pruefen ? geraet.inst.GetBlob() : std::string();
        // Each step first refused at its end (a write refused as the store is read only) and
        // taken back, then done.
        if (zurueckProbe) {
            const auto stelle = folge.Stelle();
            const auto saetzeVorher = saetze();
            const std::string blob = geraet.inst.GetBlob();
            const auto wiederBeginnen = std::exchange(ets.OnEditPeriodResumed, nullptr);
            const bool zurueck = !geraet.inst.EtsAktion([&] {
                operation();
                (void)ets.ExecuteSql("PRAGMA query_only = 1");
                (void)ets.ExecuteSql("UPDATE device SET id = id WHERE 0");
                (void)ets.ExecuteSql("PRAGMA query_only = 0");
            });
            ets.OnEditPeriodResumed = wiederBeginnen;
            if (!zurueck || saetze() != saetzeVorher || geraet.inst.GetBlob() != blob)
                lauf.fehler.push_back("step " + std::to_string(schritt) + " taken back left another configuration");
            folge.ZurStelle(stelle);
        }
        // As the main window's frame runs a person's step: a lost period begun again before it
        // and after a refused one.
        const bool lief = !ets.IsEditPeriodLost() || ets.ResumeEditPeriod();
        const bool genommen = lief && geraet.inst.EtsAktion(operation);
        if (pruefen && !genommen && (saetze() != vorher || geraet.inst.GetBlob() != blobVorher))
            lauf.fehler.push_back("step " + std::to_string(schritt) + " refused left another configuration");
        if (!genommen && lief)
            (void)(!ets.IsEditPeriodLost() || ets.ResumeEditPeriod());
        if (!genommen)
            lauf.abgelehnt.insert(lief ? schritt : -schritt);
        if (const std::string abweichung = ets.IsEditPeriodLost() ? "" : Abweichung(geraet, ets, deviceId, anfang);
            !abweichung.empty())
            lauf.fehler.push_back("after step " + std::to_string(schritt) + ": " + abweichung);
    };
    folge.Bedienen();
    vfs.Clear();
    if (!ets.ResumeEditPeriod() || !geraet.inst.WriteDataToDb() || !geraet.inst.WriteBlob() || !ets.ReturnToEts(1))
        lauf.fehler.push_back("the return after the fault failed: " + ets.LastError());
    else if (const std::string abweichung = Abweichung(geraet, ets, deviceId, anfang); !abweichung.empty())
        lauf.fehler.push_back("after the return: " + abweichung);
    ets.OnEditPeriodResumed = nullptr;
    lauf.gespeichert = DumpStore(datei, {"device_param", "device_object", "sub_to_object", "sub_group", "device_blob"});
    if (!lauf.fehler.empty())
        lauf.fehler.insert(lauf.fehler.end(), folge.Protokoll().begin(), folge.Protokoll().end());
    return lauf;
}

// The sequence twice, each time in an editing period on a copy of the store vorlage (the demo
// project, not open): with a fault that zufall picks (a full disk, an I/O error or a read-only
// file at the n-th write, sync or truncate, once, twice or for some steps), then without it and
// with the steps the store refused left out, and once more without it, each step taken back
// once before it is done. Each run holds (FehlerLauf), and the first two keep the same project
// (ETS's link table by its links: a period begun again numbers its rows anew). Failures as text.
inline std::vector<std::string> OhneUndMitFehler(const std::filesystem::path& vorlage, int32_t deviceId,
                                                 std::span<const uint8_t> bytes, std::mt19937& zufall)
{
    constexpr TEtsFaultVfs::TCall kRufe[] = {TEtsFaultVfs::kWrite, TEtsFaultVfs::kSync, TEtsFaultVfs::kTruncate,
                                             TEtsFaultVfs::kAll};
    constexpr int kCodes[] = {SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY};
    TPlattenFehler platte{{kRufe[zufall() % 4], zufall() % 2 == 0, false, static_cast<int>(zufall() % 4),
                           zufall() % 3 == 0 ? -1 : 1 + static_cast<int>(zufall() % 2), kCodes[zufall() % 3]}};
    platte.ab = static_cast<int>(zufall() % 8);
    platte.bis = platte.ab + 1 + static_cast<int>(zufall() % 6);
    TEtsFaultVfs::Platte();
    const std::filesystem::path datei = vorlage.string() + ".lauf";
    std::vector<TFehlerLauf> laeufe;
    std::vector<std::string> fehler;
    // The third run, without the fault, takes each step back once before it is done.
    for (const int lauf : {0, 1, 2}) {
        const bool mitFehler = lauf == 0;
        std::error_code ec;
        std::filesystem::copy_file(vorlage, datei, std::filesystem::copy_options::overwrite_existing, ec);
        TEts2Cdi ets(nullptr, "244_ID", false);
        if (ec || !ets.OpenProjectStore(datei))
            return {"the store cannot be copied and opened: " + datei.string()};
        laeufe.push_back(mitFehler ? FehlerLauf(ets, datei, deviceId, bytes, platte)
                                   : FehlerLauf(ets, datei, deviceId, bytes, std::nullopt,
                                                lauf == 1 ? laeufe[0].abgelehnt : std::set<int>{}, lauf == 2));
        ets.CloseProjectStore();
        std::filesystem::remove(datei, ec);
        fehler.insert(fehler.end(), laeufe.back().fehler.begin(), laeufe.back().fehler.end());
    }
    // ETS's link table by its links, in their order.
    const auto links = [](std::string d) {
        const std::size_t von = d.find("== sub_to_object\n") + 17, bis = d.find("== sub_group");
        std::multiset<std::string> zeilen;
        for (std::size_t z = von; z < bis; z = d.find('\n', z) + 1)
            zeilen.insert(d.substr(d.find('|', z), d.find('\n', z) + 1 - d.find('|', z)));
        return d.replace(von, bis - von, std::accumulate(zeilen.begin(), zeilen.end(), std::string()));
    };
    const std::string a = links(laeufe[0].gespeichert), b = links(laeufe[1].gespeichert);
    if (fehler.empty() && a != b) {
        const std::size_t da = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
        const std::size_t zeile = a.rfind('\n', da) + 1, tabelle = a.rfind("== ", da);
        const auto bis = [](const std::string& d, std::size_t von) { return d.substr(von, d.find('\n', von) - von); };
        fehler.push_back("the return after the fault keeps another project than without its refused steps, in " +
                         bis(a, tabelle) + ": " + bis(a, zeile) + " against " + bis(b, zeile));
    }
    return fehler;
}

} // namespace Bedienfolge
