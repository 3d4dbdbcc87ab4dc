// TDeviceInstanzAz: the default structure of a new alarm centre and the creation of every
// node kind, also used later with the show flag set (variant change, adding detectors).
//
// Every creation: the kind's own settings, then position, record, Write, registration and,
// when asked, the tree node; then the kind's follow-up (children, communication objects).

#include "miraval/devinst/DevInstAz.h"

#include "miraval/devinst/DevInstAz_p.h"
#include "miraval/devinst/EditorHost.h"
#include "quillon/ObjektBasis.h"
#include "tamsel/Tamsel.h"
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
#include "tessarin/SprAz.h"
#include "pellam/EibHandle.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <new>

namespace {

// Maps a security area 1..4 to its name. The table holds pointers to the language texts, so each
// call returns whatever those texts hold at that moment. Area 1 reads index 0, and the caller must
// keep bereich in range.
const std::string& SicherungsBereichName(int bereich)
{
    static const std::string* const namen[4] = {&SprAz::Txt10084, &SprAz::Txt10085, &SprAz::Txt10086,
                                                &SprAz::Txt10087};
    return *namen[bereich - 1];
}

// Same scheme for arming areas: bereich reads namen[bereich - 1]. CreateScharfschaltBereich checks
// that n is 1..4 before it calls this.
const std::string& ScharfschaltBereichName(int bereich)
{
    static const std::string* const namen[4] = {&SprAz::Txt10092, &SprAz::Txt10093, &SprAz::Txt10094,
                                                &SprAz::Txt10095};
    return *namen[bereich - 1];
}

// Detector names by area kind 0..6.
const std::string& MelderName(uint8_t art)
{
    static const std::string* const namen[7] = {&SprAz::Txt10047, &SprAz::Txt10048, &SprAz::Txt10049,
                                                &SprAz::Txt10050, &SprAz::Txt10088, &SprAz::Txt10089,
                                                &SprAz::Txt10090};
    // art is used as an index without a check; MelderAnlegen refuses any art above 6 before it
    // gets here.
    return *namen[art];
}

// The name of an alarm of kind typ (0..6).
std::string AlarmierungName(uint8_t typ)
{
    // Types 0..2 have fixed texts. From 3 on, a shared text gets a running number typ - 2, so typ
    // 3 gives suffix 1 and typ 6 gives suffix 4. This matches the areas 1..4 that
    // CreateAzAlarmierung receives as typ n + 2. The result is returned by value because the
    // default case builds a new string.
    switch (typ) {
    case 0: return SprAz::Txt10113;
    case 1: return SprAz::Txt10114;
    case 2: return SprAz::Txt10115;
    default: return SprAz::Txt10116 + " " + std::to_string(typ - 2);
    }
}

std::string AnzeigeName(uint8_t nummer)
{
    // Display numbers are zero-based inside and one-based in the name: nummer 0 gives suffix 1,
    // and nummer 3 gives suffix 4.
    return SprAz::Txt10171 + " " + std::to_string(nummer + 1);
}

// "Die maximale Anzahl an Eingängen ist erreicht." LF CR "Es kann kein neuer Eingang erzeugt
// werden." (9213), caption "Achtung" (9001).
constexpr const char* TextEingaengeVoll =
    "Die maximale Anzahl an Eingängen ist erreicht.\n\rEs kann kein neuer Eingang erzeugt werden.";
constexpr const char* CaptionAchtung = "Achtung";

} // namespace

// ---- Common steps --------------------------------------------------------------------------------

