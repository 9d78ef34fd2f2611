// SPDX-License-Identifier: MIT
#include "support/files.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

// Reads the whole file as bytes. A file that cannot be opened yields an empty string and no error.
std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void write_plain(const fs::path& p, const std::string& content) {
    std::ofstream f(p, std::ios::binary);
    f << content;
    // ASSERT in a void function returns from this function only, but still marks the test as
    // failed.
    ASSERT_TRUE(f.flush()) << "cannot write " << p.string();
}

// Records end only at CR LF, so a lone LF or CR stays inside the field. A quote opens a quoted
// field only at the start of a field, and a doubled quote inside one gives a single quote. For
// example, a;"b""c"CRLF gives one record {a, b"c}.
std::vector<std::vector<std::string>> csv_records(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false, was_quoted = false;
    const auto end_field = [&] {
        // field is cleared after the move, so the next field always starts empty.
        records.back().push_back(std::move(field));
        field.clear();
        was_quoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty() && !was_quoted) {
            quoted = was_quoted = true;
        } else if (c == separator) {
            end_field();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            end_field();
            records.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    // A last record without its CR LF still counts.
    if (!records.back().empty() || !field.empty()) records.back().push_back(field);
    else records.pop_back();
    return records;
}

// Lists file names only, without recursing. The set keeps them sorted.
std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TempDir::TempDir(const std::string& prefix) {
    std::string t = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, which is why it writes into the string's own buffer.
    if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    path = t;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    fs::remove_all(path, ec);
}

Tmpfs::Tmpfs(const fs::path& dir, const char* size) : dir_(dir) {
    fs::create_directory(dir_);
    const std::string options = std::string("size=") + size + ",mode=0755";
    // A failed mount does not throw. The errno text is kept so that why() can explain the failure.
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        error_ = std::strerror(errno);
    }
}

Tmpfs::~Tmpfs() {
    // MNT_DETACH lets the unmount succeed even while the mount is still in use.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

bool Tmpfs::remount_read_only() {
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

std::string Tmpfs::why() const {
    return "cannot mount a tmpfs on " + dir_.string() + " (" + error_ +
           "): the full and read-only file system cases need root with CAP_SYS_ADMIN, as in CI";
}

// Reads only the command's standard output. The code is -1 if popen fails or the command did not
// exit normally.
Shell shell(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

ScopedVariable::ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // The earlier value is saved so that the destructor can restore it, or unset the variable if
    // it had none.
    if (const char* old = std::getenv(name)) old_ = old;
    if (::setenv(name, value.c_str(), 1) != 0) ADD_FAILURE() << "setenv " << name << ": " << std::strerror(errno);
}

ScopedVariable::~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
}

void use_built_xlsx_module(const char* path) {
    // Overwrite flag 0 means a SILENCER_XLSX_MODULE already set in the environment takes
    // precedence over path.
    if (::setenv("SILENCER_XLSX_MODULE", path, 0) != 0) ADD_FAILURE() << "setenv: " << std::strerror(errno);
}

}  // namespace test_support
