// SPDX-License-Identifier: MIT
// Writing files whole or not at all: the real file system (a tiny tmpfs
// for a full and a read-only one), system calls that fail on demand, and
// the targets that must not be replaced. The tests run as root (mounts,
// files of other owners, device nodes).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/safe_file.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using files::Outcome;
using files::Result;
using test_support::entries;
using test_support::read_file;
using test_support::Tmpfs;
using test_support::write_plain;

struct stat lstat_of(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p << ": " << std::strerror(errno);
    return st;
}

// Bytes enough for many write calls.
std::string content_of(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

constexpr uid_t other_uid = 4242;
constexpr gid_t other_gid = 4343;

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::geteuid(), 0u) << "these tests create files of other owners, device nodes and mounts: run them "
                                      "as root (CI does)";
        ::chmod(dir_.c_str(), 0755);
    }
    std::string at(const std::string& name) const { return dir_ + "/" + name; }

    // The target holds `old` and the directory nothing else.
    void expect_untouched(const std::string& target, const std::string& old) {
        EXPECT_EQ(read_file(target), old);
        EXPECT_EQ(entries(fs::path(target).parent_path().string()),
                  std::set<std::string>{fs::path(target).filename().string()});
    }

    test_support::TempDir tmp_{"silencer_files_"};
    std::string dir_ = tmp_.path.string();
};

// System calls that fail or dawdle on demand; the rest are the real ones.
struct Faults : files::Syscalls {
    int fail_write = 0;  // the n-th write call fails (from 1), 0: none
    int write_error = ENOSPC;
    std::size_t most_per_write = static_cast<std::size_t>(-1);  // short writes
    int interruptions = 0;                                      // leading writes that say EINTR
    int fail_fsync = 0;  // 1: the file's, 2: the directory's
    int fsync_error = EIO;
    int stall_write = 0;  // the n-th write call writes nothing and says nothing
    int rename_error = 0;
    int writes = 0;
    int fsyncs = 0;

    ssize_t write(int fd, const void* data, std::size_t size) override {
        ++writes;
        if (writes == fail_write) {
            errno = write_error;
            return -1;
        }
        if (writes == stall_write) return 0;
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        return Syscalls::write(fd, data, std::min(size, most_per_write));
    }
    int fsync(int fd) override {
        if (++fsyncs == fail_fsync) {
            errno = fsync_error;
            return -1;
        }
        return Syscalls::fsync(fd);
    }
    int renameat(int from_dir, const char* from, int to_dir, const char* to) override {
        if (rename_error) {
            errno = rename_error;
            return -1;
        }
        return Syscalls::renameat(from_dir, from, to_dir, to);
    }
};

// ---------------------------------------------------------------------------
// Files that are written

TEST_F(SafeFileTest, WritesNewAndReplacedFilesWholeKeepingModeAndOwner) {
    const mode_t mask = ::umask(022);
    struct Case {
        const char* name;
        bool exists;
        mode_t mode;  // of the old file
        uid_t uid;
        gid_t gid;
        std::size_t size;  // of the new content; above 1 MiB it takes several writes
    };
    const std::vector<Case> cases{
        {"new.pdf", false, 0, 0, 0, 3u << 20},
        {"private.pdf", true, 0600, 0, 0, 1000},
        {"shared.pdf", true, 0640, other_uid, other_gid, 1000},
        {"readonly.pdf", true, 0444, 0, 0, 1000},  // root writes a read-only file, as any program of root's would
        {"empty.pdf", true, 0644, 0, 0, 0},
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = at(c.name);
        if (c.exists) {
            write_plain(target, "alter Inhalt");
            ASSERT_EQ(::chown(target.c_str(), c.uid, c.gid), 0);
            ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        }
        const std::string content = content_of(c.size);
        const Result r = files::write_file(target, content);
        EXPECT_TRUE(r) << r.message;
        EXPECT_EQ(r.outcome, Outcome::written);
        EXPECT_EQ(r.message, "");
        EXPECT_EQ(read_file(target), content);
        const struct stat st = lstat_of(target);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.exists ? c.mode : 0644);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        names.insert(c.name);
        EXPECT_EQ(entries(dir_), names);  // no temporary file left
    }
    ::umask(mask);
}

