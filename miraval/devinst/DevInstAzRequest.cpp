// TDeviceInstanzAz: the requests the configuration nodes send to the main window
// (UM_UserDeviceMessage, UM_UserObjectMessage), answered for the current instance.
//
// The sender waits for the answer and reads the request afterwards; nothing here may throw
// back into it. Value fields as the nodes fill them: Wert4 .. Wert8 carry the first to fifth
// value, Wert3 the pointer of the code (string list, text or result list).

#include "miraval/devinst/DevInstAz.h"

#include "miraval/devinst/DevInstAz_p.h"
#include "miraval/devinst/EditorHost.h"
#include "quillon/CursorHourGlass.h"
#include "quillon/ObjektInfo.h"
#include "quillon/UserMessages.h"
#include "quillon/VireoGrpAdrSub.h"
#include "tamsel/Tamsel.h"
#include "tessarin/AzAnzeige.h"
#include "tessarin/AzEditierbareTexte.h"
#include "tessarin/AzMelder.h"
#include "tessarin/AzOrdnerAnzeige.h"
#include "tessarin/AzScharfschaltungSsb.h"
#include "tessarin/AzSystem.h"
#include "tessarin/SprAz.h"
#include "vcl/StringList.h"
#include "win32/MessageBox.h"

#include <array>

namespace {

// Request codes of UM_UserDeviceMessage.
enum : uint8_t {
    kVarianteWaehlen = 0,
    kMelderTexteLiefern = 1,
    kMelderTextBenutzt = 2,
    kMelderTexteVerteilen = 3,
    kVarianteAnwenden = 4,
    kAnzeigeBereicheWaehlen = 5,
    kPhysAdrSeWaehlen = 6,
    kSaboSeAnmelden = 7,
    kSaboSeAbmelden = 8,
    kSaboSeListe = 9,
    kSaboSeVerknuepft = 10,
    kPhysAdrSeGeaendert = 11,
    kUegScharfText = 12,
    kUegScharfSetzen = 13,
    kAnzeigeSchalten = 14,
    kUeberwachungSchalten = 15,
    kUhrSchalten = 16,
    kUegEinbruchText = 17,
    kUegEinbruchSetzen = 18,
    kQuittierungMelder = 19,
};

// Request codes of UM_UserObjectMessage.
enum : uint8_t {
    kObjekteDerGruppe = 6,
    kObjekteSchalten = 8,
    kObjekteDesParameters = 9,
    kStandardName = 15,
};

constexpr int kTypGrpAdrSub = 5003;
constexpr int kModalOk = 1;

// The sender's type: its node's, else its record's; 0 when it has neither.
int SenderTyp(const TUserDeviceRequest& r)
{
    if (r.Sender != nullptr)
        return r.Sender->GetTyp();
    if (r.Datensatz != nullptr)
        return r.Datensatz->Typ;
    return 0;
}

uint8_t LowByte(int32_t wert)
{
    return static_cast<uint8_t>(wert & 0xFF);
}

template <class T> T* Zeiger(const TUserDeviceRequest& r)
{
    return reinterpret_cast<T*>(r.Wert3);
}

LRESULT Antwort(bool ok)
{
    return ok ? 1 : 0;
}

// "SSB1 / SSB3": the areas whose flag is set, in area order.
std::string Bereiche(const std::array<bool, TDeviceInstanzAz::kAnzahlBereiche>& flags)
{
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i])
            continue;
        if (!text.empty())
            text += " / ";
        text += "SSB" + std::to_string(i + 1);
    }
    return text;
}

} // namespace

LRESULT TDeviceInstanzAz::UserDeviceMessage(HWND owner, TUserDeviceRequest* request)
{
    LOG_FKT("TDeviceInstanzAz::UserDeviceMessage");
    if (request == nullptr)
        return 0;
    try {
        return GeraeteAnfrage(owner, *request);
    } catch (const E_InstVerw& e) {
        e.WriteMessage();
        return 0;
    }
}

LRESULT TDeviceInstanzAz::UserDeviceMessage(TUserDeviceRequest* request)
{
    LOG_FKT("TDeviceInstanzAz::UserDeviceMessage");
    if (request == nullptr)
        return 0;
    try {
        return ObjektAnfrage(*request);
    } catch (const E_InstVerw& e) {
        e.WriteMessage();
        return 0;
    }
}