template <class T>
std::unique_ptr<T> TDeviceInstanzAz::Neu(HWND owner, TDataBasis* parent, const std::string& name)
{
    // Builds a node of kind T under the parent's system and handle, then converts its handle
    // through the EIB handle. Null means no parent, no EIB handle, no memory, or a converted
    // handle of zero or below. Nothing is written or listed yet; CreateScharfschaltungSsb releases
    // the handle itself when it drops such a node.
    if (parent == nullptr || GetEibHandle() == nullptr)
        return nullptr;
    std::unique_ptr<T> node;
    try {
        // Every kind T needs a constructor taking owner, system, parent handle, name and an int,
        // and 0 is passed for the last.
        node = std::make_unique<T>(owner, parent->GetSystem(), parent->GetHandle(), name, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    node->KonvertHandle(GetEibHandle());
    if (node->GetHandle() <= 0)
        return nullptr;
    return node;
}

// Registers a node made by Neu. The position is set before Write, so the written record sees it;
// then ownership moves to the list through SetPointer2List. The returned pointer belongs to the
// list, not the caller. The registry check runs after the move, so on a clash nothing may touch
// the raw pointer again, and callers only test for null.
template <class T>
T* TDeviceInstanzAz::Anlegen(std::unique_ptr<T> node, TDataBasis* parent, int position, bool zeigen,
                             TFormVerw* fenster)
{
    T* roh = node.get();
    static_cast<TDataBasis*>(roh)->SetPosId(position);
    if (TDatenStruktur* record = GetDatenSatz(roh))
        roh->Write(*record);
    SetPointer2List(std::move(node));
    if (FindHandle(roh->GetHandle()) != roh)
        return nullptr; // the handle was taken: the registry kept its node, this one is gone
    // The tree node is added only after registration succeeded, in the form the caller passes.
    // Detectors pass the active form; every other kind passes GetFormVerw().
    if (zeigen)
        GetHost().AddChildNode2Data(fenster, parent, roh, true);
    return roh;
}

// With no system node the default variant is used, so a folder built while no root can be found
// gets the default set of areas.
uint32_t TDeviceInstanzAz::AktuelleVariante() const
{
    const TAzSystem* system = GetPointerInstAzSystem();
    return system != nullptr ? system->GetParamVarianteAz() : TAzSystem::kVarianteDefault;
}

// Passes value, parameter number and offset to ModifyObject, with its last argument fixed to true.
// Only CreateAzAnzeige and MelderAnlegen look at the result, which tells whether the objects could
// be switched.
bool TDeviceInstanzAz::SchalteObjekte(TDataBasis* node, int wert, int paramNr, int offset)
{
    return node->ModifyObject(wert, paramNr, offset, true);
}

// Does nothing when the object number resolves to no object.
void TDeviceInstanzAz::SetzeAuswahlGrenze(int32_t objektNr)
{
    if (TObjektBasis* objekt = GetObjectFromObjectNr(objektNr))
        SetzeAuswahlGrenze(*objekt);
}

void TDeviceInstanzAz::SetzeAuswahlGrenze(TObjektBasis& objekt)
{
    // Limits the object to one selectable group address, then writes its record again so the
    // record holds the limit.
    objekt.SetNumberSelectableGrpAdr(1);
    if (TDatenStruktur* record = GetDatenSatz(&objekt))
        objekt.Write(*record);
}

// ---- The new device ------------------------------------------------------------------------------

bool TDeviceInstanzAz::CreateNewDevice(HWND owner)
{
    LOG_FKT("TDeviceInstanzAz::CreateNewDevice");
    // Builds with the default variant.
    return CreateNewDevice(owner, TAzSystem::kVarianteDefault);
}

bool TDeviceInstanzAz::CreateNewDevice(HWND owner, uint32_t variante)
{
    LOG_FKT("TDeviceInstanzAz::CreateNewDevice");
    // m_aufbau stays true for the whole build, and CreateSicherungsBereich1 reads it to leave out
    // its progress dialog. Every exit below sets it back to false.
    m_aufbau = true;
    ClearDatenStream();
    // The whole tree is made anew: nothing the bookkeeping holds belongs to it any more.
    m_melderNrUsed.clear();
    m_eingaenge = 0;
    m_melderGrpAdr.clear();
    for (auto& liste : m_saboSe)
        liste.clear();
    for (auto& liste : m_physAdrSe)
        liste.clear();
    m_uegScharf = {};
    m_uegEinbruch = {};
    // InitData runs before the EIB handle is checked. Either failure ends the build before any
    // node exists.
    if (!InitData() || GetEibHandle() == nullptr) {
        m_aufbau = false;
        return false;
    }

    std::unique_ptr<TAzSystem> root;
    try {
        // The root has no parent, so system and handle are 0. It is built directly, not through
        // Neu, because Neu needs a parent.
        root = std::make_unique<TAzSystem>(owner, 0, 0, GetDeviceText(), GetEtsDeviceId(), GetCreationMarker(), 0);
    } catch (const std::bad_alloc&) {
        m_aufbau = false;
        return false;
    }
    root->KonvertHandle(GetEibHandle());
    // Its address as ETS has it, as a load gives it: a take-back that cannot read ETS keeps the record's.
    root->SetPhysAdr(GetPhysAdr(GetEtsDeviceId()));
    root->SetParamVarianteAz(variante);
    // The depth the variant change gives the variant's areas (none: the constructor's).
    root->SetEreignisspeichertiefe(AnzahlBereiche(variante));
    TAzSystem* system = root.get();
    // The root is written and listed by hand, without Anlegen's registry check. SetDevice then
    // makes it the device node that the children below hang from.
    if (TDatenStruktur* record = GetDatenSatz(system))
        system->Write(*record);
    SetPointer2List(std::move(root));
    SetDevice(system);

    // Fixed order of the top-level children, each placing itself at its own position 1..7 under
    // the root. All pass zeigen false, so the build adds no tree nodes. Their results are not
    // checked: a child that fails is simply missing, and the build still returns true.
    CreateAzEditierbareTexte(owner, system, false);
    CreateAzOrdnerSicherungsBereich(owner, system, false);
    CreateAzOrdnerScharfschaltung(owner, system, false);
    CreateAzOrdnerAlarmierung(owner, system, false);
    CreateAzOrdnerAnzeige(owner, system, false);
    CreateAzOrdnerSicherheitStoerung(owner, system, false);
    CreateAzDatumUhrzeit(owner, system, false);

    // The gate's rebuild judges the records: what ETS keeps of the device's parameters is no
    // part of them.
    if (!m_nachbau)
        WriteDataToDb();
    m_aufbau = false;
    return true;
}

// ---- Nodes under the root ------------------------------------------------------------------------

bool TDeviceInstanzAz::CreateAzEditierbareTexte(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzEditierbareTexte");
    // Return values differ among the creators on an existing node. This one, the folders and most
    // single nodes return false. CreateAzAlarmierung, CreateAzAlarmdauer,
    // CreateScharfschaltBereich and CreateSicherungsBereich1 return true.
    if (FindeKind(parent, AzTyp::EditierbareTexte) != nullptr)
        return false;
    auto node = Neu<TAzEditierbareTexte>(owner, parent, SprAz::Txt10025);
    if (!node)
        return false;
    TAzEditierbareTexte* texte = Anlegen(std::move(node), parent, 1, zeigen, GetFormVerw());
    if (texte == nullptr)
        return false;
    // Caches the node for GetPointerInstEdtitierbareTexte.
    m_textKnoten = texte;
    return true;
}

TAzEditierbareTexte* TDeviceInstanzAz::GetPointerInstEdtitierbareTexte(HWND owner, TDataBasis* parent)
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstEdtitierbareTexte");
    // Tries three ways in order: the cached node, then an existing child taken into the cache,
    // then a new node created and shown at position 1. If Anlegen fails, the cache becomes null
    // and null is returned, so the next call tries again.
    if (m_textKnoten != nullptr)
        return m_textKnoten;
    if (auto* vorhanden = dynamic_cast<TAzEditierbareTexte*>(FindeKind(parent, AzTyp::EditierbareTexte))) {
        m_textKnoten = vorhanden;
        return m_textKnoten;
    }
    auto node = Neu<TAzEditierbareTexte>(owner, parent, SprAz::Txt10025);
    if (!node)
        return nullptr;
    m_textKnoten = Anlegen(std::move(node), parent, 1, true, GetFormVerw());
    return m_textKnoten;
}

bool TDeviceInstanzAz::CreateAzOrdnerSicherungsBereich(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzOrdnerSicherungsBereich");
    if (FindeKind(parent, AzTyp::OrdnerSicherungsBereich) != nullptr)
        return false;
    auto node = Neu<TAzOrdnerSicherungsBereich>(owner, parent, SprAz::Txt10026);
    if (!node)
        return false;
    TDataBasis* ordner = Anlegen(std::move(node), parent, 2, zeigen, GetFormVerw());
    if (ordner == nullptr)
        return false;
    // Positions under this folder: fire 1, hold-up 2, the wired detector 3 (from
    // EingangsPosition), tamper contact 4, and area n at 4 + n, i.e. 5..8.
    CreateSicherungsBereichFeuer(owner, ordner, zeigen);
    CreateSicherungsBereichUeberfall(owner, ordner, zeigen);
    CreateAzMelder(owner, ordner, MelderArt::Verdrahtet, zeigen);
    CreateAzSabotageKontakt(owner, ordner, zeigen);
    const uint32_t variante = AktuelleVariante();
    // Only areas the variant has are made. The type id SicherungsBereich1 + n - 1 is turned back
    // into n by CreateSicherungsBereich1: for n = 3 it passes SicherungsBereich1 + 2, which
    // becomes 3 again.
    for (int n = 1; n <= 4; ++n)
        if (BereichVorhanden(variante, n))
            CreateSicherungsBereich1(owner, ordner, zeigen, static_cast<int16_t>(AzTyp::SicherungsBereich1 + n - 1));
    return true;
}

bool TDeviceInstanzAz::CreateAzOrdnerScharfschaltung(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzOrdnerScharfschaltung");
    if (FindeKind(parent, AzTyp::OrdnerScharfschaltung) != nullptr)
        return false;
    auto node = Neu<TAzOrdnerScharfschaltung>(owner, parent, SprAz::Txt10091);
    if (!node)
        return false;
    TDataBasis* ordner = Anlegen(std::move(node), parent, 3, zeigen, GetFormVerw());
    if (ordner == nullptr)
        return false;
    // The folder's own objects are switched before its areas exist.
    SchalteObjekte(ordner, 1, ObjektNr::OrdnerScharfschaltung);
    const uint32_t variante = AktuelleVariante();
    // Arming areas come at positions 1..4 (position n), each only if the variant has area n.
    for (int n = 1; n <= 4; ++n)
        if (BereichVorhanden(variante, n))
            CreateScharfschaltBereich(owner, ordner, zeigen, static_cast<int16_t>(AzTyp::ScharfschaltBereich1 + n - 1));
    return true;
}

bool TDeviceInstanzAz::CreateAzOrdnerAlarmierung(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzOrdnerAlarmierung");
    if (FindeKind(parent, AzTyp::OrdnerAlarmierung) != nullptr)
        return false;
    auto node = Neu<TAzOrdnerAlarmierung>(owner, parent, SprAz::Txt10106);
    if (!node)
        return false;
    TDataBasis* ordner = Anlegen(std::move(node), parent, 4, zeigen, GetFormVerw());
    if (ordner == nullptr)
        return false;
    // Types 0 and 1 are always made, then type n + 2 (3..6) for each area the variant has, each at
    // position typ + 1; type 2 is not made here. Alarm duration and EIB objects follow at
    // positions 8 and 9.
    CreateAzAlarmierung(owner, ordner, zeigen, 0);
    CreateAzAlarmierung(owner, ordner, zeigen, 1);
    const uint32_t variante = AktuelleVariante();
    for (int n = 1; n <= 4; ++n)
        if (BereichVorhanden(variante, n))
            CreateAzAlarmierung(owner, ordner, zeigen, static_cast<uint8_t>(n + 2));
    CreateAzAlarmdauer(owner, ordner, zeigen);
    CreateAzEibObjekteZurAlarmierung(owner, ordner, zeigen);
    return true;
}

bool TDeviceInstanzAz::CreateAzOrdnerAnzeige(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzOrdnerAnzeige");
    if (FindeKind(parent, AzTyp::OrdnerAnzeige) != nullptr)
        return false;
    auto node = Neu<TAzOrdnerAnzeige>(owner, parent, SprAz::Txt10165);
    if (!node)
        return false;
    TDataBasis* ordner = Anlegen(std::move(node), parent, 5, zeigen, GetFormVerw());
    if (ordner == nullptr)
        return false;
    const uint32_t variante = AktuelleVariante();
    // Displays 0 and 1 are always made; display 2 needs at least one area and display 3 at least
    // two. For example, a variant with one area gets displays 0..2.
    const int bereiche = AnzahlBereiche(variante);
    CreateAzAnzeige(owner, ordner, variante, 0, zeigen);
    CreateAzAnzeige(owner, ordner, variante, 1, zeigen);
    if (bereiche >= 1)
        CreateAzAnzeige(owner, ordner, variante, 2, zeigen);
    if (bereiche >= 2)
        CreateAzAnzeige(owner, ordner, variante, 3, zeigen);
    // The folder writes the union of the displays' masks: it learns them now, not only when
    // the device is loaded next, so a new device's parameters agree with its displays.
    auto* anzeigen = dynamic_cast<TAzOrdnerAnzeige*>(ordner);
    // The loop covers all four numbers; a display that was not made gives null and is skipped.
    for (uint8_t nummer = 0; anzeigen != nullptr && nummer <= 3; ++nummer)
        if (TAzAnzeige* anzeige = GetPointerInstAnzeige(ordner, nummer))
            anzeigen->ModifyQuittierungMelder(anzeige->GetAnzeigeSsb(),
                                              static_cast<TAzAnzeige::TEnumAnzeigeNr>(nummer));
    return true;
}

bool TDeviceInstanzAz::CreateAzOrdnerSicherheitStoerung(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzOrdnerSicherheitStoerung");
    if (FindeKind(parent, AzTyp::OrdnerSicherheitStoerung) != nullptr)
        return false;
    auto node = Neu<TAzOrdnerSicherheitStoerung>(owner, parent, SprAz::Txt10131);
    if (!node)
        return false;
    TDataBasis* ordner = Anlegen(std::move(node), parent, 6, zeigen, GetFormVerw());
    if (ordner == nullptr)
        return false;
    // Positions 1, 2 and 3: system security, then the UegR behaviour for bereich 0 and 1 at 2 +
    // bereich. The folder's objects are switched only after its children.
    CreateAzEibAlarmSystemSicherheit(owner, ordner, zeigen);
    CreateAzVerhaltenDurchUegRBeiScharf(owner, ordner, zeigen, 0);
    CreateAzVerhaltenDurchUegRBeiScharf(owner, ordner, zeigen, 1);
    SchalteObjekte(ordner, 1, ObjektNr::OrdnerSicherheitStoerung);
    return true;
}

bool TDeviceInstanzAz::CreateAzDatumUhrzeit(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzDatumUhrzeit");
    if (FindeKind(parent, AzTyp::DatumUhrzeit) != nullptr)
        return false;
    auto node = Neu<TAzDatumUhrzeit>(owner, parent, SprAz::Txt10148);
    if (!node)
        return false;
    // Position 7, the last of the root's children.
    TDataBasis* uhr = Anlegen(std::move(node), parent, 7, zeigen, GetFormVerw());
    if (uhr == nullptr)
        return false;
    SchalteObjekte(uhr, 1, ObjektNr::DatumUhrzeit);
    return true;
}

// ---- System monitoring ---------------------------------------------------------------------------

bool TDeviceInstanzAz::CreateAzEibAlarmSystemSicherheit(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzEibAlarmSystemSicherheit");
    if (FindeKind(parent, AzTyp::EibAlarmSystemSicherheit) != nullptr)
        return false;
    auto node = Neu<TAzEibAlarmSystemSicherheit>(owner, parent, SprAz::Txt10132);
    if (!node)
        return false;
    TAzEibAlarmSystemSicherheit* sicherheit = Anlegen(std::move(node), parent, 1, zeigen, GetFormVerw());
    if (sicherheit == nullptr)
        return false;
    // The heartbeat objects are switched, and their communication object limited to one group
    // address, only when the new node's heartbeat monitoring is on. The general objects are always
    // switched.
    if (sicherheit->GetStatusHeartBeatUeberwachung()) {
        SchalteObjekte(sicherheit, 1, ObjektNr::Heartbeat);
        SetzeAuswahlGrenze(ObjektNr::KomHeartbeat);
    }
    SchalteObjekte(sicherheit, 1, ObjektNr::EibAlarmSystemSicherheit);
    return true;
}

bool TDeviceInstanzAz::CreateAzVerhaltenDurchUegRBeiScharf(HWND owner, TDataBasis* parent, bool zeigen,
                                                           uint8_t bereich)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzVerhaltenDurchUegRBeiScharf");
    // Only bereich 0 and 1 are accepted. Unlike the other creators, this one does not look for an
    // existing child first.
    if (bereich > 1)
        return false;
    auto node = Neu<TAzVerhaltenDurchUegR>(owner, parent, bereich == 0 ? SprAz::Txt10147 : SprAz::Txt10246);
    if (!node)
        return false;
    node->SetUeGRBereich(static_cast<TAzVerhaltenDurchUegR::TEnumUeGBereich>(bereich));
    // Position 2 + bereich gives 2 and 3, after the system security at 1.
    return Anlegen(std::move(node), parent, 2 + bereich, zeigen, GetFormVerw()) != nullptr;
}