// A private file is its owner's alone whatever the umask and whatever the
// file it replaces allowed.
TEST_F(SafeFileTest, APrivateFileIsTheOwnersAlone) {
    const mode_t mask = ::umask(0);
    for (const mode_t old : {mode_t{0}, mode_t{0644}, mode_t{0666}}) {
        const std::string target = at("privat" + std::to_string(old) + ".sdproj");
        if (old != 0) {
            write_plain(target, "alt");
            ASSERT_EQ(::chmod(target.c_str(), old), 0);
        }
        const Result r = files::write_private_file(target, "ungesichert");
        ASSERT_TRUE(r) << r.message;
        EXPECT_EQ(read_file(target), "ungesichert");
        EXPECT_EQ(lstat_of(target).st_mode & 07777, 0600u) << old;
    }
    ::umask(mask);
}

// A name is bytes: no byte is decoded, none replaced.
TEST_F(SafeFileTest, NamesAreUsedByteForByte) {
    for (const std::string name : {"Bl\xe4tter.pdf", "\xff\xfe.pdf", "zeile\nzwei.pdf", "Kl\xc3\xa4rwerk.pdf"}) {
        const Result r = files::write_file(at(name), "PDF");
        EXPECT_TRUE(r) << r.message;
        EXPECT_TRUE(entries(dir_).contains(name)) << name;
        EXPECT_EQ(read_file(at(name)), "PDF");
    }
    EXPECT_EQ(entries(dir_).size(), 4u);
}

TEST_F(SafeFileTest, ShortAndInterruptedWritesAreContinued) {
    Faults faults;
    faults.most_per_write = 7;
    faults.interruptions = 3;
    const std::string content = content_of(1000);
    const Result r = files::write_file(at("sheet.pdf"), content, &faults);
    EXPECT_TRUE(r) << r.message;
    EXPECT_EQ(read_file(at("sheet.pdf")), content);
    EXPECT_EQ(faults.writes, 3 + (1000 + 6) / 7);
    EXPECT_EQ(faults.fsyncs, 2);  // the file, then its directory
}

// ---------------------------------------------------------------------------
// Failures: the old file stays, the temporary file goes, the reason is German

TEST_F(SafeFileTest, FailedCallsLeaveTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(Faults&)> arrange;
        int error;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"first write, disk full", [](Faults& f) { f.fail_write = 1; }, ENOSPC,
         "Kein Speicherplatz mehr auf dem Gerät"},
        {"fifth write, disk full", [](Faults& f) { f.fail_write = 5; }, ENOSPC,
         "Kein Speicherplatz mehr auf dem Gerät"},
        {"third write, quota",
         [](Faults& f) {
             f.fail_write = 3;
             f.write_error = EDQUOT;
         },
         EDQUOT, "Das Speicherplatzkontingent (Quota) ist erschöpft"},
        {"last write, device", [](Faults& f) {
             f.fail_write = 10;
             f.write_error = EIO;
         },
         EIO, "Ein-/Ausgabefehler"},
        {"a write that makes no progress", [](Faults& f) { f.stall_write = 2; }, EIO, "Ein-/Ausgabefehler"},
        {"fsync of the file", [](Faults& f) { f.fail_fsync = 1; }, EIO, "Ein-/Ausgabefehler"},
        {"fsync of the file, disk full",
         [](Faults& f) {
             f.fail_fsync = 1;
             f.fsync_error = ENOSPC;
         },
         ENOSPC, "Kein Speicherplatz mehr auf dem Gerät"},
        {"rename", [](Faults& f) { f.rename_error = EACCES; }, EACCES, "Keine Berechtigung"},
        {"unknown error", [](Faults& f) {
             f.fail_write = 2;
             f.write_error = 4000;
         },
         4000, "Systemfehler Nr. 4000"},
    };
    const std::string target = at("sheet.pdf");
    write_plain(target, "altes Datenblatt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Faults faults;
        faults.most_per_write = 100;  // 10 writes for the content
        c.arrange(faults);
        const Result r = files::write_file(target, content_of(1000), &faults);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.outcome, Outcome::failed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.message, "Die Datei \"" + target + "\" kann nicht geschrieben werden: " + c.reason + ".");
        // The same in English, for the English interface.
        EXPECT_EQ(r.message_en, "The file \"" + target + "\" cannot be written: " +
                                    files::error_text_english(c.error) + ".");
        expect_untouched(target, "altes Datenblatt");
    }
}