LRESULT TDeviceInstanzAz::GeraeteAnfrage(HWND owner, TUserDeviceRequest& r)
{
    // The sender may be null when the request carries only a record, so every branch that acts on
    // the node checks it first.
    TDataBasis* const sender = r.Sender;
    // Dispatch is by the sender's type first and by the request code second; any pairing not
    // handled below is answered 0.
    switch (SenderTyp(r)) {
    case AzTyp::System:
        if (r.Code == kVarianteWaehlen) {
            // The dialog writes its choice into the system node itself, so the answer stays 0
            // whatever the person chose.
            VarianteWaehlen(r);
        } else if (r.Code == kVarianteAnwenden && sender != nullptr) {
            TDataBasis* ordnerSB = GetPointerInstOrdnerSB(sender);
            TDataBasis* ordnerSS = GetPointerInstOrdnerSS(sender);
            TDataBasis* ordnerAlarmierung = GetPointerInstOrdnerAlarmierung(sender);
            TDataBasis* ordnerAnzeige = GetPointerInstOrdnerAnzeige();
            // Only the security-area folder is required; the arming, alarm and display folders are
            // passed on even when they are null.
            if (ordnerSB == nullptr)
                return 0;
            // The first value (Wert4) and the fifth value (Wert8, read as unsigned) carry the
            // variant data to ModifyVarianteAz.
            return Antwort(ModifyVarianteAz(owner, ordnerSB, r.Wert4, static_cast<uint32_t>(r.Wert8), ordnerAnzeige,
                                            ordnerAlarmierung, ordnerSS));
        }
        return 0;

    case AzTyp::EditierbareTexte:
        if (r.Code == kMelderTextBenutzt) {
            // Answers 1 as soon as any input node uses text number Wert4; when none does, control
            // falls through to the answer 0.
            for (const auto& [handle, node] : GetKnoten())
                if (const auto* melder = dynamic_cast<const TAzMelder*>(node.get()))
                    if (melder->MelderTextUsed(r.Wert4))
                        return 1;
        } else if (r.Code == kMelderTexteVerteilen) {
            // The same list from Wert3 is handed to every input node, and a null pointer is
            // refused before any node is touched.
            auto* liste = Zeiger<TStringList>(r);
            if (liste == nullptr)
                return 0;
            for (const auto& [handle, node] : GetKnoten())
                if (auto* melder = dynamic_cast<TAzMelder*>(node.get()))
                    melder->SetMelderTextListe(liste);
            return 1;
        }
        return 0;

    case AzTyp::Melder: {
        // For every code in this case the first value is the input's number.
        const int32_t melderNr = r.Wert4;
        switch (r.Code) {
        case kMelderTexteLiefern: {
            auto* ziel = Zeiger<TStringList>(r);
            if (ziel == nullptr)
                return 0;
            TAzEditierbareTexte* texte = GetPointerInstEdtitierbareTexte(owner, sender);
            if (texte == nullptr)
                return 0;
            // The texts are collected into a local list first and then assigned to the caller's
            // list, which replaces its previous contents.
            TStringList liste;
            texte->GetMelderTextListe(&liste);
            *ziel = liste;
            return 1;
        }
        case kSaboSeAnmelden:
            // The area is taken from the low byte of the second value.
            return Antwort(SetMelderSaboSeToList(melderNr, LowByte(r.Wert5)));
        case kSaboSeAbmelden:
            // The unlink at the area's arming node happens only when the area passes BereichOk and
            // the node exists; removal from the list happens in every case, and its result is the
            // answer.
            if (BereichOk(r.Wert5))
                if (TAzScharfschaltungSsb* ssb = GetPointerInstScharfschaltungSsb(static_cast<uint8_t>(r.Wert5)))
                    ssb->UnlinkMelderNrSaboSe(melderNr);
            return Antwort(ClearMelderSaboSeFromList(melderNr, LowByte(r.Wert5)));
        case kSaboSeVerknuepft:
            // Without a valid area or an arming node the question is answered 0, the same as "not
            // linked".
            if (BereichOk(r.Wert5))
                if (TAzScharfschaltungSsb* ssb = GetPointerInstScharfschaltungSsb(static_cast<uint8_t>(r.Wert5)))
                    return Antwort(ssb->CheckMelderSaboSeLinked(melderNr));
            return 0;
        default:
            return 0;
        }
    }

    case AzTyp::ScharfschaltungSsb:
        switch (r.Code) {
        case kPhysAdrSeWaehlen:
            // The dialog returns the chosen device in r.Text and r.Wert5, so the answer itself
            // stays 0.
            PhysAdrSeWaehlen(r);
            return 0;
        case kSaboSeListe:
            // The sender's alignment counts on the answer 0.
            if (auto* ssb = dynamic_cast<TAzScharfschaltungSsb*>(sender); ssb != nullptr && BereichOk(r.Wert4))
                ssb->UpdateListeMelderNrSaboSeSb(GetSaboSe()[static_cast<std::size_t>(r.Wert4 - 1)]);
            return 0;
        case kPhysAdrSeGeaendert:
            // Here the area is the low byte of the first value, while the second and third values
            // are passed on unchanged.
            return Antwort(UpdatePhysAdrUsedSsbFromList(r.Wert5, r.Wert6, LowByte(r.Wert4)));
        default:
            return 0;
        }

    case AzTyp::ScharfUnscharfQuittierungSsb:
        if (r.Code == kUegScharfText) {
            // The answer text travels back in r.Text, naming the areas whose flag is set, such as
            // "SSB2 / SSB4".
            r.Text = CreateStrUeGScharfUsedFromSsb();
            return 1;
        }
        if (r.Code == kUegScharfSetzen && BereichOk(r.Wert4)) {
            // The first value is the 1-based area, so area 2 writes index 1; any non-zero low byte
            // of Wert7 sets the flag.
            GetUegScharf()[static_cast<std::size_t>(r.Wert4 - 1)] = LowByte(r.Wert7) != 0;
            return 1;
        }
        return 0;

    case AzTyp::Alarmierung:
        if (r.Code == kUegEinbruchText) {
            r.Text = CreateStrUeGEinbruchUsedFromAlarmierung();
            return 1;
        }
        // Alarm types 3..6 are the alarms of areas 1..4.
        if (r.Code == kUegEinbruchSetzen && BereichOk(r.Wert4 - 2)) {
            // For example, Wert4 = 3 is checked as area 1 and writes index 0, and Wert4 = 6 is
            // checked as area 4 and writes index 3.
            GetUegEinbruch()[static_cast<std::size_t>(r.Wert4 - 3)] = LowByte(r.Wert7) != 0;
            return 1;
        }
        return 0;

    case AzTyp::Anzeige:
        switch (r.Code) {
        case kAnzeigeBereicheWaehlen:
            AnzeigeBereicheWaehlen(r);
            return 0;
        case kAnzeigeSchalten:
            // The second value selects one of the four display objects 0..3, and anything outside
            // that range is refused before any object is switched.
            if (sender == nullptr || r.Wert5 < 0 || r.Wert5 > 3)
                return 0;
            // Any non-zero first value switches the objects on (1), and zero switches them off
            // (0).
            return Antwort(SchalteObjekte(sender, r.Wert4 != 0 ? 1 : 0, ObjektNr::Anzeige(r.Wert5)));
        case kQuittierungMelder:
            // Without a display folder nothing is changed, and in both cases the answer is 0.
            if (TAzOrdnerAnzeige* ordner = GetPointerInstOrdnerAnzeige())
                ordner->ModifyQuittierungMelder(
                    r.Wert4, static_cast<TAzAnzeige::TEnumAnzeigeNr>(static_cast<int8_t>(LowByte(r.Wert5))));
            return 0;
        default:
            return 0;
        }

    case AzTyp::EibAlarmSystemSicherheit:
        if (r.Code != kUeberwachungSchalten || sender == nullptr)
            return 0;
        // Only switching on also sets the selection limit at the heartbeat communication object;
        // in both directions the answer is 0, whatever SchalteObjekte returns.
        if (r.Wert4 != 0) {
            SchalteObjekte(sender, 1, ObjektNr::Heartbeat);
            SetzeAuswahlGrenze(ObjektNr::KomHeartbeat);
        } else {
            SchalteObjekte(sender, 0, ObjektNr::Heartbeat);
        }
        return 0;

    case AzTyp::DatumUhrzeit:
        if (r.Code != kUhrSchalten || sender == nullptr)
            return 0;
        return Antwort(SchalteObjekte(sender, r.Wert4 != 0 ? 1 : 0, ObjektNr::DatumUhrzeit));

    default:
        return 0;
    }
}

