// SPDX-License-Identifier: MIT
// A long random run of the real main window on the offscreen platform.
//
// Tens of thousands of user actions drawn at random: keys typed into every
// number field and the object field, texts pasted into them, list picks,
// type changes, the hidden gestures, the variable panel and its band
// fields, the proposal window, the tool windows, the web links and, now
// and then, a datasheet printed to a PDF file. After every action:
//   - the window is still there and the action returned;
//   - every box went through the recording Dialogs (none is left open, no
//     other modal window or popup appeared), and the boxes are the ones the
//     action must raise: an error exactly where the calculation fails, the
//     pod length warning exactly where the length is above 1500 mm, the
//     flow message exactly where the flow is above the limit;
//   - every result text on screen (the four panels, the study window, the
//     proposal grids) is what a fresh calculation of the controls' current
//     selection gives (see compare in oracle.cpp for the exact rule), and
//     none of them shows "nan" or "inf";
//   - the gestures' effects (free entries, variable panel, study menu,
//     internal mode) follow the gesture rules, and the tool windows show
//     what their calculations give.
//
// actions.cpp draws and plays the actions, oracle.cpp holds the fresh
// calculation and the comparison rules; this file runs the window, plays
// the actions one by one and checks the window after each.
//
// The seed is fixed, so that every CI run plays the same sequence; it is
// printed at the start and with a failure, together with the number and a
// description of the failing action. Replay or vary a run with
//   SILENCER_RANDOM_SEED=<seed> SILENCER_RANDOM_EVENTS=<count> gui_random_run
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <malloc.h>
#include <unistd.h>

#include "app/mainwindow.hpp"
#include "random_run/actions.hpp"
#include "random_run/oracle.hpp"
#include "support/recording_doubles.hpp"

namespace {

using presentation::TextId;
using namespace random_run;

// AddressSanitizer keeps freed memory in quarantine and has an allocator of
// its own: the resident size says nothing about leaks there (its leak
// checker does that job in such a build).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0') ? n : fallback;
}

// Resident set size of this process in bytes (/proc/self/statm, 2nd field).
long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// How a recorded box reads in a failure report.
std::string box_line(const test_support::RecordingDialogs::Box& b) {
    if (b.kind == "stop") return "stop warning '" + b.caption + "': " + b.text;
    return b.kind + ": " + b.text;
}

class RandomRun {
public:
    explicit RandomRun(std::uint64_t seed) {
        printing_.printer_file = dir_.filePath("printer.pdf");
        window_ = new app::MainWindow(dialogs_, &printing_, &opener_);
        window_->start();
        window_->show();
        QApplication::processEvents();

        // A box shown behind the Dialogs' back would block the run in its
        // own event loop: this timer fires there, notes it and closes it.
        watchdog_.setInterval(20);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* popup = QApplication::activePopupWidget();
            for (QWidget* w : {modal, popup}) {
                if (!w) continue;
                stray_windows_.push_back(w->metaObject()->className() + std::string(" '") +
                                         w->windowTitle().toStdString() + "'");
                w->close();
            }
        });
        watchdog_.start();

        controls_ = std::make_unique<Controls>(*window_);
        actions_ = std::make_unique<Actions>(seed, *controls_, dialogs_, printing_, opener_, dir_, tally_);
        setup_error_ = controls_->missing;
        if (!setup_error_.empty()) return;
        shown_ = controls_->snapshot();

        // start() computes the three catalog families, nothing else.
        const presentation::Selection sel = window_->selection();
        presentation::Engine fresh;
        fresh.calc_blx(sel.volume_flow, sel.blx);
        fresh.calc_dmq(sel.volume_flow, sel.dmq);
        fresh.calc_dmqk(sel.volume_flow, sel.dmqk);
        for (std::size_t i = 0; i < static_cast<std::size_t>(presentation::blxv_text_range.first); ++i)
            if (shown_.texts[i].toStdString() != fresh.texts[static_cast<TextId>(i)])
                setup_error_ += std::string("start: ") + presentation::text_name(static_cast<TextId>(i)) + " " +
                                quoted(shown_.texts[i]) + "; ";
    }

    ~RandomRun() { delete window_; }

    const std::string& setup_error() const { return setup_error_; }

    // One action and its checks; returns the failure, if any.
    std::string step(long index) {
        before_ = shown_;
        dialogs_.clear();
        stray_windows_.clear();
        actions_->play(index);
        return check();
    }

    const std::string& description() const { return actions_->description(); }

    void queue_warm_up() { actions_->queue_warm_up(); }

    // Resident memory in use: after the event loop has run and deferred
    // deletions are done, glibc is asked to hand back the free memory it
    // keeps. Without that, a large buffer freed once (the window's backing
    // store when the variable panel changes the window's height, a PDF
    // page) raises glibc's mmap threshold, and from then on such buffers
    // stay in its heap after they are freed: the resident size then follows
    // the largest buffers seen so far, not what is in use. A leak stays in
    // use and is counted either way. Returns {untrimmed, trimmed} bytes.
    std::pair<long, long> resident_memory() {
        settle();
        const long untrimmed = resident_bytes();
        malloc_trim(0);
        return {untrimmed, resident_bytes()};
    }

    void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    int top_level_count() const { return static_cast<int>(QApplication::topLevelWidgets().size()); }
    Tally counts() const { return tally_; }

