// TDeviceInstanz: the group addresses of the ETS project as nodes of the instance, the
// device-parameter access and the physical address of an ETS device.

#include "miraval/devinst/DevInst.h"

#include "miraval/devinst/EditorHost.h"
#include "miraval/dienste/Spredit.h"
#include "kestrin/Ets2Cdi.h"
#include "morrow/EtsDeviceParam.h"
#include "morrow/EtsGruppenAdressen.h"
#include "quillon/EtsObjekt.h"
#include "quillon/UserMessages.h"
#include "quillon/VireoObjekt.h"
#include "quillon/OrdnerGrpAdr.h"
#include "quillon/VireoGrpAdrMain.h"
#include "quillon/VireoGrpAdrMiddle.h"
#include "quillon/VireoGrpAdrSub.h"
#include "tamsel/Tamsel.h"
#include "win32/MessageBox.h"

#include <cstdio>
#include <set>
#include <vector>

// Keeps the instance's nodes for the project's group addresses and gives access to the ETS device
// data. A reader object reads the main, middle and sub groups, and three maps keyed by ETS id hold
// one node for each group. Lookups, address texts and inserts all go through these maps. Newly
// created groups are placed by decoding their address word down the main/middle/sub chain. Groups
// made after a saved count can be rolled back, taking their nodes with them. The physical address
// is built from ETS device, line and area data, and three-level mode is on when the host reports
// address level 3.
bool TDeviceInstanz::IsDreiEbenen() const
{
    return m_host.GetGrpAdrLevel() == 3;
}

// Creates the reader only once and reuses it on later calls. Each call rereads the groups of
// m_etsDeviceId and rebuilds every node map from scratch.
void TDeviceInstanz::GetGrpAdrFromServer()
{
    LOG_FKT("TDeviceInstanz::GetGrpAdrFromServer");
    if (!m_grpAdrReader)
        m_grpAdrReader = std::make_unique<TEtsGruppenAdressen>(GetEts());
    // The mode is set on every call, so a level change on the host takes effect at the next read.
    m_grpAdrReader->SetDreiEbenen(IsDreiEbenen());
    // The groups the nodes wrap stay alive until the next read, so the nodes may go after it.
    m_grpAdrReader->Einlesen(m_etsDeviceId);
    // Sub maps are cleared before middle and main, the reverse of the order the hierarchy is
    // built.
    m_subGroups.clear();
    m_middleGroups.clear();
    m_mainGroups.clear();
    // Each main group gets a node here. The new/existing flag is not needed, because the map was
    // just emptied.
    for (TEtsMainGroup* main = m_grpAdrReader->GetMainGroupFirst(); main != nullptr;
         main = m_grpAdrReader->GetMainGroupNext()) {
        bool neu = false;
        MainNode(main, neu);
    }
    // Middle and sub nodes are built by walking down from the main nodes that now fill
    // m_mainGroups.
    MakeMidSubAdrGrp();
    // The folder node is made on the first read only and survives rereads. Its position id is 100.
    if (!m_grpAdrOrdner) {
        // "Gruppenadressen" (9004)
        m_grpAdrOrdner = std::make_unique<TGrpAdrOrdner>(m_host.GetHandle(), 0, 0, Spredit::Txt9004, 1);
        m_grpAdrOrdner->SetPosId(100);
    }
}

// An existing node is returned with `neu` false. Otherwise a node is created, positioned by the
// group's address word, and stored under the group's ETS id.
TVireoGrpAdrMain* TDeviceInstanz::MainNode(TEtsMainGroup* group, bool& neu)
{
    neu = false;
    const auto it = m_mainGroups.find(group->GetEtsId());
    if (it != m_mainGroups.end())
        return it->second.get();
    auto node = std::make_unique<TVireoGrpAdrMain>(m_host.GetHandle(), 0, 0, std::string(), 1, group);
    node->SetPosId(group->GetGrpAddr());
    neu = true;
    return m_mainGroups.emplace(group->GetEtsId(), std::move(node)).first->second.get();
}

std::unique_ptr<TVireoGrpAdrMiddle> TDeviceInstanz::NewMiddleNode(TEtsMiddleGroup* group) const
{
    auto node = std::make_unique<TVireoGrpAdrMiddle>(m_host.GetHandle(), 0, 0, std::string(), 1, group);
    node->SetPosId(group->GetGrpAddr());
    return node;
}

