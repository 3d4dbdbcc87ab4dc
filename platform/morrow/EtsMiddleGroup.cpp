/*
 * Keeps one middle group's numbers, name and owned sub groups; the constructor accepts only main
 * numbers 0-15 and numbers 0-7, and AddSubGroup accepts only sub groups with the same main and
 * middle numbers. GetSubGroupFirst resets a cursor shared by every walk, and GetSubGroupNext
 * advances it until it returns null.
 */
#include "morrow/EtsMiddleGroup.h"

#include <algorithm>
#include <stdexcept>

TEtsMiddleGroup::TEtsMiddleGroup(std::int32_t etsId, std::int16_t mainNumber, std::int16_t number,
                                 std::string name)
    : m_etsId(etsId)
    , m_mainNumber(mainNumber)
    , m_number(number)
    , m_name(std::move(name))
{
    if (mainNumber < 0 || mainNumber > 15 || number < 0 || number > 7)
        throw std::out_of_range("TEtsMiddleGroup: no middle group " + std::to_string(mainNumber) + "/"
                                + std::to_string(number));
}

TEtsSubGroup* TEtsMiddleGroup::AddSubGroup(std::unique_ptr<TEtsSubGroup> sub)
{
    // Checked before anything is stored, so on a throw the group is deleted with the by-value
    // unique_ptr argument.
    if (sub->GetMainNumber() != m_mainNumber || sub->GetMiddleNumber() != m_number)
        throw std::invalid_argument("TEtsMiddleGroup: the address word " + std::to_string(sub->GetGrpAddr())
                                    + " does not belong to this middle group");
    m_subs.push_back(std::move(sub));
    return m_subs.back().get();
}

void TEtsMiddleGroup::RemoveSubGroup(std::int32_t etsId)
{
    std::erase_if(m_subs, [etsId](const auto& sub) { return sub->GetEtsId() == etsId; });
    // A cursor beyond the new size is pulled back to the end, so the next GetSubGroupNext returns
    // null.
    m_cursor = std::min(m_cursor, m_subs.size());
}

TEtsSubGroup* TEtsMiddleGroup::GetSubGroupFirst()
{
    m_cursor = 0;
    return GetSubGroupNext();
}

TEtsSubGroup* TEtsMiddleGroup::GetSubGroupNext()
{
    if (m_cursor >= m_subs.size())
        return nullptr;
    return m_subs[m_cursor++].get();
}
