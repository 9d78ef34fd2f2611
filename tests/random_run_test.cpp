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
//     selection gives (see RandomRun::compare for the exact rule), and
//     none of them shows "nan" or "inf";
//   - the gestures' effects (free entries, variable panel, study menu,
//     internal mode) follow the gesture rules, and the tool windows show
//     what their calculations give.
//
// The seed is fixed, so that every CI run plays the same sequence; it is
// printed at the start and with a failure, together with the number and a
// description of the failing action. Replay or vary a run with
//   SILENCER_RANDOM_SEED=<seed> SILENCER_RANDOM_EVENTS=<count> gui_random_run
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <malloc.h>
#include <unistd.h>

#include "app/links.hpp"
#include "app/mainwindow.hpp"
#include "app/print_options_dialog.hpp"
#include "calc/catalog.hpp"
#include "calc/engine.hpp"
#include "calc/levels.hpp"
#include "calc/numeric.hpp"
#include "calc/splitter_price.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"

namespace {

using calc::TextId;
constexpr std::size_t kTexts = static_cast<std::size_t>(calc::text_count);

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

// Every box is counted and its text kept for the failure report; no box is
// ever shown, so none can be left open.
class RecordingDialogs : public app::Dialogs {
public:
    int errors = 0, messages = 0, stops = 0;
    std::vector<std::string> texts;  // of the current action

    void error(QWidget*, const QString& t) override {
        ++errors;
        texts.push_back("error: " + t.toStdString());
    }
    void message(QWidget*, const QString& t) override {
        ++messages;
        texts.push_back("message: " + t.toStdString());
    }
    void stop_warning(QWidget*, const QString& c, const QString& t) override {
        ++stops;
        texts.push_back("stop warning '" + c.toStdString() + "': " + t.toStdString());
    }
    void reset() {
        errors = messages = stops = 0;
        texts.clear();
    }
};

// The printer setup confirms (or not) with a PDF-file printer; the file
// question answers with a path in the test's directory, nothing, or a path
// that cannot be written; the preview paints onto the PDF printer.
class RecordingPrinting : public app::Printing {
public:
    bool confirm = true;
    QString printer_file;
    QString pdf_file;
    int setups = 0, names = 0, previews = 0;

    bool setup(QWidget*, QPrinter& printer) override {
        ++setups;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printer_file);
        return confirm;
    }
    QString pdf_file_name(QWidget*, const QString&) override {
        ++names;
        return pdf_file;
    }
    void preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override {
        ++previews;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printer_file);
        paint(&printer);
    }
};

// Opens nothing; the run decides before each link whether the desktop
// succeeds.
class FlakyOpener : public app::UrlOpener {
public:
    bool works = true;
    int calls = 0;
    bool open(const QUrl&) override {
        ++calls;
        return works;
    }
};

bool is_pdf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

// --- What the window shows ---------------------------------------------------

struct Shown {
    std::array<QString, kTexts> texts;
    std::array<std::vector<QString>, 3> grids;
    bool dmq_info = false, dmqk_info = false;
    bool gap_check = false;    // Label18 shown
    bool gap_warning = false;  // Label20 shown
    bool variable_print = false;  // drucken_blxv_de enabled
};

// --- The fresh calculation -------------------------------------------------

// Which calculation an action runs in the window.
enum class Recalc {
    none,          // nothing is recomputed: every text stays
    all,           // recalc_all: proposal grids, BLX, DMQ, DMQ-K, variable panel
    no_variable,   // the proposal button: grids, BLX, DMQ, DMQ-K
    variable_only, // opening the variable panel
    all_or_none,   // a field edit that left the field's text as it was (an
                   // emptied field put back to its replacement, say): the
                   // window may or may not have recomputed
};

const char* recalc_name(Recalc r) {
    switch (r) {
        case Recalc::none: return "none";
        case Recalc::all: return "all";
        case Recalc::no_variable: return "no_variable";
        case Recalc::variable_only: return "variable_only";
        case Recalc::all_or_none: return "all_or_none";
    }
    return "?";
}

// A new engine computing the selection in the window's calculation order,
// stopping at the first fault as the window does.
struct Fresh {
    calc::Engine engine;
    std::bitset<kTexts> written;  // every text it wrote, before a fault too
    const char* failed = nullptr; // the step that failed, if one did
    std::string error;
    bool flow_read = false;       // the flow text is a number: the fills ran
    bool variable_done = false;   // calc_blxv completed
};

// A fill writes the cells it has numbers for and leaves the others (the
// dashes of a flow without a sensible size stay in the headerless last
// column, for one); the fresh proposal therefore starts from the cells the
// window showed before the action.
void prime_proposal(calc::Proposal& p, const Shown& before) {
    const std::array<calc::Grid*, 3> grids{&p.grid_blx, &p.grid_dmq, &p.grid_dmqk};
    for (std::size_t k = 0; k < 3; ++k)
        for (int r = 0; r < grids[k]->rows(); ++r)
            for (int c = 0; c < grids[k]->cols(); ++c)
                grids[k]->set_text(c, r, before.grids[k][static_cast<std::size_t>(r * grids[k]->cols() + c)].toStdString());
    p.dmq_info = before.dmq_info;
    p.dmqk_info = before.dmqk_info;
}

std::unique_ptr<Fresh> fresh_calculation(const calc::Selection& sel, Recalc steps, const Shown& before) {
    auto f = std::make_unique<Fresh>();
    calc::Engine& e = f->engine;
    prime_proposal(e.proposal, before);
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    std::vector<Step> plan;
    if (steps != Recalc::variable_only) {
        // The window read the flow when its text changed; the grids are
        // filled for that flow.
        plan.push_back({"read_volume_flow", [&] {
                            e.read_volume_flow(sel.volume_flow);
                            f->flow_read = true;
                        }});
        plan.push_back({"fill_grid_blx", [&] { e.proposal.fill_grid_blx(e.volume_flow); }});
        plan.push_back({"fill_grid_dmq", [&] { e.proposal.fill_grid_dmq(e.volume_flow); }});
        plan.push_back({"fill_grid_dmqk", [&] { e.proposal.fill_grid_dmqk(e.volume_flow); }});
        plan.push_back({"calc_blx", [&] { e.calc_blx(sel.volume_flow, sel.blx); }});
        plan.push_back({"calc_dmq", [&] { e.calc_dmq(sel.volume_flow, sel.dmq); }});
        plan.push_back({"calc_dmqk", [&] { e.calc_dmqk(sel.volume_flow, sel.dmqk); }});
    }
    if (steps != Recalc::no_variable)
        plan.push_back({"calc_blxv", [&] {
                            e.calc_blxv(sel.volume_flow, sel.blxv);
                            f->variable_done = true;
                        }});
    for (const Step& s : plan) {
        try {
            s.run();
        } catch (const calc::CalcError& err) {
            f->failed = s.name;
            f->error = err.what();
            break;
        }
    }
    f->written = e.texts.take_written();
    return f;
}

// Steps of the fresh calculation that come before the pod silencer's.
bool fails_before_the_pod(const char* step) {
    for (const char* s : {"read_volume_flow", "fill_grid_blx", "fill_grid_dmq", "fill_grid_dmqk", "calc_blx", "calc_dmq"})
        if (std::string_view(step) == s) return true;
    return false;
}

std::string quoted(const QString& s) {
    std::string t = s.toStdString();
    if (t.size() > 80) t = t.substr(0, 80) + "...(" + std::to_string(t.size()) + " bytes)";
    return "'" + t + "'";
}

// --- The run ------------------------------------------------------------------