// ---- Alarming ------------------------------------------------------------------------------------

bool TDeviceInstanzAz::CreateAzAlarmierung(HWND owner, TDataBasis* parent, bool zeigen, uint8_t typ)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzAlarmierung");
    // typ must be 0..6; anything above is refused before any lookup.
    if (typ > 6)
        return false;
    // All alarms share one AzTyp, so the lookup also compares the alarm type through the
    // predicate. An alarm of the same type counts as already made, and true is returned.
    const bool vorhanden = FindeKind(parent, AzTyp::Alarmierung, [typ](TDataBasis& kind) {
                               auto* alarm = dynamic_cast<TAzAlarmierung*>(&kind);
                               T_DB_EnumAzAlarmierung::TEnumAlarmierungTyp t{};
                               return alarm != nullptr && alarm->GetAlarmierungTyp(t) == typ;
                           }) != nullptr;
    if (vorhanden)
        return true;
    auto node = Neu<TAzAlarmierung>(owner, parent, AlarmierungName(typ));
    if (!node)
        return false;
    node->SetAlarmierungTyp(static_cast<T_DB_EnumAzAlarmierung::TEnumAlarmierungTyp>(typ));
    TAzAlarmierung* alarm = Anlegen(std::move(node), parent, typ + 1, zeigen, GetFormVerw());
    if (alarm == nullptr)
        return false;
    // AlarmierungObjektNr(typ) selects the objects of this alarm type.
    SchalteObjekte(alarm, 1, AlarmierungObjektNr(typ));
    // Area alarms (typ 3..6) store their UegEinbruch status at index typ - 3, i.e. 0..3 for areas
    // 1..4.
    if (typ >= 3)
        m_uegEinbruch[typ - 3u] = alarm->GetStatusAlarmierungUegEinbruch();
    return true;
}

