// TDeviceInstanzAz: look-ups among a node's children, deleting nodes and whole areas, and the
// change of the alarm centre's variant.

#include "miraval/devinst/DevInstAz.h"

#include "miraval/devinst/DevInstAz_p.h"
#include "miraval/devinst/EditorHost.h"
#include "quillon/UserMessages.h"
#include "tamsel/Tamsel.h"
#include "tessarin/AzAlarmierung.h"
#include "tessarin/AzAnzeige.h"
#include "tessarin/AzMelder.h"
#include "tessarin/AzOrdnerAnzeige.h"
#include "tessarin/AzScharfUnscharfQuittierungSsb.h"
#include "tessarin/AzScharfschaltungSsb.h"
#include "win32/MessageBox.h"

#include <vector>

namespace {

// The fixed names of the displays, as the messages about their objects name them.
const char* const AnzeigeName[4] = {"Anzeige 1", "Anzeige 2", "Anzeige 3", "Anzeige 4"};

// Locks the tree of a project window against repainting while it lives.
class TTreeNodesUpdate {
public:
    // Begins the tree update when constructed and ends it in the destructor, so every way out of
    // the guarding scope pairs BeginTreeUpdate with EndTreeUpdate for the same window.
    TTreeNodesUpdate(TEditorHost& host, TFormVerw* fenster) : m_host(host), m_fenster(fenster)
    {
        m_host.BeginTreeUpdate(m_fenster);
    }
    ~TTreeNodesUpdate() { m_host.EndTreeUpdate(m_fenster); }
    // Copying is deleted because each copy's destructor would call EndTreeUpdate again for a
    // single BeginTreeUpdate.
    TTreeNodesUpdate(const TTreeNodesUpdate&) = delete;
    TTreeNodesUpdate& operator=(const TTreeNodesUpdate&) = delete;

private:
    TEditorHost& m_host;
    TFormVerw* m_fenster;
};

} // namespace

// Only sets m_abbrechen to true; nothing in this file reads it or sets it back to false.
void TDeviceInstanzAz::SetMelderHinzufuegenAbbrechen()
{
    LOG_FKT("TDeviceInstanzAz::SetMelderHinzufuegenAbbrechen");
    m_abbrechen = true;
}

// ---- Children ------------------------------------------------------------------------------------

TDataBasis* TDeviceInstanzAz::FindeKind(TDataBasis* parent, int typ, const std::function<bool(TDataBasis&)>& test)
{
    // A null parent gives null, so a failed outer look-up can be passed straight into another
    // look-up or a Delete function.
    if (parent == nullptr)
        return nullptr;
    // A copy of the child handles: the test may look records up.
    std::vector<int32_t> kinder;
    // Entries whose Typ is 2 are left out before any record is looked up.
    auto [von, bis] = GetChildIteratorPair(parent);
    for (auto it = von; it != bis; ++it)
        if (it->second.Typ != 2)
            kinder.push_back(it->second.Handle);
    // The first child in the parent's order that has the wanted type and passes the test wins; an
    // empty test compares only the type.
    for (int32_t handle : kinder)
        if (TDataBasis* kind = FindHandle(handle); kind != nullptr && kind->GetTyp() == typ && (!test || test(*kind)))
            return kind;
    return nullptr;
}

TDataBasis* TDeviceInstanzAz::GetPointerInstOrdnerAlarmierung(TDataBasis* parent)
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstOrdnerAlarmierung");
    // Finds the first child of that folder type, or null.
    return FindeKind(parent, AzTyp::OrdnerAlarmierung);
}

TDataBasis* TDeviceInstanzAz::GetPointerInstOrdnerSB(TDataBasis* parent)
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstOrdnerSB");
    return FindeKind(parent, AzTyp::OrdnerSicherungsBereich);
}

TDataBasis* TDeviceInstanzAz::GetPointerInstOrdnerSS(TDataBasis* parent)
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstOrdnerSS");
    return FindeKind(parent, AzTyp::OrdnerScharfschaltung);
}