// A writer that failed stays failed: nothing after it writes or commits.
TEST_F(SafeFileTest, AFailureIsFinal) {
    Faults faults;
    faults.fail_write = 1;
    const std::string target = at("sheet.pdf");
    write_plain(target, "alt");
    files::SafeFile file(target, &faults);
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.write("neu").error, ENOSPC);
    const Result again = file.write("mehr");
    EXPECT_EQ(again.outcome, Outcome::failed);
    EXPECT_EQ(again.error, ENOSPC);
    EXPECT_EQ(file.commit().error, ENOSPC);
    EXPECT_EQ(faults.writes, 1);
    expect_untouched(target, "alt");
}

// Written, not committed: the destructor takes the temporary file away.
TEST_F(SafeFileTest, AnUncommittedFileLeavesNothing) {
    const std::string target = at("sheet.pdf");
    write_plain(target, "alt");
    {
        files::SafeFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("neu"));
        EXPECT_EQ(entries(dir_).size(), 2u);  // the temporary file beside the target
    }
    expect_untouched(target, "alt");
}

// After the rename the file is the new one: a directory that cannot be
// synced is a failure to report (the rename may not survive a crash); a
// file system that cannot sync directories at all is none.
TEST_F(SafeFileTest, DirectorySyncAfterTheRename) {
    const std::string target = at("sheet.pdf");
    for (const int error : {EIO, EINVAL}) {
        SCOPED_TRACE(error);
        Faults faults;
        faults.fail_fsync = 2;
        faults.fsync_error = error;
        const Result r = files::write_file(target, "neu", &faults);
        EXPECT_EQ(read_file(target), "neu");
        if (error == EIO) {
            EXPECT_EQ(r.outcome, Outcome::failed);
            EXPECT_EQ(r.message, "Die Datei \"" + target +
                                     "\" ist ersetzt, aber ihr Verzeichnis konnte nicht auf den Datenträger "
                                     "geschrieben werden: Ein-/Ausgabefehler.");
        } else {
            EXPECT_TRUE(r) << r.message;
        }
        EXPECT_EQ(entries(dir_), std::set<std::string>{"sheet.pdf"});
    }
}

TEST_F(SafeFileTest, PathFaultsAreNamedInGerman) {
    write_plain(at("offer.pdf"), "altes Datenblatt");
    struct Case {
        std::string path;
        int error;
        const char* reason;
    };
    const std::vector<Case> cases{
        {at("missing/sheet.pdf"), ENOENT, "Die Datei oder das Verzeichnis gibt es nicht"},
        {at("offer.pdf/sheet.pdf"), ENOTDIR, "Ein Teil des Pfades ist kein Verzeichnis"},
        {at(std::string(300, 'x') + ".pdf"), ENAMETOOLONG, "Der Dateiname ist zu lang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const Result r = files::write_file(c.path, "neu");
        EXPECT_EQ(r.outcome, Outcome::failed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.message, "Die Datei \"" + c.path + "\" kann nicht geschrieben werden: " + c.reason + ".");
        expect_untouched(at("offer.pdf"), "altes Datenblatt");
    }
}

TEST_F(SafeFileTest, FullFileSystemLeavesTheOldFile) {
    const Tmpfs disk(at("disk"), "64k");
    ASSERT_TRUE(disk.mounted()) << disk.why();
    const std::string target = at("disk/sheet.pdf");
    write_plain(target, "altes Datenblatt");
    // The old file and a few pages besides it fill the disk.
    const Result r = files::write_file(target, content_of(256u << 10));
    EXPECT_EQ(r.outcome, Outcome::failed);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(r.message,
              "Die Datei \"" + target + "\" kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät.");
    expect_untouched(target, "altes Datenblatt");
    // The space of the failed write is free again.
    EXPECT_TRUE(files::write_file(target, content_of(32u << 10)));
}

TEST_F(SafeFileTest, ReadOnlyFileSystemLeavesTheOldFile) {
    Tmpfs disk(at("disk"), "64k");
    ASSERT_TRUE(disk.mounted()) << disk.why();
    write_plain(at("disk/sheet.pdf"), "altes Datenblatt");
    ASSERT_TRUE(disk.remount_read_only()) << std::strerror(errno);
    for (const char* name : {"sheet.pdf", "new.pdf"}) {
        SCOPED_TRACE(name);
        const Result r = files::write_file(at("disk/") + name, "neu");
        EXPECT_EQ(r.outcome, Outcome::failed);
        EXPECT_EQ(r.error, EROFS);
        EXPECT_NE(r.message.find(": Das Dateisystem ist nur lesbar."), std::string::npos) << r.message;
        expect_untouched(at("disk/sheet.pdf"), "altes Datenblatt");
    }
}

// An ordinary user does not get round a read-only file by the rename: a
// file the user could not write in place is not replaced, even in the
// user's own directory. A writable one is.
TEST_F(SafeFileTest, AnOrdinaryUserDoesNotReplaceAReadOnlyFile) {
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(dir_.c_str(), nobody, nobody), 0);
    for (const mode_t mode : {0444, 0644}) {
        SCOPED_TRACE(mode);
        const std::string target = at("sheet.pdf");
        write_plain(target, "altes Datenblatt");
        ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(90);
            const Result r = files::write_file(target, "neu");
            if (mode == 0644) ::_exit(r ? 0 : 91);
            const bool refused = r.outcome == Outcome::failed && r.error == EACCES &&
                                 r.message == "Die Datei \"" + target +
                                                  "\" kann nicht geschrieben werden: Die Datei ist schreibgeschützt.";
            ::_exit(refused ? 0 : 92);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "90: no user switch, 91: not written, 92: not refused as it should be";
        EXPECT_EQ(read_file(target), mode == 0444 ? "altes Datenblatt" : "neu");
        EXPECT_EQ(lstat_of(target).st_mode & 07777, mode);
        EXPECT_EQ(entries(dir_), std::set<std::string>{"sheet.pdf"});
    }
}