bool TDeviceInstanzAz::CreateAzAlarmdauer(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzAlarmdauer");
    if (FindeKind(parent, AzTyp::Alarmdauer) != nullptr)
        return true;
    auto node = Neu<TAzAlarmdauer>(owner, parent, SprAz::Txt10117);
    if (!node)
        return false;
    return Anlegen(std::move(node), parent, 8, zeigen, GetFormVerw()) != nullptr;
}

bool TDeviceInstanzAz::CreateAzEibObjekteZurAlarmierung(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzEibObjekteZurAlarmierung");
    if (FindeKind(parent, AzTyp::EibObjekteZurAlarmierung) != nullptr)
        return false;
    auto node = Neu<TAzEibObjekteZurAlarmierung>(owner, parent, SprAz::Txt10130);
    if (!node)
        return false;
    TDataBasis* objekte = Anlegen(std::move(node), parent, 9, zeigen, GetFormVerw());
    if (objekte == nullptr)
        return false;
    SchalteObjekte(objekte, 1, ObjektNr::EibObjekteZurAlarmierung);
    return true;
}

// ---- Displays ------------------------------------------------------------------------------------

bool TDeviceInstanzAz::CreateAzAnzeige(HWND owner, TDataBasis* parent, uint32_t variante, uint8_t nummer,
                                       bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzAnzeige");
    // Only nummer 0..3 is accepted, and there is no check for an existing display.
    if (nummer > 3)
        return false;
    const std::string name = AnzeigeName(nummer);
    auto node = Neu<TAzAnzeige>(owner, parent, name);
    if (!node)
        return false;
    node->SetAnzeigeNr(static_cast<T_DB_EnumAzAnzeige::TEnumAnzeigeNr>(nummer));
    // The display's mask is derived from the variant before Anlegen writes the record.
    // CreateAzOrdnerAnzeige reads it back through GetAnzeigeSsb.
    node->ModifyAnzeigeSsb(variante);
    node->SetDefaultName(name);
    TAzAnzeige* anzeige = Anlegen(std::move(node), parent, nummer + 1, zeigen, GetFormVerw());
    if (anzeige == nullptr)
        return false;
    // Objects are switched only for a display that reports itself present. If switching fails,
    // only a message is shown; the node stays and true is returned.
    if (anzeige->GetStatusAnzeigeVorhanden() && !SchalteObjekte(anzeige, 1, ObjektNr::Anzeige(nummer)))
        Meldung("Die Objekte der " + name + "konnten nicht erzeugt werden.", "DeviceInstanzAz::CreateAzAnzeige",
                MB_OK);
    return true;
}

