/*
 * Tests for the device container format. Each record is written as one line into a DB section,
 * followed by a Version section and a CompData section of raw bytes. The helpers build records
 * from five identifying fields, write them under the version string Ok, and read them back with a
 * checker that accepts only what VersionCheck accepts for a default TVersion. Most tests go write,
 * read, write again and compare the bytes, so nothing the writer uses may be lost on reading. The
 * rest pin down section cutting, version refusal texts, line ends, code pages, containers cut
 * short, and the writer's refusals.
 */
#include "miraval/devinst/DatenContainer.h"

#include "miraval/dienste/Spredit.h"
#include "win32/CodePage1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace DatenContainer;
using namespace std::string_literals;

// The version string that VersionCheck accepts against a default TVersion (see the "own version"
// row). Every helper here writes it, and Lies accepts only it or a string that still passes
// VersionCheck.
const std::string Ok = "YR Version: 1. 1 Typ:VIREO/Alarmzentrale";
// Every VersionCheck refusal text ends with this tail, so the table rows only spell out the part
// before it.
const std::string Erwartet = "\nErwartete Version:\n" + Ok;

// Only the five identifying fields are set; every other field keeps the TDatenStruktur default, so
// record comparisons also cover those defaults.
TDatenStruktur Datensatz(int32_t handle, std::string name, int16_t typ, int32_t parent, int32_t system)
{
    TDatenStruktur d;
    d.Handle = handle;
    d.Name = std::move(name);
    d.Typ = typ;
    d.Parent = parent;
    d.System = system;
    return d;
}

// The pointers point into the caller's vector, so they are valid only while that vector lives and
// is not resized.
std::vector<const TDatenStruktur*> Zeiger(const std::vector<TDatenStruktur>& datensaetze)
{
    std::vector<const TDatenStruktur*> out;
    for (const auto& d : datensaetze)
        out.push_back(&d);
    return out;
}

// A failed write is reported as a test failure, but the container built so far is still returned,
// so the calling test goes on and reports its own checks too.
std::string Schreibe(const std::vector<TDatenStruktur>& datensaetze, std::string_view compData)
{
    std::string container;
    TContainerStatus status = WriteContainer(Zeiger(datensaetze), Ok, compData, container);
    EXPECT_TRUE(status.Ok) << status.Text;
    return container;
}

// The "0" reappears in the loader's refusal text after "Fehler beim Lesen der Datei:", as the
// refusal tests show.
TContainerStatus Lies(std::string_view container, TContainerInhalt& inhalt)
{
    return ReadContainer(container, "0", [](const std::string& v) { return VersionCheck(v, {}).Ok; }, inhalt);
}

// After the open tag, one CR LF or a lone CR is skipped, but a lone LF is kept. Before the close
// tag, one CR LF or a lone LF is dropped, but a lone CR is kept. For example,
// "<DB>\r\n\r\nabc\r\n\r\n</DB>" gives "\r\nabc\r\n". A missing or wrongly cased tag gives an
// empty result, and the first open tag wins.
TEST(DatenContainer, ParseDataCutsOneLineEndAtEachTag)
{
    struct Row {
        const char* name;
        std::string quelle;
        const char* sektion;
        std::string inhalt;
    };
    const Row rows[] = {
        {"CR LF at both ends", "<DB>\r\nabc\r\n</DB>", "DB", "abc"},
        {"lone LF after the open tag is content", "<DB>\nabc\r\n</DB>", "DB", "\nabc"},
        {"lone LF before the close tag is dropped", "<DB>\r\nabc\n</DB>", "DB", "abc"},
        {"only one line end at each end", "<DB>\r\n\r\nabc\r\n\r\n</DB>", "DB", "\r\nabc\r\n"},
        {"CR before the close tag stays", "<DB>\r\nabc\r</DB>", "DB", "abc\r"},
        {"lone CR after the open tag is skipped", "<DB>\rabc</DB>", "DB", "abc"},
        {"empty section as the writer makes it", "<DB>\r\n</DB>\r\n", "DB", ""},
        {"empty section without line end", "<DB></DB>", "DB", ""},
        {"lone LF only", "<DB>\n</DB>", "DB", ""},
        {"not line-aligned", "x<DB>abc</DB>y", "DB", "abc"},
        {"any order", "<B>2</B><A>1</A>", "A", "1"},
        {"first open tag wins", "<A>1</A><A>2</A>", "A", "1"},
        {"bytes above 127 and NUL", "<C>\r\n\xFF\0\x80\r\n</C>"s, "C", "\xFF\0\x80"s},
        {"missing open tag", "abc</DB>", "DB", ""},
        {"missing close tag", "<DB>\r\nabc", "DB", ""},
        {"close tag only before the open tag", "</DB><DB>abc", "DB", ""},
        {"open tag at the very end", "abc<DB>\r", "DB", ""},
        {"tag names compare exactly", "<db>abc</db>", "DB", ""},
    };
    for (const Row& row : rows) {
        // Shows the row's name in any failure message from this loop iteration.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseData(row.quelle, row.sektion), row.inhalt);
    }
}