class RandomRun {
public:
    explicit RandomRun(std::uint64_t seed) : rng_(seed) {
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

        central_ = window_->centralWidget();
        for (std::size_t i = 0; i < kTexts; ++i) {
            const char* name = calc::text_name(static_cast<TextId>(i));
            QWidget* w = central_->findChild<QWidget*>(name);
            if (!w) w = window_->study_window()->findChild<QWidget*>(name);
            text_widgets_[i] = w;
            if (!w || !(qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)))
                setup_error_ += std::string("no text field ") + name + "; ";
        }
        for (const char* n : {"Combo_b_blx", "Combo_h_blx", "Combo_l_blx", "Combo_dn_dmq", "Combo_l_dmq",
                              "Combo_dn_dmqk", "Combo_l_dmqk"})
            lists_.push_back(need<QComboBox>(n));
        edit_vol_ = need<QLineEdit>("Edit_vol");
        free_h_blx_ = need<QLineEdit>("edit_h_blx");
        free_l_blx_ = need<QLineEdit>("edit_l_blx");
        free_l_dmq_ = need<QLineEdit>("edit_l_dmq");
        free_l_dmqk_ = need<QLineEdit>("edit_l_dmqk");
        number_fields_ = {edit_vol_,
                          free_h_blx_,
                          free_l_blx_,
                          free_l_dmq_,
                          free_l_dmqk_,
                          need<QLineEdit>("edit_b_blxv"),
                          need<QLineEdit>("edit_h_blxv"),
                          need<QLineEdit>("edit_l_blxv"),
                          need<QLineEdit>("edit_n_kulv")};
        object_ = need<QLineEdit>("edit_objekt");
        box_blxv_ = need<QWidget>("Box_blxv");
        label18_ = need<QWidget>("Label18");
        label20_ = need<QWidget>("Label20");
        print_blxv_ = need<QWidget>("drucken_blxv_de");
        dmq_info_ = window_->proposal_window()->findChild<QWidget*>("dmq_info");
        dmqk_info_ = window_->proposal_window()->findChild<QWidget*>("dmqk_info");
        my_calc_ = window_->findChild<QMenu*>("my_calc");
        if (!dmq_info_ || !dmqk_info_ || !my_calc_) setup_error_ += "proposal labels or study menu missing; ";
        if (!setup_error_.empty()) return;
        shown_ = snapshot();

        // start() computes the three catalog families, nothing else.
        const calc::Selection sel = window_->read_selection();
        calc::Engine fresh;
        fresh.calc_blx(sel.volume_flow, sel.blx);
        fresh.calc_dmq(sel.volume_flow, sel.dmq);
        fresh.calc_dmqk(sel.volume_flow, sel.dmqk);
        for (std::size_t i = 0; i < static_cast<std::size_t>(calc::blxv_text_range.first); ++i)
            if (shown_.texts[i].toStdString() != fresh.texts[static_cast<TextId>(i)])
                setup_error_ += std::string("start: ") + calc::text_name(static_cast<TextId>(i)) + " " +
                                quoted(shown_.texts[i]) + "; ";
    }

    ~RandomRun() { delete window_; }

    const std::string& setup_error() const { return setup_error_; }

    // One random action and its checks; returns the failure, if any.
    std::string step(long index) {
        index_ = index;
        before_ = shown_;
        dialogs_.reset();
        stray_windows_.clear();
        expect_ = Expectation{};
        description_.clear();

        if (!script_.empty()) {
            auto action = std::move(script_.front());
            script_.pop_front();
            action();
        } else {
            random_action();
        }
        return check();
    }

    const std::string& description() const { return description_; }

    // The first actions: every window, every print route and every field
    // once, so that what a first use loads (fonts, glyphs, the PDF engine,
    // the windows' backing stores) is loaded before memory is measured.
    void queue_warm_up() {
        script_.push_back([this] { keys_into(object_, u8pool()); });
        script_.push_back([this] { gesture_on("Image_spalt_links"); });
        script_.push_back([this] { gesture_on("Image_spalt_rechts"); });
        script_.push_back([this] { gesture_on("Image_blxv"); });
        script_.push_back([this] { proposal_button(); });
        script_.push_back([this] { gesture_on("balkenbild"); });
        script_.push_back([this] { trigger_splitter_price(); });
        script_.push_back([this] { calc_splitter_price(); });
        script_.push_back([this] { open_level_window(); });
        script_.push_back([this] { calc_levels(); });
        script_.push_back([this] { gesture_on("Volumenstrom"); });
        script_.push_back([this] { gesture_on("Label13"); });
        script_.push_back([this] { open_study(); });
        script_.push_back([this] { print(0); });
        script_.push_back([this] { print(1); });
        script_.push_back([this] { print(2); });
        // A digit typed into a list searches it through its popup's view,
        // which each list creates on first use.
        for (QComboBox* c : lists_)
            script_.push_back([this, c] { key_in_list(c, Key{Qt::Key_1, "1", Qt::NoModifier, "1"}); });
        script_.push_back([this] { idle(); });
    }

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
    std::map<std::string, long> counts() const { return counts_; }