// ---- Security areas and detectors ----------------------------------------------------------------

bool TDeviceInstanzAz::CreateSicherungsBereichFeuer(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateSicherungsBereichFeuer");
    if (FindeKind(parent, AzTyp::SicherungsBereichFeuer) != nullptr)
        return false;
    auto node = Neu<TAzSicherungsBereichFeuer>(owner, parent, SprAz::Txt10027);
    if (!node)
        return false;
    // Position 1 in the security folder; its one child is a detector of the fire kind.
    TDataBasis* bereich = Anlegen(std::move(node), parent, 1, zeigen, GetFormVerw());
    if (bereich == nullptr)
        return false;
    CreateAzMelder(owner, bereich, MelderArt::Feuer, zeigen);
    return true;
}

bool TDeviceInstanzAz::CreateSicherungsBereichUeberfall(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateSicherungsBereichUeberfall");
    if (FindeKind(parent, AzTyp::SicherungsBereichUeberfall) != nullptr)
        return false;
    auto node = Neu<TAzSicherungsBereichUeberfall>(owner, parent, SprAz::Txt10078);
    if (!node)
        return false;
    // Position 2, after the fire area; its child is a hold-up detector.
    TDataBasis* bereich = Anlegen(std::move(node), parent, 2, zeigen, GetFormVerw());
    if (bereich == nullptr)
        return false;
    CreateAzMelder(owner, bereich, MelderArt::Ueberfall, zeigen);
    return true;
}

