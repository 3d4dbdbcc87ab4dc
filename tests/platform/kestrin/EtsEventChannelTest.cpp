/*
 * Tests TEtsEventChannel, which takes one event per text line, raises the matching TEts2Cdi
 * handler and writes one answer line, and tests ParseEtsCommandLine. TRecordingHost binds every
 * handler to a recorder, so each raised event shows up as text with its decoded arguments and
 * answers scripted finished and result values. The later tests tie the channel to a real store: an
 * editing event opens an editing period, and a finished answer or ReturnToEts ends it. With
 * TWritingHost, lock conflicts, a store that cannot grow and TUebernahme's lock takeover, those
 * tests check that what the store keeps matches each answer.
 */
#include "kestrin/EtsCommandLine.h"
#include "kestrin/EtsEventChannel.h"

#include "EtsOtherProgram.h"
#include "EtsStoreDump.h"
#include "EtsTestProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <utility>

namespace {

// Declared ahead so the export-target overload of Arg can be declared before Keep's lambda uses
// it.
struct TRecordingHost;
// Numbers are recorded in decimal after a blank, so "0xFFFF" on the line shows as 65535.
template <typename T>
std::string Arg(TRecordingHost&, const T& value)
{
    return " " + std::to_string(value);
}
// Text goes in brackets so blanks and quotes in a decoded word stay visible in the record.
std::string Arg(TRecordingHost&, const std::string& text)
{
    return " [" + text + "]";
}
// An export target is not recorded; it is filled from exportFile instead.
std::string Arg(TRecordingHost& host, TEtsExportTarget& target);

// Every handler bound: each call is kept as "<event> <arguments>" and answers the scripted
// finished and result; the export names exportFile.
struct TRecordingHost {
    // Own store without a file, used when no store is passed in.
    TEts2Cdi ets{nullptr, "244_ID", false};
    std::vector<std::string> calls;
    bool finished = true;
    int result = 1;
    std::string exportFile;

    // Returns a generic handler that appends each argument through Arg in order and answers
    // finished and result as they are when the event is raised, not when it was bound.
    auto Keep(const char* name)
    {
        return [this, name](bool& f, int& r, auto&&... values) {
            std::string call = name;
            ((call += Arg(*this, values)), ...);
            calls.push_back(call);
            f = finished;
            r = result;
        };
    }

