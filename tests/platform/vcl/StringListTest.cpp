/*
 * Tests TStringList's comma text, written and read, its stable case-blind sort with sorted
 * insertion, exact lookup and bounds-checked editing, and the message Exception carries. Three
 * helpers turn a vector into a list and back, and read() parses a text into a list that already
 * holds a value. Each table test runs its rows under SCOPED_TRACE, so a failure names its row.
 */
#include "vcl/StringList.h"

#include "vcl/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Values = std::vector<std::string>;
using namespace std::string_literals;

// Adds the values in order, so index i holds values[i].
TStringList listOf(const Values& values)
{
    TStringList list;
    for (const auto& v : values)
        list.Add(v);
    return list;
}

// Copies the list out through operator[] by index, the form every expectation compares.
Values valuesOf(const TStringList& list)
{
    Values out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

// The list holds a value before parsing, so each row also checks that SetCommaText replaces the
// contents rather than appending; an empty text must give an empty list, not "left over".
Values read(const std::string& text)
{
    TStringList list;
    list.Add("left over");
    list.SetCommaText(text);
    return valuesOf(list);
}

struct WriteRow {
    const char* name;
    Values values;
    std::string text;
};

TEST(CommaText, WritesQuotesOnlyWhereNeeded)
{
    // A value is quoted only if it holds a blank, comma, quote, tab, line end, byte 1 or NUL.
    // Quotes inside are doubled, and bytes 127 and up go bare. One empty value and no values both
    // write "", so the two look the same once written.
    const std::vector<WriteRow> rows = {
        {"plain", {"a", "b1", "-3"}, "a,b1,-3"},
        {"empty values stay empty", {"", "x", ""}, ",x,"},
        {"single empty value", {""}, ""},
        {"no values", {}, ""},
        {"blank", {"a b"}, "\"a b\""},
        {"leading and trailing blanks", {" a "}, "\" a \""},
        {"comma", {"a,b"}, "\"a,b\""},
        {"quote doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"two quotes", {"\"\""}, "\"\"\"\"\"\""},
        {"tab and line end", {"a\tb", "c\r\nd"}, "\"a\tb\",\"c\r\nd\""},
        {"control byte 1", {"a\x01"}, "\"a\x01\""},
        {"embedded NUL", {"a\0b"s}, "\"a\0b\""s},
        {"umlauts need no quotes", {"Müller", "ÜG"}, "Müller,ÜG"},
        {"bytes above 127 need no quotes", {"\x80\xA0\xFF"}, "\x80\xA0\xFF"},
        {"byte 127 needs no quotes", {"a\x7F"}, "a\x7F"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(listOf(row.values).CommaText(), row.text);
    }
}

struct ReadRow {
    const char* name;
    std::string text;
    Values values;
};

TEST(CommaText, ReadsValuesBySplittingRules)
{
    // Outside quotes, blanks and control bytes split values and are skipped around them. A comma
    // ends a value, so "a,,b" gives "a", "" and "b", but a trailing comma adds nothing. NUL ends
    // the whole text even inside quotes, and a quote left open takes the rest.
    const std::vector<ReadRow> rows = {
        {"empty", "", {}},
        {"only blanks", "  \t\r\n ", {}},
        {"plain", "a,b,c", {"a", "b", "c"}},
        {"leading and trailing blanks skipped", "  a , b  ", {"a", "b"}},
        {"blank separates values", "a b", {"a", "b"}},
        {"two commas give an empty value", "a,,b", {"a", "", "b"}},
        {"leading comma gives an empty value", ",a", {"", "a"}},
        {"trailing comma gives no value", "a,", {"a"}},
        {"blanks after comma skipped", "a,   ,b", {"a", "", "b"}},
        {"quoted blank and comma", "\"a b\",\"c,d\"", {"a b", "c,d"}},
        {"doubled quote", "\"x\"\"y\"", {"x\"y"}},
        {"six quotes", "\"\"\"\"\"\"", {"\"\""}},
        {"empty quoted", "\"\",a", {"", "a"}},
        {"missing closing quote takes the rest", "\"ab, c", {"ab, c"}},
        {"text after closing quote is the next value", "\"ab\"cd,e", {"ab", "cd", "e"}},
        {"quote inside unquoted value kept", "a\"b", {"a\"b"}},
        {"NUL ends the line", "a,b\0,c"s, {"a", "b"}},
        {"NUL at the start", "\0a,b"s, {}},
        {"NUL inside quotes ends the line", "\"x\0y\",z"s, {"x"}},
        {"NUL after a comma", "a,\0b"s, {"a"}},
        {"umlauts", "Müller,Größe", {"Müller", "Größe"}},
        {"bytes above 127 do not split", "\xA0x\xFF,\x80", {"\xA0x\xFF", "\x80"}},
        {"control bytes split", "a\x01" "b", {"a", "b"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(row.text), row.values);
    }
}

TEST(CommaText, RoundTripsNastyValues)
{
    // Writing, reading back and writing again must give the same text byte for byte, so the
    // writer's quoting is the only form it produces.
    const std::vector<Values> cases = {
        {"a", "b"},
        {" lead", "trail ", " both "},
        {"", "", "x"},
        {"\"", "\"\"", "a\"", "\"a"},
        {",", ",,", "a,b,"},
        {"Müller", "Größe ÄÖÜ äöü ß", "€"},
        {"\x80", "\x9F\xA0", "\xFF"},
        {"line\r\nend", "\ttab"},
    };
    for (const auto& values : cases) {
        const std::string text = listOf(values).CommaText();
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text), values);
        EXPECT_EQ(listOf(read(text)).CommaText(), text);
    }
}