bool TDeviceInstanzAz::CreateAzSabotageKontakt(HWND owner, TDataBasis* parent, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzSabotageKontakt");
    if (FindeKind(parent, AzTyp::SabotageKontakt) != nullptr)
        return false;
    auto node = Neu<TAzSabotageKontakt>(owner, parent, SprAz::Txt10083);
    if (!node)
        return false;
    // Position 4 follows the wired detector at 3.
    TDataBasis* kontakt = Anlegen(std::move(node), parent, 4, zeigen, GetFormVerw());
    if (kontakt == nullptr)
        return false;
    SchalteObjekte(kontakt, 1, ObjektNr::SabotageKontakt);
    // The tamper contact's communication object is limited to one group address, like the other
    // single inputs.
    SetzeAuswahlGrenze(ObjektNr::KomSabotageKontakt);
    return true;
}

bool TDeviceInstanzAz::CreateSicherungsBereich1(HWND owner, TDataBasis* parent, bool zeigen, int16_t typ)
{
    LOG_FKT("TDeviceInstanzAz::CreateSicherungsBereich1");
    const int n = typ - (AzTyp::SicherungsBereich1 - 1);
    if (n < 1 || n > 4)
        return false;
    TEditorHost& host = GetHost();
    // The progress dialog appears only when an area is added outside a full build (m_aufbau
    // false). During CreateNewDevice it stays hidden.
    const bool fortschritt = !m_aufbau;
    const std::string text = SprAz::Txt10217 + std::to_string(n) + " " + SprAz::Txt10218;
    int schritt = 0;
    auto weiter = [&] {
        if (fortschritt)
            host.SetDlgProgress(++schritt, text);
    };
    // Once the dialog is started, ende closes it on every exit and passes the result through.
    auto ende = [&](bool ergebnis) {
        if (fortschritt)
            host.StopDlgProgress();
        return ergebnis;
    };
    if (fortschritt)
        host.StartDlgProgress(SprAz::Txt10216, text, 0, 5, 1);
    if (FindeKind(parent, typ) != nullptr)
        return ende(true);
    std::unique_ptr<TDataBasis> node;
    // Each area number has its own node class, so the switch picks the template argument. n is
    // already 1..4 here, so default means 4.
    switch (n) {
    case 1:
        node = Neu<TAzSicherungsBereich1>(owner, parent, SicherungsBereichName(n));
        break;
    case 2:
        node = Neu<TAzSicherungsBereich2>(owner, parent, SicherungsBereichName(n));
        break;
    case 3:
        node = Neu<TAzSicherungsBereich3>(owner, parent, SicherungsBereichName(n));
        break;
    default:
        node = Neu<TAzSicherungsBereich4>(owner, parent, SicherungsBereichName(n));
        break;
    }
    if (!node)
        return ende(false);
    weiter();
    // Position 4 + n places the areas after the tamper contact at 4.
    TDataBasis* bereich = Anlegen(std::move(node), parent, 4 + n, zeigen, GetFormVerw());
    if (bereich == nullptr)
        return ende(false);
    weiter();
    // The detector kind is MelderArt::Sb1 + n - 1, one kind per area.
    CreateAzMelder(owner, bereich, static_cast<uint8_t>(MelderArt::Sb1 + n - 1), zeigen);
    weiter();
    return ende(true);
}