    // With a store given, the handlers are bound onto it instead of ets; they capture this, so the
    // host must outlive every event raised on that store.
    explicit TRecordingHost(TEts2Cdi* store = nullptr)
    {
        TEts2Cdi& e = store ? *store : ets;
        e.OnCdiEditParameters = Keep("EditParameters");
        e.OnCdiCreateDevice = Keep("CreateDevice");
        e.OnCdiDeleteDevice = Keep("DeleteDevice");
        // UserSvStop has no finished or result to answer.
        e.OnWmUserSvStop = [this] { calls.push_back("UserSvStop"); };
        e.OnCdiDoDownload2 = Keep("DoDownload2");
        e.OnCdiLinkObjToSubGroup = Keep("LinkObjToSubGroup");
        e.OnCdiUnlinkObjFromSubGroup = Keep("UnlinkObjFromSubGroup");
        e.OnCdiEditObject = Keep("EditObject");
        e.OnCdiExportDevice = Keep("ExportDevice");
        e.OnCdiImportDevice = Keep("ImportDevice");
        e.OnCdiCopyDevice = Keep("CopyDevice");
    }
};

// Hands the scripted file name to the channel and adds nothing to the recorded call.
std::string Arg(TRecordingHost& host, TEtsExportTarget& target)
{
    target.FileName = host.exportFile;
    return "";
}

// Each row: the line, the scripted answer, the call the handler must record and the answer line
// the channel must write.
TEST(EtsEventChannel, RaisesEachEventWithItsArgumentsAndAnswers)
{
    const struct {
        const char* line;
        bool finished;
        int result;
        const char* call;
        const char* answer;
    } rows[] = {
        {"EditParameters 7", false, 1, "EditParameters 7", "EditParameters result=1 finished=0"},
        {"CreateDevice 1 8 x", true, 1, "CreateDevice 1 8 [x]", "CreateDevice result=1 finished=1"},
        {"CreateDevice -2 8 \"two words \\\"q\\\" \\\\\"", true, 1, "CreateDevice -2 8 [two words \"q\" \\]",
         "CreateDevice result=1 finished=1"},
        {"DeleteDevice 0 8", true, 0, "DeleteDevice 0 8", "DeleteDevice result=0 finished=1"},
        {"DoDownload2 1 2 3 4 5 6 7 8 0xFFFF", true, 1, "DoDownload2 1 2 3 4 5 6 7 8 65535",
         "DoDownload2 result=1 finished=1"},
        {"LinkObjToSubGroup 0 0 3 225 -2147483648", true, 1, "LinkObjToSubGroup 0 0 3 225 -2147483648",
         "LinkObjToSubGroup result=1 finished=1"},
        {"UnlinkObjFromSubGroup 0 0 3 65535 2147483647", true, 1, "UnlinkObjFromSubGroup 0 0 3 65535 2147483647",
         "UnlinkObjFromSubGroup result=1 finished=1"},
        {"EditObject 0 0 12", false, 1, "EditObject 0 0 12", "EditObject result=1 finished=0"},
        {"  ImportDevice\t0 0 4\r", true, 0, "ImportDevice 0 0 4", "ImportDevice result=0 finished=1"},
        {"CopyDevice 0 0 9 4 1", true, 1, "CopyDevice 0 0 9 4 1", "CopyDevice result=1 finished=1"},
        {"UserSvStop", true, 1, "UserSvStop", "UserSvStop"},
    };
    // A fresh host per row, so each row's calls start empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        TRecordingHost host;
        host.finished = row.finished;
        host.result = row.result;
        std::ostringstream out;
        TEtsEventChannel channel(host.ets, out);
        channel.HandleLine(row.line);
        EXPECT_EQ(host.calls, std::vector<std::string>{row.call});
        // Every answer ends in exactly one newline; UserSvStop answers its name only.
        EXPECT_EQ(out.str(), std::string(row.answer) + "\n");
    }
}