// In two-level mode the position is the low 11 bits of the word. For example, 0x0805 (main 1, sub
// 5) gets position 5. In three-level mode the full word is used.
std::unique_ptr<TVireoGrpAdrSub> TDeviceInstanz::NewSubNode(TEtsSubGroup* group) const
{
    auto node = std::make_unique<TVireoGrpAdrSub>(m_host.GetHandle(), 0, 0, std::string(), 1, group);
    const uint16_t wort = group->GetGrpAddr();
    node->SetPosId(IsDreiEbenen() ? wort : (wort & 0x7FF));
    node->SetEtsObjektTyp(static_cast<char>(group->GetObjektTyp()));
    return node;
}

namespace {

// The node of the group in the map, made by `neuerKnoten` when the map has none; `neu` says
// which.
template <class Karte, class Gruppe, class Macher>
auto KnotenDerGruppe(Karte& karte, Gruppe* group, bool& neu, Macher&& neuerKnoten)
{
    // `neuerKnoten` is called only on a miss, so an existing node is never replaced.
    auto it = karte.find(group->GetEtsId());
    neu = it == karte.end();
    if (neu)
        it = karte.emplace(group->GetEtsId(), neuerKnoten(group)).first;
    return it->second.get();
}

} // namespace

TVireoGrpAdrMiddle* TDeviceInstanz::MiddleNode(TEtsMiddleGroup* group, bool& neu)
{
    return KnotenDerGruppe(m_middleGroups, group, neu, [this](TEtsMiddleGroup* g) { return NewMiddleNode(g); });
}

TVireoGrpAdrSub* TDeviceInstanz::SubNode(TEtsSubGroup* group, bool& neu)
{
    return KnotenDerGruppe(m_subGroups, group, neu, [this](TEtsSubGroup* g) { return NewSubNode(g); });
}

// Goes through the main nodes, then the middle groups of each, then the sub groups of each middle.
// Without a reader it does nothing. A second pass adds only the groups that still lack a node.
void TDeviceInstanz::MakeMidSubAdrGrp()
{
    LOG_FKT("TDeviceInstanz::MakeMidSubAdrGrp");
    if (!m_grpAdrReader)
        return;
    // The nodes of the walk go into their maps together, one sort for the lot; the groups
    // that have a node already keep it.
    std::vector<TEtsMiddleGroup*> middles;
    std::vector<TMiddleGroupMap::value_type> middleNodes;
    for (const auto& [id, mainNode] : m_mainGroups) {
        TEtsMainGroup* main = mainNode->GetGroup();
        for (TEtsMiddleGroup* middle = m_grpAdrReader->GetMiddleGroupFirst(main); middle != nullptr;
             middle = m_grpAdrReader->GetMiddleGroupNext(main)) {
            if (!m_middleGroups.contains(middle->GetEtsId()))
                middleNodes.emplace_back(middle->GetEtsId(), NewMiddleNode(middle));
            // Every middle group is kept for the sub walk, even one that already has a node, so
            // sub groups added under it still get nodes.
            middles.push_back(middle);
        }
    }
    m_middleGroups.Aufnehmen(std::move(middleNodes));
    std::vector<TSubGroupMap::value_type> subNodes;
    for (TEtsMiddleGroup* middle : middles)
        for (TEtsSubGroup* sub = m_grpAdrReader->GetSubGroupFirst(middle); sub != nullptr;
             sub = m_grpAdrReader->GetSubGroupNext(middle))
            if (!m_subGroups.contains(sub->GetEtsId()))
                subNodes.emplace_back(sub->GetEtsId(), NewSubNode(sub));
    m_subGroups.Aufnehmen(std::move(subNodes));
}

// Without a reader the count is 0, which matches a reader that has made nothing yet.
std::size_t TDeviceInstanz::GruppenGemacht() const
{
    return m_grpAdrReader ? m_grpAdrReader->MadeCount() : 0;
}

// Rolls back every group the reader made after count `gemacht`. The sub node is always dropped.
// The middle and main nodes are dropped only when the entry has a nonzero id for them.
void TDeviceInstanz::GruppenVergessen(std::size_t gemacht)
{
    if (!m_grpAdrReader)
        return;
    // The nodes first: they hold the groups.
    for (const TEtsGruppenAdressen::TMade& made : m_grpAdrReader->MadeSince(gemacht)) {
        m_subGroups.erase(made.sub);
        if (made.middle != 0)
            m_middleGroups.erase(made.middle);
        if (made.main != 0)
            m_mainGroups.erase(made.main);
    }
    m_grpAdrReader->Forget(gemacht);
}

