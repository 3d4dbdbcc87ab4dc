/*
 * Implements TStringList as a vector of texts with bounds-checked access, a case-insensitive sort
 * and the comma text. Sort and AddSorted both order by the key that foldCase builds, so
 * AddSorted's binary search puts a new text where Sort would. AddSorted relies on the list being
 * sorted that way already. CommaText writes each value through AppendCommaValue, and SetCommaText
 * reads that form back into a fresh list.
 */
#include "vcl/StringList.h"

#include "vcl/Exception.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

bool isBlankOrControl(char c)
{
    // The cast matters: as a signed char, a UTF-8 byte such as 0xC3 is -61 and would count as a
    // control character.
    return static_cast<unsigned char>(c) <= 32;
}

// Bytes 1..32: what the reader skips around values. NUL is not among them: it ends the line.
bool isSkippable(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

// The empty text has no bytes to test and so is written bare: the list ["a", ""] gives "a,".
bool needsQuotes(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        return isBlankOrControl(c) || c == kQuote || c == kDelimiter;
    });
}

// The sort key: ASCII letters and the two-byte UTF-8 forms of the Latin-1 capitals
// U+00C0..U+00DE (except the multiplication sign U+00D7) folded to lower case.
std::string foldCase(const std::string& text)
{
    // Example: "Äpfel" starts with the bytes C3 84 and becomes C3 A4, which is "äpfel". U+00D7 is
    // left out because it is not a letter. The ++i skips the second byte so that it is never read
    // as the start of a new character.
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 'A' && b <= 'Z') {
            out[i] = static_cast<char>(b + 32);
        } else if (b == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

} // namespace

int TStringList::Add(std::string text)
{
    m_items.push_back(std::move(text));
    return Count() - 1;
}

void TStringList::checkIndex(int index, int limit) const
{
    // Insert passes Count()+1 as the limit, so there the index Count() is allowed as well.
    if (index < 0 || index >= limit)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

std::string& TStringList::Strings(int index)
{
    checkIndex(index, Count());
    return m_items[static_cast<std::size_t>(index)];
}

const std::string& TStringList::Strings(int index) const
{
    checkIndex(index, Count());
    return m_items[static_cast<std::size_t>(index)];
}

void TStringList::Delete(int index)
{
    checkIndex(index, Count());
    m_items.erase(m_items.begin() + index);
}

void TStringList::Insert(int index, std::string text)
{
    checkIndex(index, Count() + 1);
    m_items.insert(m_items.begin() + index, std::move(text));
}

void TStringList::Sort()
{
    // Each key is folded once per item rather than once per comparison. The items are moved into
    // the pairs and moved back afterwards, so the list keeps its size. Example: ["b", "A", "a"]
    // has the keys b, a, a and becomes ["A", "a", "b"].
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(m_items.size());
    for (auto& item : m_items)
        keyed.emplace_back(foldCase(item), std::move(item));
    // std::string compares through char_traits<char>, which compares as unsigned char.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        m_items[i] = std::move(keyed[i].second);
}

int TStringList::AddSorted(std::string text)
{
    const std::string key = foldCase(text);
    // upper_bound gives the first item whose key is greater than the new one, that is, after the
    // items that are equal to it. Example: for ["a", "B", "c"], adding "b" lands at index 2.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), key,
                                     [](const std::string& k, const std::string& item) { return k < foldCase(item); });
    // The index is taken before the insert, because the insert invalidates the iterator.
    const auto index = at - m_items.begin();
    m_items.insert(at, std::move(text));
    return static_cast<int>(index);
}

int TStringList::IndexOf(const std::string& text) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), text);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void TStringList::AppendCommaValue(std::string& out, const std::string& value)
{
    if (!needsQuotes(value)) {
        out += value;
        return;
    }
    // Example: say "hi" is written as "say ""hi""" with its quotes.
    out += kQuote;
    for (char c : value) {
        if (c == kQuote)
            out += kQuote;
        out += c;
    }
    out += kQuote;
}

std::string TStringList::CommaText() const
{
    std::string out;
    // Example: ["a", "", "b c"] gives a,,"b c".
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            out += kDelimiter;
        AppendCommaValue(out, m_items[i]);
    }
    return out;
}

void TStringList::SetCommaText(const std::string& text)
{
    // A NUL byte ends the line: read only what comes before it.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t p = 0;

    m_items.clear();
    while (p < end && isSkippable(text[p]))
        ++p;
    while (p < end) {
        std::string value;
        if (text[p] == kQuote) {
            ++p;
            while (p < end) {
                if (text[p] == kQuote) {
                    if (p + 1 < end && text[p + 1] == kQuote) {
                        value += kQuote;
                        p += 2;
                        continue;
                    }
                    // Any text after the closing quote that is not a comma starts a new value:
                    // "a"b reads as "a" and "b".
                    ++p; // the closing quote
                    break;
                }
                value += text[p++];
            }
        } else {
            const std::size_t start = p;
            // Blanks end an unquoted value, so a b without quotes reads as the two values "a" and
            // "b".
            while (p < end && !isBlankOrControl(text[p]) && text[p] != kDelimiter)
                ++p;
            value.assign(text, start, p - start);
        }
        m_items.push_back(std::move(value));

        while (p < end && isSkippable(text[p]))
            ++p;
        // After a final comma p reaches the end and the loop stops: "a," gives ["a"], while ",a"
        // gives ["", "a"]. Empty input gives an empty list.
        if (p < end && text[p] == kDelimiter) {
            ++p;
            while (p < end && isSkippable(text[p]))
                ++p;
        }
    }
}
