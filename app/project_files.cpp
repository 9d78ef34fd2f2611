// SPDX-License-Identifier: MIT
#include "app/project_files.hpp"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "app/settings.hpp"
#include "files/safe_file.hpp"
#include "widgets/ui_language.hpp"

namespace app {

namespace {

std::string quoted(const QString& path) {
    std::string q = "\"";
    q.append(QDir::toNativeSeparators(path).toStdString()).push_back('"');
    return q;
}

project::ReadResult unreadable(const QString& path, const std::string& reason, const std::string& reason_en) {
    project::ReadResult r;
    r.message = "Die Datei " + quoted(path) + " kann nicht gelesen werden: " + reason + ".";
    r.message_en = "The file " + quoted(path) + " cannot be read: " + reason_en + ".";
    return r;
}

project::ReadResult unreadable(const QString& path, int error) {
    return unreadable(path, files::error_text(error), files::error_text_english(error));
}

constexpr int recovery_slots = 8;

qint64 modified_ns(const struct stat& st) {
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + static_cast<qint64>(st.st_mtim.tv_nsec);
}

DiskState state_of(const struct stat& st, std::string_view bytes) {
    DiskState d;
    d.known = true;
    d.exists = true;
    d.size = static_cast<qint64>(st.st_size);
    d.modified_ns = modified_ns(st);
    d.sha256 = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                        QCryptographicHash::Sha256);
    return d;
}
const char* const recent_key = "Projekte/ZuletztGeoeffnet";

}  // namespace

project::ReadResult read_project_file(const QString& path, DiskState* state) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO cannot hold the window at the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return unreadable(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return unreadable(path, e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable(path, "sie ist keine gewöhnliche Datei", "it is not a regular file");
    }
    std::string bytes;
    const std::size_t limit = project::max_file_bytes;
    if (static_cast<unsigned long long>(st.st_size) <= limit) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return unreadable(path, e);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return project::too_large(QDir::toNativeSeparators(path).toStdString());
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (state) *state = state_of(st, bytes);
    return project::parse_project(bytes, QDir::toNativeSeparators(path).toStdString());
}

QString refusal_text(const project::ReadResult& r) { return QString::fromStdString(r.message_in(ui::english())); }

QString write_project_file(const QString& path, const project::Project& project, DiskState* state) {
    const std::string text = project::serialize_project(project);
    const QByteArray name = QFile::encodeName(path);
    const files::Result r = files::write_file(name.toStdString(), text);
    if (!r) return QString::fromStdString(r.message_in(ui::english()));
    if (state) {
        // The file as written: its bytes are the text, its time the
        // file system's.
        struct stat st {};
        *state = ::stat(name.constData(), &st) == 0 ? state_of(st, text) : DiskState{};
    }
    return {};
}

project::Json DiskState::to_json() const {
    if (!known) return nullptr;
    return {{"exists", exists},
            {"size", size},
            {"modified-ns", modified_ns},
            {"sha256", sha256.toHex().toStdString()}};
}

DiskState DiskState::from_json(const project::Json& j) {
    DiskState d;
    if (!j.is_object()) return d;
    const auto exists = j.find("exists");
    const auto size = j.find("size");
    const auto modified = j.find("modified-ns");
    const auto hash = j.find("sha256");
    if (exists == j.end() || !exists->is_boolean() || size == j.end() || !size->is_number_integer() ||
        modified == j.end() || !modified->is_number_integer() || hash == j.end() || !hash->is_string())
        return d;
    d.known = true;
    d.exists = exists->get<bool>();
    d.size = size->get<qint64>();
    d.modified_ns = modified->get<qint64>();
    d.sha256 = QByteArray::fromHex(QByteArray::fromStdString(hash->get<std::string>()));
    return d;
}

