/*
 * Represents a communication object in the configuration tree and keeps it in a TDatenStruktur
 * record plus continuation records chained through Next. Two link lists hold its group links:
 * subgroup links (id and address word) and internal links (node handles). m_sendendIntern selects
 * which list's front element is the sending one. Write and InitFromDB map the fields to record
 * fields and build or follow the chain. All work on other nodes, records, handles and addresses
 * goes through messages to the owner window. BuildInfoWindow draws the object's grid, and the
 * Grid* handlers turn edits back into fields, a rewritten record and posted refreshes.
 */
#include "quillon/ObjektBasis.h"

#include "pellam/EibHandle.h"
#include "quillon/DatenManager.h"
#include "quillon/DatenStruktur.h"
#include "quillon/SprDatenBasis.h"
#include "quillon/SprObjektModell.h"
#include "quillon/UserMessages.h"
#include "quillon/VireoGrpAdrBasic.h"
#include "quillon/VireoInternGrpSub.h"
#include "rastow/ComboWert.h"
#include "rastow/DrawGridSE.h"
#include "rastow/DrawGridSEComboBox.h"
#include "tamsel/Tamsel.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

// Shared by all objects; LinkStand() returns it. It is incremented only where ++linkStand stands:
// destruction, InitFromDB, AddSubGroupLink, DeleteSubGroupLink, ClearAllSubGroupLink and a sort
// that drops links.
std::uint64_t linkStand = 0;

// Node types AllowDrop and Drop accept: subgroup link nodes and internal group nodes.
constexpr int kTypGrpAdrSub = 5003;
constexpr int kTypInternGrpSub = 5006;
// Typ given to every continuation record Write creates.
constexpr int16_t kTypFortsetzung = 2;
// Bit 15 of an address word marks an internal group's address in SortiereMitSendender.
constexpr uint16_t kInternBit = 0x8000;
constexpr const char* kQuelle = "ObjektBasis";

// Enable mask of Param18.
constexpr int32_t kZugriffKommunikation = 1 << 0;
constexpr int32_t kZugriffLesen = 1 << 1;
constexpr int32_t kZugriffUebertragen = 1 << 2;
constexpr int32_t kZugriffSchreiben = 1 << 3;
constexpr int32_t kZugriffAktualisieren = 1 << 4;
constexpr int32_t kZugriffStatus = 1 << 5;

// Message parameters carry signed values (-1 for "none") sign-extended.
WPARAM AsWParam(int32_t value)
{
    // Sign-extends first, so -1 arrives as all bits set and casts back to -1 at the receiver.
    return static_cast<WPARAM>(static_cast<std::intptr_t>(value));
}

template <class T> void NachVorne(std::vector<T>& liste, const T& wert)
{
    // Moves the first element equal to wert to the front and keeps the others' order: {a,b,c,d}
    // with c gives {c,a,b,d}. A missing value changes nothing.
    auto it = std::find(liste.begin(), liste.end(), wert);
    if (it != liste.end())
        std::rotate(liste.begin(), it, it + 1);
}

} // namespace

// Forwards everything to E_Basis with the class tag "E_ObjektBasis".
E_ObjektBasis::E_ObjektBasis(int severity, std::string message, std::string place,
                             std::string source, int position)
    : E_Basis(severity, std::move(message), std::move(place), std::move(source), position,
              "E_ObjektBasis")
{
    LOG_FKT("E_ObjektBasis::E_ObjektBasis");
}

// Forwards everything to E_Basis with the tag "E_DataBasis".
E_EtsObjekt::E_EtsObjekt(int severity, std::string message, std::string place,
                         std::string source, int position)
    : E_Basis(severity, std::move(message), std::move(place), std::move(source), position,
              "E_DataBasis")
{
    LOG_FKT("E_EtsObjekt::E_EtsObjekt");
}

// system, parent, name and art go to TDataBasis. The others are stored here and written later as
// Param4 (number), Param16, Param17, Param8 (object type) and Param9 (identifier).
TObjektBasis::TObjektBasis(HWND owner, int32_t system, int32_t parent, std::string name,
                           int32_t number, int32_t wert1, int32_t wert2,
                           TEnumObjectType objektTyp, int32_t identifier, int32_t art)
    : TDataBasis(owner, system, parent, std::move(name), art),
      m_nummer(number),
      m_wert1(wert1),
      m_wert2(wert2),
      m_objektTyp(objektTyp),
      m_identifier(identifier)
{
    LOG_FKT("TObjektBasis::TObjektBasis");
}

std::uint64_t TObjektBasis::LinkStand()
{
    return linkStand;
}

TObjektBasis::~TObjektBasis()
{
    LOG_FKT("TObjektBasis::~TObjektBasis");
    // Lets anyone holding an earlier LinkStand() value see that this object's links are gone.
    ++linkStand;
    m_subGroupLinks.clear();
    m_internLinks.clear();
}

// --- Node interface ----------------------------------------------------------------------

int TObjektBasis::GetQuickHelpIndexOffset() const
{
    LOG_FKT("TObjektBasis::GetQuickHelpIndexOffset");
    return m_quickHelpOffset;
}

std::string TObjektBasis::GetName(bool /*mitPosition*/) const
{
    LOG_FKT("TObjektBasis::GetName");
    // mitPosition is ignored; the name is always asked for without position.
    return TDataBasis::GetName(false);
}

int TObjektBasis::ListStyle()
{
    LOG_FKT("TObjektBasis::ListStyle");
    return 1;
}

bool TObjektBasis::AllowChild(int /*typ*/)
{
    LOG_FKT("TObjektBasis::AllowChild");
    // An object node never takes children, whatever the type.
    return false;
}