// The refusals are told apart by stage: no version at all, text that cannot be parsed, wrong
// major, wrong minor, wrong type word.
TEST(DatenContainer, VersionCheckRefusalsAndTheirTexts)
{
    struct Row {
        const char* name;
        std::string text;
        bool ok;
        std::string meldung;
    };
    // Far longer than the 63-byte type buffer, and still refused as an unknown type rather than
    // some other kind of refusal.
    const std::string langerTyp(500, 'V');
    const Row rows[] = {
        {"own version", Ok, true, ""},
        {"text after the type word", Ok + " beta", true, ""},
        {"empty", "", false, "Versionsinformation nicht gefunden." + Erwartet},
        {"zero", "0", false, "Versionsinformation nicht gefunden." + Erwartet},
        {"foreign text", "Fremd", false, "Unbekannte Version\nFremd" + Erwartet},
        {"no type word", "YR Version: 1. 1 Typ:", false, "Unbekannte Version\nYR Version: 1. 1 Typ:" + Erwartet},
        {"three-digit major", "YR Version:123.1 Typ:VIREO/Alarmzentrale", false,
         "Unbekannte Version\nYR Version:123.1 Typ:VIREO/Alarmzentrale" + Erwartet},
        {"major 2", "YR Version: 2. 1 Typ:VIREO/Alarmzentrale", false, "Falsche Hauptversionsnummer: 2.1" + Erwartet},
        {"major -1", "YR Version:-1. 1 Typ:VIREO/Alarmzentrale", false, "Falsche Hauptversionsnummer: -1.1" + Erwartet},
        {"minor 2", "YR Version: 1. 2 Typ:VIREO/Alarmzentrale", false, "Falsche Nebenversionsnummer: 1.2" + Erwartet},
        {"other type", "YR Version: 1. 1 Typ:VIREO/Aktor", false, "Unbekannter Versionstyp." + Erwartet},
        {"type longer", "YR Version: 1. 1 Typ:VIREO/Alarmzentrale2", false, "Unbekannter Versionstyp." + Erwartet},
        {"type far too long", "YR Version: 1. 1 Typ:" + langerTyp, false, "Unbekannter Versionstyp." + Erwartet},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TVersionCheck check = VersionCheck(row.text, TVersion{});
        EXPECT_EQ(check.Ok, row.ok);
        EXPECT_EQ(check.Text, row.meldung);
    }
    // A type word of exactly the buffer's 63 bytes is read whole and compared.
    const std::string typ63(63, 'T');
    EXPECT_TRUE(VersionCheck("YR Version: 1. 1 Typ:" + typ63, TVersion{1, 1, typ63}).Ok);
    // One byte past the buffer makes the word differ from the expected 63 bytes, so a longer word
    // is not cut down to a match.
    EXPECT_FALSE(VersionCheck("YR Version: 1. 1 Typ:" + typ63 + "T", TVersion{1, 1, typ63}).Ok);
    // The caption is compared byte for byte, umlaut included, so it depends on the source encoding
    // of this file.
    EXPECT_EQ(std::string(VersionCheckCaption), "Versions-Überprüfung");
}

