// SPDX-License-Identifier: MIT
// Where a project's bytes go and come from: the project file read with its
// size limit and written whole or not at all, the list of recently opened
// files, and the recovery file that keeps unsaved changes through a crash.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "project/project_file.hpp"

class QLockFile;

namespace app {

// A project file as this program last read or wrote it, so that a save
// notices when another program (or a second window) has changed it since:
// its size and modification time, and a hash of its bytes for when those
// two differ although the content does not (a copy that kept the bytes, a
// touch).
struct DiskState {
    bool known = false;  // false: never read nor written by this window
    bool exists = false;
    qint64 size = 0;
    qint64 modified_ns = 0;  // since the epoch
    QByteArray sha256;

    // As a recovery file keeps it, and back; an object that is not one
    // gives a state that is not known.
    project::Json to_json() const;
    static DiskState from_json(const project::Json& j);
};

// The file as it is now. The hash is made only where `compare_to` is not
// known or differs in size or time: a save of a large project does not
// read the whole file back when nothing has touched it.
DiskState disk_state(const QString& path, const DiskState& compare_to = {});
// True when the file is not the one `known` describes: it was changed or
// replaced since, or it appeared where there was none. A file that has
// gone since is no change (nothing of it could be lost); a state that is
// not known counts as changed for a file that exists.
bool changed_on_disk(const QString& path, const DiskState& known);

// True for a path that leads to nothing, or to a regular file of this
// user's own through no link of anybody else's.
bool users_own_or_absent(const QString& path);

// Reads a project file: at most project::max_file_bytes are read, a larger
// file is refused unread, as is anything that is no regular file. The
// message names the file, in German and in English. `state`, where given,
// gets the file as read.
project::ReadResult read_project_file(const QString& path, DiskState* state = nullptr);

// Why a project file was refused, in the interface's language: what the
// window shows of a ReadResult without a project.
QString refusal_text(const project::ReadResult& r);

// Writes the project to the file, whole or not at all. Empty on success,
// otherwise the message naming the file, in the interface's language.
// `state`, where given, gets the file as written.
QString write_project_file(const QString& path, const project::Project& project, DiskState* state = nullptr);

// The files opened or saved last, newest first, kept in the program's
// settings. Entries that are no absolute file names, and settings that
// hold something else than a list of texts, are left out.
class RecentFiles {
public:
    static constexpr int limit = 8;
    static QStringList load();
    // Empty when the list was written, else what the user is told
    // (settings::save).
    static QString add(const QString& path);
    static QString remove(const QString& path);
};

// The recovery file: unsaved changes of the open project, written at most
// a few seconds after a change and removed when the window closes cleanly,
// the project is saved or its changes are discarded. Each running program
// holds one slot (a lock file beside it), so that two programs never write
// the same file and a start finds only what a program that is gone left
// behind. The directory is $SILENCER_RECOVERY_DIR, or "recovery" in the
// program's data directory.
class Recovery {
public:
    Recovery();
    ~Recovery();
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // The folder named for recovery files ($SILENCER_RECOVERY_DIR or the
    // program's data folder), and the one they really go to: the user's
    // own, entered by nobody else (see the .cpp). None, with the German
    // reason, where no such folder can be had; with `create` it is made.
    static QString directory();
    static std::optional<QString> private_directory(QString& problem, bool create);

    // A recovery file left by a program that ended without closing its
    // window, and that no running program uses; its slot becomes this
    // program's. Cheap when there is none.
    std::optional<QString> leftover();

    // The project's text as this program's recovery file. Empty on
    // success, otherwise the German reason.
    QString write(const std::string& text);
    // Removes this program's recovery file, if any.
    void discard();
    // This program's recovery file; empty while it has no slot.
    QString file() const { return file_; }

private:
    // `failed` is set when the slot's lock could not even be made.
    bool claim(const QString& dir, int slot, bool* failed = nullptr);

    std::unique_ptr<QLockFile> lock_;
    QString file_;
};

// The key of a recovery file's project that names the file the project
// was opened from (a key project files do not know, kept as such).
inline constexpr const char* recovery_key = "silencer-recovery";

}  // namespace app
