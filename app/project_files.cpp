#include "app/project_files.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/settings.hpp"
#include "files/safe_file.hpp"

namespace app {

namespace {

std::string quoted(const QString& path) { return "\"" + QDir::toNativeSeparators(path).toStdString() + "\""; }

project::ReadResult unreadable(const QString& path, const std::string& reason) {
    return {std::nullopt, "Die Datei " + quoted(path) + " kann nicht gelesen werden: " + reason + "."};
}

constexpr int recovery_slots = 8;
const char* const recent_key = "Projekte/ZuletztGeoeffnet";

}  // namespace

project::ReadResult read_project_file(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO cannot hold the window at the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return unreadable(path, files::error_text(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return unreadable(path, files::error_text(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable(path, "sie ist keine gewöhnliche Datei");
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
            return unreadable(path, files::error_text(e));
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return {std::nullopt, "Die Datei " + quoted(path) + " ist zu groß für eine Projektdatei (mehr als " +
                                      std::to_string(limit >> 20) + " MB)."};
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return project::parse_project(bytes, QDir::toNativeSeparators(path).toStdString());
}

QString write_project_file(const QString& path, const project::Project& project) {
    const files::Result r = files::write_file(QFile::encodeName(path).toStdString(), project::serialize_project(project));
    return r ? QString() : QString::fromStdString(r.message);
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
QString slot_file(int slot) { return Recovery::directory() + QStringLiteral("/recovery-%1.sdproj").arg(slot); }
QString slot_lock(int slot) { return Recovery::directory() + QStringLiteral("/recovery-%1.lock").arg(slot); }
}  // namespace

bool Recovery::claim(int slot) {
    auto lock = std::make_unique<QLockFile>(slot_lock(slot));
    // A lock is stale only when its program is gone, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    file_ = slot_file(slot);
    return true;
}

std::optional<QString> Recovery::leftover() {
    if (lock_ || !QFileInfo(directory()).isDir()) return std::nullopt;
    for (int slot = 1; slot <= recovery_slots; ++slot) {
        if (!QFileInfo(slot_file(slot)).isFile()) continue;
        if (claim(slot)) return file_;
    }
    return std::nullopt;
}

QString Recovery::write(const std::string& text) {
    if (!lock_) {
        if (!QDir().mkpath(directory()))
            return QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(QDir::toNativeSeparators(directory()));
        // A slot with a file is left to the next start, which offers it.
        for (int slot = 1; slot <= recovery_slots && !lock_; ++slot)
            if (!QFileInfo::exists(slot_file(slot))) claim(slot);
        if (!lock_)
            return QStringLiteral("In „%1“ ist kein Platz für eine weitere Wiederherstellungsdatei frei.")
                .arg(QDir::toNativeSeparators(directory()));
    }
    const files::Result r = files::write_file(QFile::encodeName(file_).toStdString(), text);
    return r ? QString() : QString::fromStdString(r.message);
}

void Recovery::discard() {
    if (!file_.isEmpty()) QFile::remove(file_);
}

}  // namespace app
