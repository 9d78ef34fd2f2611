// SPDX-License-Identifier: MIT
#include "files/safe_file.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <span>
#include <random>
#include <utility>
#include <vector>

namespace files {

ssize_t Syscalls::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int Syscalls::fsync(int fd) { return ::fsync(fd); }
int Syscalls::renameat(int from_dir, const char* from, int to_dir, const char* to) {
    return ::renameat(from_dir, from, to_dir, to);
}

namespace {

// As many links on one path as the kernel follows before it gives ELOOP.
constexpr int max_links = 40;
// One write call at most: large contents go out in pieces, each checked.
constexpr std::size_t max_chunk = std::size_t{1} << 20;

Syscalls& real_syscalls() {
    static Syscalls s;
    return s;
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The path's components; empty ones (from "//" or a trailing "/") dropped.
std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The content of the link `name` in `dir`; empty with errno set on failure.
std::string read_link(int dir, const std::string& name, std::size_t size_hint) {
    std::string target(std::max<std::size_t>(size_hint, 64) + 1, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(dir, name.c_str(), target.data(), target.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            if (target.empty()) errno = ENOENT;
            return target;
        }
        target.resize(target.size() * 2);  // the link grew since its stat
    }
}

// Letters and digits from the kernel's random source.
std::string random_suffix(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<unsigned char> bytes(length);
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string s;
    for (unsigned char b : bytes) s.push_back(alphabet[b % (sizeof alphabet - 1)]);
    return s;
}

// What an existing target that is no regular file is.
Reason not_regular_reason(mode_t mode) {
    const char* what = "keine reguläre Datei";
    const char* english = "not a regular file";
    if (S_ISCHR(mode)) what = "ein zeichenorientiertes Gerät", english = "a character device";
    if (S_ISBLK(mode)) what = "ein blockorientiertes Gerät", english = "a block device";
    if (S_ISFIFO(mode)) what = "eine benannte Pipe (FIFO)", english = "a named pipe (FIFO)";
    if (S_ISSOCK(mode)) what = "ein Socket", english = "a socket";
    return {std::string("Das Ziel ist ") + what + "; ersetzt werden nur reguläre Dateien.",
            std::string("The target is ") + english + "; only regular files are replaced."};
}

const Reason directory_reason{"Das Ziel ist ein Verzeichnis.", "The target is a directory."};
const Reason no_name_reason{"Es ist kein Dateiname angegeben.", "No file name is given."};
const Reason slash_reason{"Der Name endet auf \"/\" und bezeichnet damit ein Verzeichnis.",
                          "The name ends in \"/\" and so names a directory."};

Result refused(const std::string& path, const Reason& reason) {
    Result r = failure(path, reason);
    r.outcome = Outcome::refused;
    return r;
}

Result failed(const std::string& path, int error) { return failure(path, error_reason(error), error); }

// Where a path leads: the directory that holds (or would hold) the file,
// the file's name in it, and whether it is there.
struct Walk {
    int dir_fd = -1;
    std::string name;
    bool exists = false;
    struct stat target {};
    Walk() = default;
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { close_fd(dir_fd); }
};

// Walks the path one component at a time, so that every link on it is seen
// before it is followed; a followed link puts the components of its target
// in front of those still to go. A link in a shared sticky directory that
// belongs to a stranger is refused (see the header).
Result walk_to(const std::string& path, Walk& w) {
    std::deque<std::string> todo;
    for (std::string& c : components(path)) todo.push_back(std::move(c));
    w.dir_fd = ::open(!path.empty() && path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (w.dir_fd < 0) return failed(path, errno);
    int links = 0;
    for (;;) {
        if (todo.empty()) return refused(path, error_reason(EISDIR));  // a link to "/" or ".."-only path
        std::string part = std::move(todo.front());
        todo.pop_front();
        const bool last = todo.empty();
        struct stat st {};
        if (::fstatat(w.dir_fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                w.name = std::move(part);
                return {};
            }
            return failed(path, errno);
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > max_links) return failed(path, ELOOP);
            struct stat dir {};
            if (::fstat(w.dir_fd, &dir) != 0) return failed(path, errno);
            const bool shared_sticky = (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
            if (shared_sticky && st.st_uid != ::geteuid() && st.st_uid != dir.st_uid)
                return refused(path, {"Der symbolische Link \"" + part +
                                          "\" liegt in einem für alle beschreibbaren Verzeichnis mit Sticky-Bit und "
                                          "gehört weder dem aufrufenden Benutzer noch dem Eigentümer des "
                                          "Verzeichnisses; ihm wird nicht gefolgt.",
                                      "The symbolic link \"" + part +
                                          "\" lies in a world-writable directory with the sticky bit and belongs "
                                          "neither to the calling user nor to the directory's owner; it is not "
                                          "followed."});
            const std::string link = read_link(w.dir_fd, part, static_cast<std::size_t>(st.st_size));
            if (link.empty()) return failed(path, errno);
            const std::vector<std::string> parts = components(link);
            todo.insert(todo.begin(), parts.begin(), parts.end());
            if (link.front() == '/') {
                close_fd(w.dir_fd);
                w.dir_fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (w.dir_fd < 0) return failed(path, errno);
            }
            continue;
        }
        if (last) {
            w.name = std::move(part);
            w.exists = true;
            w.target = st;
            return {};
        }
        if (!S_ISDIR(st.st_mode)) return failed(path, ENOTDIR);
        const int next = ::openat(w.dir_fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return failed(path, errno);
        close_fd(w.dir_fd);
        w.dir_fd = next;
    }
}

// A target that is there must be a regular file the caller could write in
// place (root passes, as with any other program).
Result check_existing(const std::string& path, const Walk& w) {
    if (!w.exists) return {};
    if (S_ISDIR(w.target.st_mode)) return refused(path, directory_reason);
    if (!S_ISREG(w.target.st_mode)) return refused(path, not_regular_reason(w.target.st_mode));
    if (::faccessat(w.dir_fd, w.name.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno != EACCES) return failed(path, errno);
        return failure(path, {"Die Datei ist schreibgeschützt.", "The file is write-protected."}, EACCES);
    }
    return {};
}

// What the messages say of an errno value, in German and in English.
struct ErrorText {
    int error;
    const char* german;
    const char* english;
};

constexpr ErrorText error_texts[] = {
    {ENOSPC, "Kein Speicherplatz mehr auf dem Gerät", "No space left on the device"},
    {EDQUOT, "Das Speicherplatzkontingent (Quota) ist erschöpft", "The disk quota is exhausted"},
    {EACCES, "Keine Berechtigung", "Permission denied"},
    {EPERM, "Der Vorgang ist nicht erlaubt", "The operation is not permitted"},
    {EROFS, "Das Dateisystem ist nur lesbar", "The file system is read-only"},
    {EISDIR, "Das Ziel ist ein Verzeichnis", "The target is a directory"},
    {ENOENT, "Die Datei oder das Verzeichnis gibt es nicht", "The file or directory does not exist"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Verzeichnis", "Part of the path is not a directory"},
    {EIO, "Ein-/Ausgabefehler", "Input/output error"},
    {ELOOP, "Zu viele Ebenen symbolischer Links", "Too many levels of symbolic links"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang", "The file name is too long"},
    {EFBIG, "Die Datei ist zu groß", "The file is too large"},
    {EMFILE, "Zu viele offene Dateien in diesem Programm", "Too many open files in this program"},
    {ENFILE, "Zu viele offene Dateien im System", "Too many open files in the system"},
    {ENOMEM, "Nicht genügend Hauptspeicher", "Not enough memory"},
    {EBUSY, "Das Gerät oder die Ressource ist belegt", "The device or resource is busy"},
    {ETXTBSY, "Die Programmdatei ist in Gebrauch", "The program file is in use"},
    {EEXIST, "Die Datei gibt es bereits", "The file already exists"},
    {EXDEV, "Umbenennen über Dateisystemgrenzen hinweg ist nicht möglich",
     "Renaming across file systems is not possible"},
    {EMLINK, "Zu viele Links", "Too many links"},
    {EPIPE, "Der Empfänger hat die Verbindung geschlossen", "The receiver has closed the connection"},
    {ENXIO, "Kein solches Gerät oder keine solche Adresse", "No such device or address"},
    {ENODEV, "Kein solches Gerät", "No such device"},
    {ESTALE, "Die Dateizugriffsnummer ist veraltet (Netzwerkdateisystem)",
     "The file handle is stale (network file system)"},
    {EAGAIN, "Die Ressource ist vorübergehend nicht verfügbar", "The resource is temporarily unavailable"},
    {EBADF, "Ungültiger Dateideskriptor", "Bad file descriptor"},
    {EINVAL, "Ungültiges Argument", "Invalid argument"},
};

const ErrorText* known_error(int error) {
    for (const ErrorText& t : error_texts)
        if (t.error == error) return &t;
    return nullptr;
}

}  // namespace

std::string error_text(int error) {
    const ErrorText* t = known_error(error);
    return t ? t->german : "Systemfehler Nr. " + std::to_string(error);
}

std::string error_text_english(int error) {
    const ErrorText* t = known_error(error);
    return t ? t->english : "System error no. " + std::to_string(error);
}

std::string cannot_write(std::string_view path, std::string_view reason) {
    std::string m = "Die Datei \"";
    m.append(path).append("\" kann nicht geschrieben werden: ").append(reason);
    if (!m.ends_with('.')) m.push_back('.');
    return m;
}

std::string cannot_write_english(std::string_view path, std::string_view reason) {
    std::string m = "The file \"";
    m.append(path).append("\" cannot be written: ").append(reason);
    if (!m.ends_with('.')) m.push_back('.');
    return m;
}

Result failure(std::string_view path, const Reason& reason, int error) {
    return {Outcome::failed, error, cannot_write(path, reason.german), cannot_write_english(path, reason.english)};
}

Reason error_reason(int error) { return {error_text(error), error_text_english(error)}; }

SafeFile::SafeFile(std::string path, Syscalls* syscalls)
    : path_(std::move(path)), sys_(syscalls ? syscalls : &real_syscalls()) {}

SafeFile::~SafeFile() {
    if (!committed_) cancel();
    close_fd(dir_fd_);
}

Result SafeFile::fail(int error) {
    if (state_) state_ = failure(path_, error_reason(error), error);
    cancel();
    return state_;
}

Result SafeFile::refuse(const Reason& reason) {
    if (state_) state_ = refused(path_, reason);
    cancel();
    return state_;
}

void SafeFile::cancel() {
    close_fd(fd_);
    if (!temp_name_.empty() && dir_fd_ >= 0) ::unlinkat(dir_fd_, temp_name_.c_str(), 0);
    temp_name_.clear();
    close_fd(dir_fd_);
}

Result SafeFile::open() {
    if (opened_) return state_ ? fail(EBADF) : state_;  // one file, one open
    opened_ = true;
    if (path_.empty()) return refuse(no_name_reason);
    if (path_.back() == '/') return refuse(slash_reason);

    Walk w;
    Result checked = walk_to(path_, w);
    if (checked) checked = check_existing(path_, w);
    if (!checked) {
        if (state_) state_ = std::move(checked);
        cancel();
        return state_;
    }
    dir_fd_ = std::exchange(w.dir_fd, -1);
    name_ = std::move(w.name);
    const bool exists = w.exists;
    const struct stat target = w.target;

    // The walk needs only search permission; syncing the directory needs it
    // open for reading. A directory the caller may write but not read keeps
    // the path handle, and is not synced.
    if (const int readable = ::openat(dir_fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); readable >= 0) {
        close_fd(dir_fd_);
        dir_fd_ = readable;
        dir_syncable_ = true;
    }

    // Hidden, next to the target, recognisable by its name's start; the
    // name's length stays far below NAME_MAX.
    std::string stem(1, '.');
    stem.append(name_, 0, 40).push_back('.');
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string candidate = stem + random_suffix(12) + ".tmp";
        // A new file gets the usual mode (0666 less the umask); a replaced
        // one is private until it has the old file's mode.
        const int fd = ::openat(dir_fd_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                exists || owner_only_ ? 0600 : 0666);
        if (fd >= 0) {
            fd_ = fd;
            temp_name_ = std::move(candidate);
        } else if (errno != EEXIST) {
            return fail(errno);
        }
    }
    if (fd_ < 0) return fail(EEXIST);

    if (exists) {
        // Owner and group first: changing them clears set-id bits.
        // Where the caller may not give the file away (EPERM), the new file
        // is the caller's, as any file the caller writes.
        struct stat made {};
        if (::fstat(fd_, &made) != 0) return fail(errno);
        if ((made.st_uid != target.st_uid || made.st_gid != target.st_gid) &&
            ::fchown(fd_, target.st_uid, target.st_gid) != 0 && errno != EPERM)
            return fail(errno);
        if (::fchmod(fd_, owner_only_ ? 0600 : target.st_mode & 0777) != 0) return fail(errno);
    }
    return state_;
}

Result SafeFile::write(std::string_view bytes) {
    if (!state_) return state_;
    if (fd_ < 0) return fail(EBADF);  // not opened, or already committed
    while (!bytes.empty()) {
        const ssize_t n = sys_->write(fd_, bytes.data(), std::min(bytes.size(), max_chunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) return fail(EIO);  // no progress and no reason: never loop forever
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return state_;
}

Result SafeFile::sync() {
    if (!state_) return state_;
    if (synced_) return state_;
    if (fd_ < 0) return fail(EBADF);
    // Written means on the disk: a full disk or a failing device may show
    // only here (delayed allocation, network file systems).
    if (sys_->fsync(fd_) != 0) return fail(errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) return fail(errno);
    synced_ = true;
    return state_;
}

Result SafeFile::commit() {
    if (!state_) return state_;
    if (committed_) return fail(EBADF);
    if (Result r = sync(); !r) return r;
    // The target may have become something else since open().
    struct stat st {};
    if (::fstatat(dir_fd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISLNK(st.st_mode))
        return refuse(S_ISDIR(st.st_mode) ? directory_reason : not_regular_reason(st.st_mode));
    if (sys_->renameat(dir_fd_, temp_name_.c_str(), dir_fd_, name_.c_str()) != 0) return fail(errno);
    temp_name_.clear();
    committed_ = true;
    // The rename itself is on the disk only once the directory is. A file
    // system that cannot sync directories says EINVAL: nothing to do there.
    if (dir_syncable_ && sys_->fsync(dir_fd_) != 0 && errno != EINVAL) {
        const int error = errno;
        state_ = {Outcome::failed, error,
                  "Die Datei \"" + path_ +
                      "\" ist ersetzt, aber ihr Verzeichnis konnte nicht auf den Datenträger geschrieben werden: " +
                      error_text(error) + ".",
                  "The file \"" + path_ + "\" is replaced, but its directory could not be written to the disk: " +
                      error_text_english(error) + "."};
    }
    close_fd(dir_fd_);
    return state_;
}

Result write_file(const std::string& path, std::string_view content, Syscalls* syscalls) {
    SafeFile file(path, syscalls);
    if (Result r = file.open(); !r) return r;
    if (Result r = file.write(content); !r) return r;
    return file.commit();
}

Result write_private_file(const std::string& path, std::string_view content) {
    SafeFile file(path);
    file.owner_only();
    if (Result r = file.open(); !r) return r;
    if (Result r = file.write(content); !r) return r;
    return file.commit();
}


Result check_target(const std::string& path) {
    if (path.empty()) return refused(path, no_name_reason);
    if (path.back() == '/') return refused(path, slash_reason);
    Walk w;
    if (Result r = walk_to(path, w); !r) return r;
    if (Result r = check_existing(path, w); !r) return r;
    // The new file is made in the directory and renamed there.
    if (::faccessat(w.dir_fd, ".", W_OK, AT_EACCESS) != 0) return failed(path, errno);
    return {};
}

std::optional<FileIdentity> identify(const std::string& path) {
    if (path.empty()) return std::nullopt;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return FileIdentity{st.st_dev, st.st_ino, true, {}};
    // Not there (or a link to nothing): the directory it would be made in
    // and its name there, found as SafeFile finds them.
    Walk w;
    if (!walk_to(path, w)) return std::nullopt;
    if (w.exists) return FileIdentity{w.target.st_dev, w.target.st_ino, true, {}};
    struct stat dir {};
    if (::fstat(w.dir_fd, &dir) != 0) return std::nullopt;
    return FileIdentity{dir.st_dev, dir.st_ino, false, w.name};
}

std::optional<FileIdentity> identify(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, true, {}};
}

bool same_file(const std::string& a, const std::string& b) {
    const std::optional<FileIdentity> x = identify(a);
    return x && x == identify(b);
}

std::optional<std::size_t> same_file_as_any(const std::string& target, std::span<const std::string> paths) {
    const std::optional<FileIdentity> t = identify(target);
    if (!t) return std::nullopt;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (identify(paths[i]) == t) return i;
    return std::nullopt;
}

}  // namespace files
