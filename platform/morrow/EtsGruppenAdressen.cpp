/*
 * Builds and keeps the in-memory group-address tree for one device's project. Einlesen streams the
 * store's rows through a callback into owned main, middle and sub groups, and indexes every sub
 * group in m_subs, a vector sorted by ETS id that FindSubGroup binary-searches. CreateGroupAddress
 * asks the store to make an address, then grafts whichever main, middle and sub group the store
 * reports into the tree. Each graft is recorded under a running number, so MadeSince can list them
 * and Forget can drop them, newest first. Address words pack 4 bits of main, 3 of middle and 8 of
 * sub.
 */
#include "morrow/EtsGruppenAdressen.h"

#include "kestrin/Ets2Cdi.h"

#include <algorithm>
#include <map>
#include <stdexcept>

TEtsGruppenAdressen::TEtsGruppenAdressen(TEts2Cdi* ets)
    : m_ets(ets)
{
}

TEtsGruppenAdressen::~TEtsGruppenAdressen() = default;

bool TEtsGruppenAdressen::Einlesen(std::int32_t deviceId)
{
    // Moving the tree into m_before instead of destroying it keeps pointers into it valid until
    // the next read. m_madeCount is not reset, so counts taken earlier never match later entries.
    m_before = std::move(m_mains);
    m_mains.clear();
    m_subs.clear();
    m_made.clear();
    m_cursor = 0;
    m_deviceId = deviceId;
    m_read = false;
    if (!m_ets)
        return false;

    // The tree is built from the rows as the store streams them. The store keeps it
    // consistent (each address word lies in its middle group); a tree that is not (a store
    // edited by hand) is refused whole rather than half shown. Parents are found by ETS id;
    // the sub groups come grouped by their middle group, so the last one found answers
    // almost every look-up.
    std::map<std::int32_t, TEtsMainGroup*> mains;
    std::map<std::int32_t, TEtsMiddleGroup*> middles;
    TEtsMiddleGroup* middle = nullptr;
    const auto onRow = [&](TEtsGroupLevel level, const TEtsGroupRow& row) {
        if (level == TEtsGroupLevel::Main) {
            m_mains.push_back(std::make_unique<TEtsMainGroup>(row.Id, row.Number, row.Name));
            mains[row.Id] = m_mains.back().get();
        } else if (level == TEtsGroupLevel::Middle) {
            // at() throws for a parent not seen yet, and the main group's constructor throws for a
            // number outside 0-15. The catch below turns either into a failed read.
            TEtsMainGroup* main = mains.at(row.ParentId);
            middles[row.Id] = main->AddMiddleGroup(
                std::make_unique<TEtsMiddleGroup>(row.Id, main->GetNumber(), row.Number, row.Name));
        } else {
            // Consecutive rows mostly share a parent, so the cached middle group spares the map
            // look-up.
            if (middle == nullptr || middle->GetEtsId() != row.ParentId)
                middle = middles.at(row.ParentId);
            m_subs.emplace_back(row.Id, middle->AddSubGroup(std::make_unique<TEtsSubGroup>(
                                            row.Id, static_cast<std::uint16_t>(row.Number), row.Name,
                                            row.ObjectType, m_dreiEbenen)));
        }
    };
    bool read = false;
    try {
        read = m_ets->ReadGroupTree(deviceId, onRow);
    } catch (const std::exception&) {
        read = false;
    }
    // Drops the nodes built before the failure. m_read stays false, so CreateGroupAddress refuses
    // until a read succeeds.
    if (!read) {
        m_mains.clear();
        m_subs.clear();
        return false;
    }
    // The rows come in address order; ids mostly follow it, so this is rarely more than a check.
    if (!std::is_sorted(m_subs.begin(), m_subs.end(), KleinereId))
        std::sort(m_subs.begin(), m_subs.end(), KleinereId);
    m_read = true;
    return true;
}

bool TEtsGruppenAdressen::KleinereId(const TSubEintrag& a, const TSubEintrag& b)
{
    return a.first < b.first;
}

std::vector<TEtsGruppenAdressen::TSubEintrag>::const_iterator TEtsGruppenAdressen::SubStelle(std::int32_t id) const
{
    // Only ids are compared, so the null pointer in the key is never used. For ids {3, 7, 9} and
    // id 8 this yields 9, so callers must check that first equals id.
    return std::lower_bound(m_subs.begin(), m_subs.end(), TSubEintrag(id, nullptr), KleinereId);
}

TEtsMainGroup* TEtsGruppenAdressen::GetMainGroupFirst()
{
    m_cursor = 0;
    return GetMainGroupNext();
}

TEtsMainGroup* TEtsGruppenAdressen::GetMainGroupNext()
{
    return m_cursor < m_mains.size() ? m_mains[m_cursor++].get() : nullptr;
}

TEtsMainGroup* TEtsGruppenAdressen::MainGroup(std::int32_t id, std::int16_t number, const std::string& name)
{
    for (const auto& main : m_mains)
        if (main->GetEtsId() == id)
            return main.get();
    // Kept in number order; the objects themselves do not move.
    const auto place = std::find_if(m_mains.begin(), m_mains.end(),
                                    [number](const auto& main) { return main->GetNumber() > number; });
    return m_mains.insert(place, std::make_unique<TEtsMainGroup>(id, number, name))->get();
}