bool TDeviceInstanzAz::CreateAzMelder(HWND owner, TDataBasis* parent, uint8_t art, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzMelder");
    // Normal detector creation; the result only says whether it worked.
    return MelderAnlegen(owner, parent, art, zeigen, false, nullptr);
}

TAzMelder* TDeviceInstanzAz::CreateAzMelderForPaste(HWND owner, TDataBasis* parent, uint8_t art, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::CreateAzMelderForPaste");
    TAzMelder* neu = nullptr;
    // The paste path returns the new detector, or null on any failure.
    return MelderAnlegen(owner, parent, art, zeigen, true, &neu) ? neu : nullptr;
}

int TDeviceInstanzAz::EingangsPosition(int32_t nr, bool verdrahtet, bool fuerPaste)
{
    // The wired input goes to 3 and a pasted detector to 1; any other detector goes to its own
    // number, so number 7 goes to position 7.
    return verdrahtet ? 3 : fuerPaste ? 1 : nr;
}

bool TDeviceInstanzAz::MelderAnlegen(HWND owner, TDataBasis* parent, uint8_t art, bool zeigen, bool fuerPaste,
                                     TAzMelder** neu)
{
    // art must be 0..6, the range MelderName indexes.
    if (parent == nullptr || art > 6)
        return false;
    const bool verdrahtet = art == MelderArt::Verdrahtet;
    auto voll = [this] {
        Meldung(TextEingaengeVoll, CaptionAchtung, MB_ICONERROR);
        return false;
    };
    // The wired input is always made (it has a number of its own); a paste counts it too.
    if (fuerPaste ? m_eingaenge > kMaxMelderNr : (m_eingaenge >= kMaxEingaenge && !verdrahtet))
        return voll();
    // The gate's scratch instance is built inside whatever the editor is doing: it lets no
    // queued message through.
    if (!m_nachbau)
        PumpMessages();
    int32_t nr = 0;
    if (!verdrahtet) {
        // A non-wired detector takes the next free number. Each failure after this point removes
        // nr from m_melderNrUsed again, so a failed creation keeps no number.
        nr = GetNextFreeMelderNr();
        // Number 0 is the wired input's: with no number free there is no input to make.
        if (nr == 0)
            return voll();
    }
    const int position = EingangsPosition(nr, verdrahtet, fuerPaste);
    if (!m_nachbau)
        PumpMessages();
    int objektArt = 0;
    int objektNr = 0;
    // Object kind and number by art: fire 5, hold-up 6, wired 1 with a fixed object number. Any
    // other art gives kind art - 2, e.g. art 4 gives kind 2. Every non-wired detector uses
    // MelderObjektNr(nr).
    switch (art) {
    case MelderArt::Feuer:
        objektArt = 5;
        objektNr = MelderObjektNr(nr);
        break;
    case MelderArt::Ueberfall:
        objektArt = 6;
        objektNr = MelderObjektNr(nr);
        break;
    case MelderArt::Verdrahtet:
        objektArt = 1;
        objektNr = ObjektNr::VerdrahteterMelder;
        break;
    default:
        objektArt = art - 2;
        objektNr = MelderObjektNr(nr);
        break;
    }
    auto node = Neu<TAzMelder>(owner, parent, MelderName(art));
    if (!node) {
        if (!verdrahtet)
            m_melderNrUsed.remove(nr);
        return false;
    }
    // Only a newly made wired input takes the current variant; a paste does not.
    if (verdrahtet && !fuerPaste)
        if (TAzSystem* system = GetPointerInstAzSystem())
            node->SetVarianteAz(system->GetParamVarianteAz());
    node->SetMelderBereich(static_cast<T_DB_EnumAzMelder::TEnumMelder>(art));
    node->SetMelderNr(nr);
    // Detectors go into the active form, not GetFormVerw() as every other kind does.
    TAzMelder* melder = Anlegen(std::move(node), parent, position, zeigen, GetHost().GetActiveFormVerv());
    if (melder == nullptr) {
        if (!verdrahtet)
            m_melderNrUsed.remove(nr);
        return false;
    }
    // The count rises only after registration succeeded, so the limit checks above count only
    // detectors that exist.
    ++m_eingaenge;
    const bool objekte = SchalteObjekte(melder, objektArt, objektNr, kMelderObjektOffset);
    // When pasting, a failure to switch the objects shows no message. In both cases the detector
    // stays and creation counts as done.
    if (!objekte && !fuerPaste)
        Meldung(SprAz::Txt10290, SprAz::Txt10291, MB_OK);
    // Its object (its first child) takes one group address, the wired input's too: the limit
    // the alignment gives every input after a load (AuswahlGrenze).
    if (auto* objekt = dynamic_cast<TObjektBasis*>(FindHandle(GetFirstChild(melder))))
        SetzeAuswahlGrenze(*objekt);
    // The status bar's detector count is refreshed after each new input.
    ModifyAzStatusleisteAnzahlMedler();
    // Set only on success, so CreateAzMelderForPaste's pointer stays null otherwise.
    if (neu != nullptr)
        *neu = melder;
    return true;
}

