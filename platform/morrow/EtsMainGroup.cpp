/*
 * Holds one main group and its middle groups in the order they were added. The constructor checks
 * that the number is 0-15, and adding checks that the middle group carries this main number. A
 * single cursor serves both GetMiddleGroupFirst and GetMiddleGroupNext.
 */
#include "morrow/EtsMainGroup.h"

#include <algorithm>
#include <stdexcept>

TEtsMainGroup::TEtsMainGroup(std::int32_t etsId, std::int16_t number, std::string name)
    : m_etsId(etsId)
    , m_number(number)
    , m_name(std::move(name))
{
    if (number < 0 || number > 15)
        throw std::out_of_range("TEtsMainGroup: no main group " + std::to_string(number));
}

TEtsMiddleGroup* TEtsMainGroup::AddMiddleGroup(std::unique_ptr<TEtsMiddleGroup> middle)
{
    // The check runs before the middle group is taken, so a mismatch throws and leaves the list
    // unchanged.
    if (middle->GetMainNumber() != m_number)
        throw std::invalid_argument("TEtsMainGroup: the middle group belongs to main group "
                                    + std::to_string(middle->GetMainNumber()));
    m_middles.push_back(std::move(middle));
    return m_middles.back().get();
}

void TEtsMainGroup::RemoveMiddleGroup(std::int32_t etsId)
{
    std::erase_if(m_middles, [etsId](const auto& middle) { return middle->GetEtsId() == etsId; });
    // Keeps the cursor within the shortened list, so a Next after a removal ends instead of
    // skipping past it.
    m_cursor = std::min(m_cursor, m_middles.size());
}

TEtsMiddleGroup* TEtsMainGroup::GetMiddleGroupFirst()
{
    m_cursor = 0;
    return GetMiddleGroupNext();
}

TEtsMiddleGroup* TEtsMainGroup::GetMiddleGroupNext()
{
    if (m_cursor >= m_middles.size())
        return nullptr;
    return m_middles[m_cursor++].get();
}
