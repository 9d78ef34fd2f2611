// SPDX-License-Identifier: MIT
#include "export/xlsx_loader.hpp"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "files/safe_file.hpp"

namespace exporting::xlsx {

namespace {

using Clock = std::chrono::steady_clock;

// Two minutes. timeout() falls back to this when SILENCER_XLSX_TIMEOUT is unset, empty or
// unusable.
constexpr std::chrono::milliseconds default_timeout{120000};

// The machine as ELF names it; 0 where it is not listed here (the dynamic
// loader in the child refuses a foreign module then, cleanly: it reads the
// header before it maps anything).
#if defined(__x86_64__)
constexpr unsigned own_machine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned own_machine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned own_machine = EM_386;
#elif defined(__arm__)
constexpr unsigned own_machine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned own_machine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr unsigned own_machine = EM_PPC64;
#elif defined(__s390x__)
constexpr unsigned own_machine = EM_S390;
#else
constexpr unsigned own_machine = 0;
#endif
// Word size comes from the pointer size and byte order from the compiler's macro. check_module
// refuses a module built for another word size or byte order before the child ever calls dlopen on
// it.
constexpr unsigned char own_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char own_data = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Wraps a reason in one message per language, with the module's path in both.
files::Reason not_loadable(const std::string& path, const files::Reason& reason) {
    return {"Das Excel-Modul " + path + " lässt sich nicht laden (" + reason.german + ")",
            "The Excel module " + path + " cannot be loaded (" + reason.english + ")"};
}

// Owns one file descriptor, where -1 means none, and closes it on reset or destruction. It cannot
// be copied, so each descriptor is closed exactly once.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Reads exactly `size` bytes starting at `offset` with pread, which leaves the file position
// alone. It goes on after a short read and retries on EINTR. It returns false on an error, or when
// the file ends before `size` bytes (pread returns 0).
bool read_at(int fd, void* to, std::size_t size, std::uint64_t offset) {
    auto* p = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// offset + length, or nothing when it does not fit 64 bits.
std::optional<std::uint64_t> end_of(std::uint64_t offset, std::uint64_t length) {
    // Checked before adding so that the sum cannot wrap. For example, an offset of UINT64_MAX - 3
    // with a length of 5 gives nothing instead of 1.
    if (offset > std::numeric_limits<std::uint64_t>::max() - length) return std::nullopt;
    return offset + length;
}

// What the child tells this process, one record at a time.
enum class Stage : int { loaded = 1, not_loaded = 2, no_entry = 3, written = 4 };
// Sent as raw bytes over the socket pair. Parent and child are the same program after fork, so
// both see the same layout and size. `outcome` matters only for `written`, and `text` only for
// `not_loaded` and `no_entry`.
struct Report {
    Stage stage;
    silencer_xlsx_outcome outcome;
    char text[512];  // the dynamic loader's own words, for a module that did not load
};

// MSG_NOSIGNAL makes a peer that has gone away an EPIPE error rather than a SIGPIPE that would end
// this process. A return of 0 or an error yields false.
bool send_all(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Used by the child only, with no deadline. If the parent stops, the parent's kill or
// PR_SET_PDEATHSIG ends the child, and a closed end yields false through the 0 from recv.
bool receive_all_blocking(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: load the module, say so, take the scratch directory's name,
// write, report, end. It never returns into the program: _exit leaves the
// parent's buffers and exit handlers alone.
[[noreturn]] void run_child(int socket, const std::string& module, std::span<const silencer_xlsx_sheet> sheets) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no orphan that hangs on after the program
    // A crash of the module is this process's death by its signal, which
    // the program reports: no handler inherited from the program (a
    // sanitizer's, say) turns it into something else, and no core file is
    // left behind.
    for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP}) ::signal(sig, SIG_DFL);
    // A core limit of zero in both soft and hard values, so the module cannot raise it again.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    // The module's own output goes to /dev/null instead of the program's terminal. If /dev/null
    // cannot be opened, the inherited descriptors stay.
    if (const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC); null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    // Zero-initialised, so fields that are never set travel as zeros and `text` ends in NUL.
    Report report{};
    ::dlerror();
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here and is reported
    // as not loaded, rather than failing later in the middle of the write. RTLD_LOCAL keeps the
    // module's symbols out of the global scope.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    silencer_xlsx_write_fn write = nullptr;
    if (handle) write = reinterpret_cast<silencer_xlsx_write_fn>(::dlsym(handle, SILENCER_XLSX_WRITE_SYMBOL));
    if (!write) {
        report.stage = handle ? Stage::no_entry : Stage::not_loaded;
        // At most 511 bytes are copied. The last byte stays zero from the initialisation, so a cut
        // message still ends in NUL.
        if (const char* error = ::dlerror()) ::strncpy(report.text, error, sizeof report.text - 1);
        send_all(socket, &report, sizeof report);
        ::_exit(0);
    }
    report.stage = Stage::loaded;
    // The parent makes the scratch directory only after this report. If the parent can no longer
    // be reached, the child just ends.
    if (!send_all(socket, &report, sizeof report)) ::_exit(0);

    std::uint32_t length = 0;
    // The length arrives as four bytes in the machine's own order, which is safe because both ends
    // run on the same machine. A length of zero or above 65536 is refused, and that bounds the
    // allocation on the next line.
    if (!receive_all_blocking(socket, &length, sizeof length) || length == 0 || length > 65536) ::_exit(0);
    std::string scratch(length, '\0');
    if (!receive_all_blocking(socket, scratch.data(), length)) ::_exit(0);
    // The parent later reads the workbook from this same name inside the scratch directory.
    const std::string file = scratch + "/schedule.xlsx";
    const silencer_xlsx_book book{file.c_str(), scratch.c_str(), sheets.data(), sheets.size()};
    // The stage is set before the call, so the report sent afterwards carries the module's
    // outcome. If the module crashes inside write, no report arrives, and the parent words the
    // failure from the wait status.
    report.stage = Stage::written;
    write(&book, &report.outcome);
    send_all(socket, &report, sizeof report);
    ::_exit(0);
}

// The child process, killed and reaped when this goes out of scope while
// it still runs.
class Child {
public:
    // Holds the pid until the child is reaped; after that it is -1, so the destructor leaves it
    // alone.
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ > 0) kill();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Sends SIGKILL, then blocks in waitpid (retried on EINTR) so that no zombie is left. Clearing
    // the pid keeps a later destructor from signalling a pid that may have been reused.
    void kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    // Waits for the end until `deadline`; the wait status, or nothing when
    // it still runs then.
    std::optional<int> wait(Clock::time_point deadline) {
        // Polls with WNOHANG every 5 ms. If waitpid fails with anything other than EINTR (for
        // example ECHILD), the pid is forgotten and 0 is returned, which the caller reads as a
        // normal exit with code 0.
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return status;
            }
            if (done < 0 && errno != EINTR) {
                pid_ = -1;
                return 0;
            }
            if (Clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    pid_t pid_;
};

// `ended` covers end of file, a poll error and a recv error: the child closed its end or died.
enum class Received { report, ended, timed_out };

// The next report from the child, until `deadline`.
Received receive(int fd, Report& report, Clock::time_point deadline) {
    // A Report may arrive in several pieces, so bytes are collected until the whole struct is
    // there. Each poll waits at most 60000 ms, which fits poll's int argument, and the time left
    // is checked again each round. With 120000 ms left, the loop polls for 60000, then for the
    // rest.
    auto* p = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    while (got < sizeof report) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Received::timed_out;
        pollfd poll_fd{fd, POLLIN, 0};
        const int ready = ::poll(&poll_fd, 1, static_cast<int>(std::min<long long>(left, 60000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Received::ended;
        if (ready == 0) continue;
        const ssize_t n = ::recv(fd, p + got, sizeof report - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Received::ended;
        got += static_cast<std::size_t>(n);
    }
    return Received::report;
}

// A directory of this program's own beside the target, removed with
// everything in it when the write is over, whatever happened.
class ScratchDirectory {
public:
    // The directory goes in the target's own directory. For example, "out.xlsx" gives
    // "./.silencer-xlsx-XXXXXX", "/out.xlsx" gives "//.silencer-xlsx-XXXXXX", and
    // "/home/a/out.xlsx" gives "/home/a/.silencer-xlsx-XXXXXX". mkdtemp replaces the X's and
    // creates the directory with mode 0700; on failure the path stays empty and errno is kept.
    explicit ScratchDirectory(const std::string& beside) {
        const std::size_t slash = beside.find_last_of('/');
        std::string pattern = slash == std::string::npos ? std::string(".")
                              : slash == 0                ? std::string("/")
                                                          : beside.substr(0, slash);
        pattern += "/.silencer-xlsx-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
        else error_ = errno;
    }
    // Removes the whole tree and ignores any error. It does nothing when the directory was never
    // made.
    ~ScratchDirectory() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    std::string path_;
    int error_ = 0;
};

// The name comes from sigabbrev_np, so 11 on Linux gives "SIGSEGV: Speicherzugriffsfehler". A
// number without an abbreviation reads "Nr. 42" or "no. 42", and a signal not in the switch gets
// its name alone.
files::Reason signal_text(int sig) {
    const char* abbreviation = ::sigabbrev_np(sig);
    const std::string name = abbreviation ? "SIG" + std::string(abbreviation) : std::to_string(sig);
    const std::string german_name = abbreviation ? name : "Nr. " + name;
    const std::string english_name = abbreviation ? name : "no. " + name;
    const char* what = nullptr;
    const char* english = nullptr;
    switch (sig) {
        case SIGSEGV: what = "Speicherzugriffsfehler", english = "segmentation fault"; break;
        case SIGBUS: what = "Busfehler, etwa eine unvollständige Datei", english = "bus error, such as an incomplete file"; break;
        case SIGABRT: what = "Programmabbruch", english = "aborted"; break;
        case SIGILL: what = "ungültiger Maschinenbefehl", english = "illegal instruction"; break;
        case SIGFPE: what = "Rechenfehler", english = "arithmetic error"; break;
        case SIGSYS: what = "unerlaubter Systemaufruf", english = "bad system call"; break;
        case SIGKILL: what = "von außen beendet", english = "killed from outside"; break;
        case SIGTERM: what = "beendet", english = "terminated"; break;
        default: break;
    }
    if (!what) return {german_name, english_name};
    return {german_name + ": " + what, english_name + ": " + english};
}

// The reason for a failed write, worded from the module's outcome.
void outcome_text(const silencer_xlsx_outcome& o, const std::string& scratch, Made& made) {
    // A memory failure is worded as ENOMEM. A file failure uses the module's errno when it has
    // one. Any other error names the library's code, and in that case made.error keeps its initial
    // value.
    switch (o.error) {
        case silencer_xlsx_no_memory:
            made.error = ENOMEM;
            made.why = files::error_reason(ENOMEM);
            return;
        case silencer_xlsx_file: {
            int error = o.file_errno;
            // The library does not always keep the errno of the call that
            // failed; a file system with no room left is the usual cause.
            struct statvfs fs {};
            // Free blocks available to unprivileged users (f_bavail) being zero on the scratch
            // file system means no room is left.
            if (error == 0 && ::statvfs(scratch.c_str(), &fs) == 0 && fs.f_bavail == 0) error = ENOSPC;
            made.error = error;
            made.why = error != 0 ? files::error_reason(error)
                                  : files::Reason{"Die Zwischendateien der Arbeitsmappe konnten nicht geschrieben "
                                                  "werden",
                                                  "The workbook's intermediate files could not be written"};
            return;
        }
        default:
            made.why = {"Die Arbeitsmappe wurde vom Excel-Modul abgelehnt (Fehler Nr. " +
                            std::to_string(o.library_code) + " der Bibliothek libxlsxwriter)",
                        "The Excel module refused the workbook (error no. " + std::to_string(o.library_code) +
                            " of the libxlsxwriter library)"};
            return;
    }
}

}  // namespace

// A non-empty SILENCER_XLSX_MODULE is the only place tried, with no fallback. Otherwise the places
// are the program's own directory and then the installed place relative to it, normalised. The
// first regular file wins; is_regular_file follows symlinks. An empty `tried` means /proc/self/exe
// could not be read.
Found find_module() {
    std::vector<std::string> places;
    if (const char* forced = std::getenv("SILENCER_XLSX_MODULE"); forced && *forced) {
        places.emplace_back(forced);
    } else {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            const std::filesystem::path here = program.parent_path();
            places.push_back((here / "silencer-xlsx.so").string());
            places.push_back((here / SILENCER_XLSX_MODULE_FROM_PROGRAM).lexically_normal().string());
        }
    }
    std::string tried;
    for (const std::string& place : places) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) return {place, {}};
        tried += (tried.empty() ? "" : ", ") + place;
    }
    if (tried.empty())
        return {{},
                {"Das Excel-Modul silencer-xlsx.so ist nicht zu finden: Der Ort dieses Programms ist unbekannt "
                 "(/proc/self/exe)",
                 "The Excel module silencer-xlsx.so cannot be found: the place of this program is unknown "
                 "(/proc/self/exe)"}};
    return {{},
            {"Das Excel-Modul silencer-xlsx.so ist nicht installiert (gesucht: " + tried + ")",
             "The Excel module silencer-xlsx.so is not installed (looked for: " + tried + ")"}};
}

files::Reason check_module(const std::string& path) {
    // O_NONBLOCK keeps a FIFO or device from blocking the open, and O_NOCTTY keeps a terminal from
    // becoming the controlling one. The next check refuses anything that is not a regular file.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return not_loadable(path, files::error_reason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return not_loadable(path, files::error_reason(errno));
    if (!S_ISREG(st.st_mode)) return not_loadable(path, {"es ist keine reguläre Datei", "it is not a regular file"});
    const auto size = static_cast<std::uint64_t>(st.st_size);

    ElfW(Ehdr) head{};
    // A file shorter than the ELF header, an unreadable one, or one without the ELF magic bytes is
    // refused before any other field is read.
    if (size < sizeof head || !read_at(fd.get(), &head, sizeof head, 0) ||
        std::memcmp(head.e_ident, ELFMAG, SELFMAG) != 0)
        return not_loadable(path, {"es ist keine Programmbibliothek (ELF)", "it is no program library (ELF)"});
    // When own_machine is 0 only the class and byte order are compared; the machine field is then
    // left to the child's loader.
    if (head.e_ident[EI_CLASS] != own_class || head.e_ident[EI_DATA] != own_data ||
        (own_machine != 0 && head.e_machine != own_machine))
        return not_loadable(path, {"es ist für eine andere Rechnerarchitektur gebaut",
                                   "it is built for another computer architecture"});
    if (head.e_type != ET_DYN)
        return not_loadable(path, {"es ist keine gemeinsam nutzbare Bibliothek", "it is no shared library"});
    // An entry size that differs from this build's Phdr would misread every program header.
    if (head.e_phentsize != sizeof(ElfW(Phdr)) || head.e_phnum == 0)
        return not_loadable(path, {"seine Programmkopftabelle fehlt oder ist ungültig",
                                   "its program header table is missing or invalid"});

    // Every piece the loader maps or reads must lie inside the file. The
    // section headers come last in the file: a cut anywhere shows there.
    const auto damaged = [&path] { return not_loadable(path, {"die Datei ist beschädigt", "the file is damaged"}); };
    // At most 65535 entries times the entry size, which cannot overflow 64 bits. Only the sum with
    // the offset needs end_of.
    const std::uint64_t table = std::uint64_t{head.e_phnum} * sizeof(ElfW(Phdr));
    std::optional<std::uint64_t> needed = end_of(head.e_phoff, table);
    if (!needed) return damaged();
    if (*needed > size)
        return not_loadable(path, {"die Datei ist unvollständig: " + std::to_string(size) +
                                       " Bytes, ihre Programmköpfe reichen bis Byte " + std::to_string(*needed),
                                   "the file is incomplete: " + std::to_string(size) +
                                       " bytes, its program headers reach byte " + std::to_string(*needed)});
    std::vector<ElfW(Phdr)> segments(head.e_phnum);
    if (!read_at(fd.get(), segments.data(), table, head.e_phoff)) return damaged();
    bool loadable = false, dynamic = false;
    for (const ElfW(Phdr)& s : segments) {
        // Only PT_LOAD and PT_DYNAMIC are checked. A loaded segment with more file bytes than
        // memory bytes is damaged. `needed` becomes the furthest byte any of them reaches.
        if (s.p_type != PT_LOAD && s.p_type != PT_DYNAMIC) continue;
        const std::optional<std::uint64_t> end = end_of(s.p_offset, s.p_filesz);
        if (!end || (s.p_type == PT_LOAD && s.p_filesz > s.p_memsz)) return damaged();
        needed = std::max(*needed, *end);
        (s.p_type == PT_LOAD ? loadable : dynamic) = true;
    }
    // The section header table is checked only when the file has one, since its offset or count
    // may be zero.
    if (head.e_shoff != 0 && head.e_shnum != 0) {
        if (head.e_shentsize != sizeof(ElfW(Shdr))) return damaged();
        const std::optional<std::uint64_t> end =
            end_of(head.e_shoff, std::uint64_t{head.e_shnum} * sizeof(ElfW(Shdr)));
        if (!end) return damaged();
        needed = std::max(*needed, *end);
    }
    if (*needed > size)
        return not_loadable(path, {"die Datei ist unvollständig: " + std::to_string(size) +
                                       " Bytes, ihr Inhalt reicht bis Byte " + std::to_string(*needed),
                                   "the file is incomplete: " + std::to_string(size) +
                                       " bytes, its content reaches byte " + std::to_string(*needed)});
    // A library needs at least one PT_LOAD and one PT_DYNAMIC segment.
    if (!loadable || !dynamic)
        return not_loadable(path, {"es ist keine ladbare Bibliothek", "it is no loadable library"});
    return {};
}

std::chrono::milliseconds timeout() {
    const char* text = std::getenv("SILENCER_XLSX_TIMEOUT");
    if (!text || !*text) return default_timeout;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // Anything after the number, or a value outside 0.1 to 3600 seconds, gives the default. For
    // example, "2.5" becomes 2500 ms, while "5s" or "7200" give 120000 ms.
    if (*end != '\0' || !std::isfinite(seconds) || seconds < 0.1 || seconds > 3600) return default_timeout;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// The order is: fork a child that loads the module, wait for its first report, make the scratch
// directory and send its name, wait for the second report, reap the child, then read the file it
// wrote. Every wait shares one deadline. Each failure leaves `ok` false with a reason, and on
// return the child is killed and then the directory removed.
Made write_workbook(const std::string& module, std::span<const silencer_xlsx_sheet> sheets,
                    const std::string& beside, std::chrono::milliseconds limit) {
    Made made;
    const auto fail_with = [&made](int error) {
        made.error = error;
        made.why = files::error_reason(error);
        return made;
    };
    int pair[2];
    // A stream pair, so one Report can arrive in pieces, which is why receive() collects the
    // bytes.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return fail_with(errno);
    Descriptor ours(pair[0]), theirs(pair[1]);
    // Declared before the child: a child still running is killed before
    // the directory it writes into is removed.
    std::optional<ScratchDirectory> scratch;
    // Taken before fork, so the whole exchange (loading, writing and ending) fits within `limit`.
    const Clock::time_point deadline = Clock::now() + limit;
    const pid_t pid = ::fork();
    if (pid < 0) return fail_with(errno);
    if (pid == 0) {
        ::close(pair[0]);
        run_child(pair[1], module, sheets);
    }
    // The parent drops the child's end. Without this, recv would never see end of file when the
    // child dies, and only the deadline would end the wait.
    theirs.reset();
    Child child(pid);
    // Rounded for the message and at least 1. For example, 120000 ms reads "120 Sekunden", and 400
    // ms rounds to 0, so it reads "1 Sekunde".
    const long long seconds = std::max<long long>(1, std::chrono::round<std::chrono::seconds>(limit).count());
    const files::Reason hung{"Das Excel-Modul " + module + " hat nach " + std::to_string(seconds) +
                                 (seconds == 1 ? " Sekunde" : " Sekunden") +
                                 " keine Arbeitsmappe geliefert und wurde beendet",
                             "The Excel module " + module + " delivered no workbook within " +
                                 std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
                                 " and was stopped"};

    Report report{};
    // The first report is loaded, not_loaded or no_entry, or no report at all if the child died
    // first.
    Received got = receive(ours.get(), report, deadline);
    if (got == Received::report && report.stage == Stage::loaded) {
        // Only now, with the module loaded, is anything made beside the target.
        scratch.emplace(beside);
        // mkdtemp failed: the child, which is waiting for the name, is killed, and the failure is
        // worded from the saved errno.
        if (scratch->path().empty()) {
            child.kill();
            return fail_with(scratch->error());
        }
        // The child refuses anything longer than 65536 bytes, so the conversion to 32 bits cannot
        // cut a length the child would accept.
        const auto length = static_cast<std::uint32_t>(scratch->path().size());
        if (send_all(ours.get(), &length, sizeof length) && send_all(ours.get(), scratch->path().data(), length))
            got = receive(ours.get(), report, deadline);
        else
            got = Received::ended;
    }
    if (got == Received::timed_out) {
        child.kill();
        made.why = hung;
        return made;
    }
    // The child ends right after its last report, so normally this returns at once. A child still
    // running at the deadline counts as hung.
    const std::optional<int> status = child.wait(deadline);
    if (!status) {
        child.kill();
        made.why = hung;
        return made;
    }
    if (got == Received::report && report.stage == Stage::not_loaded) {
        // strnlen bounds the text to the array, even though the child sends it ending in NUL.
        const std::string loader(report.text, ::strnlen(report.text, sizeof report.text));
        made.why = not_loadable(module, {"der Lader meldet: " + loader, "the loader says: " + loader});
        return made;
    }
    if (got == Received::report && report.stage == Stage::no_entry) {
        made.why = not_loadable(module, {std::string("ihm fehlt der Einstiegspunkt ") + SILENCER_XLSX_WRITE_SYMBOL +
                                             "; es gehört nicht zu dieser Programmversion",
                                         std::string("it lacks the entry point ") + SILENCER_XLSX_WRITE_SYMBOL +
                                             "; it does not belong to this version of the program"});
        return made;
    }
    // No report or an unexpected stage means the child died early or closed the socket. The wait
    // status then tells a signal from an exit code.
    if (got != Received::report || report.stage != Stage::written) {
        const files::Reason signal = WIFSIGNALED(*status) ? signal_text(WTERMSIG(*status)) : files::Reason{};
        const std::string code = std::to_string(WEXITSTATUS(*status));
        made.why = {"Das Excel-Modul " + module + " ist abgestürzt (" +
                        (WIFSIGNALED(*status) ? "Signal " + signal.german
                                              : "es endete mit Status " + code + ", ohne die Arbeitsmappe zu schreiben") +
                        ")",
                    "The Excel module " + module + " crashed (" +
                        (WIFSIGNALED(*status) ? "signal " + signal.english
                                              : "it ended with status " + code + " without writing the workbook") +
                        ")"};
        return made;
    }
    // The `written` stage only comes from the second receive, which runs after the scratch
    // directory was made, so `scratch` holds a value here.
    if (report.outcome.error != silencer_xlsx_ok) {
        outcome_text(report.outcome, scratch->path(), made);
        return made;
    }
    // Reads the whole file. An empty file counts as a failure like an unreadable one.
    std::ifstream in(scratch->path() + "/schedule.xlsx", std::ios::binary);
    made.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad() || made.bytes.empty()) {
        made.bytes.clear();
        made.why = {"Die erstellte Arbeitsmappe konnte nicht gelesen werden", "The workbook made could not be read"};
        return made;
    }
    // The bytes are copied before return; the scratch directory and the file in it are then
    // removed by its destructor.
    made.ok = true;
    return made;
}

}  // namespace exporting::xlsx