// Reads lazily on the first call. On the first call the middle and sub levels are also built once
// more, and the flag stops this from repeating.
TEtsGruppenAdressen* TDeviceInstanz::GetEtsGruppenAdressen()
{
    LOG_FKT("TDeviceInstanz::GetEtsGruppenAdressen");
    if (!m_grpAdrReader)
        GetGrpAdrFromServer();
    if (!m_ebenenGebaut) {
        MakeMidSubAdrGrp();
        m_ebenenGebaut = true;
    }
    return m_grpAdrReader.get();
}

// Created once for m_etsDeviceId and owned by the instance.
TEtsDeviceParam* TDeviceInstanz::GetEtsDeviceParam()
{
    LOG_FKT("TDeviceInstanz::GetEtsDeviceParam");
    if (!m_deviceParam)
        m_deviceParam = std::make_unique<TEtsDeviceParam>(GetEts(), m_etsDeviceId);
    return m_deviceParam.get();
}

// Bits 11-14 are the main group. Bits 8-10 are the middle group and bits 0-7 the sub group, or
// bits 0-10 together in two-level mode. For example, 0x0A05 gives "1/2/5" with three levels and
// "1/517" with two.
std::string TDeviceInstanz::GetGroupAddressString(uint16_t wort, bool dreiEbenen)
{
    const unsigned main = (wort & 0x7800u) >> 11;
    if (dreiEbenen)
        return std::to_string(main) + "/" + std::to_string((wort & 0x700u) >> 8) + "/" + std::to_string(wort & 0xFFu);
    return std::to_string(main) + "/" + std::to_string(wort & 0x7FFu);
}

// Rejects negative parts and does not read lazily, so the reader must already exist. The new group
// is inserted with only its sub group given; main and middle are found from its word.
TVireoGrpAdrSub* TDeviceInstanz::CreateGrpAddr(int16_t main, int16_t middle, int16_t sub, const std::string& name)
{
    LOG_FKT("TDeviceInstanz::CreateGrpAddr");
    if (main < 0 || middle < 0 || sub < 0 || !m_grpAdrReader)
        return nullptr;
    TEtsSubGroup* group = nullptr;
    if (!m_grpAdrReader->CreateGroupAddress(group, main, middle, sub, name) || group == nullptr)
        return nullptr;
    auto fehler = [this]() -> TVireoGrpAdrSub* {
        Meldung("Gruppenadresse nicht erstellt, neu starten", "FEHLER: TDeviceInstanz::CreateGrpAddr", MB_OK);
        return nullptr;
    };
    if (!InsertGrpAddr(group->GetGrpAddr(), nullptr, group, nullptr))
        return fehler();
    // The node is looked up by ETS id after the insert, because that call returns no node.
    const auto it = m_subGroups.find(group->GetEtsId());
    return it != m_subGroups.end() ? it->second.get() : fehler();
}

// Hands all three nodes to the host, which creates them in its windows, whether or not they are
// new.
bool TDeviceInstanz::InsertGrpAddr(uint16_t wort, TEtsMainGroup* main, TEtsSubGroup* sub, TEtsMiddleGroup* middle)
{
    LOG_FKT("TDeviceInstanz::InsertGrpAddr");
    return InsertGrpAdrNodes(wort, main, sub, middle, true);
}

// Adds tree nodes only for the nodes this insert newly created.
bool TDeviceInstanz::InsertGrpAdr(uint16_t wort, TEtsMainGroup* main, TEtsSubGroup* sub, TEtsMiddleGroup* middle)
{
    LOG_FKT("TDeviceInstanz::InsertGrpAdr");
    return InsertGrpAdrNodes(wort, main, sub, middle, false);
}