LRESULT TDeviceInstanzAz::ObjektAnfrage(TUserDeviceRequest& r)
{
    // A sender with neither a node nor a record cannot be classified and is answered 0.
    const int typ = SenderTyp(r);
    if (typ == 0)
        return 0;
    if (typ == kTypGrpAdrSub) {
        if (r.Code != kObjekteDerGruppe)
            return 0;
        // A sender carrying the group-address type code that is not actually a TVireoGrpAdrSub is
        // refused, as is a null result list.
        auto* gruppe = dynamic_cast<TVireoGrpAdrSub*>(r.Sender);
        auto* zeilen = Zeiger<TObjektInfoListe>(r);
        if (gruppe == nullptr || zeilen == nullptr)
            return 0;
        return Antwort(GetObjektDataFromSubGroup(gruppe, *zeilen));
    }
    switch (r.Code) {
    case kObjekteSchalten:
        // Refused before anything is written to ETS: the objects would have no parent.
        if (r.Sender == nullptr)
            return 0;
        // The parameter number is the low 16 bits of the second value, and the low byte of the
        // fifth value becomes the flag.
        return Antwort(AddEtsObjectByDisplayOrder(static_cast<int16_t>(r.Wert5 & 0xFFFF), r.Wert6, r.Wert7, r.Sender,
                                                  LowByte(r.Wert8) != 0));
    case kObjekteDesParameters: {
        auto* objekte = Zeiger<std::list<TObjektBasis*>>(r);
        if (objekte == nullptr)
            return 0;
        // Wert4 is passed by address, so the callee can write a value back into the request for
        // the sender to read afterwards.
        return Antwort(GetEtsObjectByDisplayOrder(static_cast<int16_t>(r.Wert5 & 0xFFFF), &r.Wert4, *objekte));
    }
    case kStandardName:
        // Wert3 is tested directly because it is the target string; GetDefaultName answers true
        // only for the six folder types it names.
        if (r.Sender == nullptr || r.Wert3 == 0)
            return 0;
        return Antwort(GetDefaultName(r.Sender, Zeiger<std::string>(r)));
    default:
        return 0;
    }
}