// Each row must be refused with "error: <reason>: <line>" and raise nothing: names are
// case-sensitive, ids must fit 32 bits, object numbers must be 0 to 65535, and quotes must be
// closed, escaped correctly and followed by a blank.
TEST(EtsEventChannel, RefusesMalformedLinesAndRaisesNothing)
{
    const struct {
        const char* line;
        const char* reason;
    } rows[] = {
        {"EditParameter 7", "unknown event EditParameter"},
        {"editparameters 7", "unknown event editparameters"},
        {"EditParameters", "EditParameters takes 1 argument, not 0"},
        {"UserSvStop now", "UserSvStop takes 0 arguments, not 1"},
        {"CreateDevice 1 8", "CreateDevice takes 3 arguments, not 2"},
        {"EditParameters x7", "device id is not a 32-bit number: x7"},
        {"EditParameters 2147483648", "device id is not a 32-bit number: 2147483648"},
        {"EditParameters 0x", "device id is not a 32-bit number: 0x"},
        {"LinkObjToSubGroup 0 0 3 65536 1", "object number is not a 16-bit number 0 to 65535: 65536"},
        {"LinkObjToSubGroup 0 0 3 -1 1", "object number is not a 16-bit number 0 to 65535: -1"},
        {"CopyDevice 0 0 9 4 2", "copy flag is not 0 or 1: 2"},
        {"CreateDevice 1 8 \"open", "unterminated quote"},
        {"CreateDevice 1 8 \"a\\qb\"", "unknown escape \\q"},
        {"CreateDevice 1 8 \"a\"b", "no blank after a quoted text"},
        // A decoded word that holds a line break is quoted: one line, one answer.
        {"DeleteDevice 0 \"a\\nb\"", "device id is not a 32-bit number: \"a\\nb\""},
        {"EditParameters \"x\\ny\"", "device id is not a 32-bit number: \"x\\ny\""},
        {"\"Edit Parameters\" 1", "unknown event \"Edit Parameters\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        TRecordingHost host;
        std::ostringstream out;
        TEtsEventChannel channel(host.ets, out);
        // HandleLine reports Refused, distinct from a handled line and from Stop.
        EXPECT_EQ(channel.HandleLine(row.line), TEtsEventChannel::TLineResult::Refused);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(out.str(), std::string("error: ") + row.reason + ": " + row.line + "\n");
    }
}

// A host that reads the answers line by line stays in step, whatever a line holds.
TEST(EtsEventChannel, AnswersEveryLineOnOneLine)
{
    TRecordingHost host;
    std::ostringstream out;
    TEtsEventChannel channel(host.ets, out);
    // Line breaks inside a decoded word, inside the line itself, and a CR in an open quote must
    // each still give one answer line with no CR.
    const std::vector<std::string> lines = {"DeleteDevice 0 \"a\\nb\"", "EditParameters \"x\\ny\"",
                                            "Foo\nBar 1", "CreateDevice 1 8 \"a\rb", "UserSvStop"};
    for (const std::string& line : lines)
        channel.HandleLine(line);
    const std::string text = out.str();
    // One newline per input line proves no answer spilled onto a second line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(lines.size())) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}

TEST(EtsEventChannel, QueuedLinesFirstSkipsCommentsAndStopsAtUserSvStop)
{
    TRecordingHost host;
    std::ostringstream out;
    // The lines given at construction run before the stream; lines starting with "#" are skipped
    // without an answer.
    TEtsEventChannel channel(host.ets, out, {"EditParameters 1", "# the editor is open"});
    // Blank lines get no answer, "\r\n" endings are accepted, and the line after UserSvStop is
    // never read.
    std::istringstream in("\n   \nDeleteDevice 0 2\r\nnonsense\nUserSvStop\nEditParameters 3\n");
    EXPECT_TRUE(channel.Run(in));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"EditParameters 1", "DeleteDevice 0 2", "UserSvStop"}));
    EXPECT_EQ(out.str(), "EditParameters result=1 finished=1\nDeleteDevice result=1 finished=1\n"
                         "error: unknown event nonsense: nonsense\nUserSvStop\n");
    // Once stopped, the channel raises nothing more and reports Stop.
    EXPECT_EQ(channel.HandleLine("EditParameters 3"), TEtsEventChannel::TLineResult::Stop);
    EXPECT_EQ(host.calls.size(), 3u);

    // Without UserSvStop the stream's end ends the run.
    TRecordingHost other;
    std::ostringstream out2;
    TEtsEventChannel second(other.ets, out2);
    std::istringstream rest("EditParameters 3");
    // Run returns false when the stream ends without UserSvStop.
    EXPECT_FALSE(second.Run(rest));
    EXPECT_EQ(out2.str(), "EditParameters result=1 finished=1\n");
}

TEST(EtsEventChannel, UnboundEventAnswersTheDefaultsAndExportHandsItsFileToTheHost)
{
    TEts2Cdi ets(nullptr, "244_ID", false);
    std::ostringstream out;
    {
        // With no handler bound, ImportDevice answers result=0 finished=1.
        TEtsEventChannel channel(ets, out);
        channel.HandleLine("ImportDevice 0 0 4");
        EXPECT_EQ(out.str(), "ImportDevice result=0 finished=1\n");
    }

    // The host keeps a copy of the exported file in its directory (by default the store's
    // folder), where an import looks for it.
    namespace fs = std::filesystem;
    TEtsTestProject project;
    // quelle is where the handler says it exported; kopie is where the copy is expected, with a
    // quote in its name to test escaping in the answer.
    const fs::path quelle = project.file.parent_path() / "EtsEventChannel-export";
    const fs::path kopie = project.file.parent_path() / "Export \"b\".azp";
    fs::create_directories(quelle);
    // Only the first row's file exists; the second row names a missing file.
    std::ofstream(quelle / kopie.filename(), std::ios::binary) << "data";
    TRecordingHost host(&project.ets);
    TEtsEventChannel channel(project.ets, out);
    struct {
        fs::path file;
        const char* answer;
    } rows[] = {
        {quelle / kopie.filename(), "ExportDevice result=1 finished=1 file=\"%s/Export \\\"b\\\".azp\" copied=\"%s\""},
        {quelle / "fehlt.azp", "ExportDevice result=0 finished=1 file=\"%s/fehlt.azp\" copied=0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file.string());
        host.exportFile = row.file.string();
        out.str("");
        channel.HandleLine("ExportDevice 0 0 4");
        std::string answer = row.answer;
        // The first %s is the source folder; only the first row has a second, the copy's escaped
        // path.
        answer.replace(answer.find("%s"), 2, quelle.string());
        // An unfound file answers result=0 and copied=0 even though the handler result is 1.
        if (const auto at = answer.find("%s"); at != std::string::npos)
            answer.replace(at, 2, project.file.parent_path().string() + "/Export \\\"b\\\".azp");
        EXPECT_EQ(out.str(), answer + "\n");
    }
    // The copy holds the exported bytes.
    std::ifstream gelesen(kopie, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(gelesen), {}), "data");
    fs::remove_all(quelle);
    fs::remove(kopie);
}