bool TEtsGruppenAdressen::CreateGroupAddress(TEtsSubGroup*& sub, std::int16_t main, std::int16_t middle,
                                             std::int16_t subAddress, const std::string& name)
{
    sub = nullptr;
    if (!m_ets || !m_read)
        return false;
    // The address dialogs hand over the parsed triple in both level styles: a two-level
    // "1/515" arrives as main 1, middle 2, sub 3. With two levels a plain sub address
    // 0-2047 under middle 0 is taken as well; both give the same word.
    const bool plainTwoLevels = !m_dreiEbenen && middle == 0 && subAddress <= 2047;
    if (main < 0 || main > 15 || middle < 0 || middle > 7 || subAddress < 0
        || (subAddress > 255 && !plainTwoLevels))
        return false;
    // 1/2/3 gives 2048|512|3 = 2563, and two-level 1/515 gives 2048+515 = 2563 as well.
    const auto word = static_cast<std::uint16_t>(main << 11 | middle << 8 | subAddress);
    TEtsGroupPath path;
    if (word == 0 || !m_ets->CreateGroupAddress(m_deviceId, word, name, path))
        return false;

    // An address already in the tree is returned as it is, and nothing is recorded for Forget.
    if (auto* known = FindSubGroup(path.Sub.Id)) {
        sub = known;
        return true;
    }
    // A grown m_mains shows that MainGroup made the main group. Only then does made.main name it,
    // so Forget removes only what this call added.
    const std::size_t mains = m_mains.size();
    TEtsMainGroup* mainGroup = MainGroup(path.Main.Id, path.Main.Number, path.Main.Name);
    TMade made{path.Sub.Id, 0, m_mains.size() != mains ? path.Main.Id : 0};
    TEtsMiddleGroup* middleGroup = nullptr;
    for (const auto& candidate : mainGroup->MiddleGroups())
        if (candidate->GetEtsId() == path.Middle.Id)
            middleGroup = candidate.get();
    if (!middleGroup) {
        middleGroup = mainGroup->AddMiddleGroup(std::make_unique<TEtsMiddleGroup>(
            path.Middle.Id, mainGroup->GetNumber(), path.Middle.Number, path.Middle.Name));
        made.middle = path.Middle.Id;
    }
    sub = middleGroup->AddSubGroup(
        std::make_unique<TEtsSubGroup>(path.Sub.Id, word, path.Sub.Name, path.Sub.ObjectType, m_dreiEbenen));
    // Inserting at the lower_bound position keeps m_subs sorted.
    m_subs.insert(SubStelle(path.Sub.Id), {path.Sub.Id, sub});
    // Entries get ascending numbers, and MadeSince and Forget rely on m_made staying in that
    // order.
    m_made.push_back({m_madeCount++, made, mainGroup, middleGroup});
    return true;
}

std::vector<TEtsGruppenAdressen::TMade> TEtsGruppenAdressen::MadeSince(std::size_t count) const
{
    std::vector<TMade> made;
    // With entries numbered 0 to 4 and count 3, this returns entries 4 then 3.
    for (auto it = m_made.rbegin(); it != m_made.rend() && it->number >= count; ++it)
        made.push_back(it->made);
    return made;
}

void TEtsGruppenAdressen::Forget(std::size_t count)
{
    // The index entry goes first, then the sub group, then its middle group, then its main group.
    // Removing the owner first would leave entry.middle or entry.main dangling for the steps after
    // it.
    for (; !m_made.empty() && m_made.back().number >= count; m_made.pop_back()) {
        const TMadeEntry& entry = m_made.back();
        if (const auto at = SubStelle(entry.made.sub); at != m_subs.end() && at->first == entry.made.sub)
            m_subs.erase(at);
        entry.middle->RemoveSubGroup(entry.made.sub);
        if (entry.made.middle != 0)
            entry.main->RemoveMiddleGroup(entry.made.middle);
        if (entry.made.main != 0)
            std::erase_if(m_mains, [&entry](const auto& main) { return main.get() == entry.main; });
    }
    // Dropping a main group can shrink m_mains below the cursor.
    m_cursor = std::min(m_cursor, m_mains.size());
}

TEtsSubGroup* TEtsGruppenAdressen::FindSubGroup(std::int32_t subGroupId) const
{
    const auto found = SubStelle(subGroupId);
    return found != m_subs.end() && found->first == subGroupId ? found->second : nullptr;
}

std::uint16_t TEtsGruppenAdressen::GetGrpAddr(std::int32_t subGroupId)
{
    if (const auto* sub = FindSubGroup(subGroupId))
        return sub->GetGrpAddr();
    std::uint16_t word = 0;
    // A sub group missing from the tree, such as one from another device's read, is looked up in
    // the store.
    if (m_ets && m_ets->GetGroupAddressWord(subGroupId, word))
        return word;
    return 0;
}

std::string TEtsGruppenAdressen::GrpAddrString(std::int32_t subGroupId)
{
    const std::uint16_t word = GetGrpAddr(subGroupId);
    // Word 0 stands for no address, so it yields an empty text.
    return word == 0 ? std::string() : GrpAddrString(word, m_dreiEbenen);
}

std::string TEtsGruppenAdressen::GrpAddrString(std::uint16_t word, bool dreiEbenen)
{
    // Bits 11-14 hold main, 8-10 middle and 0-7 sub, and bit 15 is ignored. 2563 reads "1/2/3"
    // with three levels and "1/515" with two.
    const std::string main = std::to_string((word & 0x7800) >> 11);
    if (dreiEbenen)
        return main + "/" + std::to_string((word & 0x700) >> 8) + "/" + std::to_string(word & 0xFF);
    return main + "/" + std::to_string(word & 0x7FF);
}