void TObjektBasis::Write(TDatenStruktur& record)
{
    LOG_FKT("TObjektBasis::Write");
    // The old chain's first handle is kept for LoescheAlteKette. Next is zeroed so the loop below
    // starts with no chain and links fresh records from the head.
    const int32_t alteKette = record.Next;
    record.Next = 0;
    TDataBasis::Write(record);

    // Only the first link of each list lives in the head record (Param14/15 and Param19); every
    // further link goes to a continuation record.
    record.Param4 = m_nummer;
    record.Param6 = m_ioTyp;
    record.Param8 = m_objektTyp;
    record.Param9 = m_identifier;
    // The RAM address keeps its 32 bits in a signed field; InitFromDB casts it back to uint32.
    record.Param11 = static_cast<int32_t>(m_ramAdresse);
    record.Param12 = m_ramByte;
    record.Param13 = m_maxGrpAdr;
    record.Param14 = m_subGroupLinks.empty() ? 0 : m_subGroupLinks.front().SubGroupId;
    record.Param15 = m_subGroupLinks.empty() ? 0 : m_subGroupLinks.front().GrpAdr;
    record.Param16 = m_wert1;
    record.Param17 = m_wert2;
    // The access mask packs the six enable flags; for example, Lesen plus Schreiben gives 2 | 8 =
    // 10.
    int32_t zugriff = 0;
    if (m_zugriffKommunikation)
        zugriff |= kZugriffKommunikation;
    if (m_zugriffLesen)
        zugriff |= kZugriffLesen;
    if (m_zugriffUebertragen)
        zugriff |= kZugriffUebertragen;
    if (m_zugriffSchreiben)
        zugriff |= kZugriffSchreiben;
    if (m_zugriffAktualisieren)
        zugriff |= kZugriffAktualisieren;
    if (m_zugriffStatus)
        zugriff |= kZugriffStatus;
    record.Param18 = zugriff;
    record.Param19 = m_internLinks.empty() ? 0 : m_internLinks.front();
    record.Bool3 = m_status;
    record.Bool4 = m_kommunikation;
    record.Bool5 = m_lesen;
    record.Bool6 = m_uebertragen;
    record.Bool7 = m_schreiben;
    record.Bool8 = m_aktualisieren;
    record.Bool10 = m_sendendIntern;

    // The old chain is deleted before the new one is built, so none of its records is reused.
    if (alteKette > 0)
        LoescheAlteKette(alteKette);

    // Link i (i >= 1) of both lists goes into continuation record i; every write builds the
    // chain anew with fresh handles.
    const std::size_t anzahl = std::max(m_subGroupLinks.size(), m_internLinks.size());
    const std::string place = "TObjektBasis::Write";
    TDatenStruktur* vorher = &record;
    // Example: 3 subgroup links and 1 internal link give anzahl 3. Continuation records 1 and 2
    // then carry subgroup links 1 and 2. With at most one link per list, no continuation record is
    // made.
    for (std::size_t i = 1; i < anzahl; ++i) {
        // The key is this object's handle and system, and LPARAM is the previous record's Next. In
        // the first pass this is 0 because of the zeroing above.
        auto* satz = reinterpret_cast<TDatenStruktur*>(
            SendMessage(GetOwnerWindow(), UM_GetDatenSatz,
                        MakeDatenSatzKey(GetHandle(), GetSystem()),
                        static_cast<LPARAM>(vorher->Next)));
        if (satz == nullptr) {
            // Only while no device is edited; the links beyond this one cannot be stored.
            throw E_EtsObjekt(1, SprDatenBasis::TxtDatensatzNichtGefunden
                                     + std::to_string(vorher->Next),
                              place, kQuelle, 3);
        }
        // Handle 0 marks a record just made. It gets a new handle from the handle manager, and the
        // previous record's Next is set to it, which links it into the chain.
        if (satz->Handle == 0) {
            auto* handles = reinterpret_cast<TEibHandle*>(
                SendMessage(GetOwnerWindow(), UM_GetEibHandle, 0, 0));
            if (handles == nullptr)
                throw E_EtsObjekt(1, "HandleManagment not found", place, kQuelle, 1);
            const int32_t neu = handles->GetNew();
            if (neu < 0)
                throw E_EtsObjekt(1, " New Handle is Invalid : " + std::to_string(neu), place,
                                  kQuelle, 2);
            vorher->Next = neu;
            satz->Handle = neu;
        }
        satz->Typ = kTypFortsetzung;
        satz->Name = "Next from " + GetName(false) + " " + std::to_string(GetHandle());
        satz->Parent = GetHandle();
        satz->System = GetSystem();
        // When one list is shorter, the other list's field in that record keeps whatever the
        // fetched record held.
        if (i < m_subGroupLinks.size()) {
            satz->Param14 = m_subGroupLinks[i].SubGroupId;
            satz->Param15 = m_subGroupLinks[i].GrpAdr;
        }
        if (i < m_internLinks.size())
            satz->Param19 = m_internLinks[i];
        vorher = satz;
    }
}

// Has the editor delete the old chain from `next` on. A chain that leads back to the head
// record or to a record met before is cut first, so that deleting the chain ends within it
// and never takes the object's own record (or any record twice) with it.
void TObjektBasis::LoescheAlteKette(int32_t next)
{
    LOG_FKT("TObjektBasis::LoescheAlteKette");
    // The set starts with the object's own handle, so a chain that leads back to the head is
    // caught. Example: Next 7, 7 → 9, 9 → 7; at the second 7 the insert fails, record 9 gets Next
    // 0, and deletion starts at 7.
    std::set<int32_t> besucht{GetHandle()};
    TDatenStruktur* letzter = nullptr;
    int32_t handle = next;
    while (handle > 0) {
        if (!besucht.insert(handle).second) {
            if (letzter != nullptr)
                letzter->Next = 0;
            else
                next = 0; // the head's Next named the head itself
            break;
        }
        TDatenStruktur* satz = GetDatensatz(GetSystem(), handle);
        // A Next that names no record ends the walk without cutting anything.
        if (satz == nullptr)
            break;
        letzter = satz;
        handle = satz->Next;
    }
    // next is 0 only when the head named itself; then nothing is deleted.
    if (next > 0)
        SendMessage(GetOwnerWindow(), UM_DeleteNextDatenSatz,
                    MakeDatenSatzKey(GetHandle(), GetSystem()), static_cast<LPARAM>(next));
}

bool TObjektBasis::DatenAbgleich(bool, bool)
{
    LOG_FKT("TObjektBasis::DatenAbgleich");
    return true;
}

bool TObjektBasis::AllowDrop(TDataBasis* source)
{
    LOG_FKT("TObjektBasis::AllowDrop");
    if (source == nullptr)
        return false;
    const int typ = source->GetTyp();
    // Only the two link node types may be dropped here; a null source is refused.
    return typ == kTypGrpAdrSub || typ == kTypInternGrpSub;
}

void TObjektBasis::Drop(TDataBasis* source)
{
    LOG_FKT("TObjektBasis::Drop");
    // A full object refuses the drop; CheckAnzahlVerbindungen has then already shown its message
    // box.
    if (source == nullptr || source == this || !CheckAnzahlVerbindungen())
        return;
    switch (source->GetTyp()) {
    case kTypGrpAdrSub: {
        // The cast guards against a node whose type number says 5003 but whose class differs; such
        // a drop does nothing.
        auto* gruppe = dynamic_cast<TVireoGrpAdrBasis*>(source);
        if (gruppe == nullptr)
            return;
        // The owner window makes the link. The refresh below is posted, not sent, so it runs after
        // Drop returns.
        SendMessage(GetOwnerWindow(), UM_LinkToSubGroup, AsWParam(gruppe->GetEtsId()),
                    static_cast<LPARAM>(GetHandle()));
        break;
    }
    case kTypInternGrpSub:
        SendMessage(GetOwnerWindow(), UM_LinkToInternGroup, AsWParam(source->GetHandle()),
                    static_cast<LPARAM>(GetHandle()));
        break;
    default:
        return;
    }
    PostMessage(GetOwnerWindow(), UM_AktualisiereKnoten, reinterpret_cast<WPARAM>(this), 0);
}