TEST(DatenContainer, ConflictMessage)
{
    // The expected version from a default TVersion is shown as Ok, and the found string is quoted
    // unchanged.
    TContainerStatus s = VersionConflict(TVersion{}, "YR Version: 1. 2 Typ:VIREO/Alarmzentrale");
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Text, "Versionskonflikt!\nDie installierte Software kann die Daten nicht lesen.\n"
                      "Bitte installieren Sie die benötigte Version.\n\nErwartet: " + Ok +
                      "\nVorhanden: YR Version: 1. 2 Typ:VIREO/Alarmzentrale\n\n"
                      "Bitte installieren Sie eine neue Software.");
    EXPECT_EQ(s.Caption, "Fehler");
}

TEST(DatenContainer, EmptyDeviceRoundTripsAsEmpty)
{
    // Even with no records and no CompData, both sections are written, each with its line ends.
    // Reading them back drops exactly those line ends, giving empty content.
    const std::string c = Schreibe({}, "");
    EXPECT_NE(c.find("<DB>\r\n</DB>\r\n<CompData>\r\n\r\n</CompData>\r\n"), std::string::npos);
    TContainerInhalt inhalt;
    ASSERT_TRUE(Lies(c, inhalt).Ok);
    EXPECT_EQ(inhalt.Version, Ok);
    EXPECT_TRUE(inhalt.Datensaetze.empty());
    EXPECT_EQ(inhalt.CompData, "");
}

TEST(DatenContainer, RoundTripKeepsRecordsOrderAndCompDataBytes)
{
    // Records with the texts that stress the line and code-page forms.
    std::vector<TDatenStruktur> datensaetze = {
        Datensatz(30, "Melder, \"Küche\"", 6125, 20, 10),
        Datensatz(21, "  führende Blanks", 2, 10, 10),
        Datensatz(10, "Zentrale Größe €", 105, 0, 10),
        Datensatz(20, "Bereich", 6121, 10, 10),
        Datensatz(5, "Andere Anlage ÄÖÜß", 105, 0, 5),
        Datensatz(40, "Objekt", 806, 10, 10),
    };
    // Fields beyond the five identifying ones get values that are not defaults: a negative number,
    // a set flag, commas and quotes in a text, a negative Typ, and high Latin-1 characters.
    datensaetze[0].Param15 = -1;
    datensaetze[0].Bool3 = true;
    datensaetze[0].String1 = "Text mit Komma, und \"Anführung\"";
    datensaetze[2].Typ = -1;
    datensaetze[2].String5 = "¼½¾";

    std::vector<const TDatenStruktur*> reihenfolge = Zeiger(datensaetze);
    // ContainerOrder reorders only the pointers in place. The records do not move, so reihenfolge
    // still points into datensaetze.
    ContainerOrder(reihenfolge);
    std::vector<int32_t> handles;
    for (const auto* d : reihenfolge)
        handles.push_back(d->Handle);
    // System 5, then System 10 by Parent: 0; 10 (21, 20, 40 as given); 20.
    EXPECT_EQ(handles, (std::vector<int32_t>{5, 10, 21, 20, 40, 30}));

    // The writer adds its own CR LF before the close tag, and the reader drops exactly one. For
    // example, "\r" is stored as "\r\r\n" and read back as "\r". "\nstarts with LF" survives
    // because only a CR LF after the open tag is skipped. An embedded "<DB>" must not confuse the
    // reader either.
    const std::vector<std::string> compDatas = {
        "", "\r\n", "\n", "\r", "ends in CR LF\r\n", "\nstarts with LF", "\0\r\n\xFF\x80<DB>"s,
        std::string(1, '\0'),
    };
    for (const std::string& compData : compDatas) {
        SCOPED_TRACE(::testing::PrintToString(compData));
        std::string c;
        ASSERT_TRUE(WriteContainer(reihenfolge, Ok, compData, c).Ok);
        // 0xFC is the Windows-1252 byte for ü; the next check makes sure the UTF-8 pair for ü is
        // absent.
        EXPECT_NE(c.find("K\xFC" "che"), std::string::npos) << "texts are Windows-1252 bytes";
        EXPECT_EQ(c.find("K\xC3\xBC" "che"), std::string::npos);

        TContainerInhalt inhalt;
        ASSERT_TRUE(Lies(c, inhalt).Ok);
        EXPECT_EQ(inhalt.CompData, compData);
        ASSERT_EQ(inhalt.Datensaetze.size(), reihenfolge.size());
        for (std::size_t i = 0; i < reihenfolge.size(); ++i)
            EXPECT_EQ(inhalt.Datensaetze[i], *reihenfolge[i]) << "record " << i;

        // Writing back what was read, version included, must reproduce the container byte for
        // byte.
        std::string nochmal;
        ASSERT_TRUE(WriteContainer(Zeiger(inhalt.Datensaetze), inhalt.Version, inhalt.CompData, nochmal).Ok);
        EXPECT_EQ(nochmal, c);
    }
}