TAzAnzeige* TDeviceInstanzAz::GetPointerInstAnzeige(TDataBasis* ordner, uint8_t nummer)
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstAnzeige");
    // A child of type Anzeige that is not a TAzAnzeige fails the test, so the outer cast only ever
    // sees a display or null.
    return dynamic_cast<TAzAnzeige*>(FindeKind(ordner, AzTyp::Anzeige, [nummer](TDataBasis& node) {
        auto* anzeige = dynamic_cast<TAzAnzeige*>(&node);
        if (anzeige == nullptr)
            return false;
        T_DB_EnumAzAnzeige::TEnumAnzeigeNr nr{};
        anzeige->GetAnzeigeNr(nr);
        return nr == nummer;
    }));
}

// ---- Removing nodes ------------------------------------------------------------------------------

void TDeviceInstanzAz::Entfernen(TDataBasis* node)
{
    // Removes the record with DeleteDatenSatzAndNext, then the node in the project window's tree,
    // and finally the pointer from the instance's list.
    DeleteDatenSatzAndNext(node);
    GetHost().DeleteNode(GetFormVerw(), node);
    DeletePointerFromList(node);
}

bool TDeviceInstanzAz::DeleteAzMelder(TDataBasis* node)
{
    LOG_FKT("TDeviceInstanzAz::DeleteAzMelder");
    auto* melder = dynamic_cast<TAzMelder*>(node);
    if (melder == nullptr)
        return false;
    const int32_t nr = melder->GetMelderNr();
    const std::string text = "Eingang Nr." + std::to_string(nr) + " wird gelöscht.";
    TEditorHost& host = GetHost();
    // The dialog runs from 0 to 5 in steps of 1; the five calls to weiter below raise it to 5 just
    // before StopDlgProgress.
    host.StartDlgProgress("Eingang löschen", text, 0, 5, 1);
    int schritt = 0;
    auto weiter = [&] { host.SetDlgProgress(++schritt, text); };

    // A sabotage input of a switching device: its area's arming node may have it assigned.
    const int bereich = melder->GetSicherungsBereichMelder();
    // Only an input of kind 3 whose area is 1 to 4 counts; for area 2, the arming node of area 2
    // is asked whether input nr is assigned to it.
    const bool saboSe = melder->GetMelderArt() == 3 && bereich >= 1 && bereich <= 4;
    TAzScharfschaltungSsb* ssb = saboSe ? GetPointerInstScharfschaltungSsb(static_cast<uint8_t>(bereich)) : nullptr;
    const bool zugeordnet = ssb != nullptr && ssb->CheckMelderSaboSeLinked(nr);
    if (zugeordnet) {
        const int antwort = Meldung("Die Sabotage Schalteinrichtung ist in der Scharfschaltung zugeordnet. \n\r"
                                    "Soll diese Zuordnung gelöscht werden?",
                                    "Sabotage Schalteinrichtung", MB_YESNO | MB_ICONQUESTION);
        // Any answer other than yes closes the dialog and returns false before anything is
        // changed.
        if (antwort != IDYES) {
            host.StopDlgProgress();
            return false;
        }
    }
    weiter();
    // The detector's objects are switched off before any state is touched; if that fails, the
    // number stays used and the node stays in place.
    if (!SchalteObjekte(melder, 0, MelderObjektNr(nr))) {
        host.StopDlgProgress();
        return false;
    }
    weiter();
    // Frees the number so a new detector can take it again.
    m_melderNrUsed.remove(nr);
    // The gate's rebuild judges the records: what ETS keeps of the device's parameters is no
    // part of them (its objects went with SchalteObjekte above).
    if (!m_nachbau)
        melder->ClearDbParameter();
    weiter();
    // The input counter drops only after the node is gone, and the status bar then shows the new
    // count.
    Entfernen(melder);
    --m_eingaenge;
    ModifyAzStatusleisteAnzahlMedler();
    weiter();
    if (saboSe) {
        // The arming node must not keep a deleted detector as a switching device's input, nor
        // offer its number again.
        if (zugeordnet)
            ssb->UnlinkMelderNrSaboSe(nr);
        ClearMelderSaboSeFromList(nr, static_cast<uint8_t>(bereich));
    }
    weiter();
    host.StopDlgProgress();
    // The window's synchronisation is posted, not called, so it runs after this deletion has
    // returned.
    PostMessage(host.GetHandle(), UM_AbgleichFormVerw, 0, 0);
    return true;
}