TEST(EtsEventChannel, WritesEveryReturnToEtsAndGivesTheHookBack)
{
    TEts2Cdi ets(nullptr, "244_ID", false);
    std::vector<int> before;
    // Hook set before the channel exists; the channel must call it too and restore it when
    // destroyed.
    ets.OnReturnToEts = [&](int keep, bool) { before.push_back(keep); };
    std::ostringstream out;
    {
        TEtsEventChannel channel(ets, out);
        // While the channel lives, each ReturnToEts is written as a line, here with ok=0 because
        // it failed.
        EXPECT_FALSE(ets.ReturnToEts(1)); // no store: the return fails
    }
    EXPECT_EQ(out.str(), "ReturnToEts keep=1 ok=0\n");
    EXPECT_EQ(before, std::vector<int>{1});
    // After the channel is gone, the original hook hears the call and nothing more is written.
    EXPECT_FALSE(ets.ReturnToEts(0));
    EXPECT_EQ(out.str(), "ReturnToEts keep=1 ok=0\n");
    EXPECT_EQ(before, (std::vector<int>{1, 0}));
}

// An editing event opens a period of the store; ReturnToEts ends it, and so does the channel
// when the handler answers finished.
TEST(EtsEventChannel, KeepsTheEditingPeriodApart)
{
    TEtsTestProject project;
    TRecordingHost host(&project.ets);
    std::ostringstream out;
    TEtsEventChannel channel(project.ets, out);
    const std::uint8_t data[] = {1, 2, 3};
    // Replaces the recording handler for EditParameters, so no call is recorded; it writes a
    // 3-byte block and answers the script.
    auto writeBlob = [&](bool& f, int& r, std::int32_t id) {
        EXPECT_TRUE(project.ets.BlobWrite(data, sizeof data, id));
        f = host.finished;
        r = host.result;
    };
    project.ets.OnCdiEditParameters = writeBlob;
    auto blobLength = [&] {
        const std::uint8_t* buffer = nullptr;
        std::uint32_t length = 99;
        EXPECT_TRUE(project.ets.BlobRead(buffer, length, 1));
        return length;
    };

    host.finished = false;
    // Unfinished: the period stays open; discarding it leaves no block, and the channel writes
    // "ReturnToEts keep=0" with no ok field when the return succeeds.
    channel.HandleLine("EditParameters 1");
    EXPECT_TRUE(project.ets.IsEditPeriodOpen());
    EXPECT_TRUE(project.ets.ReturnToEts(0));
    EXPECT_EQ(blobLength(), 0u);

    host.finished = true;
    host.result = 0;
    // Finished with result 0: the channel ends the period by discarding.
    channel.HandleLine("EditParameters 1");
    EXPECT_FALSE(project.ets.IsEditPeriodOpen());
    EXPECT_EQ(blobLength(), 0u);

    host.result = 1;
    // Finished with result 1: the channel keeps the period, so the block is 3 bytes.
    channel.HandleLine("EditParameters 1");
    EXPECT_FALSE(project.ets.IsEditPeriodOpen());
    EXPECT_EQ(blobLength(), 3u);
    EXPECT_EQ(out.str(), "EditParameters result=1 finished=0\nReturnToEts keep=0\n"
                         "EditParameters result=0 finished=1\nEditParameters result=1 finished=1\n");
}