private:
    // What the action must lead to; filled by the action.
    struct Expectation {
        Recalc recalc = Recalc::none;
        std::optional<std::size_t> user_text;  // a band field the user typed into
        bool flow_event = false;   // typed or pasted into the volume flow
        int flow_key_presses = 0;  // key presses the flow field received
        bool flow_text_changed = false;
        bool errors_checked_elsewhere = false;  // print and tool windows
        int expected_messages = 0;
        std::string extra_failure;  // a check of the action itself failed
    };

    template <class T>
    T* need(const char* name) {
        T* w = window_->findChild<T*>(name);
        if (!w) setup_error_ += std::string("no widget ") + name + "; ";
        return w;
    }

    // --- random numbers
    std::uint64_t next() { return rng_(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // --- snapshot
    static QString widget_text(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        return {};
    }

    Shown snapshot() const {
        Shown s;
        for (std::size_t i = 0; i < kTexts; ++i) s.texts[i] = widget_text(text_widgets_[i]);
        const std::array<QTableWidget*, 3> grids{window_->proposal_window()->grid_blx(),
                                                 window_->proposal_window()->grid_dmq(),
                                                 window_->proposal_window()->grid_dmqk()};
        for (std::size_t g = 0; g < 3; ++g) {
            QTableWidget* t = grids[g];
            s.grids[g].reserve(static_cast<std::size_t>(t->rowCount() * t->columnCount()));
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    s.grids[g].push_back(t->item(r, c) ? t->item(r, c)->text() : QString());
        }
        s.dmq_info = !dmq_info_->isHidden();
        s.dmqk_info = !dmqk_info_->isHidden();
        s.gap_check = !label18_->isHidden();
        s.gap_warning = !label20_->isHidden();
        s.variable_print = print_blxv_->isEnabled();
        return s;
    }

    // --- actions ------------------------------------------------------------

    void describe(const std::string& d) { description_ = d; }

    void dclick(const char* name) {
        QWidget* w = window_->findChild<QWidget*>(name);
        describe(std::string("double-click ") + name);
        QTest::mouseDClick(w, Qt::LeftButton);
    }

    void click_button(const char* name, QWidget* in = nullptr) {
        QWidget* w = (in ? in : window_)->findChild<QWidget*>(name);
        describe(std::string("click ") + name);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    static std::string key_text_description(const QString& text) {
        std::ostringstream o;
        for (QChar c : text) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7f) o << static_cast<char>(c.unicode());
            else o << "\\u" << std::hex << static_cast<unsigned>(c.unicode()) << std::dec;
        }
        return o.str();
    }

    struct Key {
        Qt::Key code;
        QString text;
        Qt::KeyboardModifiers mods;
        std::string name;
    };

    Key random_key(bool number_field) {
        const int r = below(100);
        auto printable = [](char16_t c, Qt::Key code, const std::string& name) {
            return Key{code, QString(QChar(c)), Qt::NoModifier, name};
        };
        if (r < (number_field ? 40 : 25)) {
            const char c = static_cast<char>('0' + below(10));
            return printable(static_cast<char16_t>(c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), std::string(1, c));
        }
        if (r < (number_field ? 50 : 30)) return chance(50) ? printable(u',', Qt::Key_Comma, ",") : printable(u'.', Qt::Key_Period, ".");
        if (r < 62) return {Qt::Key_Backspace, QString(QChar(u'\b')), Qt::NoModifier, "Backspace"};
        if (r < 67) return {Qt::Key_Delete, QString(QChar(u'\x7f')), Qt::NoModifier, "Delete"};
        if (r < 75) {
            static const std::pair<Qt::Key, const char*> moves[] = {
                {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}, {Qt::Key_Home, "Home"},
                {Qt::Key_End, "End"},   {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"}};
            const auto& m = moves[below(6)];
            const bool shift = chance(30);
            return {m.first, QString(), shift ? Qt::ShiftModifier : Qt::NoModifier,
                    (shift ? "Shift+" : "") + std::string(m.second)};
        }
        if (r < 80) return chance(70) ? Key{Qt::Key_Return, "\r", Qt::NoModifier, "Return"}
                                      : Key{Qt::Key_Enter, "\r", Qt::KeypadModifier, "Enter"};
        if (r < 88) {
            // Letters, signs, blanks and a few characters beyond ASCII.
            static const char16_t others[] = {u'a', u'e', u'E', u'x', u'z', u'-', u'+', u' ', u'/', u'*', u'(',
                                              u'\u00e4', u'\u00df', u'\u20ac', u'\u00bd', u'\u0663', u'\uff11', u'#'};
            const char16_t c = others[below(static_cast<int>(std::size(others)))];
            const Qt::Key code = (c >= u'a' && c <= u'z') ? static_cast<Qt::Key>(Qt::Key_A + (c - u'a'))
                                 : c == u'E'              ? Qt::Key_E
                                 : c == u'-'              ? Qt::Key_Minus
                                 : c == u'+'              ? Qt::Key_Plus
                                 : c == u' '              ? Qt::Key_Space
                                                          : Qt::Key_unknown;
            return {code, QString(QChar(c)), Qt::NoModifier, "'" + key_text_description(QString(QChar(c))) + "'"};
        }
        if (r < 96) {
            // Control characters as Ctrl+letter types them: select all,
            // copy, cut, paste, undo, redo and others; now and then
            // without text, as some platforms send them.
            static const char letters[] = {'a', 'c', 'x', 'v', 'z', 'y', 'h', 'i', 'm', 'u', 'k', 'e'};
            const char l = letters[below(static_cast<int>(std::size(letters)))];
            const bool with_text = chance(85);
            return {static_cast<Qt::Key>(Qt::Key_A + (l - 'a')),
                    with_text ? QString(QChar(static_cast<char16_t>(l - 'a' + 1))) : QString(), Qt::ControlModifier,
                    std::string("Ctrl+") + l + (with_text ? "" : " (no text)")};
        }
        if (r < 98) return {Qt::Key_Tab, "\t", Qt::NoModifier, "Tab"};
        return {Qt::Key_Escape, QString(QChar(u'\x1b')), Qt::NoModifier, "Escape"};
    }

    // Where the user's click put the cursor before typing.
    std::string place_cursor(QLineEdit* e) {
        const int len = static_cast<int>(e->text().size());
        const int r = below(100);
        if (r < 25) {
            e->selectAll();
            return "all selected";
        }
        if (r < 35 && len > 0) {
            const int a = below(len + 1), b = below(len + 1);
            e->setSelection(std::min(a, b), std::abs(a - b));
            return "selection " + std::to_string(std::min(a, b)) + "+" + std::to_string(std::abs(a - b));
        }
        const int pos = r < 70 ? len : below(len + 1);
        e->setCursorPosition(pos);
        return "cursor " + std::to_string(pos);
    }

    int send_key(QWidget* w, const Key& k) {
        QTest::sendKeyEvent(QTest::Click, w, k.code, k.text, k.mods);
        // Shift and Ctrl arrive as key presses of their own first.
        return 1 + ((k.mods & Qt::ShiftModifier) ? 1 : 0) + ((k.mods & Qt::ControlModifier) ? 1 : 0);
    }

    void note_field_change(QLineEdit* e, const QString& before) {
        const bool changed = e->text() != before;
        expect_.recalc = changed ? Recalc::all : Recalc::all_or_none;
        if (e == edit_vol_) {
            expect_.flow_event = true;
            expect_.flow_text_changed = changed;
        }
    }

    void type_into_number_field(QLineEdit* e) {
        const std::string where = place_cursor(e);
        const Key k = random_key(true);
        const QString before = e->text();
        e->setFocus();
        // The flow message repeats on every key while the stored flow is
        // above the limit.
        const bool flow_too_large = window_->engine().volume_flow > calc::volume_flow_limit;
        const int presses = send_key(e, k);
        describe("key " + k.name + " into " + e->objectName().toStdString() + " " + quoted(before) + " (" + where +
                 ") -> " + quoted(e->text()));
        note_field_change(e, before);
        if (e == edit_vol_) {
            expect_.flow_key_presses = presses;
            if (flow_too_large) expect_.expected_messages += presses;
            // Enter moves on to the width list, unless the flow is too large.
            if ((k.code == Qt::Key_Return || k.code == Qt::Key_Enter) &&
                window_->focusWidget() != (flow_too_large ? static_cast<QWidget*>(edit_vol_) : lists_[0]))
                expect_.extra_failure = "Enter in the volume flow: focus on " +
                                        (window_->focusWidget() ? window_->focusWidget()->objectName().toStdString()
                                                                : std::string("nothing"));
        }
    }

    QString random_number_text(QLineEdit* e) {
        const bool count = e->objectName() == "edit_n_kulv";
        if (count && chance(40)) return QString::number(below(10));
        if (count && chance(60)) {
            static const char* counts[] = {"0", "1", "2", "3", "5", "255", "256", "999999", "-1", "2,5", "", "1E2"};
            return counts[below(static_cast<int>(std::size(counts)))];
        }
        const int r = below(100);
        if (r < 55) {
            // A plain number: up to six digits, maybe a decimal comma.
            QString t = QString::number(below(e == edit_vol_ ? 120000 : 4000));
            if (chance(25)) t += "," + QString::number(below(100));
            return t;
        }
        static const char* pool[] = {
            "", "0", "1", "-5", ",", ".", "1,5", "1.5", "1,2,3", "abc", "1E5", "1e5", "5E4", "1E308", "1E309",
            "9E999", "1E-999", "1E-5", "-0", "+7", " 42 ", "0,0001", "00012", "5000x", "x5000", " ", ",5", "5,",
            "E5", "1E", "--1", "90000", "90001", "100000000", "0,5", "99999999999999999999", "nan", "inf"};
        if (r < 90) return QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
        if (r < 94) return QString::fromUtf8("\u0663\u0660\u0660");  // digits of another script
        // Very long texts.
        const int n = 50 + below(400);
        if (chance(50)) return QString(n, QChar(u'9'));
        return "1," + QString(n, QChar(u'0')) + "1";
    }

    // A number the field's calculation accepts (a count of 0 to 255 for
    // the splitter count).
    bool holds_a_value(QLineEdit* e) const {
        try {
            if (e->objectName() != "edit_n_kulv") {
                (void)calc::str_to_float(e->text().toStdString());
                return true;
            }
            const int n = calc::str_to_int(e->text().toStdString());
            return n >= 0 && n <= 255;
        } catch (const calc::CalcError&) {
            return false;
        }
    }

    void paste_into_number_field(QLineEdit* e, bool correct = false) {
        const QString before = e->text();
        const int most = e == edit_vol_ ? 20000 : e->objectName() == "edit_n_kulv" ? 8 : 3000;
        const QString t = correct ? QString::number(1 + below(most)) : random_number_text(e);
        e->setText(t);  // as a mouse paste would: not filtered
        describe("paste " + quoted(t) + " into " + e->objectName().toStdString() + " " + quoted(before) + " -> " +
                 quoted(e->text()));
        note_field_change(e, before);
    }

    std::vector<QLineEdit*> visible_number_fields() {
        std::vector<QLineEdit*> v;
        for (QLineEdit* e : number_fields_)
            if (e->isVisible()) v.push_back(e);
        return v;
    }

    std::vector<QLineEdit*> visible_band_fields() {
        std::vector<QLineEdit*> v;
        for (TextId id : calc::blxv_band_texts) {
            auto* e = qobject_cast<QLineEdit*>(text_widgets_[static_cast<std::size_t>(id)]);
            if (e && e->isVisible()) v.push_back(e);
        }
        return v;
    }

    void band_field_action() {
        auto fields = visible_band_fields();
        if (fields.empty()) return random_action();
        QLineEdit* e = fields[static_cast<std::size_t>(below(static_cast<int>(fields.size())))];
        const QString before = e->text();
        if (chance(60)) {
            const std::string where = place_cursor(e);
            const Key k = random_key(true);
            e->setFocus();
            send_key(e, k);
            describe("key " + k.name + " into band field " + e->objectName().toStdString() + " " + quoted(before) +
                     " (" + where + ") -> " + quoted(e->text()));
        } else {
            static const char* pool[] = {"0", "12", "33", "-4", "1,5", "1.5", "zwölf", "", "1E400", "99", ","};
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            e->setText(t);
            describe("paste " + quoted(t) + " into band field " + e->objectName().toStdString());
        }
        expect_.user_text = static_cast<std::size_t>(*calc::text_id(e->objectName().toStdString()));
    }

    static QString u8pool() {
        return QString::fromUtf8("Objekt Nr. 12 - Lüftung Halle 3, Bauteil \"Süd\" / ÄÖÜäöüß € ½ #(x)*+?");
    }

    void keys_into(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        // Character by character (QTest::keyClicks knows only ASCII).
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        describe("type " + quoted(text) + " into " + e->objectName().toStdString());
    }

    void object_field_action() {
        const QString before = object_->text();
        if (chance(80)) {
            const std::string where = place_cursor(object_);
            Key k = random_key(false);
            if (chance(50)) {
                const QString pool = u8pool();
                const QChar c = pool[below(static_cast<int>(pool.size()))];
                k = {Qt::Key_unknown, QString(c), Qt::NoModifier, "'" + key_text_description(QString(c)) + "'"};
            }
            object_->setFocus();
            send_key(object_, k);
            describe("key " + k.name + " into edit_objekt " + quoted(before) + " (" + where + ")");
        } else {
            static const char* pool[] = {"", "Halle 7", "Lüftung Süd", "x", "Objekt mit einem recht langen Namen 123"};
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            object_->setText(t);
            describe("paste " + quoted(t) + " into edit_objekt");
        }
    }

    // Free entries, variable panel, study menu, internal mode: what the
    // gestures must have done, followed alongside the window.
    struct Gestures {
        bool internal = false;
        bool armed_h_blx = false, armed_l_blx = false, armed_l_dmq = false, armed_l_dmqk = false;
        bool shown_h_blx = false, shown_l_blx = false, shown_l_dmq = false, shown_l_dmqk = false;
        bool study_armed = false, study_menu = false;
        bool unlock_1 = false, unlock_2 = false, panel_open = false;
    } g_;

    void pick() {
        const int l = below(static_cast<int>(lists_.size()));
        QComboBox* c = lists_[static_cast<std::size_t>(l)];
        const int i = below(c->count());
        c->setCurrentIndex(i);
        emit c->activated(i);
        describe("pick " + c->objectName().toStdString() + " item " + std::to_string(i) + " '" +
                 c->itemText(i).toStdString() + "'");
        picked(c);
    }

    // A key in a closed list: the arrows move, a digit searches; the list
    // reports a pick only when its item changed.
    void key_in_list(QComboBox* c, std::optional<Key> key = std::nullopt) {
        static const std::pair<Qt::Key, const char*> moves[] = {{Qt::Key_Up, "Up"},     {Qt::Key_Down, "Down"},
                                                                {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"},
                                                                {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"}};
        Key k;
        if (key) {
            k = *key;
        } else if (chance(60)) {
            const auto& m = moves[below(static_cast<int>(std::size(moves)))];
            k = {m.first, QString(), Qt::NoModifier, m.second};
        } else {
            const char d = static_cast<char>('0' + below(10));
            k = {static_cast<Qt::Key>(Qt::Key_0 + (d - '0')), QString(QChar(static_cast<char16_t>(d))), Qt::NoModifier,
                 std::string(1, d)};
        }
        const int before = c->currentIndex();
        c->setFocus();
        send_key(c, k);
        describe("key " + k.name + " in " + c->objectName().toStdString() + " (item " + std::to_string(before) +
                 " -> " + std::to_string(c->currentIndex()) + ")");
        if (c->currentIndex() != before) picked(c);
    }

    void picked(QComboBox* c) {
        expect_.recalc = Recalc::all;
        // A pick from a length or height list hides its free entry.
        if (c->objectName() == "Combo_h_blx") g_.armed_h_blx = g_.shown_h_blx = false;
        if (c->objectName() == "Combo_l_blx") g_.armed_l_blx = g_.shown_l_blx = false;
        if (c->objectName() == "Combo_l_dmq") g_.armed_l_dmq = g_.shown_l_dmq = false;
        if (c->objectName() == "Combo_l_dmqk") g_.armed_l_dmqk = g_.shown_l_dmqk = false;
    }

    void radio() {
        struct Group {
            const char* name;
            int items;
        };
        std::vector<Group> groups{{"blx_typ", 4}, {"dmq_typ", 3}};
        if (g_.panel_open) groups.push_back({"blxv_typ", 4});
        const Group& gr = groups[static_cast<std::size_t>(below(static_cast<int>(groups.size())))];
        const std::string name = std::string(gr.name) + "_" + std::to_string(below(gr.items));
        QTest::mouseClick(window_->findChild<QRadioButton*>(QString::fromStdString(name)), Qt::LeftButton);
        describe("click radio " + name);
        expect_.recalc = Recalc::all;
    }

    void gesture() {
        std::vector<const char*> targets{"balkenbild", "z_h_blx",      "z_l_blx",            "z_l_dmq",
                                         "z_l_dmqk",   "Label10",      "Label3",             "Label12",
                                         "Label4",     "Volumenstrom", "Label13",            "Image_spalt_links",
                                         "Image_spalt_rechts",         "z_b_blx",            "z_dn_dmq",
                                         "z_da_dmqk",  "Label17"};
        if (g_.panel_open) {
            targets.insert(targets.end(), {"Label16", "Label14", "schliessen"});
        } else {
            targets.insert(targets.end(), {"Image_blxv", "Image_blxv", "Image_blxv", "Image_spalt_links",
                                           "Image_spalt_rechts", "Image_spalt_rechts"});
        }
        gesture_on(targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))]);
    }

    void gesture_on(const std::string& t) {
        if (t == "schliessen") {
            click_button("schliessen");
            g_.unlock_1 = g_.unlock_2 = g_.panel_open = false;
            return;
        }
        dclick(t.c_str());
        if (t == "balkenbild") {
            g_.internal = !g_.internal;
            expect_.recalc = Recalc::all;
        } else if (t == "z_h_blx") {
            g_.armed_h_blx = true;
        } else if (t == "z_l_blx") {
            g_.armed_l_blx = true;
        } else if (t == "z_l_dmq") {
            g_.armed_l_dmq = true;
        } else if (t == "z_l_dmqk") {
            g_.armed_l_dmqk = true;
        } else if (t == "Label10" || t == "Label16") {
            show_free_entry(g_.shown_h_blx, g_.armed_h_blx);
        } else if (t == "Label3" || t == "Label14") {
            show_free_entry(g_.shown_l_blx, g_.armed_l_blx);
        } else if (t == "Label12") {
            show_free_entry(g_.shown_l_dmq, g_.armed_l_dmq);
        } else if (t == "Label4") {
            show_free_entry(g_.shown_l_dmqk, g_.armed_l_dmqk);
        } else if (t == "Volumenstrom") {
            g_.study_armed = true;
        } else if (t == "Label13") {
            g_.study_menu = g_.study_menu || g_.study_armed;
        } else if (t == "Image_spalt_links") {
            g_.unlock_1 = true;
        } else if (t == "Image_spalt_rechts") {
            g_.unlock_2 = g_.unlock_2 || g_.unlock_1;
        } else if (t == "Image_blxv") {
            if (g_.unlock_2) {
                g_.panel_open = true;
                expect_.recalc = Recalc::variable_only;
            }
        }
    }

    // A free entry that appears replaces its list value at once.
    void show_free_entry(bool& shown, bool armed) {
        if (shown || !(g_.internal || armed)) return;
        shown = true;
        expect_.recalc = Recalc::all;
    }

    void proposal_button() {
        click_button("Vorschlag_Button");
        expect_.recalc = Recalc::no_variable;
        if (window_->proposal_window()->isHidden()) expect_.extra_failure = "the proposal window is not shown";
    }

    void proposal_action() {
        const int r = below(10);
        if (r < 6) {
            proposal_button();
        } else if (r < 8) {
            click_button("vorschlag_close");
            if (!window_->proposal_window()->isHidden()) expect_.extra_failure = "the proposal window is still shown";
        } else if (window_->proposal_window()->isVisible()) {
            click_button("Button1", window_->proposal_window());
            if (!window_->proposal_window()->isHidden()) expect_.extra_failure = "the proposal window is still shown";
        } else {
            random_action();
        }
    }

    // Enter moves along the lists and back to the volume flow.
    void enter_in_list() {
        const std::size_t i = static_cast<std::size_t>(below(static_cast<int>(lists_.size())));
        QComboBox* c = lists_[i];
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        describe("Return in " + c->objectName().toStdString());
        QWidget* next = i + 1 < lists_.size() ? static_cast<QWidget*>(lists_[i + 1]) : edit_vol_;
        if (window_->focusWidget() != next) expect_.extra_failure = "Enter did not move on to " + next->objectName().toStdString();
    }

    // Level addition.
    void open_level_window() {
        window_->findChild<QAction*>("Pegeladdition1")->trigger();
        describe("menu Pegeladdition");
        if (window_->level_window()->isHidden()) expect_.extra_failure = "the level window is not shown";
    }

    std::vector<std::string> level_texts() const {
        std::vector<std::string> t;
        for (int i = 1; i <= 8; ++i)
            t.push_back(window_->level_window()
                            ->findChild<QLineEdit*>(QString("Edit%1").arg(i))
                            ->text()
                            .toStdString());
        return t;
    }

    // The level window's result must be what the calculation gives for the
    // fields, or stay with an error box when a field is no number.
    void expect_level_result(const std::vector<std::string>& texts, const QString& before) {
        expect_.errors_checked_elsewhere = true;
        const QString now = window_->level_window()->findChild<QLabel*>("Label1")->text();
        try {
            const std::string want = calc::pegeladdition(texts).text;
            if (now.toStdString() != want || dialogs_.errors != 0)
                expect_.extra_failure = "level sum " + quoted(now) + ", expected '" + want + "' and no error box";
        } catch (const calc::CalcError& e) {
            if (now != before || dialogs_.errors != 1)
                expect_.extra_failure = "level sum with '" + std::string(e.what()) + "': shows " + quoted(now) +
                                        " (was " + quoted(before) + "), " + std::to_string(dialogs_.errors) +
                                        " error boxes";
        }
    }

    void calc_levels() {
        const auto texts = level_texts();
        const QString before = window_->level_window()->findChild<QLabel*>("Label1")->text();
        QTest::mouseClick(window_->level_window()->findChild<QWidget*>("calc_Button"), Qt::LeftButton);
        describe("click Berechnung in the level window");
        expect_level_result(texts, before);
    }

    void level_action() {
        tools::LevelWindow* w = window_->level_window();
        if (w->isHidden()) return open_level_window();
        const int r = below(20);
        if (r < 9) {
            auto* e = w->findChild<QLineEdit*>(QString("Edit%1").arg(1 + below(8)));
            static const char* pool[] = {"50", "60", "0", "-10", "120,5", "1.5", "abc", "", "1E5", "1E400", "70",
                                         "85,3", "3"};
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            e->setText(t);
            describe("level field " + e->objectName().toStdString() + " := " + quoted(t));
        } else if (r < 14) {
            const int i = 1 + below(8);
            auto* e = w->findChild<QLineEdit*>(QString("Edit%1").arg(i));
            const auto texts = level_texts();
            const QString before = w->findChild<QLabel*>("Label1")->text();
            const Key k = random_key(true);
            e->setFocus();
            send_key(e, k);
            describe("key " + k.name + " in level field Edit" + std::to_string(i));
            if (i == 8 && k.code == Qt::Key_Return) expect_level_result(texts, before);
            else expect_.errors_checked_elsewhere = true;  // Enter elsewhere only moves on
            if (i != 8 && k.code == Qt::Key_Return && dialogs_.errors != 0)
                expect_.extra_failure = "Enter outside the last level field raised a box";
        } else if (r < 18) {
            calc_levels();
        } else {
            click_button("Button1", w);
            if (!w->isHidden()) expect_.extra_failure = "the level window is still shown";
        }
    }

    // Single splitter price.
    void trigger_splitter_price() {
        QAction* a = window_->findChild<QAction*>("Kulissenpreis1");
        describe("menu Kulissenpreis");
        if (a->isEnabled() != g_.internal) expect_.extra_failure = "Kulissenpreis enabled outside the internal mode";
        const bool was_shown = window_->splitter_price_window()->isVisible();
        a->trigger();
        if (window_->splitter_price_window()->isVisible() != (was_shown || g_.internal))
            expect_.extra_failure = "the splitter price window does not follow the internal mode";
    }

    void calc_splitter_price() {
        tools::SplitterPriceWindow* w = window_->splitter_price_window();
        auto text = [&](const char* n) { return w->findChild<QLineEdit*>(n)->text().toStdString(); };
        const std::string d = text("Edit_d_kul"), h = text("Edit_h_kul"), l = text("Edit_l_kul");
        auto* price = w->findChild<QLabel*>("lab_bp_kulisse");
        auto* price_x = w->findChild<QLabel*>("lab_bp_kulisse_x");
        const QString before = price->text(), before_x = price_x->text();
        QTest::mouseClick(w->findChild<QWidget*>("calc_kulisse"), Qt::LeftButton);
        describe("click Berechnen in the splitter price window (" + d + ", " + h + ", " + l + ")");
        expect_.errors_checked_elsewhere = true;
        try {
            const calc::SplitterPrice p = calc::kulissenpreis(d, h, l);
            if (price->text().toStdString() != p.text_pvc || price_x->text().toStdString() != p.text_ppsx ||
                dialogs_.errors != 0)
                expect_.extra_failure = "splitter price " + quoted(price->text()) + " / " + quoted(price_x->text()) +
                                        ", expected '" + p.text_pvc + "' / '" + p.text_ppsx + "'";
        } catch (const calc::CalcError& e) {
            if (price->text() != before || price_x->text() != before_x || dialogs_.errors != 1)
                expect_.extra_failure = "splitter price fault '" + std::string(e.what()) + "' not shown as one box";
        }
    }

    void splitter_price_action() {
        tools::SplitterPriceWindow* w = window_->splitter_price_window();
        if (w->isHidden()) return trigger_splitter_price();
        const int r = below(20);
        if (r < 10) {
            static const char* names[] = {"Edit_d_kul", "Edit_h_kul", "Edit_l_kul"};
            static const char* pool[] = {"200", "240", "100", "300", "500", "1000", "2000", "-200", "0", "abc",
                                         "",    "1,5", "1E5", "100000", "1E300", "7"};
            auto* e = w->findChild<QLineEdit*>(names[below(3)]);
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            e->setText(t);
            describe("splitter price field " + e->objectName().toStdString() + " := " + quoted(t));
        } else if (r < 18) {
            calc_splitter_price();
        } else {
            w->close();
            describe("close the splitter price window");
        }
    }

    void open_study() {
        describe("menu Studie Lw-DMQ");
        if (!my_calc_->menuAction()->isVisible()) return;
        window_->findChild<QAction*>("StudieLwDMQ1")->trigger();
        if (window_->study_window()->isHidden()) expect_.extra_failure = "the study window is not shown";
    }

    void study_action() {
        if (window_->study_window()->isVisible() && chance(50)) {
            window_->study_window()->close();
            describe("close the study window");
        } else {
            open_study();
        }
    }

    void link_action() {
        const app::WebLink& link = app::web_links[static_cast<std::size_t>(below(3))];
        opener_.works = chance(60);
        window_->findChild<QAction*>(link.name)->trigger();
        describe(std::string("menu ") + link.caption + (opener_.works ? "" : " (the desktop fails)"));
        expect_.expected_messages = opener_.works ? 0 : 1;
    }

    // A datasheet: route 0 a PDF file, 1 the preview, 2 the printer.
    void print(int route) {
        // The user may have changed the print options before.
        auto* options = window_->print_options_window();
        if (chance(30)) {
            auto* preis = options->findChild<QCheckBox*>("preisdruck");
            preis->setChecked(!preis->isChecked());
        }
        if (chance(20)) {
            auto* firm = options->findChild<QCheckBox*>("firmenangaben");
            firm->setChecked(!firm->isChecked());
        }
        static const char* kinds[] = {"blx_de", "blx_en", "blxv_de", "blxv_en", "dmq_de", "dmq_en", "dmqk_de", "dmqk_en"};
        const std::string kind = kinds[below(8)];
        QFile::remove(printing_.printer_file);
        const int r = below(10);
        QString pdf = dir_.filePath(QString("datenblatt_%1.pdf").arg(index_));
        if (r == 0) pdf.clear();
        if (r == 1) pdf = dir_.filePath("kein/ordner/datenblatt.pdf");
        printing_.pdf_file = pdf;
        printing_.confirm = chance(85);
        const int setups = printing_.setups, names = printing_.names, previews = printing_.previews;

        bool bands_ok = true;
        for (TextId id : calc::blxv_band_texts) try {
                (void)calc::str_to_float(widget_text(text_widgets_[static_cast<std::size_t>(id)]).toStdString());
            } catch (const calc::CalcError&) {
                bands_ok = false;
            }

        // The ways to each route: menu entries and the buttons of the panels
        // (those of the variable panel while it is shown and enabled).
        struct Way {
            std::string name;
            std::function<void()> go;
            bool enabled;
            calc::Family family;
        };
        // The family is named in the entry: "blxv" before "blx", "dmqk"
        // before "dmq", the English menu entries by their words.
        auto family_of = [](const std::string& n) {
            if (n.find("blxv") != std::string::npos) return calc::Family::blxv;
            if (n.find("dmqk") != std::string::npos || n.find("DMQK") != std::string::npos) return calc::Family::dmqk;
            if (n.find("dmq") != std::string::npos || n.find("DMQ") != std::string::npos) return calc::Family::dmq;
            return calc::Family::blx;
        };
        std::vector<Way> ways;
        auto menu = [&](const std::string& name) {
            auto* a = window_->findChild<QAction*>(QString::fromStdString(name));
            ways.push_back({"menu " + name, [a] { a->trigger(); }, a->isEnabled(), family_of(name)});
        };
        auto buttons = [&](std::initializer_list<const char*> names) {
            for (const char* n : names) {
                auto* b = window_->findChild<QPushButton*>(n);
                if (b && b->isVisible() && b->isEnabled())
                    ways.push_back({std::string("button ") + n, [b] { QTest::mouseClick(b, Qt::LeftButton); }, true,
                                    family_of(n)});
            }
        };
        if (route == 0) {
            menu("pdf_" + kind);
            buttons({"pdf_blx", "pdf_dmq", "pdf_dmqk", "pdf_blxv"});
        } else if (route == 1) {
            menu("preview_" + kind);
        } else {
            for (const char* n : {"KulissenschalldmpferBLX1", "RohrschalldmpferDMQ1", "RohrschalldmpfermitKernDMQK1",
                                  "attenuatorwithsplittersBLX1", "cylindricalattenuatorDMQ1",
                                  "cylindricalattenuatorwithpodDMQK1"})
                menu(n);
            buttons({"drucken_blx_de", "drucken_blx_en", "drucken_dmq_de", "drucken_dmq_en", "drucken_dmqk_de",
                     "drucken_dmqk_en", "drucken_blxv_de", "drucken_blxv_en"});
        }
        const Way& way = ways[static_cast<std::size_t>(below(static_cast<int>(ways.size())))];
        // A sheet whose family's last calculation failed (or never ran, or
        // left the variable panel without a gap) is refused before anything
        // else; a disabled entry does nothing at all.
        const calc::FamilyStatus& status = window_->engine().status(way.family);
        const bool refused = !status.current() ||
                             (way.family == calc::Family::blxv && !window_->engine().blxv_view.gap_ok);
        way.go();
        const std::string how = way.name;
        describe(how + (way.enabled ? "" : " (disabled)") + (refused ? " (refused)" : "") + " (file " +
                 (r == 0 ? "cancelled" : r == 1 ? "unwritable" : "ok") + ", printer " +
                 (printing_.confirm ? "confirmed" : "cancelled") + ")");
        expect_.errors_checked_elsewhere = true;
        std::string& f = expect_.extra_failure;
        const bool asked = printing_.setups != setups || printing_.names != names || printing_.previews != previews;
        if (!way.enabled) {
            if (dialogs_.errors != 0 || asked) f = "a disabled entry printed or showed a box";
            return;
        }
        if (refused) {
            if (dialogs_.errors != 1) f = "a sheet of a failed calculation must be refused with one box";
            if (asked) f = "the print of a failed calculation went on";
            return;
        }
        if (!bands_ok) {
            if (dialogs_.errors != 1) f = "a band field that is no number must stop the print with one box";
            if (printing_.setups != setups || printing_.names != names || printing_.previews != previews)
                f = "the print went on with a band field that is no number";
            return;
        }
        if (route == 0) {
            if (printing_.names != names + 1) f = "no file asked for";
            const int want_errors = r == 1 ? 1 : 0;
            if (dialogs_.errors != want_errors) f = "PDF: " + std::to_string(dialogs_.errors) + " error boxes";
            if (r >= 2 && !is_pdf(pdf)) f = "no PDF written";
            if (r >= 2) QFile::remove(pdf);
        } else if (route == 1) {
            if (printing_.previews != previews + 1) f = "no preview";
            if (dialogs_.errors != 0 || !is_pdf(printing_.printer_file)) f = "the preview painted no page";
        } else {
            if (printing_.setups != setups + 1) f = "no printer setup";
            if (dialogs_.errors != 0) f = "printer: error box";
            if (printing_.confirm != is_pdf(printing_.printer_file)) f = "printed although cancelled, or not printed";
        }
    }

    // Between actions the window's event loop runs now and then: paints,
    // deferred deletions, timers. It must come back.
    void idle() {
        auto fired = std::make_shared<bool>(false);
        QTimer::singleShot(0, [fired] { *fired = true; });
        QApplication::processEvents();
        describe("event loop");
        if (!*fired) expect_.extra_failure = "the event loop did not run a due timer";
    }

    void random_action() {
        const int r = below(1000);
        if (r < 2) {
            ++counts_["print"];
            return print(below(3));
        }
        if (r < 330) {
            ++counts_["key into number field"];
            auto f = visible_number_fields();
            return type_into_number_field(f[static_cast<std::size_t>(below(static_cast<int>(f.size())))]);
        }
        if (r < 460) {
            ++counts_["paste into number field"];
            auto f = visible_number_fields();
            // A user tends to correct a field that holds no number.
            for (QLineEdit* e : f)
                if (!holds_a_value(e) && chance(40)) return paste_into_number_field(e, true);
            return paste_into_number_field(f[static_cast<std::size_t>(below(static_cast<int>(f.size())))]);
        }
        if (r < 495) {
            if (visible_band_fields().empty()) return random_action();
            ++counts_["band field"];
            return band_field_action();
        }
        if (r < 520) {
            ++counts_["object field"];
            return object_field_action();
        }
        if (r < 650) {
            if (chance(25)) {
                ++counts_["key in a list"];
                return key_in_list(lists_[static_cast<std::size_t>(below(static_cast<int>(lists_.size())))]);
            }
            ++counts_["list pick"];
            return pick();
        }
        if (r < 710) {
            ++counts_["radio"];
            return radio();
        }
        if (r < 845) {
            ++counts_["gesture"];
            return gesture();
        }
        if (r < 870) {
            ++counts_["proposal"];
            return proposal_action();
        }
        if (r < 880) {
            ++counts_["Enter in a list"];
            return enter_in_list();
        }
        if (r < 920) {
            ++counts_["level window"];
            return level_action();
        }
        if (r < 950) {
            ++counts_["splitter price window"];
            return splitter_price_action();
        }
        if (r < 960) {
            ++counts_["study window"];
            return study_action();
        }
        if (r < 970) {
            ++counts_["web link"];
            return link_action();
        }
        ++counts_["event loop"];
        return idle();
    }

    // --- checks ---------------------------------------------------------------

    // The oracle for the result texts.
    //
    // The window computes in a fixed order: (the flow was read when its
    // field changed) the three proposal grids, then BLX, DMQ, DMQ-K and the
    // variable panel; a fault ends the calculation at the step where it
    // happens, and every text written before it stays on screen, every
    // text after it keeps what the screen showed. A fresh engine run on
    // the controls' current selection in the same order, stopping at the
    // same fault, therefore writes exactly the texts the window's last
    // calculation wrote, with the same contents. So after an action that
    // recalculates:
    //   shown[id] == fresh[id]     for every id the fresh run wrote,
    //   shown[id] == before[id]    for every id it did not write
    // (a family before the failing step is compared whole with the fresh
    // run, the failing family text by text up to the failing step, the
    // families after it with the screen before the action; a band field
    // of the variable panel typed into earlier counts as "before").
    // After an action that recalculates nothing (a gesture, a tool window,
    // a print, showing a free entry: the selection may change then without
    // a calculation), every text must be the one before the action.
    // The proposal grids follow the same rule cell by cell: the fresh
    // proposal starts from the cells shown before (a fill leaves the cells
    // it has no number for), so after its fills, complete or stopped by a
    // fault, it must equal the window's grids. They are not compared when
    // the flow text is no number: the window then fills for the flow it
    // read last, which no control holds any more. The variable panel's
    // warnings must follow its calculation when that completed, and stay
    // after an action that does not run it.
    // Which rule applies is known from the action: a pick, a type change,
    // the internal mode and every change of a field's text recalculate
    // everything; the proposal button all but the variable panel; opening
    // the panel only the panel; a field edit that left the text as it was
    // may have recalculated or not, and either outcome is accepted.
    std::string compare(const Shown& now, Recalc rule, const Fresh* f) const {
        std::ostringstream o;
        int reported = 0;
        for (std::size_t i = 0; i < kTexts; ++i) {
            if (expect_.user_text && *expect_.user_text == i) continue;
            const bool from_fresh = rule != Recalc::none && f->written.test(i);
            const QString want = from_fresh ? QString::fromStdString(f->engine.texts[static_cast<TextId>(i)])
                                            : before_.texts[i];
            if (now.texts[i] != want && reported++ < 6)
                o << "  " << calc::text_name(static_cast<TextId>(i)) << " shows " << quoted(now.texts[i])
                  << ", expected " << quoted(want) << (from_fresh ? " (fresh calculation)" : " (unchanged)") << "\n";
        }
        const bool grids_fresh = rule != Recalc::none && rule != Recalc::variable_only;
        if (grids_fresh && f->flow_read) {
            const std::array<const calc::Grid*, 3> g{&f->engine.proposal.grid_blx, &f->engine.proposal.grid_dmq,
                                                     &f->engine.proposal.grid_dmqk};
            for (std::size_t k = 0; k < 3; ++k)
                for (int r = 0; r < g[k]->rows(); ++r)
                    for (int c = 0; c < g[k]->cols(); ++c) {
                        const QString want = QString::fromStdString(g[k]->cell(c, r));
                        const QString& is = now.grids[k][static_cast<std::size_t>(r * g[k]->cols() + c)];
                        if (is != want && reported++ < 6)
                            o << "  proposal grid " << k << " cell " << r << "/" << c << " shows " << quoted(is)
                              << ", expected " << quoted(want) << "\n";
                    }
            if (now.dmq_info != f->engine.proposal.dmq_info || now.dmqk_info != f->engine.proposal.dmqk_info)
                o << "  proposal info labels do not follow the fill\n";
        } else if (rule == Recalc::none || rule == Recalc::variable_only) {
            if (now.grids != before_.grids || now.dmq_info != before_.dmq_info || now.dmqk_info != before_.dmqk_info)
                o << "  the proposal changed without a calculation\n";
        }
        // The variable panel's warnings and its print entries exist only
        // while the panel is open.
        const bool variable_fresh = rule == Recalc::all || rule == Recalc::variable_only;
        const bool open = g_.panel_open;
        if (!open) {
            if (now.gap_check || now.gap_warning || now.variable_print)
                o << "  the closed variable panel shows its warnings or print entries\n";
        } else if (variable_fresh && f->variable_done) {
            const calc::BlxvView& v = f->engine.blxv_view;
            if (now.gap_check != !v.gap_ok || now.variable_print != v.gap_ok || now.gap_warning != v.gap_warning)
                o << "  the variable panel's warnings do not follow its calculation\n";
        } else if (rule == Recalc::none || rule == Recalc::no_variable) {
            if (now.gap_check != before_.gap_check || now.gap_warning != before_.gap_warning ||
                now.variable_print != before_.variable_print)
                o << "  the variable panel's warnings changed without its calculation\n";
        }
        return o.str();
    }

    // The oracle computes what read_selection() returns; that is read here
    // once more from the controls themselves, so that a wrong reading
    // cannot hide behind it.
    int checked_item(const char* group, int items) const {
        for (int i = 0; i < items; ++i)
            if (window_->findChild<QRadioButton*>(QString("%1_%2").arg(group).arg(i))->isChecked()) return i;
        return -1;
    }

    std::string selection_difference(const calc::Selection& sel) const {
        std::ostringstream o;
        auto field = [&](const char* what, const std::string& got, const QString& want) {
            if (got != want.toStdString()) o << "read_selection " << what << " '" << got << "', the field holds " << quoted(want) << "\n";
        };
        auto index = [&](const char* what, int got, int want) {
            if (got != want) o << "read_selection " << what << " " << got << ", the control says " << want << "\n";
        };
        auto free = [&](const char* what, const std::optional<std::string>& got, QLineEdit* e) {
            if (got.has_value() == e->isHidden())
                o << "read_selection " << what << (got ? " set although the field is hidden" : " missing") << "\n";
            else if (got) field(what, *got, e->text());
        };
        field("volume_flow", sel.volume_flow, edit_vol_->text());
        index("blx.variant", sel.blx.variant, checked_item("blx_typ", 4));
        index("blx.width_index", sel.blx.width_index, lists_[0]->currentIndex());
        index("blx.height_index", sel.blx.height_index, lists_[1]->currentIndex());
        index("blx.length_index", sel.blx.length_index, lists_[2]->currentIndex());
        free("blx.free_height", sel.blx.free_height, free_h_blx_);
        free("blx.free_length", sel.blx.free_length, free_l_blx_);
        index("dmq.packing", sel.dmq.packing, checked_item("dmq_typ", 3));
        index("dmq.dn_index", sel.dmq.dn_index, lists_[3]->currentIndex());
        index("dmq.length_index", sel.dmq.length_index, lists_[4]->currentIndex());
        free("dmq.free_length", sel.dmq.free_length, free_l_dmq_);
        index("dmqk.dn_index", sel.dmqk.dn_index, lists_[5]->currentIndex());
        index("dmqk.length_index", sel.dmqk.length_index, lists_[6]->currentIndex());
        free("dmqk.free_length", sel.dmqk.free_length, free_l_dmqk_);
        index("blxv.thickness", sel.blxv.thickness, checked_item("blxv_typ", 4));
        field("blxv.b", sel.blxv.b, number_fields_[5]->text());
        field("blxv.h", sel.blxv.h, number_fields_[6]->text());
        field("blxv.l", sel.blxv.l, number_fields_[7]->text());
        field("blxv.n", sel.blxv.n, number_fields_[8]->text());
        return o.str();
    }

    static bool shows_no_number(const QString& s) {
        return s.contains("nan", Qt::CaseInsensitive) || s.contains("inf", Qt::CaseInsensitive);
    }

    std::string check() {
        std::ostringstream o;
        if (!window_ || !window_->isVisible()) return "the main window is gone\n";
        if (!stray_windows_.empty())
            for (const std::string& s : stray_windows_) o << "a window was shown behind the Dialogs: " << s << "\n";
        if (QApplication::activeModalWidget()) o << "a modal window is open\n";
        if (QApplication::activePopupWidget()) o << "a popup is open\n";
        if (!expect_.extra_failure.empty()) o << expect_.extra_failure << "\n";

        const Shown now = snapshot();
        const calc::Selection sel = window_->read_selection();
        o << selection_difference(sel);

        // The texts.
        Recalc rule = expect_.recalc;
        std::unique_ptr<Fresh> fresh;
        if (rule != Recalc::none)
            fresh = fresh_calculation(sel, rule == Recalc::all_or_none ? Recalc::all : rule, before_);
        std::string diff;
        if (rule == Recalc::all_or_none) {
            const std::string as_none = compare(now, Recalc::none, fresh.get());
            diff = as_none.empty() ? "" : compare(now, Recalc::all, fresh.get());
            if (!diff.empty()) diff = "neither unchanged nor recalculated:\n" + diff;
        } else {
            diff = compare(now, rule, fresh.get());
        }
        o << diff;
        // (A band field of the variable panel holds what the user typed
        // until the calculation writes it.)
        auto typed_by_user = [&](std::size_t i) {
            const bool band = i >= static_cast<std::size_t>(calc::blxv_band_texts.front()) &&
                              i <= static_cast<std::size_t>(calc::blxv_band_texts.back());
            return band && !(fresh && rule != Recalc::none && fresh->written.test(i));
        };
        for (std::size_t i = 0; i < kTexts; ++i)
            if (!typed_by_user(i) && shows_no_number(now.texts[i]))
                o << calc::text_name(static_cast<TextId>(i)) << " shows " << quoted(now.texts[i]) << "\n";
        for (const auto& g : now.grids)
            for (const QString& c : g)
                if (shows_no_number(c)) o << "a proposal cell shows " << quoted(c) << "\n";

        // The boxes.
        if (!expect_.errors_checked_elsewhere) {
            const bool may_fail = fresh && fresh->failed;
            if (rule == Recalc::none && dialogs_.errors != 0) o << "error box without a calculation\n";
            if (rule == Recalc::all_or_none && dialogs_.errors != 0 && !may_fail)
                o << "error box although the calculation succeeds\n";
            if ((rule == Recalc::all || rule == Recalc::no_variable || rule == Recalc::variable_only) &&
                (dialogs_.errors > 0) != may_fail)
                o << (may_fail ? "no error box for the fault '" + fresh->error + "' in " + fresh->failed
                               : std::string("error box although the calculation succeeds"))
                  << "\n";
        }
        // The pod length warning comes once per length above the limit; a
        // pod calculation without such a length (or failing before it read
        // one) ends the series.
        const bool pod_warning = fresh && fresh->engine.dmqk_length_warning;
        const double pod_length = fresh ? fresh->engine.DMQK.l : 0;
        const bool pod_reached = fresh && !(fresh->failed && fails_before_the_pod(fresh->failed));
        const bool pod_started = pod_reached && (rule == Recalc::all || rule == Recalc::no_variable);
        if (pod_started) {
            const bool new_length = !warned_pod_length_ || *warned_pod_length_ != pod_length;
            if ((dialogs_.stops > 0) != (pod_warning && new_length))
                o << (dialogs_.stops > 0 ? "a" : "no") << " pod length warning (" << pod_length << " mm)\n";
        }
        if (!pod_started && dialogs_.stops > 0 && !(rule == Recalc::all_or_none && pod_warning))
            o << "a pod length warning without a pod calculation\n";
        if (pod_started || (pod_reached && rule == Recalc::all_or_none)) {
            if (pod_warning) warned_pod_length_ = pod_length;
            else warned_pod_length_.reset();
        }
        int messages = expect_.expected_messages;
        bool one_more_allowed = false;
        if (expect_.flow_event) {
            // A change reads the flow: the message when it is too large. A
            // typed character that replaced the same selected character left
            // the text as it was, but still reports a change (removal, then
            // insertion): the flow may have been read again, or not.
            bool too_large = false;
            try {
                too_large = calc::str_to_float(edit_vol_->text().toStdString()) > calc::volume_flow_limit;
            } catch (const calc::CalcError&) {
            }
            if (too_large && expect_.flow_text_changed) ++messages;
            if (too_large && !expect_.flow_text_changed) one_more_allowed = true;
        }
        if (dialogs_.messages != messages && !(one_more_allowed && dialogs_.messages == messages + 1))
            o << dialogs_.messages << " message boxes, expected " << messages << "\n";

        // The gestures.
        struct Vis {
            QWidget* w;
            bool shown;
            const char* name;
        };
        for (const Vis& v : {Vis{free_h_blx_, g_.shown_h_blx, "edit_h_blx"}, Vis{free_l_blx_, g_.shown_l_blx, "edit_l_blx"},
                             Vis{free_l_dmq_, g_.shown_l_dmq, "edit_l_dmq"},
                             Vis{free_l_dmqk_, g_.shown_l_dmqk, "edit_l_dmqk"},
                             Vis{box_blxv_, g_.panel_open, "Box_blxv"}})
            if (v.w->isHidden() == v.shown) o << v.name << (v.shown ? " hidden" : " shown") << "\n";
        if (window_->height() != (g_.panel_open ? 1000 : 695)) o << "window height " << window_->height() << "\n";
        if (window_->internal_mode() != g_.internal) o << "internal mode " << window_->internal_mode() << "\n";
        if (my_calc_->menuAction()->isVisible() != g_.study_menu) o << "study menu visibility\n";

        ++counts_[std::string("~ rule ") + recalc_name(rule)];
        if (fresh && fresh->failed) ++counts_[std::string("~ fresh calculation fails in ") + fresh->failed];
        if (dialogs_.errors) ++counts_["~ actions with an error box"];
        if (dialogs_.messages) ++counts_["~ actions with a message box"];
        if (dialogs_.stops) ++counts_["~ actions with the pod length warning"];
        if (g_.panel_open) ++counts_["~ actions with the variable panel open"];
        if (g_.internal) ++counts_["~ actions in internal mode"];
        if (g_.shown_h_blx || g_.shown_l_blx || g_.shown_l_dmq || g_.shown_l_dmqk)
            ++counts_["~ actions with a free entry shown"];

        const std::string failures = o.str();
        shown_ = now;
        if (failures.empty()) return {};
        std::ostringstream report;
        report << failures << "  (calculation rule " << recalc_name(rule);
        if (fresh && fresh->failed) report << "; the fresh calculation fails in " << fresh->failed << ": " << fresh->error;
        report << ")\n";
        for (const std::string& t : dialogs_.texts) report << "  box " << t << "\n";
        return report.str();
    }

    std::mt19937_64 rng_;
    QTemporaryDir dir_;
    RecordingDialogs dialogs_;
    RecordingPrinting printing_;
    FlakyOpener opener_;
    QPointer<app::MainWindow> window_;
    QTimer watchdog_;
    std::vector<std::string> stray_windows_;
    std::string setup_error_;

    QWidget* central_ = nullptr;
    std::array<QWidget*, kTexts> text_widgets_{};
    std::vector<QComboBox*> lists_;
    QLineEdit* edit_vol_ = nullptr;
    QLineEdit *free_h_blx_ = nullptr, *free_l_blx_ = nullptr, *free_l_dmq_ = nullptr, *free_l_dmqk_ = nullptr;
    std::vector<QLineEdit*> number_fields_;
    QLineEdit* object_ = nullptr;
    QWidget *box_blxv_ = nullptr, *label18_ = nullptr, *label20_ = nullptr, *print_blxv_ = nullptr;
    QWidget *dmq_info_ = nullptr, *dmqk_info_ = nullptr;
    QMenu* my_calc_ = nullptr;

    std::deque<std::function<void()>> script_;
    long index_ = 0;
    Shown shown_, before_;
    std::optional<double> warned_pod_length_;  // the pod length the window last warned about
    Expectation expect_;
    std::string description_;
    std::map<std::string, long> counts_;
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