bool TDeviceInstanzAz::DeleteAzAlleMelderSb(TDataBasis* bereich)
{
    LOG_FKT("TDeviceInstanzAz::DeleteAzAlleMelderSb");
    // The handles are collected first, because every deletion changes the area's children.
    std::vector<int32_t> melder;
    if (bereich != nullptr) {
        auto [von, bis] = GetChildIteratorPair(bereich);
        for (auto it = von; it != bis; ++it)
            if (it->second.Typ == AzTyp::Melder)
                melder.push_back(it->second.Handle);
    }
    {
        // The tree stays locked for all the deletions and is unlocked when the block ends, before
        // the status bar and the posted synchronisation.
        TTreeNodesUpdate sperre(GetHost(), GetFormVerw());
        for (int32_t handle : melder)
            if (TDataBasis* node = FindHandle(handle))
                DeleteAzMelder(node);
    }
    ModifyAzStatusleisteAnzahlMedler();
    PostMessage(GetHost().GetHandle(), UM_AbgleichFormVerw, 0, 0);
    return true;
}

bool TDeviceInstanzAz::DeleteVerdrahteterMelder(TDataBasis* node)
{
    LOG_FKT("TDeviceInstanzAz::DeleteVerdrahteterMelder");
    auto* melder = dynamic_cast<TAzMelder*>(node);
    // If the objects cannot be switched off, false is returned and the record and node stay.
    if (melder == nullptr || !SchalteObjekte(melder, 0, ObjektNr::VerdrahteterMelder))
        return false;
    // Unlike DeleteAzMelder, the parameters are cleared even during a rebuild.
    melder->ClearDbParameter();
    Entfernen(melder);
    // Made again it counts again: the counter must stay what a load of the same tree counts.
    --m_eingaenge;
    ModifyAzStatusleisteAnzahlMedler();
    PostMessage(GetHost().GetHandle(), UM_AbgleichFormVerw, 0, 0);
    return true;
}

bool TDeviceInstanzAz::DeleteAzAlarmierung(TDataBasis* ordner, uint8_t typ)
{
    LOG_FKT("TDeviceInstanzAz::DeleteAzAlarmierung");
    TDataBasis* node = FindeKind(ordner, AzTyp::Alarmierung, [typ](TDataBasis& kind) {
        auto* alarm = dynamic_cast<TAzAlarmierung*>(&kind);
        T_DB_EnumAzAlarmierung::TEnumAlarmierungTyp t{};
        return alarm != nullptr && alarm->GetAlarmierungTyp(t) == typ;
    });
    // Only alarm types 3 to 6 are removed; type n+2 belongs to area n, so area 1 uses type 3 and
    // objects 5300.
    if (node != nullptr && typ >= 3 && typ <= 6) {
        SchalteObjekte(node, 0, AlarmierungObjektNr(typ));
        Entfernen(node);
    }
    return true;
}

bool TDeviceInstanzAz::DeleteScharfschaltungSsb(TDataBasis* node)
{
    LOG_FKT("TDeviceInstanzAz::DeleteScharfschaltungSsb");
    auto* ssb = dynamic_cast<TAzScharfschaltungSsb*>(node);
    if (ssb == nullptr)
        return false;
    const uint8_t bereich = static_cast<uint8_t>(ssb->GetScharfschaltBereich());
    // For area 2, m_physAdrSe[1] is cleared and objects 1750 are switched off; the node is removed
    // even when the area is out of range.
    if (BereichOk(bereich)) {
        m_physAdrSe[bereich - 1u].clear();
        SchalteObjekte(ssb, 0, ObjektNr::ScharfschaltungSsb(bereich));
    }
    Entfernen(ssb);
    return true;
}