// A return that failed on a lock keeps nothing and leaves no period open: the next line is
// raised whether the lock stays or goes, and no later line keeps the return.
TEST(EtsEventChannel, AReturnThatFailedOnALockLeavesNothingForALaterLineToKeep)
{
    // Runs once with the other program's read lock released after the failed return and once with
    // it still held.
    for (const bool lockGoes : {true, false}) {
        SCOPED_TRACE(lockGoes ? "the lock goes" : "the lock stays");
        TEtsTestProject project;
        TRecordingHost host(&project.ets);
        std::ostringstream out;
        {
            TEtsEventChannel channel(project.ets, out);
            host.finished = false;
            channel.HandleLine("EditParameters 1");
            const std::uint8_t data[] = {1, 2, 3};
            ASSERT_TRUE(project.ets.BlobWrite(data, sizeof data, 1));
            auto other = std::make_unique<TOtherProgram>(project.file);
            // A read held open keeps the return from committing.
            other->Sql("BEGIN; SELECT count(*) FROM device;");
            EXPECT_FALSE(project.ets.ReturnToEts(1));
            EXPECT_FALSE(project.ets.IsEditPeriodOpen());
            if (lockGoes)
                other.reset();
            host.calls.clear();
            host.finished = true;
            host.result = 1;
            out.str("");
            // A later line must be raised and answered normally whether or not the lock is still
            // there.
            channel.HandleLine("DoDownload2 0 0 2 0 0 0 0 0 1");
            channel.HandleLine("UserSvStop");
            EXPECT_EQ(out.str(), "DoDownload2 result=1 finished=1\nUserSvStop\n");
            EXPECT_EQ(host.calls, (std::vector<std::string>{"DoDownload2 0 0 2 0 0 0 0 0 1", "UserSvStop"}));
        }
        project.ets.CloseProjectStore();
        // Reopening reads what the file holds: the block must be empty, so no later line kept the
        // failed period.
        ASSERT_TRUE(project.ets.OpenProjectStore(project.file));
        const std::uint8_t* buffer = nullptr;
        std::uint32_t length = 99;
        EXPECT_TRUE(project.ets.BlobRead(buffer, length, 1));
        EXPECT_EQ(length, 0u) << "the failed return was kept after all";
    }
}

TEST(EtsCommandLine, ParsesModuleProjectAndEvents)
{
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        V args;
        // An empty error means the arguments must be accepted.
        const char* error; // empty: accepted
    } rows[] = {
        {"full", {"244_ID", "--ets-project", "demo.db", "--event", "EditParameters 1", "--event=UserSvStop"}, ""},
        {"equals form, module last", {"--ets-project=demo.db", "244_ID"}, ""},
        {"no module", {"--ets-project", "demo.db"}, ""},
        {"an unknown option before help", {"--bogus", "-h"}, "unknown option --bogus"},
        {"no project", {"244_ID"}, "--ets-project FILE is missing"},
        {"project twice", {"--ets-project", "a", "--ets-project", "b"}, "--ets-project is given twice"},
        {"empty project", {"--ets-project="}, "--ets-project needs a file name"},
        {"value missing", {"244_ID", "--ets-project"}, "--ets-project needs a value"},
        {"bad event", {"--ets-project", "a", "--event", "EditParameters"},
         "--event \"EditParameters\": EditParameters takes 1 argument, not 0"},
        {"blank event", {"--ets-project", "a", "--event", " "}, "--event \" \": no event"},
        {"unknown option", {"--ets-project", "a", "-x"}, "unknown option -x"},
        {"second module", {"244_ID", "245_ID", "--ets-project", "a"}, "unexpected argument \"245_ID\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto line = ParseEtsCommandLine(row.args);
        EXPECT_EQ(line.Ok, std::string(row.error).empty());
        EXPECT_EQ(line.Error, row.error);
    }
    const auto full = ParseEtsCommandLine(rows[0].args);
    EXPECT_EQ(full.Module, "244_ID");
    EXPECT_EQ(full.EtsProject, "demo.db");
    EXPECT_EQ(full.Events, (V{"EditParameters 1", "UserSvStop"}));
    // The argc/argv form; -h sets Help.
    const char* argv[] = {"miraval", "-h"};
    EXPECT_TRUE(ParseEtsCommandLine(2, argv).Help);
}

} // namespace