void TObjektBasis::InitFromDB(TDatenStruktur& record)
{
    LOG_FKT("TObjektBasis::InitFromDB");
    TDataBasis::InitFromDB(record);
    m_nummer = record.Param4;
    // Param6 and Param8 are narrowed to 8 bits before conversion, so only their low byte counts.
    m_ioTyp = static_cast<T_DB_EnumObjektBasis::TEnumIOTyp>(static_cast<int8_t>(record.Param6));
    m_objektTyp = static_cast<TEnumObjectType>(static_cast<int8_t>(record.Param8));
    m_identifier = record.Param9;
    m_ramAdresse = static_cast<uint32_t>(record.Param11);
    // Only the low 8 bits of Param12 are kept.
    m_ramByte = static_cast<uint8_t>(record.Param12);
    m_maxGrpAdr = record.Param13;
    m_wert1 = record.Param16;
    m_wert2 = record.Param17;
    m_status = record.Bool3;
    m_kommunikation = record.Bool4;
    m_lesen = record.Bool5;
    m_uebertragen = record.Bool6;
    m_schreiben = record.Bool7;
    m_aktualisieren = record.Bool8;
    m_sendendIntern = record.Bool10;
    const int32_t zugriff = record.Param18;
    m_zugriffKommunikation = (zugriff & kZugriffKommunikation) != 0;
    m_zugriffLesen = (zugriff & kZugriffLesen) != 0;
    m_zugriffUebertragen = (zugriff & kZugriffUebertragen) != 0;
    m_zugriffSchreiben = (zugriff & kZugriffSchreiben) != 0;
    m_zugriffAktualisieren = (zugriff & kZugriffAktualisieren) != 0;
    m_zugriffStatus = (zugriff & kZugriffStatus) != 0;

    // Both link lists are rebuilt from the record and its chain only, never merged with earlier
    // links.
    ++linkStand;
    m_subGroupLinks.clear();
    m_internLinks.clear();
    // A link read twice (a damaged chain) is kept once, so the lists keep their invariant.
    auto uebernehme = [this](const TDatenStruktur& satz) {
        // A positive Param14 marks a subgroup link, whose address word is the low 16 bits of
        // Param15. A positive Param19 marks an internal link.
        if (satz.Param14 > 0 && !ExistSubGroupId(satz.Param14))
            m_subGroupLinks.push_back(
                {satz.Param14, static_cast<uint16_t>(satz.Param15 & 0xFFFF)});
        if (satz.Param19 > 0 && !ExistInternGroup(satz.Param19))
            m_internLinks.push_back(satz.Param19);
    };
    uebernehme(record);

    // The chain is only looked up, never created: a Next that names no record ends it, and
    // so does a Next that leads back to a record read before (the head included).
    std::set<int32_t> besucht{record.Handle};
    int32_t next = record.Next;
    // insert fails when a handle comes round again. For example, with head 4 → 6 → 4, the walk
    // reads record 6 and stops at 4.
    while (next > 0 && besucht.insert(next).second) {
        TDatenStruktur* satz = GetDatensatz(GetSystem(), next);
        // A record found with a handle of 0 or less also ends the chain.
        if (satz == nullptr || satz->Handle <= 0)
            break;
        uebernehme(*satz);
        next = satz->Next;
    }
    // Recomputes m_ioTyp from the flags just read, so the Param6 value read above does not
    // survive.
    AktualisiereIoTyp();
}

bool TObjektBasis::Paste(TDatenManager<TDatenStruktur>* records, std::string& message)
{
    LOG_FKT("TObjektBasis::Paste");
    const std::string prefix = GetName(true) + ":\n";
    const std::string place = "TObjektBasis::Paste";
    TDatenManager<TDatenStruktur>* gefiltert =
        records != nullptr ? records->Filter("Typ", GetTyp()) : nullptr;
    if (gefiltert == nullptr)
        throw E_DataBasis(3, prefix + SprDatenBasis::TxtImportQuelleFehlt, place, kQuelle, 4);
    if (gefiltert->GetCount() == 0) {
        records->DeleteChild(gefiltert);
        throw E_DataBasis(3, prefix + SprDatenBasis::TxtKeineGueltigenDaten, place, kQuelle, 5);
    }
    // The found record lives in the filtered store: copy it before that store goes.
    std::optional<TDatenStruktur> gefunden;
    for (TDatenStruktur* satz = gefiltert->GetFirst(); satz != nullptr;
         satz = gefiltert->GetNext()) {
        // The record is chosen by identifier (Param9), and only the first match is taken.
        if (satz->Param9 == m_identifier) {
            gefunden = *satz;
            break;
        }
    }
    records->DeleteChild(gefiltert);
    if (!gefunden)
        throw E_DataBasis(3, prefix + SprDatenBasis::TxtKeineGueltigenDaten, place, kQuelle, 6);

    // The base pastes first. After that, only the flags and the access mask come from the found
    // record, not the links or the number.
    const bool ergebnis = TDataBasis::Paste(records, message);
    const TDatenStruktur& satz = *gefunden;
    m_status = satz.Bool3;
    m_kommunikation = satz.Bool4;
    m_lesen = satz.Bool5;
    m_uebertragen = satz.Bool6;
    m_schreiben = satz.Bool7;
    m_aktualisieren = satz.Bool8;
    m_sendendIntern = satz.Bool10;
    m_zugriffKommunikation = (satz.Param18 & kZugriffKommunikation) != 0;
    m_zugriffLesen = (satz.Param18 & kZugriffLesen) != 0;
    m_zugriffUebertragen = (satz.Param18 & kZugriffUebertragen) != 0;
    m_zugriffSchreiben = (satz.Param18 & kZugriffSchreiben) != 0;
    m_zugriffAktualisieren = (satz.Param18 & kZugriffAktualisieren) != 0;
    m_zugriffStatus = (satz.Param18 & kZugriffStatus) != 0;
    return ergebnis;
}

// --- Own slots ---------------------------------------------------------------------------

bool TObjektBasis::ChangeFlag(TEnumObjektFlag /*flag*/, bool /*value*/)
{
    LOG_FKT("TObjektBasis::ChangeFlag");
    // This version ignores which flag changed, recomputes m_ioTyp and always accepts. In
    // GridComboBoxChange, the new value therefore stands.
    AktualisiereIoTyp();
    return true;
}

TEnumObjectType TObjektBasis::GetObjektTyp()
{
    LOG_FKT("TObjektBasis::GetObjektTyp");
    return m_objektTyp;
}