// ---- Arming --------------------------------------------------------------------------------------

bool TDeviceInstanzAz::CreateScharfschaltBereich(HWND owner, TDataBasis* parent, bool zeigen, int16_t typ)
{
    LOG_FKT("TDeviceInstanzAz::CreateScharfschaltBereich");
    const int n = typ - (AzTyp::ScharfschaltBereich1 - 1);
    // n is 1..4, taken from the type id as in CreateSicherungsBereich1; an existing area counts as
    // success.
    if (n < 1 || n > 4)
        return false;
    if (FindeKind(parent, typ) != nullptr)
        return true;
    std::unique_ptr<TDataBasis> node;
    switch (n) {
    case 1:
        node = Neu<TAzScharfschaltBereich1>(owner, parent, ScharfschaltBereichName(n));
        break;
    case 2:
        node = Neu<TAzScharfschaltBereich2>(owner, parent, ScharfschaltBereichName(n));
        break;
    case 3:
        node = Neu<TAzScharfschaltBereich3>(owner, parent, ScharfschaltBereichName(n));
        break;
    default:
        node = Neu<TAzScharfschaltBereich4>(owner, parent, ScharfschaltBereichName(n));
        break;
    }
    if (!node)
        return false;
    // Position n under the arming folder, followed by its two children, both given area number n.
    TDataBasis* bereich = Anlegen(std::move(node), parent, n, zeigen, GetFormVerw());
    if (bereich == nullptr)
        return false;
    CreateScharfschaltungSsb(owner, bereich, zeigen, static_cast<uint8_t>(n));
    CreateScharfUnscharfQuittierungSsb(owner, bereich, zeigen, static_cast<uint8_t>(n));
    return true;
}

bool TDeviceInstanzAz::CreateScharfschaltungSsb(HWND owner, TDataBasis* parent, bool zeigen, uint8_t bereich)
{
    LOG_FKT("TDeviceInstanzAz::CreateScharfschaltungSsb");
    auto node = Neu<TAzScharfschaltungSsb>(owner, parent, SprAz::Txt10096 + " " + std::to_string(bereich));
    if (!node)
        return false;
    // Refused for an area outside 1..4: the node is given back and no record is made.
    if (!node->SetScharfschaltBereich(static_cast<TAzScharfschaltungSsb::TEnumScharfschaltBereich>(bereich))) {
        // The handle Neu took is released by hand, because the node never reaches the list.
        GetEibHandle()->Release(node->GetHandle());
        return false;
    }
    TAzScharfschaltungSsb* ssb = Anlegen(std::move(node), parent, 1, zeigen, GetFormVerw());
    if (ssb == nullptr)
        return false;
    // The objects and the limit on the arming-request communication object are both chosen by area
    // number.
    SchalteObjekte(ssb, 1, ObjektNr::ScharfschaltungSsb(bereich));
    SetzeAuswahlGrenze(ObjektNr::KomScharfschaltWunsch(bereich));
    return true;
}

bool TDeviceInstanzAz::CreateScharfUnscharfQuittierungSsb(HWND owner, TDataBasis* parent, bool zeigen,
                                                          uint8_t bereich)
{
    LOG_FKT("TDeviceInstanzAz::CreateScharfUnscharfQuittierungSsb");
    // Unlike the arming node, this one checks the area up front with BereichOk.
    if (!BereichOk(bereich))
        return false;
    auto node = Neu<TAzScharfUnscharfQuittierungSsb>(owner, parent, SprAz::Txt10100 + " " + std::to_string(bereich));
    if (!node)
        return false;
    node->SetScharfschaltBereich(static_cast<TAzScharfUnscharfQuittierungSsb::TEnumScharfschaltBereich>(bereich));
    // Position 2, after the arming node at 1.
    TAzScharfUnscharfQuittierungSsb* quittierung = Anlegen(std::move(node), parent, 2, zeigen, GetFormVerw());
    if (quittierung == nullptr)
        return false;
    SchalteObjekte(quittierung, 1, ObjektNr::ScharfUnscharfQuittierungSsb(bereich));
    // Stores the UegScharf status at index bereich - 1, i.e. 0..3 for areas 1..4.
    m_uegScharf[bereich - 1u] = quittierung->GetStatusSignUegScharf();
    return true;
}