private:
    // The oracle computes with the model's selection; that is checked here
    // once more from the controls themselves, so that a wrong reading
    // cannot hide behind it.
    int checked_item(const char* group, int items) const {
        for (int i = 0; i < items; ++i)
            if (window_->findChild<QRadioButton*>(QString("%1_%2").arg(group).arg(i))->isChecked()) return i;
        return -1;
    }

    std::string selection_difference(const presentation::Selection& sel) const {
        const Controls& c = *controls_;
        std::ostringstream o;
        auto field = [&](const char* what, const std::string& got, const QString& want) {
            if (got != want.toStdString()) o << "model selection " << what << " '" << got << "', the field holds " << quoted(want) << "\n";
        };
        auto index = [&](const char* what, int got, int want) {
            if (got != want) o << "model selection " << what << " " << got << ", the control says " << want << "\n";
        };
        auto free = [&](const char* what, const std::optional<std::string>& got, QLineEdit* e) {
            if (got.has_value() == e->isHidden())
                o << "model selection " << what << (got ? " set although the field is hidden" : " missing") << "\n";
            else if (got) field(what, *got, e->text());
        };
        field("volume_flow", sel.volume_flow, c.edit_vol->text());
        index("blx.variant", sel.blx.variant, checked_item("blx_typ", 4));
        index("blx.width_index", sel.blx.width_index, c.lists[0]->currentIndex());
        index("blx.height_index", sel.blx.height_index, c.lists[1]->currentIndex());
        index("blx.length_index", sel.blx.length_index, c.lists[2]->currentIndex());
        free("blx.free_height", sel.blx.free_height, c.free_h_blx);
        free("blx.free_length", sel.blx.free_length, c.free_l_blx);
        index("dmq.packing", sel.dmq.packing, checked_item("dmq_typ", 3));
        index("dmq.dn_index", sel.dmq.dn_index, c.lists[3]->currentIndex());
        index("dmq.length_index", sel.dmq.length_index, c.lists[4]->currentIndex());
        free("dmq.free_length", sel.dmq.free_length, c.free_l_dmq);
        index("dmqk.dn_index", sel.dmqk.dn_index, c.lists[5]->currentIndex());
        index("dmqk.length_index", sel.dmqk.length_index, c.lists[6]->currentIndex());
        free("dmqk.free_length", sel.dmqk.free_length, c.free_l_dmqk);
        index("blxv.thickness", sel.blxv.thickness, checked_item("blxv_typ", 4));
        field("blxv.b", sel.blxv.b, c.number_fields[5]->text());
        field("blxv.h", sel.blxv.h, c.number_fields[6]->text());
        field("blxv.l", sel.blxv.l, c.number_fields[7]->text());
        field("blxv.n", sel.blxv.n, c.number_fields[8]->text());
        return o.str();
    }

    std::string check() {
        std::ostringstream o;
        if (!window_ || !window_->isVisible()) return "the main window is gone\n";
        if (!stray_windows_.empty())
            for (const std::string& s : stray_windows_) o << "a window was shown behind the Dialogs: " << s << "\n";
        if (QApplication::activeModalWidget()) o << "a modal window is open\n";
        if (QApplication::activePopupWidget()) o << "a popup is open\n";
        const Expectation& expect = actions_->expectation();
        if (!expect.extra_failure.empty()) o << expect.extra_failure << "\n";

        const Shown now = controls_->snapshot();
        const presentation::Selection sel = window_->selection();
        o << selection_difference(sel);

        // The texts and the boxes.
        const Controls& c = *controls_;
        const Gestures& g = actions_->gestures();
        const Recalc rule = expect.recalc;
        const BoxCounts boxes{dialogs_.count("error"), dialogs_.count("message"), dialogs_.count("stop")};
        const Oracle::Verdict verdict =
            oracle_.judge(before_, now, sel, expect, boxes, g.panel_open, c.edit_vol->text());
        o << verdict.failures;
        const Fresh* fresh = verdict.fresh.get();

        // The gestures.
        struct Vis {
            QWidget* w;
            bool shown;
            const char* name;
        };
        for (const Vis& v : {Vis{c.free_h_blx, g.shown_h_blx, "edit_h_blx"}, Vis{c.free_l_blx, g.shown_l_blx, "edit_l_blx"},
                             Vis{c.free_l_dmq, g.shown_l_dmq, "edit_l_dmq"},
                             Vis{c.free_l_dmqk, g.shown_l_dmqk, "edit_l_dmqk"},
                             Vis{c.box_blxv, g.panel_open, "Box_blxv"}})
            if (v.w->isHidden() == v.shown) o << v.name << (v.shown ? " hidden" : " shown") << "\n";
        if (window_->height() != (g.panel_open ? 1000 : 695)) o << "window height " << window_->height() << "\n";
        if (window_->internal_mode() != g.internal) o << "internal mode " << window_->internal_mode() << "\n";
        if (c.my_calc->menuAction()->isVisible() != g.study_menu) o << "study menu visibility\n";

        ++tally_[std::string("~ rule ") + recalc_name(rule)];
        if (fresh && fresh->failed) ++tally_[std::string("~ fresh calculation fails in ") + fresh->failed];
        if (boxes.errors) ++tally_["~ actions with an error box"];
        if (boxes.messages) ++tally_["~ actions with a message box"];
        if (boxes.stops) ++tally_["~ actions with the pod length warning"];
        if (g.panel_open) ++tally_["~ actions with the variable panel open"];
        if (g.internal) ++tally_["~ actions in internal mode"];
        if (g.shown_h_blx || g.shown_l_blx || g.shown_l_dmq || g.shown_l_dmqk)
            ++tally_["~ actions with a free entry shown"];

        const std::string failures = o.str();
        shown_ = now;
        if (failures.empty()) return {};
        std::ostringstream report;
        report << failures << "  (calculation rule " << recalc_name(rule);
        if (fresh && fresh->failed) report << "; the fresh calculation fails in " << fresh->failed << ": " << fresh->error;
        report << ")\n";
        for (const auto& b : dialogs_.boxes) report << "  box " << box_line(b) << "\n";
        return report.str();
    }

    QTemporaryDir dir_;
    test_support::RecordingDialogs dialogs_;
    test_support::RecordingPrinting printing_;
    test_support::RecordingOpener opener_;
    QPointer<app::MainWindow> window_;
    QTimer watchdog_;
    std::vector<std::string> stray_windows_;
    std::string setup_error_;

    Tally tally_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<Actions> actions_;
    Oracle oracle_;
    Shown shown_, before_;
};

}  // namespace