// The argument order differs from GetFlags, which starts with lesen. The last bool is ignored.
bool TObjektBasis::SetFlags(bool kommunikation, bool lesen, bool schreiben, bool uebertragen,
                            bool aktualisieren, bool status, bool)
{
    LOG_FKT("TObjektBasis::SetFlags");
    m_kommunikation = kommunikation;
    m_lesen = lesen;
    m_schreiben = schreiben;
    m_uebertragen = uebertragen;
    m_aktualisieren = aktualisieren;
    m_status = status;
    AktualisiereIoTyp();
    return true;
}

// Same argument order as GetFlagZugriff; the flags themselves and m_ioTyp are left alone.
void TObjektBasis::SetFlagZugriff(bool kommunikation, bool lesen, bool schreiben,
                                  bool uebertragen, bool status, bool aktualisieren)
{
    LOG_FKT("TObjektBasis::SetFlagZugriff");
    m_zugriffKommunikation = kommunikation;
    m_zugriffLesen = lesen;
    m_zugriffSchreiben = schreiben;
    m_zugriffUebertragen = uebertragen;
    m_zugriffStatus = status;
    m_zugriffAktualisieren = aktualisieren;
}

void TObjektBasis::EnableCellFlagComm(bool enable)
{
    LOG_FKT("TObjektBasis::EnableCellFlagComm");
    // Only enables or disables the cell; the flag value itself is unchanged.
    m_zugriffKommunikation = enable;
}

void TObjektBasis::EnableCellFlagRead(bool enable)
{
    LOG_FKT("TObjektBasis::EnableCellFlagRead");
    m_zugriffLesen = enable;
}

void TObjektBasis::EnableCellFlagWrite(bool enable)
{
    LOG_FKT("TObjektBasis::EnableCellFlagWrite");
    m_zugriffSchreiben = enable;
}

void TObjektBasis::EnableCellFlagTransmit(bool enable)
{
    LOG_FKT("TObjektBasis::EnableCellFlagTransmit");
    m_zugriffUebertragen = enable;
}

void TObjektBasis::EnableCellFlagUpdate(bool enable)
{
    LOG_FKT("TObjektBasis::EnableCellFlagUpdate");
    m_zugriffAktualisieren = enable;
}

void TObjektBasis::EnableCellFlagStatus(bool enable)
{
    LOG_FKT("TObjektBasis::EnableCellFlagStatus");
    m_zugriffStatus = enable;
}

int32_t TObjektBasis::GetEtsObjektId() const
{
    LOG_FKT("TObjektBasis::GetEtsObjektId");
    return -1;
}

// --- Links ---------------------------------------------------------------------------------

TVireoInternGrpSub* TObjektBasis::InternNode(int32_t handle)
{
    LOG_FKT("TObjektBasis::InternNode");
    // The owner window maps a handle to its node. The cast gives null both for an unknown handle
    // and for a node of another class.
    auto* node = reinterpret_cast<TDataBasis*>(
        SendMessage(GetOwnerWindow(), UM_GetDataPointer, AsWParam(handle), 0));
    return dynamic_cast<TVireoInternGrpSub*>(node);
}

void TObjektBasis::SortiereSubGroupLinks(bool mitVorne, int32_t vorneId)
{
    LOG_FKT("TObjektBasis::SortiereSubGroupLinks");
    // The map is keyed by address word, so it sorts ascending and emplace keeps only the first of
    // two links with equal words. A link the owner cannot name (reply 0) is dropped.
    std::map<uint16_t, RecGrpAdrId> sortiert;
    for (const RecGrpAdrId& link : m_subGroupLinks) {
        std::string text;
        if (SendMessage(GetOwnerWindow(), UM_GetGrpAdrNr, AsWParam(link.SubGroupId),
                        reinterpret_cast<LPARAM>(&text)) == 0)
            continue;
        // If the second message leaves wort unchanged, the stored word is the key.
        uint16_t wort = link.GrpAdr;
        SendMessage(GetOwnerWindow(), UM_GetGrpAdrNrAsZahl, AsWParam(link.SubGroupId),
                    reinterpret_cast<LPARAM>(&wort));
        sortiert.emplace(wort, link);
    }
    // Links the editor no longer knows, or a second with the same word, are dropped.
    if (sortiert.size() != m_subGroupLinks.size())
        ++linkStand;
    m_subGroupLinks.clear();
    for (const auto& [wort, link] : sortiert)
        m_subGroupLinks.push_back(link);
    // Brings the sending link back to the front after sorting. For example, sorted ids {3, 7} with
    // vorneId 7 become {7, 3}.
    if (mitVorne) {
        auto it = std::find_if(m_subGroupLinks.begin(), m_subGroupLinks.end(),
                               [vorneId](const RecGrpAdrId& l) { return l.SubGroupId == vorneId; });
        if (it != m_subGroupLinks.end())
            std::rotate(m_subGroupLinks.begin(), it, it + 1);
    }
}

void TObjektBasis::SortiereInternLinks(bool mitVorne, int32_t vorne)
{
    LOG_FKT("TObjektBasis::SortiereInternLinks");
    // Keyed by the node's address truncated to 16 bits. Handles with no node, or with a duplicate
    // word, drop out without a change to linkStand.
    std::map<uint16_t, int32_t> sortiert;
    for (const int32_t handle : m_internLinks) {
        if (TVireoInternGrpSub* node = InternNode(handle))
            sortiert.emplace(static_cast<uint16_t>(node->GetKomplettGrpAdr(0)), handle);
    }
    m_internLinks.clear();
    for (const auto& [wort, handle] : sortiert)
        m_internLinks.push_back(handle);
    if (mitVorne)
        NachVorne(m_internLinks, vorne);
}

void TObjektBasis::AddSubGroupLink(int32_t subGroupId, uint16_t grpAdr, bool)
{
    LOG_FKT("TObjektBasis::AddSubGroupLink");
    if (!CheckAnzahlVerbindungen())
        return;
    // The first link of any kind makes the subgroup side the sending one; this happens before the
    // id check, even for id 0.
    if (m_subGroupLinks.empty() && m_internLinks.empty())
        m_sendendIntern = false;
    if (subGroupId == 0)
        return;
    if (!ExistSubGroupId(subGroupId)) {
        m_subGroupLinks.push_back({subGroupId, grpAdr});
        ++linkStand;
    }
    // The front before sorting is kept in front only while the subgroup side sends. When the
    // internal side sends, the list is only sorted.
    const bool mitSendender = !m_sendendIntern;
    const int32_t sendende = m_subGroupLinks.front().SubGroupId;
    SortiereSubGroupLinks(mitSendender, sendende);
}