TEST(DatenContainer, StoredConfigurationWithUmlautsRoundTripsByteIdentical)
{
    // A container as stored: Windows-1252 bytes, an empty name (written as six quotes), a
    // record read from a line ending in a lone LF, and the undefined byte 0x81 in a text.
    TDatenStruktur leer = Datensatz(3, "", 6140, 1, 1);
    // Record texts are held as UTF-8 in memory; Utf8ToCp1252 produces the bytes as they are
    // stored.
    TDatenStruktur melder = Datensatz(2, "T\xC3\xBCr K\xC3\xBC" "che", 6125, 1, 1);
    melder.String2 = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xC2\x81";
    const std::string zeileLeer = Utf8ToCp1252(leer.GetDatensatzZeile()).bytes;
    const std::string zeileMelder = Utf8ToCp1252(melder.GetDatensatzZeile()).bytes;
    ASSERT_NE(zeileMelder.find("T\xFCr K\xFC" "che"), std::string::npos);
    ASSERT_NE(zeileMelder.find("Gr\xF6\xDF" "e \x80 \x81"), std::string::npos);

    // The writer's header line and the following comment line are built here by hand. The
    // byte-identical rewrite at the end requires the writer to emit exactly these lines.
    const std::string gespeichert = TDatenStruktur().GetKopfZeile() + "\r\n#Norvik\r\n<Version>\r\nVersion=" +
                                    Ok + "\r\n</Version>\r\n<DB>\r\n" + zeileMelder + "\r\n" + zeileLeer +
                                    "\r\n</DB>\r\n<CompData>\r\n\x01\x02\xE4\r\n\r\n</CompData>\r\n";
    TContainerInhalt inhalt;
    ASSERT_TRUE(Lies(gespeichert, inhalt).Ok);
    ASSERT_EQ(inhalt.Datensaetze.size(), 2u);
    EXPECT_EQ(inhalt.Datensaetze[0], melder);
    EXPECT_EQ(inhalt.Datensaetze[1].Name, "\"\"") << "the empty name reads back as two quotes";
    // Only the final CR LF is dropped, and 0xE4 stays a single byte. CompData is kept as raw
    // bytes, unlike record texts and the version value, which are converted from Windows-1252.
    EXPECT_EQ(inhalt.CompData, "\x01\x02\xE4\r\n");
    std::string geschrieben;
    ASSERT_TRUE(WriteContainer(Zeiger(inhalt.Datensaetze), inhalt.Version, inhalt.CompData, geschrieben).Ok);
    // The empty name reads back as two quotes and is written again as six quotes, so the stored
    // bytes are reproduced.
    EXPECT_EQ(geschrieben, gespeichert);
}