// ---- Dialogs -------------------------------------------------------------------------------------

void TDeviceInstanzAz::VarianteWaehlen(TUserDeviceRequest& r)
{
    LOG_FKT("TDeviceInstanzAz::VarianteWaehlen");
    auto* system = dynamic_cast<TAzSystem*>(r.Sender);
    if (system == nullptr)
        return;
    uint32_t variante = 0;
    std::string hilfeDatei;
    {
        // The hourglass lives only while the variant and the help path are read, and it is gone
        // before the modal dialog opens.
        TCursorHourGlass sanduhr;
        variante = system->GetParamVarianteAz();
        hilfeDatei = GetHost().GetProgrammOrdner() + SprAz::Txt10184;
    }
    // The variant is edited in place by the dialog and written to the system node only when the
    // dialog ends with OK.
    if (GetHost().DlgDefinitionAlarmzentrale(variante, hilfeDatei) == kModalOk)
        system->SetParamVarianteAz(variante);
}

void TDeviceInstanzAz::AnzeigeBereicheWaehlen(TUserDeviceRequest& r)
{
    LOG_FKT("TDeviceInstanzAz::AnzeigeBereicheWaehlen");
    // The variant is read from the instance's device, not from the sender; the sender only has to
    // be a display node.
    auto* system = dynamic_cast<TAzSystem*>(GetDevice());
    auto* anzeige = dynamic_cast<TAzAnzeige*>(r.Sender);
    if (system == nullptr || anzeige == nullptr)
        return;
    uint32_t variante = 0;
    std::string caption;
    {
        TCursorHourGlass sanduhr;
        variante = system->GetParamVarianteAz();
        caption = anzeige->GetName(false);
    }
    // The dialog starts from the request's mask; on OK the new mask goes both back into the
    // request and into the display node.
    int32_t maske = r.Wert4;
    if (GetHost().DlgAnzeige(caption, SprAz::Txt10178, maske, variante) != kModalOk)
        return;
    r.Wert4 = maske;
    anzeige->SetAnzeigeSsb(maske);
}

