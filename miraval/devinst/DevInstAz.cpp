/*
 * Holds the alarm centre's bookkeeping: the status-bar input counts, the version line, the lists
 * of detector numbers, group addresses, sabotage inputs and switching-device addresses, and
 * searches of the node registry. A change to an area's sabotage inputs is handed on at once to
 * that area's arming node, which is found through the same registry search. Every search goes
 * through Suche: it compares the type code, then the class, then an optional test. The cached
 * text-node pointer is dropped when the registry removes that node.
 */
#include "miraval/devinst/DevInstAz.h"

#include "miraval/devinst/EditorHost.h"
#include "tamsel/Tamsel.h"
#include "tessarin/AzEditierbareTexte.h"
#include "tessarin/AzMelder.h"
#include "tessarin/AzOrdnerAnzeige.h"
#include "tessarin/AzScharfschaltungSsb.h"
#include "tessarin/AzSystem.h"
#include "win32/MessageBox.h"

#include <algorithm>

namespace {

bool IstBereich(uint8_t bereich)
{
    // Must be checked before any array index: bereich - 1u with bereich 0 would wrap to a huge
    // unsigned index instead of -1.
    return bereich >= 1 && bereich <= TDeviceInstanzAz::kAnzahlBereiche;
}

} // namespace

TDeviceInstanzAz::TDeviceInstanzAz(TEditorHost& host, const DAL_DEVICE& device, TFormVerw* formVerw)
    : TDeviceInstanz(host, device, formVerw)
{
    LOG_FKT("TDeviceInstanzAz::TDeviceInstanzAz");
    host.SetStatusText(0, "Anzahl Eingänge (max./angelegt/frei)");
    host.SetStatusText(1, std::to_string(kMaxMelderNr));
    // The counter is still its initial 0 here, so the bar reads 160 maximum, 0 made, 160 free.
    host.SetStatusText(2, std::to_string(m_eingaenge));
    host.SetStatusText(3, std::to_string(kMaxMelderNr - m_eingaenge));
}

TDeviceInstanzAz::~TDeviceInstanzAz()
{
    LOG_FKT("TDeviceInstanzAz::~TDeviceInstanzAz");
    // The text node is owned by the registry, so only the reference is dropped.
    m_textKnoten = nullptr;
}

void TDeviceInstanzAz::KnotenEntfernt(const TDataBasis& node)
{
    // The base handles its removal first; clearing the cached pointer afterwards keeps
    // GetPointerEdtitierbareTexte from returning a deleted node.
    TDeviceInstanz::KnotenEntfernt(node);
    if (&node == m_textKnoten)
        m_textKnoten = nullptr;
}

// ---- Version line -------------------------------------------------------------------------------

std::string TDeviceInstanzAz::GetVersion()
{
    LOG_FKT("TDeviceInstanzAz::GetVersion");
    // VersionCheck compares against this same major, minor and type-text triple.
    return DatenContainer::FormatVersion({m_versionMajor, m_versionMinor, m_typText});
}

bool TDeviceInstanzAz::VersionCheck(const std::string& version, bool zeigen)
{
    LOG_FKT("TDeviceInstanzAz::VersionCheck");
    const DatenContainer::TVersionCheck check =
        DatenContainer::VersionCheck(version, {m_versionMajor, m_versionMinor, m_typText});
    // A refusal is shown only when zeigen, but the outcome is returned either way.
    if (!check.Ok && zeigen)
        Meldung(check.Text, DatenContainer::VersionCheckCaption, DatenContainer::VersionCheckFlags);
    return check.Ok;
}

// ---- Lists --------------------------------------------------------------------------------------

void TDeviceInstanzAz::GetGrpAdrUsedFromMelder(std::list<int32_t>& out)
{
    LOG_FKT("TDeviceInstanzAz::GetGrpAdrUsedFromMelder");
    // The caller gets a snapshot; later changes to the list do not reach it.
    out = m_melderGrpAdr;
}

bool TDeviceInstanzAz::ClearMelderGrpAdrFromList(int32_t grpAdr)
{
    LOG_FKT("TDeviceInstanzAz::ClearMelderGrpAdrFromList");
    // Duplicates are allowed, so only one of several equal entries is removed.
    const auto it = std::find(m_melderGrpAdr.begin(), m_melderGrpAdr.end(), grpAdr);
    if (it == m_melderGrpAdr.end())
        return false;
    m_melderGrpAdr.erase(it);
    return true;
}

bool TDeviceInstanzAz::SetMelderGrpAdrToList(int32_t grpAdr)
{
    LOG_FKT("TDeviceInstanzAz::SetMelderGrpAdrToList");
    m_melderGrpAdr.push_back(grpAdr);
    return true;
}

void TDeviceInstanzAz::SaboSeWeitergeben(uint8_t bereich)
{
    // Without an arming node for the area, the list is kept here only.
    if (TAzScharfschaltungSsb* ssb = GetPointerInstScharfschaltungSsb(bereich))
        ssb->UpdateListeMelderNrSaboSeSb(m_saboSe[bereich - 1u]);
}

bool TDeviceInstanzAz::SetMelderSaboSeToList(int32_t melderNr, uint8_t bereich)
{
    LOG_FKT("TDeviceInstanzAz::SetMelderSaboSeToList");
    if (!IstBereich(bereich))
        return false;
    // Area 1 uses index 0 and area 4 uses index 3.
    std::list<int32_t>& liste = m_saboSe[bereich - 1u];
    liste.push_back(melderNr);
    // Sorting keeps the list ascending but leaves duplicates: adding 5 twice gives 5, 5.
    liste.sort();
    SaboSeWeitergeben(bereich);
    return true;
}

