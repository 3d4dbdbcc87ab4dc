#pragma once
// Faults of the disk under a project store as SQLite meets them, the way SQLite's own test
// suite injects them: a VFS of the tests' own over the system's default one that fails the
// n-th write, sync or truncate of a store's files (the database and its journal) with a full
// disk (which refuses only what would grow a file: a page written over in place still goes),
// an I/O error or a read-only file (its sync and truncate I/O errors), for one call or
// several, so that SQLite takes its real paths, its automatic rollback included. It is the
// process's default VFS from its first use on, for good (a connection opened through it may
// outlive any scope): every connection opened since goes through it, unharmed while no fault
// is armed. Main thread.

#include <sqlite3.h>

#include <cstdint>
#include <utility>

class TEtsFaultVfs {
public:
    // The calls a fault strikes (a mask).
    enum TCall : unsigned { kWrite = 1, kSync = 2, kTruncate = 4, kAll = 7 };

    struct TFault {
        unsigned calls = kAll;
        bool journalOnly = false; // only the calls on a journal
        bool afterTruncate = false; // only a journal's sync after its truncation: the commit point passed
        int pass = 0;             // the matching calls that pass before the first that fails
        int count = 1;            // how many fail then; -1: every one until Clear
        int code = SQLITE_FULL;   // SQLITE_FULL, SQLITE_IOERR or SQLITE_READONLY
    };

    // The one instance, made the default VFS at its first use.
    static TEtsFaultVfs& Platte()
    {
        static TEtsFaultVfs* const platte = new TEtsFaultVfs;
        return *platte;
    }
    TEtsFaultVfs(const TEtsFaultVfs&) = delete;
    TEtsFaultVfs& operator=(const TEtsFaultVfs&) = delete;

    // From now on the fault strikes; the matching calls are counted from 0.
    void Arm(const TFault& fault)
    {
        m_fault = fault;
        m_armed = true;
        m_calls = 0;
        m_failed = 0;
    }
    // The disk works again.
    void Clear() { m_armed = false; }
    bool Armed() const { return m_armed; }
    int Failed() const { return m_failed; }

private:
    TEtsFaultVfs()
    {
        m_root = sqlite3_vfs_find(nullptr);
        m_vfs = *m_root;
        m_vfs.zName = "miraval-fault";
        m_vfs.szOsFile = static_cast<int>(sizeof(TFile)) + m_root->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &Open;
        m_vfs.pNext = nullptr;
        sqlite3_vfs_register(&m_vfs, 1);
    }

    // Each file: the methods' table below, then the default VFS's file.
    struct TFile {
        sqlite3_file base;
        TEtsFaultVfs* vfs;
        bool journal;
        bool truncated;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static TEtsFaultVfs& Of(sqlite3_file* file) { return *reinterpret_cast<TFile*>(file)->vfs; }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<TFile*>(file)->Real(); }

    // The code the call answers: its fault, or 0 to go on. grows: a write that makes its file
    // larger.
    int Strike(unsigned call, TFile& file, bool grows = true)
    {
        const bool truncated = std::exchange(file.truncated, call == kTruncate);
        if (!m_armed || (m_fault.calls & call) == 0 || (m_fault.journalOnly && !file.journal)
            || (m_fault.afterTruncate && !(call == kSync && file.journal && truncated))
            || (m_fault.code == SQLITE_FULL && call == kWrite && !grows))
            return 0;
        const int n = m_calls++;
        if (n < m_fault.pass || (m_fault.count >= 0 && n >= m_fault.pass + m_fault.count))
            return 0;
        ++m_failed;
        // A read-only file refuses writes; no system answers its sync or truncate so, which
        // fail as I/O errors (SQLite, told "read-only" there, would go on as if they had run).
        if (m_fault.code == SQLITE_FULL || (m_fault.code == SQLITE_READONLY && call == kWrite))
            return m_fault.code;
        return call == kWrite ? SQLITE_IOERR_WRITE : call == kSync ? SQLITE_IOERR_FSYNC : SQLITE_IOERR_TRUNCATE;
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<TEtsFaultVfs*>(vfs->pAppData);
        auto* f = reinterpret_cast<TFile*>(file);
        f->base.pMethods = nullptr;
        f->vfs = self;
        f->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
        f->truncated = false;
        const int rc = self->m_root->xOpen(self->m_root, name, f->Real(), flags, outFlags);
        if (f->Real()->pMethods != nullptr)
            f->base.pMethods = &Methods();
        return rc;
    }

    static const sqlite3_io_methods& Methods()
    {
        static const sqlite3_io_methods methods = [] {
            // Version 1: the store's rollback journal needs neither shared memory nor a mapping.
            sqlite3_io_methods m{};
            m.iVersion = 1;
            m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
                return Real(f)->pMethods->xRead(Real(f), b, n, at);
            };
            m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
                sqlite3_int64 size = 0;
                const bool grows = Real(f)->pMethods->xFileSize(Real(f), &size) != SQLITE_OK || at + n > size;
                if (const int rc = Of(f).Strike(kWrite, *reinterpret_cast<TFile*>(f), grows))
                    return rc;
                return Real(f)->pMethods->xWrite(Real(f), b, n, at);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                if (const int rc = Of(f).Strike(kTruncate, *reinterpret_cast<TFile*>(f)))
                    return rc;
                return Real(f)->pMethods->xTruncate(Real(f), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) {
                if (const int rc = Of(f).Strike(kSync, *reinterpret_cast<TFile*>(f)))
                    return rc;
                return Real(f)->pMethods->xSync(Real(f), flags);
            };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
            m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
            m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            return m;
        }();
        return methods;
    }

    sqlite3_vfs* m_root = nullptr;
    sqlite3_vfs m_vfs{};
    TFault m_fault;
    bool m_armed = false;
    int m_calls = 0;
    int m_failed = 0;
};