void TObjektBasis::DeleteSubGroupLink(int32_t subGroupId)
{
    LOG_FKT("TObjektBasis::DeleteSubGroupLink");
    // Evaluated before the erase; it tells whether the sending subgroup link is the one being
    // removed.
    const bool warSendend = !m_sendendIntern && !m_subGroupLinks.empty()
                            && m_subGroupLinks.front().SubGroupId == subGroupId;
    auto it = std::find_if(m_subGroupLinks.begin(), m_subGroupLinks.end(),
                           [subGroupId](const RecGrpAdrId& l) { return l.SubGroupId == subGroupId; });
    if (it == m_subGroupLinks.end())
        return;
    m_subGroupLinks.erase(it);
    ++linkStand;
    // When the sending subgroup link goes and others remain, SetGrpAdrSend(0) is called.
    if (warSendend && !m_subGroupLinks.empty())
        SetGrpAdrSend(0);
    // The last group address of ETS went: an internal one sends, if there is one.
    if (m_subGroupLinks.empty() && !m_internLinks.empty())
        m_sendendIntern = true;
}

void TObjektBasis::ClearAllSubGroupLink()
{
    LOG_FKT("TObjektBasis::ClearAllSubGroupLink");
    ++linkStand;
    m_subGroupLinks.clear();
}

bool TObjektBasis::ExistSubGroupId(int32_t subGroupId) const
{
    LOG_FKT("TObjektBasis::ExistSubGroupId");
    return std::any_of(m_subGroupLinks.begin(), m_subGroupLinks.end(),
                       [subGroupId](const RecGrpAdrId& l) { return l.SubGroupId == subGroupId; });
}

void TObjektBasis::AddInternGroupLink(int32_t handle, bool)
{
    LOG_FKT("TObjektBasis::AddInternGroupLink");
    if (handle == 0 || !CheckAnzahlVerbindungen())
        return;
    // When the first link of any kind is internal, the internal side sends.
    if (m_subGroupLinks.empty() && m_internLinks.empty())
        m_sendendIntern = true;
    if (!ExistInternGroup(handle))
        m_internLinks.push_back(handle);
    // Passing the current front keeps it first when the internal side sends; otherwise the list is
    // only sorted.
    SortiereInternLinks(m_sendendIntern, m_internLinks.front());
}

void TObjektBasis::DeleteInternGroupLink(int32_t handle)
{
    LOG_FKT("TObjektBasis::DeleteInternGroupLink");
    auto it = std::find(m_internLinks.begin(), m_internLinks.end(), handle);
    if (it != m_internLinks.end())
        m_internLinks.erase(it);
    // The last internal link went: a group address of ETS sends, if there is one.
    if (m_internLinks.empty() && !m_subGroupLinks.empty())
        m_sendendIntern = false;
}

void TObjektBasis::ClearAllInternGroupLink()
{
    LOG_FKT("TObjektBasis::ClearAllInternGroupLink");
    m_internLinks.clear();
}

bool TObjektBasis::ExistInternGroup(int32_t handle) const
{
    LOG_FKT("TObjektBasis::ExistInternGroup");
    return std::find(m_internLinks.begin(), m_internLinks.end(), handle) != m_internLinks.end();
}

void TObjektBasis::SetNumberSelectableGrpAdr(int anzahl)
{
    LOG_FKT("TObjektBasis::SetNumberSelectableGrpAdr");
    m_maxGrpAdr = anzahl;
}

int TObjektBasis::GetNumberSelectableGrpAdr() const
{
    LOG_FKT("TObjektBasis::GetNumberSelectableGrpAdr");
    return m_maxGrpAdr;
}

bool TObjektBasis::CheckAnzahlVerbindungen()
{
    LOG_FKT("TObjektBasis::CheckAnzahlVerbindungen");
    // A limit of 0 or less means unlimited. Example: a limit of 2 with one subgroup link and one
    // internal link gives 2, which is not below 2, so a message box is shown and the answer is
    // false.
    if (m_maxGrpAdr <= 0)
        return true;
    const std::size_t anzahl = m_subGroupLinks.size() + m_internLinks.size();
    if (anzahl < static_cast<std::size_t>(m_maxGrpAdr))
        return true;
    MessageBox(GetOwnerWindow(), SprObjektModell::TxtMaxGruppenadressenErreicht,
               SprObjektModell::TxtFehler, MB_OK);
    return false;
}

std::string TObjektBasis::GetGrpAdrText()
{
    LOG_FKT("TObjektBasis::GetGrpAdrText");
    // Subgroup addresses come first in list order, then internal ones, each followed by a space,
    // trailing space included.
    std::string text;
    for (const RecGrpAdrId& link : m_subGroupLinks) {
        std::string adresse;
        if (SendMessage(GetOwnerWindow(), UM_GetGrpAdrNr, AsWParam(link.SubGroupId),
                        reinterpret_cast<LPARAM>(&adresse)) != 0)
            text += adresse + " ";
    }
    for (std::size_t i = 0; i < m_internLinks.size(); ++i) {
        TVireoInternGrpSub* node = InternNode(m_internLinks[i]);
        if (node == nullptr)
            continue;
        const std::string adresse = node->GetKomplettGrpAdrString(0) + " ";
        // The i == 0 test uses the list index. If the first internal handle has no node, no
        // internal address is moved to the front.
        if (i == 0 && m_sendendIntern)
            text = adresse + text;
        else
            text += adresse;
    }
    return text;
}

void TObjektBasis::GetGrpAdrSendList(std::list<TComboWert>& entries)
{
    LOG_FKT("TObjektBasis::GetGrpAdrSendList");
    // Appends to entries and does not clear what the caller passed in. Combo values are the 16-bit
    // address words.
    std::optional<TComboWert> ersterSub;
    std::optional<TComboWert> ersterIntern;
    for (std::size_t i = 0; i < m_subGroupLinks.size(); ++i) {
        const RecGrpAdrId& link = m_subGroupLinks[i];
        std::string text;
        if (SendMessage(GetOwnerWindow(), UM_GetGrpAdrNr, AsWParam(link.SubGroupId),
                        reinterpret_cast<LPARAM>(&text)) == 0)
            continue;
        entries.emplace_back(text, link.GrpAdr);
        if (i == 0)
            ersterSub = entries.back();
    }
    for (std::size_t i = 0; i < m_internLinks.size(); ++i) {
        TVireoInternGrpSub* node = InternNode(m_internLinks[i]);
        if (node == nullptr)
            continue;
        entries.emplace_back(node->GetKomplettGrpAdrString(0),
                             static_cast<uint16_t>(node->GetKomplettGrpAdr(0)));
        if (i == 0)
            ersterIntern = entries.back();
    }
    // The list is never left empty, so callers may take front().
    if (entries.empty())
        entries.emplace_back("---", 0);

    // Moves the first entry equal to eintrag to the front by relinking it, without a copy; an
    // absent entry changes nothing.
    auto nachVorne = [&entries](const std::optional<TComboWert>& eintrag) {
        if (!eintrag)
            return;
        auto it = std::find(entries.begin(), entries.end(), *eintrag);
        if (it != entries.end())
            entries.splice(entries.begin(), entries, it);
    };
    // Drawing changes nothing of the object: the list only shows which link sends.
    if (m_sendendIntern)
        nachVorne(ersterIntern);
    else
        nachVorne(ersterSub);
}