// {"a", ""} writes "a,", and a trailing comma yields no value, so only "a" comes back; {"a", "",
// "Ende"} writes "a,,Ende", which keeps the empty value.
TEST(CommaText, TrailingEmptyValueIsLostOnRoundTrip)
{
    // Writers that need a last empty value put a marker value after it.
    EXPECT_EQ(read(listOf({"a", ""}).CommaText()), (Values{"a"}));
    EXPECT_EQ(read(listOf({"a", "", "Ende"}).CommaText()), (Values{"a", "", "Ende"}));
}

// Entries equal ignoring case keep the order they were added in: "b" before "B" in one list, "B"
// before "b" in the other, and the same for "ä" and "Ä". The multibyte umlauts sort after every
// ASCII letter.
TEST(StringList, SortIsStableAndIgnoresCase)
{
    TStringList list = listOf({"b", "B", "a", "ä", "A", "Ä", "c", "Z", "z"});
    list.Sort();
    EXPECT_EQ(valuesOf(list), (Values{"a", "A", "b", "B", "c", "Z", "z", "ä", "Ä"}));

    TStringList reversed = listOf({"B", "b", "Ä", "ä"});
    reversed.Sort();
    EXPECT_EQ(valuesOf(reversed), (Values{"B", "b", "Ä", "ä"}));

    // Added to a sorted list where Sort puts a text added last: after those equal to it.
    for (const char* text : {"A", "b", "ä", "Ä", "", "zz"}) {
        // AddSorted must put the text where Add followed by Sort would, after the entries equal to
        // it, and return that index: "A" into {a, B, c, ä} lands at 1, and "" at 0.
        TStringList sortiert = listOf({"a", "B", "c", "ä"});
        TStringList gesamt = sortiert;
        gesamt.Add(text);
        gesamt.Sort();
        const int index = sortiert.AddSorted(text);
        EXPECT_EQ(valuesOf(sortiert), valuesOf(gesamt)) << text;
        EXPECT_EQ(sortiert[index], text);
    }
}

TEST(StringList, SortComparesBytesAsUnsigned)
{
    // Bytes compare as unsigned: 0x80 and 0xFF sort after "z"; read as signed they would come
    // before "A".
    TStringList list = listOf({"\xFF", "z", "\x80", "A"});
    list.Sort();
    EXPECT_EQ(valuesOf(list), (Values{"A", "z", "\x80", "\xFF"}));
}

TEST(StringList, IndexOfIsExact)
{
    // IndexOf matches case and every byte and returns the first hit: "abc" is found at 1 though it
    // is also at 2, and the empty text is found at 3.
    const TStringList list = listOf({"Abc", "abc", "abc", ""});
    EXPECT_EQ(list.IndexOf("abc"), 1);
    EXPECT_EQ(list.IndexOf("Abc"), 0);
    EXPECT_EQ(list.IndexOf("ABC"), -1);
    EXPECT_EQ(list.IndexOf(""), 3);
    EXPECT_EQ(list.IndexOf("abc "), -1);
}

TEST(StringList, EditsAndRefusesIndexesOutOfBounds)
{
    // Add returns the new index. Insert takes 0 through Count, so Insert(3) on three entries
    // appends. Strings and Delete take only 0 through Count-1, and a refused call leaves the list
    // as it was.
    TStringList list;
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add("c"), 1);
    list.Insert(1, "b");
    list.Insert(3, "d");
    EXPECT_EQ(valuesOf(list), (Values{"a", "b", "c", "d"}));
    list.Delete(0);
    // Strings(i) gives a reference the caller can assign to.
    list.Strings(0) = "B";
    EXPECT_EQ(valuesOf(list), (Values{"B", "c", "d"}));

    for (int index : {-1, 3}) {
        SCOPED_TRACE(index);
        try {
            (void)list.Strings(index);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // The message names the refused index, and what() must return the same text.
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
            EXPECT_STREQ(e.what(), e.Message().c_str());
        }
        EXPECT_THROW(list.Delete(index), Exception);
    }
    EXPECT_THROW(list.Insert(4, "x"), Exception);
    EXPECT_THROW(list.Insert(-1, "x"), Exception);
    EXPECT_EQ(list.Count(), 3);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(Exception, CarriesItsMessageAsStdException)
{
    // Exception is caught as std::exception, and what() returns the constructor's text with its
    // non-ASCII bytes unchanged.
    try {
        throw Exception("Fehler: Größe");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Fehler: Größe");
    }
}

} // namespace