DiskState disk_state(const QString& path, const DiskState& compare_to) {
    const QByteArray name = QFile::encodeName(path);
    DiskState now;
    now.known = true;
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return now;  // gone (or not reachable): nothing there to keep
    now.exists = true;
    now.size = static_cast<qint64>(st.st_size);
    now.modified_ns = modified_ns(st);
    if (compare_to.known && compare_to.exists && compare_to.size == now.size &&
        compare_to.modified_ns == now.modified_ns) {
        now.sha256 = compare_to.sha256;
        return now;
    }
    // Something touched it: only its bytes can say whether it changed. A
    // file that cannot be read, is no regular file or is larger than any
    // project gets no hash and so differs from every file that had one.
    if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > project::max_file_bytes) return now;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return now;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return now;
        }
        if (n == 0) break;
        hash.addData(QByteArrayView(buffer, n));
    }
    ::close(fd);
    now.sha256 = hash.result();
    return now;
}

bool users_own_or_absent(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const uid_t me = ::geteuid();
    struct stat link {};
    if (::lstat(name.constData(), &link) != 0) return errno == ENOENT;
    if (S_ISLNK(link.st_mode) && link.st_uid != me) return false;
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return errno == ENOENT;  // a dangling link of the user's own
    return S_ISREG(st.st_mode) && st.st_uid == me;
}

bool changed_on_disk(const QString& path, const DiskState& known) {
    const DiskState now = disk_state(path, known);
    if (!now.exists) return false;
    if (!known.known || !known.exists) return true;
    return now.size != known.size || now.sha256.isEmpty() || now.sha256 != known.sha256;
}

// ---------------------------------------------------------------------------

QStringList RecentFiles::load() {
    const QVariant value = settings::open().value(recent_key);
    QStringList list;
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QString) return list;
    for (const QString& entry : value.toStringList()) {
        if (entry.isEmpty() || !QDir::isAbsolutePath(entry) || list.contains(entry)) continue;
        list << entry;
        if (list.size() == limit) break;
    }
    return list;
}

QString RecentFiles::add(const QString& path) {
    QStringList list = load();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > limit) list.removeLast();
    QSettings s = settings::open();
    s.setValue(recent_key, list);
    return settings::save(s);
}

QString RecentFiles::remove(const QString& path) {
    QStringList list = load();
    if (list.removeAll(path) == 0) return {};
    QSettings s = settings::open();
    s.setValue(recent_key, list);
    return settings::save(s);
}

// ---------------------------------------------------------------------------

Recovery::Recovery() = default;
Recovery::~Recovery() = default;