bool TObjektBasis::UpdateAssociatedAddress(std::string& report, bool* geaendert)
{
    LOG_FKT("TObjektBasis::UpdateAssociatedAddress");
    // Refreshes each subgroup link's word from the owner window. A link the owner cannot resolve
    // keeps its word, is listed in report and makes the answer false.
    bool alleGefunden = true;
    for (RecGrpAdrId& link : m_subGroupLinks) {
        uint16_t wort = 0;
        if (SendMessage(GetOwnerWindow(), UM_GetGrpAdrNrAsZahl, AsWParam(link.SubGroupId),
                        reinterpret_cast<LPARAM>(&wort)) != 0) {
            // geaendert is only ever set to true, so the caller must clear it first.
            if (geaendert != nullptr && link.GrpAdr != wort)
                *geaendert = true;
            link.GrpAdr = wort;
        } else {
            report += "\n Can't find Groupaddress.";
            report += "\n Id:" + std::to_string(link.SubGroupId);
            report += "\n AddressWord:" + std::to_string(link.GrpAdr);
            alleGefunden = false;
        }
    }
    return alleGefunden;
}

void TObjektBasis::SortiereMitSendender(int address)
{
    LOG_FKT("TObjektBasis::SortiereMitSendender");
    // Bit 15 decides the list: 0x8005 is looked for among internal links, 0x0805 among subgroup
    // links. With no match, m_sendendIntern stays as it was.
    const auto wort = static_cast<uint16_t>(address);
    if ((wort & kInternBit) != 0) {
        for (std::size_t i = 0; i < m_internLinks.size(); ++i) {
            TVireoInternGrpSub* node = InternNode(m_internLinks[i]);
            if (node != nullptr && static_cast<uint16_t>(node->GetKomplettGrpAdr(0)) == wort) {
                // This is a swap, not a rotate. The old front moves to the found position, and the
                // sort below restores the order.
                std::swap(m_internLinks[i], m_internLinks[0]);
                m_sendendIntern = true;
                break;
            }
        }
    } else {
        for (std::size_t i = 0; i < m_subGroupLinks.size(); ++i) {
            if (m_subGroupLinks[i].GrpAdr == wort) {
                std::swap(m_subGroupLinks[i], m_subGroupLinks[0]);
                m_sendendIntern = false;
                break;
            }
        }
    }
    // Both lists are re-sorted, and only the sending side keeps its front element first.
    const bool internVorne = m_sendendIntern && !m_internLinks.empty();
    SortiereInternLinks(internVorne, internVorne ? m_internLinks.front() : 0);
    const bool subVorne = !m_sendendIntern && !m_subGroupLinks.empty();
    SortiereSubGroupLinks(subVorne, subVorne ? m_subGroupLinks.front().SubGroupId : 0);
}

void TObjektBasis::TauscheSubGroupLinkNachVorne(int32_t subGroupId)
{
    LOG_FKT("TObjektBasis::TauscheSubGroupLinkNachVorne");
    for (RecGrpAdrId& link : m_subGroupLinks) {
        if (link.SubGroupId == subGroupId) {
            // The former front takes the found link's place; the other links stay where they are.
            // An unknown id changes nothing.
            std::swap(link, m_subGroupLinks.front());
            return;
        }
    }
}

int32_t TObjektBasis::SendendeSubGroupId() const
{
    LOG_FKT("TObjektBasis::SendendeSubGroupId");
    // -1 stands for none: either the internal side sends or there is no subgroup link.
    if (m_sendendIntern || m_subGroupLinks.empty())
        return -1;
    return m_subGroupLinks.front().SubGroupId;
}

void TObjektBasis::FrageStandardName(int32_t wert5, int32_t wert6)
{
    LOG_FKT("TObjektBasis::FrageStandardName");
    std::string name;
    // Code 15 asks the owner for a standard name. The receiver writes it through the pointer in
    // Wert3, which is valid only during the synchronous SendMessage. The name is set only on a
    // nonzero reply.
    TUserDeviceRequest request{};
    request.Handle = GetHandle();
    request.Code = 15;
    request.Sender = this;
    request.Wert5 = wert5;
    request.Wert6 = wert6;
    request.Wert3 = reinterpret_cast<std::intptr_t>(&name);
    if (SendMessage(GetOwnerWindow(), UM_UserObjectMessage, 0,
                    reinterpret_cast<LPARAM>(&request)) != 0)
        SetName(name);
}

// --- Object data ---------------------------------------------------------------------------

int32_t TObjektBasis::GetIdentifier() const
{
    LOG_FKT("TObjektBasis::GetIdentifier");
    return m_identifier;
}

std::string TObjektBasis::GetObjTypText()
{
    LOG_FKT("TObjektBasis::GetObjTypText");
    using namespace SprObjektModell;
    switch (static_cast<int>(m_objektTyp)) {
    case otUnsichtbar: return TxtUnsichtbar;
    case ot1Bit: return Txt1Bit;
    case ot2Bit: return Txt2Bit;
    case ot3Bit: return Txt3Bit;
    case ot4Bit: return Txt4Bit;
    case ot5Bit: return Txt5Bit;
    case ot6Bit: return Txt6Bit;
    case ot7Bit: return Txt7Bit;
    case ot1Byte: return Txt1Byte;
    case ot2Byte: return Txt2Byte;
    case ot3Byte: return Txt3Byte;
    case ot4Byte: return Txt4Byte;
    case ot6Byte: return Txt6Byte;
    case ot8Byte: return Txt8Byte;
    case ot10Byte: return Txt10Byte;
    case ot14Byte: return Txt14Byte;
    case otVarData: return TxtVarData;
    default:
        // Unknown types show the text followed by their number.
        return TxtUnbekannterObjekttyp + " " + std::to_string(static_cast<int>(m_objektTyp));
    }
}

int8_t TObjektBasis::GetEtsObjektTyp()
{
    LOG_FKT("TObjektBasis::GetEtsObjektTyp");
    const int typ = m_objektTyp;
    // Types ot1Bit..otVarData map to one below their own value; otUnsichtbar and any other value
    // give -1.
    return typ >= ot1Bit && typ <= otVarData ? static_cast<int8_t>(typ - 1) : int8_t{-1};
}

void TObjektBasis::SetRamPosition(uint32_t adresse, uint8_t byte)
{
    LOG_FKT("TObjektBasis::SetRamPosition");
    m_ramAdresse = adresse;
    m_ramByte = byte;
}