// Each missing group is found from the one above it. The main group matches by bits 11-14, the
// middle group by bits 8-10 and the sub group by the full word. If one level stays null, every
// level below it stays null too.
bool TDeviceInstanz::InsertGrpAdrNodes(uint16_t wort, TEtsMainGroup* main, TEtsSubGroup* sub,
                                       TEtsMiddleGroup* middle, bool allenFenstern)
{
    TEtsGruppenAdressen* reader = m_grpAdrReader.get();
    const int mainNr = (wort >> 11) & 0xF;
    const int middleNr = (wort >> 8) & 7;
    if (main == nullptr && reader != nullptr)
        for (TEtsMainGroup* g = reader->GetMainGroupFirst(); g != nullptr && main == nullptr;
             g = reader->GetMainGroupNext())
            if (g->GetNumber() == mainNr)
                main = g;
    if (middle == nullptr && main != nullptr)
        for (TEtsMiddleGroup* g = main->GetMiddleGroupFirst(); g != nullptr && middle == nullptr;
             g = main->GetMiddleGroupNext())
            if (g->GetNumber() == middleNr)
                middle = g;
    if (sub == nullptr && middle != nullptr)
        for (TEtsSubGroup* g = middle->GetSubGroupFirst(); g != nullptr && sub == nullptr;
             g = middle->GetSubGroupNext())
            if (g->GetGrpAddr() == wort)
                sub = g;

    const bool drei = IsDreiEbenen();
    bool neuMain = false;
    bool neuMiddle = false;
    bool neuSub = false;
    TVireoGrpAdrMain* mainNode = main != nullptr ? MainNode(main, neuMain) : nullptr;
    // A middle node exists only in three-level mode. In two-level mode sub nodes hang directly
    // under the main node.
    TVireoGrpAdrMiddle* middleNode = drei && middle != nullptr ? MiddleNode(middle, neuMiddle) : nullptr;
    TVireoGrpAdrSub* subNode = sub != nullptr ? SubNode(sub, neuSub) : nullptr;

    if (allenFenstern) {
        m_host.CreateGroupAddressNodes(mainNode, middleNode, subNode);
        return true;
    }
    // A new main node goes under the host's group-address folder. If there is no folder, the
    // insert fails with a message.
    if (neuMain) {
        TDataBasis* ordner = m_host.GetGrpAdrOrdner();
        if (ordner == nullptr) {
            Meldung("Gruppenadress-Ordner existiert nicht.", "FEHLER: TDeviceInstanz::InsertGrpAdr", MB_OK);
            return false;
        }
        if (!m_host.MakeNode(ordner, mainNode))
            return false;
    }
    if (neuMiddle && !m_host.MakeNode(mainNode, middleNode))
        return false;
    // A sub node goes under its middle node with three levels, and under its main node with two.
    if (neuSub && !m_host.MakeNode(drei ? static_cast<TDataBasis*>(middleNode) : mainNode, subNode))
        return false;
    return true;
}

// Uses GetEtsGruppenAdressen, so unlike CreateGrpAddr it reads the groups first when needed.
void TDeviceInstanz::CreateGrpAdr(TObjektBasis* objekt, int16_t main, int16_t middle, int16_t sub,
                                  const std::string& name)
{
    LOG_FKT("TDeviceInstanz::CreateGrpAdr");
    TEtsGruppenAdressen* reader = GetEtsGruppenAdressen();
    TEtsSubGroup* group = nullptr;
    if (reader == nullptr || !reader->CreateGroupAddress(group, main, middle, sub, name) || group == nullptr)
        return;
    // The insert result is not checked here. The node lookup below decides whether linking goes
    // ahead.
    InsertGrpAdr(group->GetGrpAddr(), nullptr, group, nullptr);
    if (objekt == nullptr)
        return;
    const int32_t id = group->GetEtsId();
    // The object is linked only to a group address the instance shows as a node.
    if (m_subGroups.find(id) == m_subGroups.end())
        return;
    // An existing link is kept. If a new link fails, nothing is written and no messages are
    // posted.
    if (!objekt->ExistSubGroupId(id) && !LinkToSubGroup(id, objekt->GetHandle(), true))
        return;
    // The record is written before the host window is told to reconcile and refresh.
    if (TDatenStruktur* record = GetDatenSatz(objekt))
        objekt->Write(*record);
    PostMessage(m_host.GetHandle(), UM_AbgleichFormVerw, 0, 0);
    PostMessage(m_host.GetHandle(), UM_AktualisiereAnsicht, 2, 3);
    if (m_formVerw != nullptr)
        m_host.UpdateTreeNamesAndIcon(m_formVerw);
}

// Walks every node of the two object types. One failing object does not stop the rest, and all
// their log text goes into a single error box at the end.
bool TDeviceInstanz::UpdateGroupAddressFromId()
{
    LOG_FKT("TDeviceInstanz::UpdateGroupAddressFromId");
    std::string log;
    bool alle = true;
    for (const auto& [handle, node] : m_knoten) {
        const int typ = node->GetTyp();
        if (typ != TEtsObjekt::kTyp && typ != TVireoObjekt::kTyp)
            continue;
        auto* objekt = dynamic_cast<TObjektBasis*>(node.get());
        if (objekt == nullptr)
            continue;
        // Only a record whose address changed is written: a write also renews its chain of
        // further links, and an event writes only what it changes.
        bool geaendert = false;
        if (!objekt->UpdateAssociatedAddress(log, &geaendert))
            alle = false;
        if (TDatenStruktur* record = geaendert ? GetDatenSatz(objekt) : nullptr)
            objekt->Write(*record);
    }
    if (!alle)
        m_host.ShowDetailMessageBox("Beim Laden der Gruppendressen ist ein Fehler aufgetreten.", "Az", log, "DevInst",
                                    __LINE__, "TDeviceInstanz::UpdateGroupAddressFromId", MB_ICONERROR);
    return alle;
}