void TDeviceInstanzAz::PhysAdrSeWaehlen(TUserDeviceRequest& r)
{
    LOG_FKT("TDeviceInstanzAz::PhysAdrSeWaehlen");
    // The first value is the 1-based area; an area refused by BereichOk opens no dialog.
    const int32_t bereich = r.Wert4;
    if (!BereichOk(bereich))
        return;
    const std::string caption = SprAz::Txt10091 + " " + SprAz::Txt10116 + " " + std::to_string(bereich);
    // This is a copy of the addresses the area already uses, passed to the dialog as the used
    // list.
    std::list<int32_t> benutzt = GetPhysAdrSe()[static_cast<std::size_t>(bereich - 1)];
    // In this branch the dialog gets an empty device list and only the request's current choice,
    // and the devices reached through links are never looked up.
    if (m_nachbau) {
        // Which devices the arming input reached when the person chose is not in the stored
        // configuration, nor what ETS held then: the gate's rebuild takes the chosen device as
        // the person's answer, among the addresses the area does not use yet.
        TPhysAdrEintrag auswahl{r.Wert5, r.Text};
        if (GetHost().DlgSelPhysAdrSe(auswahl, {}, benutzt) == kModalOk) {
            r.Text = auswahl.Text;
            r.Wert5 = auswahl.Adresse;
        }
        return;
    }
    std::list<TPhysAdrEintrag> geraete;
    bool verknuepft = false;
    {
        TCursorHourGlass sanduhr;
        // This is the area's arming-request object; without it nothing is shown and the request
        // stays unchanged.
        TObjektBasis* objekt = GetObjectFromObjectNr(ObjektNr::KomScharfschaltWunsch(bereich));
        if (objekt == nullptr)
            return;
        const std::vector<TObjektBasis::RecGrpAdrId> links = objekt->GetSubGroupLinks();
        // Whether any sub-group link exists decides the branch: choosing among linked devices, or
        // clearing the addresses kept from earlier.
        verknuepft = !links.empty();
        if (verknuepft)
            geraete = GetDevicePhysAdrLinkedWithGrpAdr(links);
    }

    if (verknuepft) {
        // When links exist but no device address can be found through them, the person is told so
        // and nothing is chosen.
        if (geraete.empty()) {
            Meldung(SprAz::Txt10200, SprAz::Txt10201, MB_OK);
            return;
        }
        TPhysAdrEintrag auswahl{r.Wert5, r.Text};
        if (GetHost().DlgSelPhysAdrSe(auswahl, geraete, benutzt) == kModalOk) {
            r.Text = auswahl.Text;
            r.Wert5 = auswahl.Adresse;
        }
        return;
    }

    // No group address links the arming input to a switching device any more: addresses kept
    // from earlier cannot be switched by anything.
    TAzScharfschaltungSsb* ssb = GetPointerInstScharfschaltungSsb(static_cast<uint8_t>(bereich));
    if (ssb == nullptr)
        return;
    bool gesetzt = false;
    // All four switching-device slots are checked, and a single non-zero address is enough to
    // offer clearing.
    for (int se = 1; se <= 4; ++se)
        gesetzt = gesetzt || ssb->GetPhysAdrSe(se) != 0;
    if (!gesetzt) {
        Meldung(SprAz::Txt10197, SprAz::Txt10198, MB_OK);
        return;
    }
    if (Meldung(SprAz::Txt10254, caption, MB_YESNO) != IDYES)
        return;
    // Only after the person answers yes are all four slots, the area's used list and the request's
    // choice cleared together.
    for (int se = 1; se <= 4; ++se)
        ssb->ClearPhysAdrSeAndMelderNrSe(se);
    GetPhysAdrSe()[static_cast<std::size_t>(bereich - 1)].clear();
    r.Text.clear();
    r.Wert5 = 0;
}

// ---- Texts of the transmission-unit flags -------------------------------------------------------

std::string TDeviceInstanzAz::CreateStrUeGScharfUsedFromSsb() const
{
    LOG_FKT("TDeviceInstanzAz::CreateStrUeGScharfUsedFromSsb");
    // The text is built from the arming flags that kUegScharfSetzen sets, in area order.
    return Bereiche(m_uegScharf);
}

std::string TDeviceInstanzAz::CreateStrUeGEinbruchUsedFromAlarmierung() const
{
    LOG_FKT("TDeviceInstanzAz::CreateStrUeGEinbruchUsedFromAlarmierung");
    // The text is built from the intrusion flags that kUegEinbruchSetzen sets, in area order.
    return Bereiche(m_uegEinbruch);
}