namespace {

namespace fs = std::filesystem;

// A handler that writes a parameter and the configuration of device 1, then answers result;
// refuse: a configuration too large for the store in between, its result not looked at.
struct TWritingHost {
    // Declaration order matters: host binds onto project.ets and channel reads it, so project must
    // be built first.
    TEtsTestProject project;
    TRecordingHost host{&project.ets};
    std::ostringstream out;
    TEtsEventChannel channel{project.ets, out};
    std::vector<std::string> failed;
    bool refuse = false;

    TWritingHost()
    {
        // A short wait, so lock conflicts fail quickly.
        project.ets.SetBusyTimeout(200);
        // Writes parameter 31 = 77 and device 1's block; with refuse it first writes 1 MiB, which
        // the page limit cannot hold, and then a failed "neu" write is accepted.
        auto writes = [this](bool& f, int& r) {
            EXPECT_EQ(project.ets.CoSetDeviceParameterValueLong(31, 77, false, false), 1);
            if (refuse) {
                const std::string gross(1 << 20, 'x');
                (void)project.ets.BlobWrite(gross.data(), static_cast<std::uint32_t>(gross.size()), 1);
            }
            EXPECT_TRUE(project.ets.BlobWrite("neu", 3, 1) || refuse);
            f = host.finished;
            r = host.result;
        };
        // The link handler ignores its arguments and only writes.
        project.ets.OnCdiLinkObjToSubGroup = [writes](bool& f, int& r, auto...) { writes(f, r); };
        // Records the call only when the handler is raised, so an event not raised leaves calls
        // empty.
        project.ets.OnCdiEditParameters = [this, writes](bool& f, int& r, std::int32_t id) {
            host.calls.push_back("EditParameters " + std::to_string(id));
            writes(f, r);
        };
        // Entry is the event name followed by the number of the store fault.
        project.ets.OnEventFailed = [this](const std::string& event, TEts2Cdi::TStoreFault fault, const std::string&) {
            failed.push_back(event + " " + std::to_string(static_cast<int>(fault)));
        };
    }
    // Dumps only the two tables the handlers write, for before and after comparisons.
    std::string Stored() { return DumpStore(project.file, {"device_param", "device_blob"}); }
    // Clears the output first, so the result is just this line's answer, including any ReturnToEts
    // line written during it.
    std::string Answer(const std::string& line)
    {
        out.str("");
        channel.HandleLine(line);
        return out.str();
    }
};

// Another program that takes the store the moment a connection lets go of it: while in scope,
// every store opened uses a file layer over SQLite's own whose unlock, once Bei() armed it,
// runs the given step right after a connection gave up its write lock.
class TUebernahme {
public:
    // Registers a copy of the default VFS under its own name with its own xOpen, as the new
    // default, so every connection opened afterwards uses it; create it before the stores are
    // opened.
    TUebernahme()
    {
        s_unten = sqlite3_vfs_find(nullptr);
        s_vfs = *s_unten;
        s_vfs.zName = "uebernahme";
        s_vfs.xOpen = &Oeffnen;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    // Disarms the step, then unregisters the VFS.
    ~TUebernahme()
    {
        s_schritt = nullptr;
        sqlite3_vfs_unregister(&s_vfs);
    }
    TUebernahme(const TUebernahme&) = delete;
    TUebernahme& operator=(const TUebernahme&) = delete;

    // Arms one step; it runs at most once, at the next unlock that qualifies.
    static void Bei(std::function<void()> schritt) { s_schritt = std::move(schritt); }

private:
    // Opens through the underlying VFS; for main database files only, it swaps in a copy of the
    // method table with xUnlock replaced. The copy is made from the first table seen, and files
    // with another table keep theirs.
    static int Oeffnen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out)
    {
        const int rc = s_unten->xOpen(s_unten, name, file, flags, out);
        if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) != 0 && file->pMethods != nullptr) {
            if (s_original == nullptr) {
                s_original = file->pMethods;
                s_methoden = *s_original;
                s_methoden.xUnlock = &Loslassen;
            }
            if (file->pMethods == s_original)
                file->pMethods = &s_methoden;
        }
        return rc;
    }
    // Unlocks first; only if that succeeded and the lock went down to shared or none does the
    // armed step run, taken out by exchange before it runs, so an unlock inside the step cannot
    // run it again.
    static int Loslassen(sqlite3_file* file, int lock)
    {
        const int rc = s_original->xUnlock(file, lock);
        if (rc == SQLITE_OK && lock <= SQLITE_LOCK_SHARED && s_schritt)
            std::exchange(s_schritt, nullptr)();
        return rc;
    }

    static inline sqlite3_vfs* s_unten = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline const sqlite3_io_methods* s_original = nullptr;
    static inline sqlite3_io_methods s_methoden{};
    static inline std::function<void()> s_schritt;
};

} // namespace

