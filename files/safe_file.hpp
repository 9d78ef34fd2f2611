// SPDX-License-Identifier: MIT
// Writing a file whole or not at all. Every file the program writes goes
// through SafeFile: the content goes into a new temporary file in the
// target's own directory (same file system, so the final rename is atomic),
// every write, the fsync and the close are checked, and only then is the
// temporary file renamed over the target and the directory synced. On any
// failure the temporary file is removed and the old file stays as it was.
//
// Paths are bytes, exactly as the caller got them (a command-line argument,
// QFile::encodeName of a dialog's file name): nothing is decoded or
// re-encoded, so a name that is no valid UTF-8 is written under that name.
//
// What is refused before anything is written:
// - a target that exists and is no regular file (a directory, a device such
//   as /dev/null, a FIFO, a socket): replacing it would put a regular file
//   where the system or another program expects something else;
// - a symbolic link in a sticky world-writable directory (/tmp) whose owner
//   is neither the caller nor the directory's owner, on every step of the
//   path: the rule of the kernel's protected_symlinks, applied whether or
//   not the system has it switched on, so that a link planted by another
//   user cannot make the program overwrite one of the caller's files.
// A link that passes is followed: the file it points to is replaced, the
// link stays.
//
// Replacing an existing file keeps its permission bits, and its owner and
// group where the caller may set them (root; a group the caller belongs
// to). A file the caller could not open for writing in place (no write
// permission, a read-only file system) is not replaced either: the
// atomic rename must not get round a protection that an ordinary write
// would respect. Root may write a read-only file, as with any other
// program; the replaced file keeps its read-only mode.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace files {

enum class Outcome {
    written,  // the file is complete and in place
    refused,  // the target is no place for the file (see above); nothing was written
    failed,   // the file system said no; the old file is as it was
};

struct Result {
    Outcome outcome = Outcome::written;
    int error = 0;        // errno of the call that failed; 0 for success and for refusals of this program's own
    std::string message;  // German, names the file; empty on success
    std::string message_en;  // the same in English, for the English interface and --lang en
    explicit operator bool() const { return outcome == Outcome::written; }
    const std::string& message_in(bool english) const { return english ? message_en : message; }
};

// Why something failed, in both languages: the part of a message after
// "kann nicht geschrieben werden: " / "cannot be written: ".
struct Reason {
    std::string german, english;
    bool empty() const { return german.empty(); }
};

// The system calls that put the data on the disk. Tests replace them to
// make the n-th write, an fsync or the rename fail; the program uses the
// real ones.
class Syscalls {
public:
    virtual ~Syscalls() = default;
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);  // the file, then its directory after the rename
    virtual int renameat(int from_dir, const char* from, int to_dir, const char* to);
};

class SafeFile {
public:
    // `path`: the target as bytes. `syscalls`: nullptr for the real ones.
    explicit SafeFile(std::string path, Syscalls* syscalls = nullptr);
    // Not committed: the temporary file is removed, the target untouched.
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // The file is for its owner alone (0600), new or replacing one: a file
    // such as a recovery copy of unsaved work. Set before open().
    void owner_only() { owner_only_ = true; }

    // Checks the target and creates the temporary file. Nothing else
    // works before it has succeeded.
    Result open();
    // Appends bytes (short writes and interrupted calls are continued).
    // After a failure every later call returns the same failure.
    Result write(std::string_view bytes);
    // Syncs and closes the temporary file: its content is on the disk and
    // only the rename is left. Several files written as one unit are all
    // synced before the first is committed, so that a full disk or a
    // failing device stops them while every target is still as it was.
    Result sync();
    // Syncs the temporary file (unless sync() did), renames it over the
    // target and syncs the directory. On failure before the rename nothing
    // of the new file is left.
    Result commit();
    // Removes the temporary file; the target stays as it was.
    void cancel();

    const std::string& path() const { return path_; }
    // The rename happened: the target is the new file (even when syncing
    // the directory afterwards failed).
    bool committed() const { return committed_; }

private:
    Result fail(int error);
    Result refuse(const Reason& reason);

    std::string path_;
    Syscalls* sys_;
    int dir_fd_ = -1;        // the target's directory
    bool dir_syncable_ = false;  // opened for reading, so that fsync works on it
    std::string name_;       // the target's name in it (after following links)
    std::string temp_name_;  // the temporary file's name in it
    int fd_ = -1;            // the temporary file
    Result state_;           // the first failure, sticky
    bool opened_ = false;
    bool owner_only_ = false;
    bool synced_ = false;
    bool committed_ = false;
};

// The whole content in one call: open, write, commit.
Result write_file(const std::string& path, std::string_view content, Syscalls* syscalls = nullptr);
// The same for a file its owner alone may read (0600).
Result write_private_file(const std::string& path, std::string_view content);

// Checks a target as SafeFile::open does (the path followed, the target
// no place for a file refused, a read-only file or a directory without
// write permission failed), without creating anything. Outputs written as
// one unit are all checked before any of them is made.
Result check_target(const std::string& path);

// The file a path names, compared as files rather than as names: the
// device and inode of the file it leads to (every link followed, "." and
// ".." resolved as the kernel resolves them), or, for a file that is not
// there yet, the device and inode of the directory it would be made in
// and its name there (found as SafeFile finds them, so that a dangling
// link counts as the file it would create). Two hard links to one file are
// the same file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;
    std::string name;  // only for a file not there yet: its name in that directory
    bool operator==(const FileIdentity&) const = default;
};

// Empty when the path cannot be followed (a missing folder, a loop, no
// permission); such a path is the same file as nothing.
std::optional<FileIdentity> identify(const std::string& path);
// The file behind an open descriptor, such as the input a program read.
std::optional<FileIdentity> identify(int fd);

// True when `a` and `b` name the same file: an output must never replace
// the file it is made from, nor another output of the same command.
bool same_file(const std::string& a, const std::string& b);

// The index of the first of `paths` that names the same file as `target`.
std::optional<std::size_t> same_file_as_any(const std::string& target, std::span<const std::string> paths);

// The German text of an errno value, as a message's reason: "Kein
// Speicherplatz mehr auf dem Gerät". Unknown values get the number.
std::string error_text(int error);
// The same in English ("No space left on the device"), for the English
// interface.
std::string error_text_english(int error);

// "Die Datei "PATH" kann nicht geschrieben werden: REASON." – the lead-in of
// every message about a file that was not written.
std::string cannot_write(std::string_view path, std::string_view reason);
// "The file "PATH" cannot be written: REASON."
std::string cannot_write_english(std::string_view path, std::string_view reason);
// A failure to write `path` for `reason`, in both languages.
Result failure(std::string_view path, const Reason& reason, int error = 0);
// The reason of an errno value in both languages.
Reason error_reason(int error);

}  // namespace files