TEST(RandomRun, TheMainWindowSurvivesRandomUseAndShowsWhatTheCalculationGives) {
    const auto seed = static_cast<std::uint64_t>(env_number("SILENCER_RANDOM_SEED", 20240611));
    const long events = env_number("SILENCER_RANDOM_EVENTS", 20000);
    // Memory is measured after the warm-up: the first actions load fonts,
    // glyph caches, the PDF engine and the windows' backing stores once,
    // and that growth is no leak.
    const long warm_up = std::min(events, 500L);
    std::printf("random run: seed %llu, %ld events (replay: SILENCER_RANDOM_SEED=%llu SILENCER_RANDOM_EVENTS=%ld)\n",
                static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed), events);
    std::fflush(stdout);

    RandomRun run(seed);
    ASSERT_EQ(run.setup_error(), "");
    run.queue_warm_up();

    std::deque<std::string> recent;
    std::pair<long, long> warm_rss{0, 0};
    int warm_windows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < events; ++i) {
        if (i == warm_up) {
            warm_rss = run.resident_memory();
            warm_windows = run.top_level_count();
        }
        const std::string failure = run.step(i);
        recent.push_back(std::to_string(i) + ": " + run.description());
        if (recent.size() > 12) recent.pop_front();
        if (!failure.empty()) {
            std::string history;
            for (const std::string& r : recent) history += "    " + r + "\n";
            FAIL() << "seed " << seed << ", event " << i << ": " << run.description() << "\n"
                   << failure << "  the last actions:\n"
                   << history;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto final_rss = run.resident_memory();
    std::printf("random run: %ld events in %.1f s\n", events, seconds);
    for (const auto& [kind, n] : run.counts()) std::printf("  %-26s %ld\n", kind.c_str(), n);
    if (warm_rss.second > 0) {
        const auto mib = [](long b) { return static_cast<double>(b) / 1048576.0; };
        std::printf("resident memory in use after the warm-up (%ld events): %.1f MiB, after the run: %.1f MiB (%+.1f %%)\n"
                    "  (before handing free heap back: %.1f MiB and %.1f MiB)\n",
                    warm_up, mib(warm_rss.second), mib(final_rss.second),
                    100.0 * static_cast<double>(final_rss.second - warm_rss.second) / static_cast<double>(warm_rss.second),
                    mib(warm_rss.first), mib(final_rss.first));
        if (kAddressSanitizer)
            std::printf("  (AddressSanitizer build: the resident memory is not compared)\n");
        else
            EXPECT_LE(final_rss.second, warm_rss.second + warm_rss.second / 10)
                << "the resident memory grew by more than 10 %";
        EXPECT_EQ(run.top_level_count(), warm_windows) << "windows were left behind";
    }
}