TEST(DatenContainer, ReadsLinesEndedByLoneLfOrCr)
{
    const TDatenStruktur a = Datensatz(1, "A", 105, 0, 0);
    const TDatenStruktur b = Datensatz(2, "B", 6121, 1, 0);
    // One file mixes lone LF, lone CR and CR LF line ends, with a blank line and a "#" comment
    // line inside DB. It has no CompData section at all, which reads as empty.
    const std::string c = "#kopf\n<Version>\r\nVersion=" + Ok + "\n</Version>\n<DB>\n" + a.GetDatensatzZeile() +
                          "\r" + b.GetDatensatzZeile() + "\n\n# Kommentar\n</DB>\n";
    TContainerInhalt inhalt;
    ASSERT_TRUE(Lies(c, inhalt).Ok);
    EXPECT_EQ(inhalt.Datensaetze, (std::vector<TDatenStruktur>{a, b}));
    EXPECT_EQ(inhalt.CompData, "");
}

// A file whose line ends a text editor or a transfer made LF or CR alone reads as written.
TEST(DatenContainer, AContainerWithOtherLineEndsReadsAsWritten)
{
    const std::vector<TDatenStruktur> datensaetze = {Datensatz(1, "Zentrale", 105, 0, 1),
                                                     Datensatz(2, "Tür Küche", 6125, 1, 1)};
    const std::string c = Schreibe(datensaetze, "xy");
    for (const char* ende : {"\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(ende));
        std::string anders;
        // Each CR LF pair becomes the chosen line end. The comma expression moves p past the LF
        // before the replacement is appended.
        for (std::size_t p = 0; p < c.size(); ++p)
            anders += c.compare(p, 2, "\r\n") == 0 ? (++p, ende) : std::string(1, c[p]);
        TContainerInhalt inhalt;
        ASSERT_TRUE(Lies(anders, inhalt).Ok);
        EXPECT_EQ(inhalt.Version, Ok);
        EXPECT_EQ(inhalt.Datensaetze, datensaetze);
        EXPECT_EQ(inhalt.CompData, "xy");
        std::vector<TDatenStruktur> ganz;
        // ReadGanzeDatensaetze, which refuses containers that are not whole (see below), must also
        // accept the other line ends.
        EXPECT_TRUE(ReadGanzeDatensaetze(anders, ganz).Ok);
        EXPECT_EQ(ganz, datensaetze);
    }
}

// A file a text editor saved again as UTF-8 reads as the Windows-1252 file it was; one whose
// texts cannot be told or held is refused, never read garbled.
TEST(DatenContainer, AContainerSavedAsUtf8ReadsAsWrittenOrIsRefused)
{
    const std::vector<TDatenStruktur> datensaetze = {Datensatz(1, "Zentrale Größe €", 105, 0, 1),
                                                     Datensatz(2, "Tür Küche", 6125, 1, 1)};
    const std::string c = Schreibe(datensaetze, "");
    const std::string bom = "\xEF\xBB\xBF";
    std::string fremd = Cp1252ToUtf8(c);
    // "Küche" takes 6 bytes in UTF-8. Appending "✓", which has no Windows-1252 byte, makes the
    // file impossible to hold as Windows-1252.
    fremd.replace(fremd.find("Küche"), 6, "Küche ✓");
    const struct {
        const char* name;
        std::string container;
        std::string fehler; // empty: reads as written
    } faelle[] = {
        {"as written", c, ""},
        {"saved as UTF-8", Cp1252ToUtf8(c), ""},
        {"saved as UTF-8 with byte order mark", bom + Cp1252ToUtf8(c), ""},
        {"marked as UTF-8, but Windows-1252", bom + c,
         "Die Datei ist als UTF-8 gekennzeichnet, ihr Text ist aber kein gültiges UTF-8."},
        {"a character Windows-1252 lacks", fremd,
         "Die Datei enthält das Zeichen \"✓\", das nicht gespeichert werden kann."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TContainerInhalt inhalt;
        const TContainerStatus gelesen = Lies(f.container, inhalt);
        std::vector<TDatenStruktur> ganz;
        const TContainerStatus ganzGelesen = ReadGanzeDatensaetze(f.container, ganz);
        if (f.fehler.empty()) {
            EXPECT_TRUE(gelesen.Ok) << gelesen.Text;
            EXPECT_EQ(inhalt.Datensaetze, datensaetze);
            EXPECT_EQ(ganz, datensaetze);
        } else {
            // The loader puts "Fehler beim Lesen der Datei:" and the "0" from Lies in front of the
            // reason; ReadGanzeDatensaetze returns the reason alone.
            EXPECT_EQ(gelesen.Text, "Fehler beim Lesen der Datei:0\n" + f.fehler);
            EXPECT_EQ(ganzGelesen.Text, f.fehler);
            // A refused read loads no records at all from either reader.
            EXPECT_TRUE(inhalt.Datensaetze.empty() && ganz.empty());
        }
    }
}

// Texts whose Windows-1252 bytes are well-formed UTF-8 ("GrÃ¶" is the UTF-8 of "Grö", "ï»¿" a
// byte order mark) read back as themselves, as every reader takes them.
TEST(DatenContainer, TextsWhoseWindows1252PassesForUtf8ReadBackAsThemselves)
{
    // These Windows-1252 byte sequences are also valid UTF-8, so the reader must not mistake such
    // a file for UTF-8.
    for (const char* text : {"GrÃ¶", "ï»¿", "Ã¼ber Ã¶"}) {
        SCOPED_TRACE(text);
        const std::vector<TDatenStruktur> datensaetze = {Datensatz(1, text, 105, 0, 1)};
        const std::string c = Schreibe(datensaetze, "");
        TContainerInhalt inhalt;
        EXPECT_TRUE(Lies(c, inhalt).Ok);
        std::vector<TDatenStruktur> ganz;
        EXPECT_TRUE(ReadGanzeDatensaetze(c, ganz).Ok);
        EXPECT_EQ(inhalt.Datensaetze, datensaetze);
        EXPECT_EQ(ganz, datensaetze);
        EXPECT_EQ(Schreibe(inhalt.Datensaetze, ""), c);
        // Saved again by a text editor as UTF-8, without the writer's mark too.
        std::string utf8 = Cp1252ToUtf8(c);
        EXPECT_TRUE(Lies(utf8, inhalt).Ok && inhalt.Datensaetze == datensaetze);
        // For such texts the writer adds a line starting with "#Windows"; the last check shows a
        // container that needs no mark gets none.
        const std::size_t mark = utf8.find("#Windows");
        // Removes the mark line together with its CR LF. The reader must still tell the encoding
        // correctly without the mark.
        utf8.erase(mark, utf8.find("\r\n", mark) + 2 - mark);
        EXPECT_TRUE(Lies(utf8, inhalt).Ok && inhalt.Datensaetze == datensaetze);
    }
    EXPECT_EQ(Schreibe({Datensatz(1, "Grö", 105, 0, 1)}, "").find("#Windows"), std::string::npos)
        << "a container that needs no mark is written as it always was";
}

// The name "Version" matches in any case. The value is everything after the first "=", needs no
// line ends around it, and is converted from Windows-1252 to UTF-8 (byte 0xE4 becomes C3 A4).
TEST(DatenContainer, VersionValue)
{
    struct Row {
        const char* name;
        std::string container;
        std::string wert;
    };
    const Row rows[] = {
        {"as written", "<Version>\r\nVersion=" + Ok + "\r\n</Version>", Ok},
        {"name in any case", "<Version>\r\nVERSION=a=b\r\n</Version>", "a=b"},
        {"other name", "<Version>\r\nVersio=x\r\n</Version>", ""},
        {"no section", "Version=x", ""},
        {"lone LF line ends", "<Version>\nVersion=x\n</Version>", "x"},
        {"lone CR line ends", "<Version>\rVersion=x\r</Version>", "x"},
        {"Windows-1252 bytes", "<Version>Version=\xE4</Version>", "\xC3\xA4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadVersionValue(row.container), row.wert);
    }
}

TEST(DatenContainer, ReadRefusesAndLoadsNothing)
{
    const TDatenStruktur a = Datensatz(1, "A", 105, 0, 0);
    const std::string kopf = "<Version>\r\nVersion=" + Ok + "\r\n</Version>\r\n<DB>\r\n" + a.GetDatensatzZeile() + "\r\n";

    TContainerInhalt inhalt;
    // A record is placed in inhalt beforehand, so the checks show that every read, accepted or
    // refused, clears what was there.
    inhalt.Datensaetze.push_back(a);
    int gefragt = 0;
    auto zaehle = [&gefragt](const std::string&) { ++gefragt; return true; };

    // An empty container is fine and holds nothing.
    EXPECT_TRUE(ReadContainer("", "0", zaehle, inhalt).Ok);
    EXPECT_TRUE(inhalt.Datensaetze.empty());
    EXPECT_EQ(gefragt, 0);

    // "Version=" with nothing behind it: fails without a message and without asking.
    TContainerStatus s = ReadContainer("<Version>\r\nVersion=\r\n</Version>\r\n<DB>\r\n" + a.GetDatensatzZeile() +
                                           "\r\n</DB>",
                                       "0", zaehle, inhalt);
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Text, "");
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(inhalt.Datensaetze.empty());

    // A refused version: nothing loaded, the checker has spoken.
    std::string gesehen;
    // The checker receives the version value. When it refuses, the loader adds no text of its own.
    s = ReadContainer(kopf + "</DB>", "0", [&](const std::string& v) { gesehen = v; return false; }, inhalt);
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Text, "");
    EXPECT_EQ(gesehen, Ok);
    EXPECT_TRUE(inhalt.Datensaetze.empty());

    // A record line the record type refuses: the whole load fails with the reader's message.
    std::string fillMeldung;
    // Captures the exact message TDatenStruktur::Fill throws for this line, so the loader's
    // refusal text can be compared with it.
    try {
        TDatenStruktur().Fill("7,Kaputt,1");
    } catch (const E_DatenStruktur& e) {
        fillMeldung = e.Message();
    }
    ASSERT_FALSE(fillMeldung.empty());
    s = ReadContainer(kopf + "7,Kaputt,1\r\n</DB>", "0", zaehle, inhalt);
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(s.Text, "Fehler beim Lesen der Datei:0\n" + fillMeldung);
    EXPECT_EQ(s.Caption, "Fehler");
    EXPECT_TRUE(inhalt.Datensaetze.empty());
    // On a refused record line the version is cleared as well, not only the records.
    EXPECT_TRUE(inhalt.Version.empty());
}

// A container cut short or patched: the loader refuses a section it would take for empty;
// a container that is to replace a configuration must be whole, every record line with its
// end value.
TEST(DatenContainer, AContainerNotWholeIsRefusedWithWhatItLacks)
{
    const std::string zeile = Datensatz(1, "A", 105, 0, 0).GetDatensatzZeile();
    const std::string version = "<Version>\r\nVersion=" + Ok + "\r\n</Version>\r\n";
    const std::string db = "<DB>\r\n" + zeile + "\r\n</DB>\r\n";
    const std::string compData = "<CompData>\r\nxy\r\n</CompData>\r\n";
    // The expected refusal text for a section: Txt9218 followed by the missing tag pair.
    auto fehlt = [](const char* name) {
        return Spredit::Txt9218 + ": <" + name + "> </" + name + ">";
    };
    const struct {
        const char* name;
        std::string container;
        std::string ganz;  // the refusal of ReadGanzeDatensaetze; empty: read
        bool geladen;      // whether the loader reads it
    } faelle[] = {
        {"whole", version + db + compData, "", true},
        {"version without its end", "<Version>\r\nVersion=" + Ok + "\r\n" + db + compData, fehlt("Version"), false},
        {"DB without its end", version + "<DB>\r\n" + zeile + "\r\n", fehlt("DB"), false},
        {"no DB", version + compData, fehlt("DB"), true},
        {"no CompData", version + db, fehlt("CompData"), true},
        {"CompData without its end", version + db + "<CompData>\r\nxy", fehlt("CompData"), false},
        {"record line without its end value",
         version + "<DB>\r\n" + zeile.substr(0, zeile.size() - 2) + "\r\n</DB>\r\n" + compData,
         Spredit::Txt9219 + "\nHandle: 1", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<TDatenStruktur> datensaetze;
        const TContainerStatus ganz = ReadGanzeDatensaetze(f.container, datensaetze);
        // The loader reads a missing DB or CompData section as empty, but refuses an open tag
        // without its close tag. ReadGanzeDatensaetze refuses all of these.
        EXPECT_EQ(ganz.Ok, f.ganz.empty());
        EXPECT_EQ(ganz.Text, f.ganz);
        // A refusal returns no records at all; a whole container returns its single record.
        EXPECT_EQ(datensaetze.size(), f.ganz.empty() ? 1u : 0u);
        TContainerInhalt inhalt;
        EXPECT_EQ(Lies(f.container, inhalt).Ok, f.geladen);
    }
}

TEST(DatenContainer, WriterRefusesWhatCouldNotBeReadBack)
{
    struct Row {
        const char* name;
        TDatenStruktur datensatz;
        std::string compData;
        std::string meldung;
    };
    TDatenStruktur mitTag = Datensatz(4, "a</DB>b", 6125, 1, 1);
    TDatenStruktur mitCompData = Datensatz(5, "x", 6125, 1, 1);
    mitCompData.String3 = "<CompData>";
    // ₽ has no Windows-1252 byte, so this record cannot be stored.
    TDatenStruktur rubel = Datensatz(6, "Preis ₽", 6125, 1, 1);
    const Row rows[] = {
        {"close tag of DB in a name", mitTag, "",
         "Der Datensatz 4 (\"a</DB>b\") enthält die Zeichenfolge \"</DB>\" und kann so nicht gespeichert werden."},
        {"CompData tag in a text", mitCompData, "",
         "Der Datensatz 5 (\"x\") enthält die Zeichenfolge \"<CompData>\" und kann so nicht gespeichert werden."},
        {"character outside Windows-1252", rubel, "", "Der Datensatz 6 (\"Preis ₽\") kann nicht gespeichert werden: "},
        {"CompData holding its close tag", Datensatz(7, "y", 1, 1, 1), "ab</CompData>cd",
         "Die Zusatzdaten (CompData) enthalten die Zeichenfolge \"</CompData>\" und können so nicht gespeichert werden."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Filled beforehand, so the checks show that a refused write leaves the output string
        // untouched.
        std::string container = "unverändert";
        const TDatenStruktur* zeiger[] = {&row.datensatz};
        TContainerStatus s = WriteContainer(zeiger, Ok, row.compData, container);
        EXPECT_FALSE(s.Ok);
        // Only the start of each text is compared; the refusal for the code page goes on past its
        // colon with a detail not fixed here.
        EXPECT_EQ(s.Text.substr(0, row.meldung.size()), row.meldung);
        EXPECT_EQ(s.Caption, "Fehler");
        EXPECT_EQ(container, "unverändert");
    }
}

} // namespace