bool TDeviceInstanzAz::DeleteScharfUnscharfQuittierungSsb(TDataBasis* node)
{
    LOG_FKT("TDeviceInstanzAz::DeleteScharfUnscharfQuittierungSsb");
    auto* quittierung = dynamic_cast<TAzScharfUnscharfQuittierungSsb*>(node);
    if (quittierung == nullptr)
        return false;
    const uint8_t bereich = static_cast<uint8_t>(quittierung->GetScharfschaltBereich());
    // For area 2 the acknowledgement's objects are 1760.
    if (BereichOk(bereich))
        SchalteObjekte(quittierung, 0, ObjektNr::ScharfUnscharfQuittierungSsb(bereich));
    Entfernen(quittierung);
    return true;
}

bool TDeviceInstanzAz::DeleteScharfschaltBereich(TDataBasis* ordner, int16_t typ)
{
    LOG_FKT("TDeviceInstanzAz::DeleteScharfschaltBereich");
    TDataBasis* bereich = FindeKind(ordner, typ);
    if (bereich == nullptr)
        return true;
    // A missing child gives null, the cast in the Delete function fails, and the area node then
    // stays; the area is removed only when both children were.
    const bool ssb = DeleteScharfschaltungSsb(FindeKind(bereich, AzTyp::ScharfschaltungSsb));
    const bool quittierung = DeleteScharfUnscharfQuittierungSsb(FindeKind(bereich, AzTyp::ScharfUnscharfQuittierungSsb));
    if (ssb && quittierung)
        Entfernen(bereich);
    return true;
}

bool TDeviceInstanzAz::DeleteSicherungsBereich(TDataBasis* ordner, int16_t typ)
{
    LOG_FKT("TDeviceInstanzAz::DeleteSicherungsBereich");
    if (TDataBasis* bereich = FindeKind(ordner, typ)) {
        // The detectors are removed first, each with its own progress dialog and question, and the
        // area node last.
        DeleteAzAlleMelderSb(bereich);
        Entfernen(bereich);
    }
    return true;
}

bool TDeviceInstanzAz::DeleteAzAnzeige(TDataBasis* ordner, uint8_t nummer)
{
    LOG_FKT("TDeviceInstanzAz::DeleteAzAnzeige");
    TAzAnzeige* anzeige = GetPointerInstAnzeige(ordner, nummer);
    // Numbers above 3 are ignored, which keeps AnzeigeName and ObjektNr::Anzeige in range: display
    // 2 is "Anzeige 3" with objects 6300.
    if (anzeige == nullptr || nummer > 3)
        return true;
    // Objects are switched only for a display marked present; a failure is reported but does not
    // stop the removal.
    if (anzeige->GetStatusAnzeigeVorhanden()) {
        if (!SchalteObjekte(anzeige, 0, ObjektNr::Anzeige(nummer)))
            Meldung(std::string("Die Objekte der ") + AnzeigeName[nummer] + "konnten nicht gelöscht werden.",
                    "DeviceInstanzAz::CreateAzAnzeige", MB_OK);
    }
    // The display's parameter must not keep areas of a display that is gone.
    anzeige->SetAnzeigeSsb(0);
    anzeige->WriteDataToDb();
    Entfernen(anzeige);
    return true;
}

// ---- Variant change ------------------------------------------------------------------------------