// --- Flags -------------------------------------------------------------------------------

void TObjektBasis::GetFlags(bool& lesen, bool& schreiben, bool& kommunikation,
                            bool& uebertragen, bool& aktualisieren, bool& status) const
{
    LOG_FKT("TObjektBasis::GetFlags");
    lesen = m_lesen;
    schreiben = m_schreiben;
    kommunikation = m_kommunikation;
    uebertragen = m_uebertragen;
    aktualisieren = m_aktualisieren;
    status = m_status;
}

void TObjektBasis::GetFlagZugriff(bool& kommunikation, bool& lesen, bool& schreiben,
                                  bool& uebertragen, bool& status, bool& aktualisieren) const
{
    LOG_FKT("TObjektBasis::GetFlagZugriff");
    kommunikation = m_zugriffKommunikation;
    lesen = m_zugriffLesen;
    schreiben = m_zugriffSchreiben;
    uebertragen = m_zugriffUebertragen;
    status = m_zugriffStatus;
    aktualisieren = m_zugriffAktualisieren;
}

bool TObjektBasis::GetObjektFlag(TEnumObjektFlag flag) const
{
    LOG_FKT("TObjektBasis::GetObjektFlag");
    // const_cast only to share FlagFeld, and nothing is written through it. An unknown flag reads
    // as false.
    const bool* feld = const_cast<TObjektBasis*>(this)->FlagFeld(flag);
    return feld != nullptr && *feld;
}

void TObjektBasis::SetObjektFlag(TEnumObjektFlag flag, bool value)
{
    LOG_FKT("TObjektBasis::SetObjektFlag");
    if (bool* feld = FlagFeld(flag))
        *feld = value;
}

void TObjektBasis::AktualisiereIoTyp()
{
    LOG_FKT("TObjektBasis::AktualisiereIoTyp");
    using E = T_DB_EnumObjektBasis;
    // Reading and writing together give ioLesenSchreiben; neither gives ioKeins. The other four
    // flags do not count.
    if (m_lesen && m_schreiben)
        m_ioTyp = E::ioLesenSchreiben;
    else if (m_schreiben)
        m_ioTyp = E::ioSchreiben;
    else if (m_lesen)
        m_ioTyp = E::ioLesen;
    else
        m_ioTyp = E::ioKeins;
}

bool* TObjektBasis::FlagFeld(TEnumObjektFlag flag)
{
    // Six flags map to fields. Any other value gives nullptr, which the getter reads as false and
    // the setter ignores.
    switch (flag) {
    case ofKommunikation: return &m_kommunikation;
    case ofLesen: return &m_lesen;
    case ofSchreiben: return &m_schreiben;
    case ofUebertragen: return &m_uebertragen;
    case ofAktualisieren: return &m_aktualisieren;
    case ofStatus: return &m_status;
    }
    return nullptr;
}

// --- Grid --------------------------------------------------------------------------------

void TObjektBasis::AddRowComboBoxOn(TDrawGridSE* grid, const std::string& caption, int row,
                                    T_DB_EnumDataBasis::TEnumBool value, int help, bool addRow,
                                    bool enabled)
{
    LOG_FKT("TObjektBasis::AddRowComboBoxOn");
    if (grid == nullptr)
        return;
    TCell cell;
    cell.Kind = TCell::ckComboBox;
    cell.ComboStyle = csDropDownList;
    // Item 0 is Aus and item 1 is Ein. Any value other than ebFalse selects Ein.
    cell.Items = {TComboWert(SprObjektModell::TxtAus, 0), TComboWert(SprObjektModell::TxtEin, 1)};
    cell.SelectItem(value == T_DB_EnumDataBasis::ebFalse ? 0 : 1);
    cell.Enabled = enabled;
    SetRowCells(grid, NextGridRow(grid, addRow), caption, row, RowHelp(help, row), cell);
}

void TObjektBasis::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool first,
                                   int column, int row)
{
    LOG_FKT("TObjektBasis::BuildInfoWindow");
    if (grid == nullptr)
        return;
    using namespace SprObjektModell;
    using B = T_DB_EnumDataBasis;
    // Every handler is bound to this object. OnDeleteCellKomponente is cleared, so
    // GridDeleteCellKomponente is never hooked here.
    grid->Prepare(2);
    grid->OnComboBoxChange = Closure(this, &TObjektBasis::GridComboBoxChange);
    grid->OnEditChange = Closure(this, &TObjektBasis::GridEditChange);
    grid->OnSpinEditChange = Closure(this, &TObjektBasis::GridSpinEditChange);
    grid->OnExitCell = Closure(this, &TObjektBasis::GridExitCell);
    grid->OnExit = Closure(this, &TObjektBasis::GridExit);
    grid->OnEllipseClick = Closure(this, &TObjektBasis::GridEllipseClick);
    grid->OnEnterCheckBox = Closure(this, &TObjektBasis::GridEnterCheckBox);
    grid->OnGroupTitleClick = Closure(this, &TObjektBasis::GridGroupTitleClick);
    grid->OnDeleteCellKomponente = nullptr;

    // A node drawn with its flag set shows every section open.
    const bool alle = GetFlag();
    auto zeige = [alle](TCell::TEnumGroupTitleState state) {
        return alle || TCell::IsGroupOpen(state);
    };

    // Title rows are always drawn, and content rows only for open sections. GridGroupTitleClick
    // indexes m_gruppe by RowNr - rowTitelAllgemein, so the three title rows must be the
    // consecutive rows rowTitelAllgemein..rowTitelFlags.
    AddRowCaption(grid, rowTitelAllgemein, TxtAllgemein, "", m_gruppe[0], first);
    if (zeige(m_gruppe[0])) {
        AddRowTextFeld(grid, TxtNummer, rowNummer, std::to_string(m_nummer), 190, true);
        AddRowTextFeld(grid, TxtObjektname, rowObjektname, GetName(false), 191, true);
        AddRowTextFeld(grid, TxtObjekttyp, rowObjekttyp, GetObjTypText(), 194, true);
    }
    AddRowCaption(grid, rowTitelGruppenadressen, TxtAbschnittGruppenadressen, "", m_gruppe[1],
                  true);
    if (zeige(m_gruppe[1])) {
        AddRowEllipse(grid, TxtGruppenadressen, rowGruppenadressen, GetGrpAdrText(), 192, true);
        std::list<TComboWert> sendende;
        GetGrpAdrSendList(sendende);
        // GetGrpAdrSendList never leaves the list empty, and it puts the sending entry first.
        // front() is therefore valid and is the selected value.
        AddRowComboBox(grid, TxtSendendeGruppenadresse, rowSendend, sendende,
                       sendende.front().Wert, 193, true);
        // Each flag row is enabled only when its access flag is set.
        AddRowComboBoxOn(grid, TxtStatusabfrage, rowStatus, B::ToEnumBool(m_status), 200, true,
                         m_zugriffStatus);
    }
    AddRowCaption(grid, rowTitelFlags, TxtFlags, "", m_gruppe[2], true);
    if (zeige(m_gruppe[2])) {
        AddRowComboBoxOn(grid, TxtKommunikation, rowKommunikation,
                         B::ToEnumBool(m_kommunikation), 195, true, m_zugriffKommunikation);
        AddRowComboBoxOn(grid, TxtLesen, rowLesen, B::ToEnumBool(m_lesen), 196, true,
                         m_zugriffLesen);
        AddRowComboBoxOn(grid, TxtSchreiben, rowSchreiben, B::ToEnumBool(m_schreiben), 197, true,
                         m_zugriffSchreiben);
        AddRowComboBoxOn(grid, TxtUebertragen, rowUebertragen, B::ToEnumBool(m_uebertragen), 198,
                         true, m_zugriffUebertragen);
        AddRowComboBoxOn(grid, TxtAktualisieren, rowAktualisieren,
                         B::ToEnumBool(m_aktualisieren), 199, true, m_zugriffAktualisieren);
    }

    // -1 for both means no cell is activated. The message is posted so it acts after the grid is
    // built.
    if (column >= 0 || row >= 0)
        PostMessage(GetOwnerWindow(), UM_SetActiveCell, AsWParam(column),
                    static_cast<LPARAM>(row));
}