// Forces the lazy load, then searches the sub groups before the middle groups. Main groups are
// never found, and `out` stays untouched on a miss.
bool TDeviceInstanz::GetGrpAdrDataPointer(int32_t etsId, TDataBasis*& out)
{
    LOG_FKT("TDeviceInstanz::GetGrpAdrDataPointer");
    GetEtsGruppenAdressen();
    if (const auto sub = m_subGroups.find(etsId); sub != m_subGroups.end()) {
        out = sub->second.get();
        return true;
    }
    if (const auto middle = m_middleGroups.find(etsId); middle != m_middleGroups.end()) {
        out = middle->second.get();
        return true;
    }
    return false;
}

// Succeeds only for a node of type 5003 and an existing reader. The text comes from the reader,
// not from the node.
bool TDeviceInstanz::GetGrpAdrNr(int32_t subGroupId, std::string* out)
{
    LOG_FKT("TDeviceInstanz::GetGrpAdrNr");
    TDataBasis* node = nullptr;
    if (out == nullptr || !GetGrpAdrDataPointer(subGroupId, node) || node->GetTyp() != 5003 || !m_grpAdrReader)
        return false;
    *out = m_grpAdrReader->GrpAddrString(subGroupId);
    return true;
}

bool TDeviceInstanz::GetGrpAdrNrAsZahl(int32_t subGroupId, uint16_t* out)
{
    LOG_FKT("TDeviceInstanz::GetGrpAdrNrAsZahl");
    TDataBasis* node = nullptr;
    if (out == nullptr || !GetGrpAdrDataPointer(subGroupId, node) || node->GetTyp() != 5003 || !m_grpAdrReader)
        return false;
    *out = m_grpAdrReader->GetGrpAddr(subGroupId);
    return true;
}

// Collects the words of all sub nodes. With none it offers word 1. Otherwise it offers the highest
// plus one: for {0x0801, 0x0805} that is 0x0806, shown as "1/0/6" in three-level mode.
std::string TDeviceInstanz::GetNextHighestAndFreeGrpAdr(bool* dreiEbenen, std::string& text)
{
    LOG_FKT("TDeviceInstanz::GetNextHighestAndFreeGrpAdr");
    GetEtsGruppenAdressen();
    const bool drei = IsDreiEbenen();
    if (dreiEbenen != nullptr)
        *dreiEbenen = drei;
    std::set<uint16_t> belegt;
    for (const auto& [id, node] : m_subGroups)
        belegt.insert(static_cast<uint16_t>(node->GetKomplettGrpAdr()));
    text.clear();
    if (belegt.empty()) {
        text = GetGroupAddressString(1, drei);
    } else if (*belegt.rbegin() != 0x7FFF) {
        text = GetGroupAddressString(static_cast<uint16_t>(*belegt.rbegin() + 1), drei);
    } else {
        // Only the words 1..4095 are tried.
        for (uint16_t wort = 1; wort <= 4095; ++wort)
            if (!belegt.contains(wort)) {
                // If every word in 1..4095 is taken, `text` stays empty.
                text = GetGroupAddressString(wort, drei);
                break;
            }
    }
    return text;
}

// Follows device to line id to area id in three keyed reads. Any failed read gives an empty
// string.
std::string TDeviceInstanz::GetPhysAdr(int32_t deviceId) const
{
    LOG_FKT("TDeviceInstanz::GetPhysAdr");
    TEts2Cdi* ets = GetEts();
    if (ets == nullptr)
        return {};
    DAL_DEVICE device;
    if (ets->DalGetDeviceData(DAL_MODE_KEY, deviceId, DAL_NO_KEY, DAL_NO_KEY, DAL_NO_KEY, DAL_NO_KEY, &device) != DAL_OK)
        return {};
    DAL_LINE line;
    if (ets->DalGetLineData(DAL_MODE_KEY, device.LineId, DAL_NO_KEY, &line) != DAL_OK)
        return {};
    DAL_AREA area;
    if (ets->DalGetAreaData(DAL_MODE_KEY, line.AreaId, DAL_NO_KEY, &area) != DAL_OK)
        return {};
    return PhysAdrText(area.AreaNumber, line.LineNumber, device.DeviceNumber);
}

std::string TDeviceInstanz::PhysAdrText(int bereich, int linie, int geraet)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%03d", bereich, linie, geraet);
    return text;
}