bool TDeviceInstanzAz::ModifyAzAnzeigen(HWND owner, TDataBasis* ordnerNode, uint32_t variante)
{
    LOG_FKT("TDeviceInstanzAz::ModifyAzAnzeigen");
    auto* ordner = dynamic_cast<TAzOrdnerAnzeige*>(ordnerNode);
    if (ordner == nullptr)
        return false;
    int bereiche = 0;
    // Counts the areas 1 to 4 the variant contains.
    for (int n = 1; n <= 4; ++n)
        bereiche += BereichVorhanden(variante, n) ? 1 : 0;
    auto nachziehen = [&](uint8_t nummer) {
        if (TAzAnzeige* anzeige = GetPointerInstAnzeige(ordner, nummer)) {
            anzeige->ModifyAnzeigeSsb(variante);
            ordner->ModifyQuittierungMelder(anzeige->GetAnzeigeSsb(),
                                            static_cast<T_DB_EnumAzAnzeige::TEnumAnzeigeNr>(nummer));
            return true;
        }
        return false;
    };
    auto loeschen = [&](uint8_t nummer) {
        if (GetPointerInstAnzeige(ordner, nummer) == nullptr)
            return;
        DeleteAzAnzeige(ordner, nummer);
        // After a display is deleted, its acknowledgement entry in the folder is set to 0.
        ordner->ModifyQuittierungMelder(0, static_cast<T_DB_EnumAzAnzeige::TEnumAnzeigeNr>(nummer));
    };
    auto haben = [&](uint8_t nummer) {
        // A display that is missing is created and then updated again, so it gets the variant's
        // areas like the others.
        if (!nachziehen(nummer)) {
            CreateAzAnzeige(owner, ordner, variante, nummer, true);
            nachziehen(nummer);
        }
    };
    // Displays 0 and 1 are only updated and are never created or deleted here.
    nachziehen(0);
    nachziehen(1);
    // With no areas, displays 2 and 3 go; with one area, display 2 stays or is created and 3 goes;
    // with two or more, both stay or are created.
    if (bereiche == 0) {
        loeschen(2);
        loeschen(3);
    } else {
        haben(2);
        if (bereiche >= 2)
            haben(3);
        else
            loeschen(3);
    }
    return true;
}

bool TDeviceInstanzAz::ModifyVarianteAz(HWND owner, TDataBasis* ordnerSB, int32_t& anzahl, uint32_t variante,
                                        TDataBasis* ordnerAnzeige, TDataBasis* ordnerAlarmierung,
                                        TDataBasis* ordnerSS)
{
    LOG_FKT("TDeviceInstanzAz::ModifyVarianteAz");
    // The display and alarm folders may be null; ModifyAzAnzeigen then returns false without
    // effect, and its result is not used.
    if (ordnerSB == nullptr || ordnerSS == nullptr)
        return false;
    bool ergebnis = true;
    int32_t bereiche = 0;
    for (int n = 1; n <= 4; ++n) {
        const auto bereich = static_cast<uint8_t>(n);
        if (BereichVorhanden(variante, n)) {
            // For n = 3 these are record types 6129 and 6134 and alarm type 5; each result is
            // ANDed into ergebnis, so one failure makes the result false without stopping the
            // loop.
            ergebnis &= CreateSicherungsBereich1(owner, ordnerSB, true, static_cast<int16_t>(AzTyp::SicherungsBereich1 + n - 1));
            ergebnis &= CreateScharfschaltBereich(owner, ordnerSS, true, static_cast<int16_t>(AzTyp::ScharfschaltBereich1 + n - 1));
            ergebnis &= CreateAzAlarmierung(owner, ordnerAlarmierung, true, static_cast<uint8_t>(n + 2));
            ++bereiche;
        } else {
            ergebnis &= DeleteSicherungsBereich(ordnerSB, static_cast<int16_t>(AzTyp::SicherungsBereich1 + n - 1));
            ergebnis &= DeleteScharfschaltBereich(ordnerSS, static_cast<int16_t>(AzTyp::ScharfschaltBereich1 + n - 1));
            // The flags of an area that is gone are reset at index n-1 along with its nodes, and
            // its list of sabotage inputs is emptied.
            m_uegScharf[bereich - 1u] = false;
            m_uegEinbruch[bereich - 1u] = false;
            m_saboSe[bereich - 1u].clear();
            ergebnis &= DeleteAzAlarmierung(ordnerAlarmierung, static_cast<uint8_t>(n + 2));
        }
    }
    ModifyAzAnzeigen(owner, ordnerAnzeige, variante);
    anzahl = bereiche;
    TAzMelder* verdrahtet = GetPointerVerdrahteterMelder();
    // The wired detector exists exactly when at least one area does: it is updated or created, or
    // deleted when no area is left.
    if (bereiche > 0) {
        if (verdrahtet != nullptr)
            verdrahtet->ChangeVarianteAz(variante);
        else
            CreateAzMelder(owner, ordnerSB, MelderArt::Verdrahtet, true);
    } else if (verdrahtet != nullptr) {
        DeleteVerdrahteterMelder(verdrahtet);
    }
    return ergebnis;
}