// ---------------------------------------------------------------------------
// Targets that are refused

TEST_F(SafeFileTest, TargetsThatAreNoRegularFileAreRefused) {
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // a null device of its own
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, at("socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    fs::create_directory(at("folder"));
    const std::set<std::string> before = entries(dir_);

    struct Case {
        std::string path;
        const char* reason;
        mode_t type;  // what stays there; 0: nothing to look at
    };
    const std::vector<Case> cases{
        {at("fifo"), "Das Ziel ist eine benannte Pipe (FIFO); ersetzt werden nur reguläre Dateien.", S_IFIFO},
        {at("null"), "Das Ziel ist ein zeichenorientiertes Gerät; ersetzt werden nur reguläre Dateien.", S_IFCHR},
        {at("socket"), "Das Ziel ist ein Socket; ersetzt werden nur reguläre Dateien.", S_IFSOCK},
        {at("folder"), "Das Ziel ist ein Verzeichnis.", S_IFDIR},
        {at("folder/."), "Das Ziel ist ein Verzeichnis.", 0},
        {at("sheet.pdf/"), "Der Name endet auf \"/\" und bezeichnet damit ein Verzeichnis.", 0},
        {"", "Es ist kein Dateiname angegeben.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Refused before anything is written.
        files::SafeFile file(c.path);
        const Result r = file.open();
        EXPECT_EQ(r.outcome, Outcome::refused);
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(r.message, "Die Datei \"" + c.path + "\" kann nicht geschrieben werden: " + c.reason);
        if (c.type) {
            EXPECT_EQ(lstat_of(c.path).st_mode & S_IFMT, c.type);
        }
        EXPECT_EQ(entries(dir_), before);
        EXPECT_TRUE(fs::is_empty(at("folder")));
    }

    // A target that turns into something else while the file is written.
    files::SafeFile file(at("sheet.pdf"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("neu"));
    ASSERT_EQ(::mkfifo(at("sheet.pdf").c_str(), 0644), 0);
    const Result r = file.commit();
    EXPECT_EQ(r.outcome, Outcome::refused);
    EXPECT_EQ(r.message, "Die Datei \"" + at("sheet.pdf") +
                             "\" kann nicht geschrieben werden: Das Ziel ist eine benannte Pipe (FIFO); ersetzt werden "
                             "nur reguläre Dateien.");
    EXPECT_TRUE(S_ISFIFO(lstat_of(at("sheet.pdf")).st_mode));
    EXPECT_EQ(entries(dir_).size(), before.size() + 1);
}

// The kernel's protected_symlinks rule: in a sticky world-writable
// directory a link is followed only if it belongs to the caller or to the
// directory's owner; on every step of the path.
TEST_F(SafeFileTest, LinksInSharedStickyDirectoriesAreFollowedOnlyIfTrusted) {
    struct Case {
        const char* what;
        mode_t dir_mode;
        uid_t dir_owner;
        uid_t link_owner;
        bool link_is_directory;  // the link stands for the directory, not the file
        bool followed;
    };
    const std::vector<Case> cases{
        {"another user's link in /tmp", 01777, 0, other_uid, false, false},
        {"another user's link to a directory in /tmp", 01777, 0, other_uid, true, false},
        {"the caller's link", 01777, 0, 0, false, true},
        {"the directory owner's link", 01777, other_uid, other_uid, false, true},
        {"not sticky", 0777, 0, other_uid, false, true},
        {"sticky, not world-writable", 01775, 0, other_uid, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shared = at("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.dir_owner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.dir_mode), 0);
        fs::create_directory(at("private"));
        const std::string victim = at("private/sheet.pdf");
        write_plain(victim, "Datei von root");
        const std::string link = shared + (c.link_is_directory ? "/docs" : "/sheet.pdf");
        ASSERT_EQ(::symlink(c.link_is_directory ? "../private" : "../private/sheet.pdf", link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
        const std::string path = shared + (c.link_is_directory ? "/docs/sheet.pdf" : "/sheet.pdf");

        const Result r = files::write_file(path, "neu");
        if (c.followed) {
            EXPECT_TRUE(r) << r.message;
            EXPECT_EQ(read_file(victim), "neu");
        } else {
            EXPECT_EQ(r.outcome, Outcome::refused);
            EXPECT_EQ(r.message, "Die Datei \"" + path + "\" kann nicht geschrieben werden: Der symbolische Link \"" +
                                     fs::path(link).filename().string() +
                                     "\" liegt in einem für alle beschreibbaren Verzeichnis mit Sticky-Bit und "
                                     "gehört weder dem aufrufenden Benutzer noch dem Eigentümer des Verzeichnisses; "
                                     "ihm wird nicht gefolgt.");
            EXPECT_EQ(read_file(victim), "Datei von root");
        }
        EXPECT_TRUE(S_ISLNK(lstat_of(link).st_mode));  // the link stays a link
        EXPECT_EQ(entries(shared), std::set<std::string>{fs::path(link).filename().string()});
        EXPECT_EQ(entries(at("private")), std::set<std::string>{"sheet.pdf"});
        fs::remove_all(shared);
        fs::remove_all(at("private"));
    }
}

TEST_F(SafeFileTest, LinkChainsAreFollowedAndLoopsStopped) {
    fs::create_directory(at("real"));
    fs::create_directory(at("links"));
    write_plain(at("real/sheet.pdf"), "alt");
    // Relative and absolute links, one after the other.
    ASSERT_EQ(::symlink("../real/sheet.pdf", at("links/b").c_str()), 0);
    ASSERT_EQ(::symlink(at("links/b").c_str(), at("links/a").c_str()), 0);
    EXPECT_TRUE(files::write_file(at("links/a"), "neu"));
    EXPECT_EQ(read_file(at("real/sheet.pdf")), "neu");
    EXPECT_TRUE(S_ISLNK(lstat_of(at("links/a")).st_mode));
    EXPECT_TRUE(S_ISLNK(lstat_of(at("links/b")).st_mode));

    // A link to a file not there yet creates it, as a shell redirection does.
    ASSERT_EQ(::symlink("../real/new.pdf", at("links/dangling").c_str()), 0);
    EXPECT_TRUE(files::write_file(at("links/dangling"), "neu"));
    EXPECT_EQ(read_file(at("real/new.pdf")), "neu");

    ASSERT_EQ(::symlink("loop2", at("links/loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", at("links/loop2").c_str()), 0);
    const Result r = files::write_file(at("links/loop1"), "neu");
    EXPECT_EQ(r.outcome, Outcome::failed);
    EXPECT_EQ(r.error, ELOOP);
    EXPECT_NE(r.message.find(": Zu viele Ebenen symbolischer Links."), std::string::npos) << r.message;
    EXPECT_EQ(entries(at("real")), (std::set<std::string>{"new.pdf", "sheet.pdf"}));
    EXPECT_EQ(entries(at("links")), (std::set<std::string>{"a", "b", "dangling", "loop1", "loop2"}));
}

// ---------------------------------------------------------------------------
// The same file under another name

// Paths are compared as files: links, "." and ".." followed, hard links
// alike; a file not there yet by the directory it would be made in and its
// name. An output compared by its name alone would replace its own input.
TEST_F(SafeFileTest, SameFileComparesFilesNotNames) {
    write_plain(at("p.sdproj"), "Projekt");
    write_plain(at("other.sdproj"), "anderes Projekt");
    fs::create_directory(at("sub"));
    ASSERT_EQ(::symlink("p.sdproj", at("link.csv").c_str()), 0);
    ASSERT_EQ(::symlink("link.csv", at("link2.csv").c_str()), 0);
    ASSERT_EQ(::symlink("sub", at("subdir").c_str()), 0);
    ASSERT_EQ(::link(at("p.sdproj").c_str(), at("hard.csv").c_str()), 0);
    ASSERT_EQ(::symlink("sub/new.csv", at("dangling.csv").c_str()), 0);
    const std::set<std::string> before = entries(dir_);
    struct Case {
        std::string a, b;
        bool same;
    };
    const std::vector<Case> cases{
        {at("p.sdproj"), at("p.sdproj"), true},
        {at("p.sdproj"), dir_ + "/./p.sdproj", true},
        {at("p.sdproj"), at("sub/../p.sdproj"), true},
        {at("p.sdproj"), dir_ + "//p.sdproj", true},
        {at("p.sdproj"), at("link.csv"), true},
        {at("p.sdproj"), at("link2.csv"), true},
        {at("p.sdproj"), at("hard.csv"), true},
        {at("p.sdproj"), at("other.sdproj"), false},
        // Not there yet: the directory and the name.
        {at("new.csv"), at("sub/../new.csv"), true},
        {at("sub/new.csv"), at("subdir/new.csv"), true},
        {at("sub/new.csv"), at("dangling.csv"), true},
        {at("new.csv"), at("sub/new.csv"), false},
        {at("new.csv"), at("new.xlsx"), false},
        {at("p.sdproj"), at("sub/p.sdproj"), false},
        // A path that leads nowhere is the same as nothing, itself included.
        {at("missing/a.csv"), at("missing/a.csv"), false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " | " + c.b);
        EXPECT_EQ(files::same_file(c.a, c.b), c.same);
        EXPECT_EQ(files::same_file(c.b, c.a), c.same);
    }
    // The first of a list that is the target.
    const std::vector<std::string> list{at("other.sdproj"), at("sub/../p.sdproj"), at("link.csv")};
    EXPECT_EQ(files::same_file_as_any(at("hard.csv"), list), 1u);
    EXPECT_EQ(files::same_file_as_any(at("new.csv"), list), std::nullopt);
    // The file behind a descriptor is the file behind its name.
    const int fd = ::open(at("link.csv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(files::identify(fd), files::identify(at("hard.csv")));
    ::close(fd);
    EXPECT_EQ(entries(dir_), before) << "comparing creates nothing";
    EXPECT_TRUE(fs::is_empty(at("sub")));
}

// The target checked as open() checks it, before anything is made: several
// outputs are all checked before the first of them is written.
TEST_F(SafeFileTest, CheckingATargetMakesNothing) {
    write_plain(at("sheet.pdf"), "alt");
    fs::create_directory(at("folder"));
    Tmpfs disk(at("disk"), "64k");
    ASSERT_TRUE(disk.mounted()) << disk.why();
    write_plain(at("disk/sheet.pdf"), "alt");
    ASSERT_TRUE(disk.remount_read_only());
    const std::set<std::string> before = entries(dir_);
    struct Case {
        std::string path;
        Outcome outcome;
        int error;
    };
    const std::vector<Case> cases{
        {at("sheet.pdf"), Outcome::written, 0},
        {at("new.pdf"), Outcome::written, 0},
        {at("folder"), Outcome::refused, 0},
        {"/dev/null", Outcome::refused, 0},
        {at("sheet.pdf/"), Outcome::refused, 0},
        {at("missing/new.pdf"), Outcome::failed, ENOENT},
        {at("disk/sheet.pdf"), Outcome::failed, EROFS},
        {at("disk/new.pdf"), Outcome::failed, EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Result r = files::check_target(c.path);
        EXPECT_EQ(r.outcome, c.outcome) << r.message;
        EXPECT_EQ(r.error, c.error);
        // The same verdict as opening the file would give.
        files::SafeFile file(c.path);
        const Result opened = file.open();
        EXPECT_EQ(opened.outcome, r.outcome);
        EXPECT_EQ(opened.message, r.message);
        file.cancel();
        EXPECT_EQ(entries(dir_), before);
        EXPECT_EQ(read_file(at("sheet.pdf")), "alt");
    }
}

// Synced first, renamed later: a failing fsync in sync() leaves the target
// and nothing beside it; after it the rename needs no second sync of the
// file, and committed() says whether the target was replaced.
TEST_F(SafeFileTest, SyncedBeforeTheRename) {
    const std::string target = at("sheet.pdf");
    write_plain(target, "alt");
    {
        Faults faults;
        faults.fail_fsync = 1;
        files::SafeFile file(target, &faults);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("neu"));
        const Result r = file.sync();
        EXPECT_EQ(r.outcome, Outcome::failed);
        EXPECT_EQ(r.error, EIO);
        EXPECT_FALSE(file.commit());
        EXPECT_FALSE(file.committed());
    }
    expect_untouched(target, "alt");

    Faults faults;
    files::SafeFile file(target, &faults);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("neu"));
    ASSERT_TRUE(file.sync());
    EXPECT_EQ(faults.fsyncs, 1);
    EXPECT_FALSE(file.write("mehr")) << "nothing is added after the sync";
    EXPECT_EQ(read_file(target), "alt");
}

TEST_F(SafeFileTest, CommittedAfterTheRenameEvenIfTheDirectoryIsNotSynced) {
    const std::string target = at("sheet.pdf");
    write_plain(target, "alt");
    Faults faults;
    faults.fail_fsync = 2;
    files::SafeFile file(target, &faults);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("neu"));
    ASSERT_TRUE(file.sync());
    const Result r = file.commit();
    EXPECT_EQ(r.outcome, Outcome::failed);
    EXPECT_TRUE(file.committed());
    EXPECT_EQ(faults.fsyncs, 2) << "the file once, the directory once";
    expect_untouched(target, "neu");
}

TEST(ErrorText, GermanAndEnglishTextsForTheUsualFailures) {
    struct Row {
        int error;
        const char* german;
        const char* english;
    };
    const Row rows[] = {
        {ENOSPC, "Kein Speicherplatz mehr auf dem Gerät", "No space left on the device"},
        {EACCES, "Keine Berechtigung", "Permission denied"},
        {EROFS, "Das Dateisystem ist nur lesbar", "The file system is read-only"},
        {EISDIR, "Das Ziel ist ein Verzeichnis", "The target is a directory"},
        {ENOENT, "Die Datei oder das Verzeichnis gibt es nicht", "The file or directory does not exist"},
        {ENOTDIR, "Ein Teil des Pfades ist kein Verzeichnis", "Part of the path is not a directory"},
        {EDQUOT, "Das Speicherplatzkontingent (Quota) ist erschöpft", "The disk quota is exhausted"},
        {EIO, "Ein-/Ausgabefehler", "Input/output error"},
        {ELOOP, "Zu viele Ebenen symbolischer Links", "Too many levels of symbolic links"},
        {ENAMETOOLONG, "Der Dateiname ist zu lang", "The file name is too long"},
        {EPERM, "Der Vorgang ist nicht erlaubt", "The operation is not permitted"},
        {EFBIG, "Die Datei ist zu groß", "The file is too large"},
        {0x7fff, "Systemfehler Nr. 32767", "System error no. 32767"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(files::error_text(row.error), row.german) << row.error;
        EXPECT_EQ(files::error_text_english(row.error), row.english) << row.error;
    }
}

}  // namespace
