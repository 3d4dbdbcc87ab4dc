#pragma once
// Real faults of the file system under a project store, for the tests of a store that cannot
// be written: a small file system of its own (tmpfs) that fills up, a store file made
// immutable (chattr +i; as root, permissions alone do not stop a write), a folder mounted
// read-only, and a process that drops root to meet the permissions as a user does. They need
// root (the CI runs so); where the system refuses, the test is skipped with a message that
// says why.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <unistd.h>

// Sets or clears the immutable mark of a file; the reason when the system refused.
inline std::string Unveraenderlich(const std::filesystem::path& file, bool on)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    int flags = 0;
    std::string error;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        error = std::strerror(errno);
    else {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            error = std::strerror(errno);
    }
    ::close(fd);
    return error;
}

// Marks the file immutable for the scope (Fehler() says why not).
class TSchreibschutz {
public:
    explicit TSchreibschutz(std::filesystem::path file)
        : m_file(std::move(file))
        , m_fehler(Unveraenderlich(m_file, true))
    {
    }
    ~TSchreibschutz()
    {
        if (m_fehler.empty())
            Unveraenderlich(m_file, false);
    }
    TSchreibschutz(const TSchreibschutz&) = delete;
    TSchreibschutz& operator=(const TSchreibschutz&) = delete;
    const std::string& Fehler() const { return m_fehler; }

private:
    std::filesystem::path m_file;
    std::string m_fehler;
};

// A tmpfs of the given size mounted on a folder of its own for the scope; Fill() takes every
// byte left.
class TKleinerDatentraeger {
public:
    TKleinerDatentraeger(const std::filesystem::path& folder, std::size_t kilobytes)
        : m_folder(folder)
    {
        std::filesystem::create_directories(m_folder);
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            m_fehler = std::string("mount -t tmpfs: ") + std::strerror(errno);
    }
    ~TKleinerDatentraeger()
    {
        if (m_fehler.empty())
            ::umount2(m_folder.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    TKleinerDatentraeger(const TKleinerDatentraeger&) = delete;
    TKleinerDatentraeger& operator=(const TKleinerDatentraeger&) = delete;
    const std::string& Fehler() const { return m_fehler; }
    const std::filesystem::path& Folder() const { return m_folder; }

    void Fill()
    {
        const int fd = ::open((m_folder / "voll").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last partial block: byte by byte.
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path m_folder;
    std::string m_fehler;
};

// Mounts the folder once more over itself, read-only: whatever opens a file in it by its path
// meets a read-only file system (EROFS), while the files open before keep their access, as a
// program's open store does when its file system is remounted. The reason when refused.
inline std::string NurLesbarEinhaengen(const std::filesystem::path& folder)
{
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return std::string("mount --bind: ") + std::strerror(errno);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        const std::string error = std::string("mount -o remount,bind,ro: ") + std::strerror(errno);
        ::umount2(folder.c_str(), MNT_DETACH);
        return error;
    }
    return {};
}

// The unprivileged user and group nobody.
constexpr uid_t kNobody = 65534;

// Drops root for the rest of the process (a child's): from now on it is nobody, whom file
// permissions stop. The reason when the system refused.
inline std::string AlsNobody()
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return std::string("cannot become nobody: ") + std::strerror(errno);
    if (::geteuid() == 0)
        return "still root";
    return {};
}

// Runs the work in a child process of its own (which may drop root for good) and gives back
// the text it returned; what went wrong when the child ended otherwise.
inline std::string ImKind(const std::function<std::string()>& arbeit)
{
    int kanal[2];
    if (::pipe(kanal) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    const pid_t kind = ::fork();
    if (kind < 0)
        return std::string("fork: ") + std::strerror(errno);
    if (kind == 0) {
        ::close(kanal[0]);
        const std::string bericht = arbeit();
        (void)::write(kanal[1], bericht.data(), bericht.size());
        ::_exit(0);
    }
    ::close(kanal[1]);
    std::string bericht;
    char puffer[512];
    for (ssize_t n; (n = ::read(kanal[0], puffer, sizeof puffer)) > 0;)
        bericht.append(puffer, static_cast<std::size_t>(n));
    ::close(kanal[0]);
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended abnormally: " + std::to_string(status);
    return bericht;
}

// No journal beside the store that another program would have to roll back first: none, or an
// empty one (a transaction ends by truncating it).
inline bool KeinHeissesJournal(const std::filesystem::path& store)
{
    std::error_code ec;
    const std::filesystem::path journal = store.string() + "-journal";
    return !std::filesystem::exists(journal, ec) || std::filesystem::file_size(journal, ec) == 0;
}