// The answer says what the store holds: done, all of the event's writes; failed, none.
TEST(EtsEventChannel, AnEventIsKeptWholeOrNotAtAllAsItsAnswerSays)
{
    const struct {
        const char* name;
        int result;
        bool refuse;
        const char* answer;
        bool stored;
    } rows[] = {
        {"done", 1, false, "LinkObjToSubGroup result=1 finished=1\n", true},
        {"answered failed", 0, false, "LinkObjToSubGroup result=0 finished=1\n", false},
        {"a write refused, not looked at", 1, true, "LinkObjToSubGroup result=0 finished=1 error=", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TWritingHost h;
        const std::string before = h.Stored();
        h.host.result = row.result;
        h.refuse = row.refuse;
        // Taking 4096-byte pages, this allows the current pages plus 4: a 20480-byte file gives 5
        // + 4 = 9 pages, room for small writes but not for 1 MiB.
        h.project.Sql("PRAGMA max_page_count = " + std::to_string(fs::file_size(h.project.file) / 4096 + 4));
        // rfind at position 0 is a prefix check, since an error text may follow.
        EXPECT_EQ(h.Answer("LinkObjToSubGroup 0 0 1 225 1").rfind(row.answer, 0), 0u) << h.out.str();
        EXPECT_EQ(h.Stored() != before, row.stored);
        // OnEventFailed hears the refused event exactly once and hears nothing in the other rows.
        EXPECT_EQ(h.failed.size(), row.refuse ? 1u : 0u) << "told once";
    }
    // A link ETS cannot make (the object is hidden) is none to tell: failed, not raised.
    TWritingHost h;
    const std::string before = h.Stored();
    // Object number 0: answered failed without raising, and the store is unchanged.
    EXPECT_EQ(h.Answer("LinkObjToSubGroup 0 0 1 0 1"), "LinkObjToSubGroup result=0 finished=1\n");
    EXPECT_EQ(h.Stored(), before);
}

// An edit exists only with its editing period: while another program holds the store, the
// event is not raised, and its answer says why.
TEST(EtsEventChannel, AnEditWhosePeriodCannotBeginIsNotRaised)
{
    TWritingHost h;
    const std::string before = h.Stored();
    auto other = std::make_unique<TOtherProgram>(h.project.file);
    // A write lock held by the other program keeps the period from beginning.
    other->Sql("BEGIN IMMEDIATE;");
    const std::string answer = h.Answer("EditParameters 1");
    EXPECT_EQ(answer.rfind("EditParameters result=0 finished=1 error=\"BeginEditPeriod: ETS project store", 0), 0u)
        << answer;
    EXPECT_NE(answer.find("is locked by another program"), std::string::npos) << answer;
    EXPECT_TRUE(h.host.calls.empty()) << "not raised";
    // The entry is "EditParameters" followed by the fault's number.
    EXPECT_EQ(h.failed, std::vector<std::string>{"EditParameters 1"});
    EXPECT_FALSE(h.project.ets.IsEditPeriodOpen());
    // With the lock gone, a finished event's writes are stored when it ends.
    other.reset();
    // Nothing is left for a later line to join: its writes are its own, stored at its end.
    h.host.finished = true;
    h.host.result = 1;
    EXPECT_EQ(h.Answer("LinkObjToSubGroup 0 0 1 225 1"), "LinkObjToSubGroup result=1 finished=1\n");
    EXPECT_NE(h.Stored(), before);
}

// An edit of another device whose handler returns the edit before it: the earlier edit is kept
// with what the event wrote before the return, and the new edit has a period of its own.
TEST(EtsEventChannel, AnEditThatReturnsTheOneBeforeItGetsAPeriodOfItsOwn)
{
    TWritingHost h;
    h.host.finished = false;
    // The first edit stays unfinished, so its period is open with parameter 77 and block "neu" for
    // device 1.
    ASSERT_EQ(h.Answer("EditParameters 1"), "EditParameters result=1 finished=0\n");
    const std::string erstes = h.Stored();
    h.project.ets.OnCdiEditParameters = [&](bool& f, int& r, std::int32_t) {
        EXPECT_TRUE(h.project.ets.ReturnToEts(1));
        EXPECT_TRUE(h.project.ets.BlobWrite("zwei", 4, 2));
        f = false;
        r = 1;
    };
    // The handler's ReturnToEts line comes before the event's own answer.
    EXPECT_EQ(h.Answer("EditParameters 2"), "ReturnToEts keep=1\nEditParameters result=1 finished=0\n");
    EXPECT_TRUE(h.project.ets.IsEditPeriodOpen());
    const std::string jetzt = h.Stored();
    EXPECT_NE(jetzt, erstes);
    EXPECT_NE(jetzt.find("1|neu|"), std::string::npos) << "the first edit is kept: " << jetzt;
    EXPECT_NE(jetzt.find("2|zwei|"), std::string::npos) << "the event's own writes are stored: " << jetzt;
    ASSERT_TRUE(h.project.ets.BlobWrite("neu 2", 5, 2));
    // Discarding the second period restores the dump, so that period covered only writes made
    // after it began.
    ASSERT_TRUE(h.project.ets.ReturnToEts(0));
    EXPECT_EQ(h.Stored(), jetzt) << "the second edit's period puts back what it wrote";
}

// The same edit while another program takes the store the moment the event is stored: the
// new edit's period cannot begin, and an edit exists only with its period: the event is
// refused with the store's reason, and no edit is left open.
TEST(EtsEventChannel, AnEditThatReturnsTheOneBeforeButGetsNoPeriodIsRefused)
{
    // Built first, so the project's connection and the other program's use the wrapped VFS.
    TUebernahme uebernahme;
    TWritingHost h;
    h.host.finished = false;
    ASSERT_EQ(h.Answer("EditParameters 1"), "EditParameters result=1 finished=0\n");
    TOtherProgram anderes(h.project.file);
    h.project.ets.OnCdiEditParameters = [&](bool& f, int& r, std::int32_t) {
        EXPECT_TRUE(h.project.ets.ReturnToEts(1));
        // Armed after the return: the moment the store's connection gives up its write lock, the
        // other program takes one, so the new period cannot begin.
        TUebernahme::Bei([&] { anderes.Sql("BEGIN IMMEDIATE;"); });
        f = false;
        r = 1;
    };
    const std::string answer = h.Answer("EditParameters 2");
    EXPECT_EQ(answer.rfind("ReturnToEts keep=1\nEditParameters result=0 finished=1 error=\"BeginEditPeriod: ETS project store", 0),
              0u)
        << answer;
    EXPECT_NE(answer.find("is locked by another program"), std::string::npos) << answer;
    EXPECT_FALSE(h.project.ets.IsEditPeriodOpen());
    // The refused event is reported once, as the event name and the fault's number.
    EXPECT_EQ(h.failed, std::vector<std::string>{"EditParameters 1"});
    // Releases the other program's write lock before the store is torn down.
    anderes.Sql("ROLLBACK;");
}