void TObjektBasis::PostAktualisiereAnsicht(int column, int row)
{
    LOG_FKT("TObjektBasis::PostAktualisiereAnsicht");
    PostMessage(GetOwnerWindow(), UM_AktualisiereAnsicht, AsWParam(column),
                static_cast<LPARAM>(row));
}

void TObjektBasis::SchreibeDatensatz()
{
    LOG_FKT("TObjektBasis::SchreibeDatensatz");
    // The object's own record is fetched by its parent, system and own handle, which is a
    // different key from the continuation records in Write. Without a record, nothing is written.
    auto* satz = reinterpret_cast<TDatenStruktur*>(
        SendMessage(GetOwnerWindow(), UM_GetDatenSatz, MakeDatenSatzKey(GetParent(), GetSystem()),
                    static_cast<LPARAM>(GetHandle())));
    if (satz != nullptr)
        Write(*satz);
}

void TObjektBasis::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT("TObjektBasis::GridComboBoxChange");
    if (cell.RowNr == rowSendend) {
        if (sender == nullptr || !sender->ClassNameIs("TDrawGridSEComboBox"))
            return;
        int32_t adresse = 0;
        // An item without a value changes nothing.
        if (!static_cast<TDrawGridSEComboBox*>(sender)->ItemValue(adresse))
            return;
        SetGrpAdrSend(adresse);
        SchreibeDatensatz();
        PostAktualisiereAnsicht(column, row);
        return;
    }
    if (cell.RowNr < rowKommunikation || cell.RowNr > rowStatus)
        return;
    // An index outside the items leaves the flag untouched.
    if (cell.ItemIndex < 0 || cell.ItemIndex >= static_cast<int>(cell.Items.size()))
        return;
    // Rows 6 to 11 stand for the flags 0 to 5.
    const auto flag = static_cast<TEnumObjektFlag>(cell.RowNr - rowKommunikation);
    bool* feld = FlagFeld(flag);
    if (feld == nullptr)
        return;
    const bool alt = *feld;
    // Ein carries value 1, so it gives true; Aus gives false.
    const bool neu = cell.Items[static_cast<std::size_t>(cell.ItemIndex)].Wert != 0;
    // An unchanged choice writes nothing and posts nothing.
    if (alt == neu)
        return;
    *feld = neu;
    // A refused change restores the old value and redraws the view. An accepted one writes the
    // record and refreshes the other views and the tree.
    if (ChangeFlag(flag, neu)) {
        SchreibeDatensatz();
        PostMessage(GetOwnerWindow(), UM_AktualisiereAndereAnsichten, 0, 0);
        PostMessage(GetOwnerWindow(), UM_UpdateTreeNamesAndIcon, 0, 0);
    } else {
        *feld = alt;
        PostAktualisiereAnsicht(column, row);
    }
}

void TObjektBasis::GridEditChange(TObject*, TCell&, int, int)
{
    LOG_FKT("TObjektBasis::GridEditChange");
}

void TObjektBasis::GridSpinEditChange(TObject*, TCell&, int, int)
{
    LOG_FKT("TObjektBasis::GridSpinEditChange");
}

void TObjektBasis::GridEnterCheckBox(TObject*, TCell&, int, int)
{
    LOG_FKT("TObjektBasis::GridEnterCheckBox");
}

void TObjektBasis::GridEllipseClick(TObject* /*sender*/, TCell& cell, int column, int row)
{
    LOG_FKT("TObjektBasis::GridEllipseClick");
    // Acts only when the cell carries an object. The dialog runs synchronously, so the record is
    // written after it closes.
    if (dynamic_cast<TObjektBasis*>(cell.Data) == nullptr)
        return;
    SendMessage(GetOwnerWindow(), UM_OpenDlgGrpAdrToObject, 0, reinterpret_cast<LPARAM>(this));
    SchreibeDatensatz();
    PostAktualisiereAnsicht(column, row);
}

void TObjektBasis::GridGroupTitleClick(TObject* /*sender*/, TCell& cell, int column, int row,
                                       int /*state*/)
{
    LOG_FKT("TObjektBasis::GridGroupTitleClick");
    // Of two successive clicks only the first acts.
    if (!m_titelKlick && cell.RowNr >= rowTitelAllgemein && cell.RowNr <= rowTitelFlags) {
        if (ChangeGroupTitleState(m_gruppe[cell.RowNr - rowTitelAllgemein]))
            PostAktualisiereAnsicht(column, row);
    }
    // Flips on every click, even one outside the title rows. The next title click after any click
    // is therefore ignored.
    m_titelKlick = !m_titelKlick;
}

void TObjektBasis::GridExitCell(TDrawGridSE*, TObject*, TCell&, int, int)
{
    LOG_FKT("TObjektBasis::GridExitCell");
    // Refreshes only when a refresh mark was set, and clears the mark so the same refresh is not
    // posted twice.
    if (!GetRefreshMark())
        return;
    PostMessage(GetOwnerWindow(), UM_AktualisiereAnsicht, 0, 0);
    ClearRefreshMark();
}

void TObjektBasis::GridExit(TDrawGridSE*, TObject*, TCell&, int, int)
{
    LOG_FKT("TObjektBasis::GridExit");
}

void TObjektBasis::GridDeleteCellKomponente(TDrawGridSE*, TCell&, int, int)
{
    LOG_FKT("TObjektBasis::GridDeleteCellKomponente");
}