QString Recovery::directory() {
    const QString forced = qEnvironmentVariable("SILENCER_RECOVERY_DIR");
    if (!forced.isEmpty()) return forced;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

namespace {

// Whether `path` is a directory of the user's own, reached without a
// symbolic link at its end.
bool own_directory(const QByteArray& path, struct stat& st) {
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

// Unsaved work is nobody else's business, and a file planted by somebody
// else must never be offered or written through: the recovery files live
// in a folder of the user's own that only the user may enter (0700). The
// folder named is used when it is the user's (its mode tightened to 0700);
// under a folder that is not (a shared /tmp named by $SILENCER_RECOVERY_DIR)
// the files go into a folder of the user's own inside it, made 0700 and
// refused when somebody else made it first.
std::optional<QString> Recovery::private_directory(QString& problem, bool create) {
    const QString named = directory();
    const auto shown = [](const QString& p) { return QDir::toNativeSeparators(p); };
    if (create && !QFileInfo::exists(named)) {
        if (!QDir().mkpath(named)) {
            problem = QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(shown(named));
            return std::nullopt;
        }
        ::chmod(QFile::encodeName(named).constData(), 0700);
    }
    struct stat st {};
    QString dir = named;
    if (!own_directory(QFile::encodeName(named), st)) {
        if (::lstat(QFile::encodeName(named).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            problem = QStringLiteral("„%1“ ist kein Ordner.").arg(shown(named));
            return std::nullopt;
        }
        dir = named + QStringLiteral("/silencer-recovery-%1").arg(::geteuid());
        if (create && ::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST) {
            problem = QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: %2.")
                          .arg(shown(dir), QString::fromStdString(files::error_text(errno)));
            return std::nullopt;
        }
        if (!own_directory(QFile::encodeName(dir), st)) {
            if (create || QFileInfo::exists(dir))
                problem = QStringLiteral("Der Ordner „%1“ gehört nicht diesem Benutzer; dort wird nichts gesichert.")
                              .arg(shown(dir));
            return std::nullopt;
        }
    }
    if ((st.st_mode & 077) != 0 && ::chmod(QFile::encodeName(dir).constData(), 0700) != 0) {
        problem = QStringLiteral("Der Ordner „%1“ kann nicht auf den Benutzer allein beschränkt werden: %2.")
                      .arg(shown(dir), QString::fromStdString(files::error_text(errno)));
        return std::nullopt;
    }
    return dir;
}

namespace {
QString slot_file(const QString& dir, int slot) { return dir + QStringLiteral("/recovery-%1.sdproj").arg(slot); }
QString slot_lock(const QString& dir, int slot) { return dir + QStringLiteral("/recovery-%1.lock").arg(slot); }

// A recovery file this program may offer: a regular file of the user's
// own, no link, one name only.
bool own_file(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid() && st.st_nlink == 1;
}
}  // namespace

bool Recovery::claim(const QString& dir, int slot, bool* failed) {
    auto lock = std::make_unique<QLockFile>(slot_lock(dir, slot));
    // A lock is stale only when its program is gone, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Held by another program, or not made at all (a full disk, no
        // permission): only the first leaves the slot to that program.
        if (failed && lock->error() != QLockFile::LockFailedError) *failed = true;
        return false;
    }
    lock_ = std::move(lock);
    file_ = slot_file(dir, slot);
    return true;
}

std::optional<QString> Recovery::leftover() {
    if (lock_) return std::nullopt;
    QString problem;
    const std::optional<QString> dir = private_directory(problem, false);
    if (!dir) return std::nullopt;
    for (int slot = 1; slot <= recovery_slots; ++slot) {
        if (!own_file(slot_file(*dir, slot))) continue;
        if (claim(*dir, slot)) return file_;
    }
    return std::nullopt;
}

QString Recovery::write(const std::string& text) {
    if (!lock_) {
        QString problem;
        const std::optional<QString> dir = private_directory(problem, true);
        if (!dir) return problem;
        // A slot with a file is left to the next start, which offers it.
        bool failed = false;
        for (int slot = 1; slot <= recovery_slots && !lock_; ++slot)
            if (!QFileInfo::exists(slot_file(*dir, slot)) && !QFileInfo(slot_file(*dir, slot)).isSymLink())
                claim(*dir, slot, &failed);
        if (!lock_ && failed) {
            struct statvfs fs {};
            const bool full = ::statvfs(QFile::encodeName(*dir).constData(), &fs) == 0 && fs.f_bavail == 0;
            return full ? QStringLiteral("Der Datenträger mit dem Ordner „%1“ ist voll.").arg(QDir::toNativeSeparators(*dir))
                        : QStringLiteral("Im Ordner „%1“ kann keine Datei angelegt werden.")
                              .arg(QDir::toNativeSeparators(*dir));
        }
        if (!lock_)
            return QStringLiteral("In „%1“ liegen schon %2 Wiederherstellungsdateien anderer Sitzungen; für eine "
                                  "weitere ist kein Platz.")
                .arg(QDir::toNativeSeparators(*dir))
                .arg(recovery_slots);
    }
    const files::Result r = files::write_private_file(QFile::encodeName(file_).toStdString(), text);
    return r ? QString() : QString::fromStdString(r.message);
}

void Recovery::discard() {
    if (!file_.isEmpty()) QFile::remove(file_);
}

}  // namespace app
