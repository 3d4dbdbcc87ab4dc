// TDeviceInstanz: ETS's side of the edit written again from the instance, after ETS lost the
// editing period to a write error and holds the project as it was before the period.

#include "miraval/devinst/DevInst.h"

#include "miraval/devinst/DatenContainer.h"
#include "kestrin/Ets2Cdi.h"
#include "kestrin/EtsTransaction.h"
#include "morrow/EtsDeviceParam.h"
#include "quillon/EtsObjekt.h"
#include "quillon/ObjektBasis.h"
#include "quillon/VireoGrpAdrSub.h"
#include "tamsel/Tamsel.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The object's flags in ETS made the object's own; false when ETS refused one.
bool FlagsSchreiben(TEts2Cdi& ets, const TObjektBasis& objekt)
{
    DAL_DEVICE_OBJECT satz;
    const int32_t id = objekt.GetEtsObjektId();
    if (ets.DalGetDeviceObjectData(DAL_MODE_KEY, id, DAL_NO_KEY, &satz) != DAL_OK)
        return false;
    using TSetzen = int (TEts2Cdi::*)(std::int32_t, bool);
    const std::pair<TObjektBasis::TEnumObjektFlag, std::pair<int16_t, TSetzen>> flags[] = {
        {TObjektBasis::ofKommunikation, {satz.CommFlag, &TEts2Cdi::SqlSetDeviceObjectCommFlag}},
        {TObjektBasis::ofLesen, {satz.ReadFlag, &TEts2Cdi::SqlSetDeviceObjectReadFlag}},
        {TObjektBasis::ofSchreiben, {satz.WriteFlag, &TEts2Cdi::SqlSetDeviceObjectWriteFlag}},
        {TObjektBasis::ofUebertragen, {satz.TransmitFlag, &TEts2Cdi::SqlSetDeviceObjectTransFlag}},
        {TObjektBasis::ofAktualisieren, {satz.UpdateFlag, &TEts2Cdi::SqlSetDeviceObjectUpdateFlag}},
    };
    for (const auto& [flag, inEts] : flags) {
        const bool soll = objekt.GetObjektFlag(flag);
        if ((inEts.first != 0) != soll && (ets.*inEts.second)(id, soll) != 1)
            return false;
    }
    return true;
}

} // namespace

bool TDeviceInstanz::EtsSeiteSchreiben(const std::string& basis)
{
    LOG_FKT("TDeviceInstanz::EtsSeiteSchreiben");
    TEts2Cdi* ets = GetEts();
    TEtsDeviceParam* zugriff = GetEtsDeviceParam();
    if (ets == nullptr || zugriff == nullptr)
        return false;
    DatenContainer::TContainerInhalt anfang;
    if (!basis.empty()
        && !DatenContainer::ReadContainer(basis, "", [](const std::string&) { return true; }, anfang))
        return false;

    // The group addresses made in the edit, in the order ETS numbers them: with the ids the
    // links and the tree hold.
    for (const auto& [id, sub] : m_subGroups) {
        if (uint16_t wort = 0; ets->GetGroupAddressWord(id, wort))
            continue;
        TEtsGroupPath pfad;
        if (!ets->CreateGroupAddress(m_etsDeviceId, static_cast<uint16_t>(sub->GetKomplettGrpAdr()),
                                     sub->GetName(false), pfad)
            || pfad.Sub.Id != id)
            return false;
    }

    // The objects ETS shows: each of the instance's by its parameter's value, and none of
    // those the edit took out since basis (ETS's others stay as ETS shows them).
    TDatenManager<TDatenStruktur> jetzt;
    (void)CopyStrukturDatenToDB(&jetzt, nullptr);
    std::map<int16_t, int32_t> werte;
    for (const TDatenStruktur& satz : anfang.Datensaetze)
        if (satz.Typ == TEtsObjekt::kTyp)
            werte.emplace(static_cast<int16_t>(satz.Param16), 0);
    for (const auto& [key, satz] : jetzt.Records())
        if (satz.Typ == TEtsObjekt::kTyp)
            werte[static_cast<int16_t>(satz.Param16)] = satz.Param17;
    for (const auto& [nummer, soll] : werte) {
        int32_t wert = 0;
        if (zugriff->GetDeviceParamData(nummer, wert) != ETS_PARAM_OK
            || (wert != soll && zugriff->SetDeviceParamData(nummer, soll) != ETS_PARAM_OK))
            return false;
    }

    // Each object's flags, and its links as ETS holds them with the edit's own made and taken
    // out (a link ETS holds that the edit did not change stays).
    const TObjektLinks linksVorher = GetObjektLinks(anfang.Datensaetze);
    for (const auto& [handle, node] : m_knoten) {
        const auto* objekt = node->GetTyp() == TEtsObjekt::kTyp ? dynamic_cast<const TObjektBasis*>(node.get()) : nullptr;
        if (objekt == nullptr)
            continue;
        const int32_t id = objekt->GetEtsObjektId();
        const auto ist = EtsObjektLinks(*ets, id);
        if (!ist || !FlagsSchreiben(*ets, *objekt))
            return false;
        const auto alt = linksVorher.find(objekt->GetObjektNr());
        const std::set<int32_t> warVorher = alt != linksVorher.end() ? alt->second : std::set<int32_t>{};
        std::set<int32_t> istNeu;
        for (const TObjektBasis::RecGrpAdrId& link : objekt->GetSubGroupLinks())
            istNeu.insert(link.SubGroupId);
        for (const auto& [sub, link] : *ist)
            if (warVorher.count(sub) != 0 && istNeu.count(sub) == 0 && !ets->CoUnlinkObjectFromSubGroup(id, sub, true))
                return false;
        // In the object's order: its first link is the one it sends on.
        for (const TObjektBasis::RecGrpAdrId& link : objekt->GetSubGroupLinks())
            if (warVorher.count(link.SubGroupId) == 0 && ist->count(link.SubGroupId) == 0
                && ets->CoLinkObjectToSubGroup(id, link.SubGroupId, -1, false, true, true) < 0)
                return false;
    }
    return WriteBlob();
}

bool TDeviceInstanz::EtsAktion(const std::function<void()>& aktion,
                               const std::function<void(const std::function<void()>&)>& umbau)
{
    TEts2Cdi* ets = GetEts();
    if (m_inAktion || ets == nullptr || !ets->IsEditPeriodOpen()) {
        aktion();
        return true;
    }
    // A period the store lost is begun again by the editor's frame around the action, not
    // here: while it is lost, the action is refused before it runs.
    if (ets->IsEditPeriodLost())
        return false;
    m_inAktion = true;
    // What the step changes is noted as it goes (m_journal); the handle source and the count of
    // group addresses made are small.
    struct TLauf {
        bool& flag;
        TSchrittJournal& journal;
        ~TLauf()
        {
            flag = false;
            journal.Beenden();
        }
    } lauf{m_inAktion, m_journal};
    m_journal.Beginnen();
    std::optional<TEibHandle> handles =
        m_eibHandle != nullptr ? std::optional<TEibHandle>(*m_eibHandle) : std::nullopt;
    const std::size_t gruppen = GruppenGemacht();
    const std::uint64_t abgelehnt = ets->RefusalCount();
    {
        TEtsTransaction burst(ets);
        aktion();
        if (ets->RefusalCount() == abgelehnt && (!burst.IsOpen() || burst.Commit()))
            return true;
    }
    const auto zurueck = [&] { StandZurueck(StandAusJournal(std::move(handles), gruppen), false); };
    if (umbau)
        umbau(zurueck);
    else
        zurueck();
    return false;
}