bool TDeviceInstanzAz::ClearMelderSaboSeFromList(int32_t melderNr, uint8_t bereich)
{
    LOG_FKT("TDeviceInstanzAz::ClearMelderSaboSeFromList");
    if (!IstBereich(bereich))
        return false;
    std::list<int32_t>& liste = m_saboSe[bereich - 1u];
    const auto it = std::find(liste.begin(), liste.end(), melderNr);
    if (it == liste.end())
        return false;
    liste.erase(it);
    SaboSeWeitergeben(bereich);
    return true;
}

bool TDeviceInstanzAz::UpdatePhysAdrUsedSsbFromList(int32_t neu, int32_t alt, uint8_t bereich)
{
    LOG_FKT("TDeviceInstanzAz::UpdatePhysAdrUsedSsbFromList");
    if (!IstBereich(bereich))
        return false;
    std::list<int32_t>& liste = m_physAdrSe[bereich - 1u];
    // A missing old address is no error. Example: {3, 7} with neu 5 and alt 7 gives {3, 5}; with
    // neu 0 it gives {3}.
    if (const auto it = std::find(liste.begin(), liste.end(), alt); it != liste.end())
        liste.erase(it);
    if (neu > 0)
        liste.push_back(neu);
    liste.sort();
    // unique only merges neighbours, which is why the list is sorted first.
    liste.unique();
    return true;
}

int32_t TDeviceInstanzAz::GetNextFreeMelderNr()
{
    LOG_FKT("TDeviceInstanzAz::GetNextFreeMelderNr");
    // One walk over the ascending list: the first number it skips, kept in its place.
    int32_t nummer = 1;
    auto stelle = m_melderNrUsed.begin();
    // The list is ascending, so the walk can stop at the first entry above nummer. Example: {1, 2,
    // 4} raises nummer to 3 and stops at 4.
    for (; stelle != m_melderNrUsed.end() && *stelle <= nummer; ++stelle)
        if (*stelle == nummer)
            ++nummer;
    // When all of 1..160 are taken, nummer reaches 161 and the list is left unchanged.
    if (nummer > kMaxMelderNr)
        return 0;
    // Inserting before the stopping point keeps the list ascending: {1, 2, 4} becomes {1, 2, 3,
    // 4}.
    m_melderNrUsed.insert(stelle, nummer);
    return nummer;
}

void TDeviceInstanzAz::ModifyAzStatusleisteAnzahlMedler()
{
    LOG_FKT("TDeviceInstanzAz::ModifyAzStatusleisteAnzahlMedler");
    // The bar counts the bus inputs: the wired input is among the inputs made only where the
    // variant has it.
    const int bus = m_eingaenge - (GetPointerVerdrahteterMelder() != nullptr ? 1 : 0);
    GetHost().SetStatusText(2, std::to_string(bus));
    GetHost().SetStatusText(3, std::to_string(kMaxMelderNr - bus));
}

// ---- Look-ups -----------------------------------------------------------------------------------

namespace {

// The first registered node of that type for which pass(node) holds, as Node.
template <class Node, class Pass>
Node* Suche(const TDeviceInstanz::TKnotenMap& knoten, int typ, Pass pass)
{
    // The type code is compared first; the cast then skips any node of that code whose class is
    // not Node, so pass only ever sees a Node.
    for (const auto& [handle, node] : knoten)
        if (node->GetTyp() == typ)
            if (auto* gefunden = dynamic_cast<Node*>(node.get()); gefunden && pass(*gefunden))
                return gefunden;
    return nullptr;
}

constexpr auto Jeder = [](const auto&) { return true; };
constexpr int kTypOrdnerAnzeige = 6142;

} // namespace

TAzSystem* TDeviceInstanzAz::GetPointerInstAzSystem() const
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstAzSystem");
    return Suche<TAzSystem>(GetKnoten(), TAzSystem::kTyp, Jeder);
}

TAzOrdnerAnzeige* TDeviceInstanzAz::GetPointerInstOrdnerAnzeige() const
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstOrdnerAnzeige");
    return Suche<TAzOrdnerAnzeige>(GetKnoten(), kTypOrdnerAnzeige, Jeder);
}

TAzScharfschaltungSsb* TDeviceInstanzAz::GetPointerInstScharfschaltungSsb(uint8_t bereich) const
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstScharfschaltungSsb");
    return Suche<TAzScharfschaltungSsb>(GetKnoten(), TAzScharfschaltungSsb::kTyp, [bereich](const auto& ssb) {
        // The node's area is narrowed to a byte before it is compared with bereich.
        return static_cast<uint8_t>(ssb.GetScharfschaltBereich()) == bereich;
    });
}

TDataBasis* TDeviceInstanzAz::GetPointerInstScharfschaltBereich(int16_t typ) const
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstScharfschaltBereich");
    // Any record type may be passed; the first registered node of that type is returned without a
    // further test.
    return Suche<TDataBasis>(GetKnoten(), typ, Jeder);
}

TAzMelder* TDeviceInstanzAz::GetPointerInstMelder(int32_t melderNr) const
{
    LOG_FKT("TDeviceInstanzAz::GetPointerInstMelder");
    return Suche<TAzMelder>(GetKnoten(), TAzMelder::kTyp,
                            [melderNr](const TAzMelder& melder) { return melder.GetMelderNr() == melderNr; });
}

TAzMelder* TDeviceInstanzAz::GetPointerVerdrahteterMelder() const
{
    LOG_FKT("TDeviceInstanzAz::GetPointerVerdrahteterMelder");
    // Kind 2 marks the wired input; null means the variant has none.
    return Suche<TAzMelder>(GetKnoten(), TAzMelder::kTyp,
                            [](const TAzMelder& melder) { return melder.GetMelderBereich() == 2; });
}
