// SPDX-License-Identifier: MIT
// Files, directories, file systems and shell commands as the tests set them
// up and read them back.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test_support {

// The whole file as bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& p);

// Writes `content` as it is: a plain write, not the program's safe one.
// A failure fails the test.
void write_plain(const std::filesystem::path& p, const std::string& content);

// The records of a CSV text (without its byte order mark) as spreadsheets
// read it, RFC 4180 with the given separator: quoted fields with doubled
// quotation marks, separators and line breaks inside, CR LF between
// records; each record's fields in order.
std::vector<std::vector<std::string>> csv_records(const std::string& text, char separator);

// The names in a directory, as bytes.
std::set<std::string> entries(const std::filesystem::path& dir);

// A directory of its own for one test, removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "silencer-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// A tmpfs of `size` on a directory of its own (created here, mode 0755),
// unmounted at the end. Mounting needs root with CAP_SYS_ADMIN.
class Tmpfs {
public:
    Tmpfs(const std::filesystem::path& dir, const char* size);
    ~Tmpfs();
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool remount_read_only();
    bool mounted() const { return mounted_; }
    // Why the mount failed, for the failure message.
    std::string why() const;

private:
    std::filesystem::path dir_;
    std::string error_;
    bool mounted_ = false;
};

// An environment variable set for a scope and put back at its end: its old
// value again, or unset when it had none.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Points the exporter at the Excel module built with the tests
// ($SILENCER_XLSX_MODULE), unless the environment names one already.
void use_built_xlsx_module(const char* path);

// The standard output and exit status of a shell command (-1 when it did
// not end normally).
struct Shell {
    int code;
    std::string out;
};
Shell shell(const std::string& command);

}  // namespace test_support
