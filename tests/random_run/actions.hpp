// SPDX-License-Identifier: MIT
// The random run's actions: drawn from the seed, carried out on the main
// window through its widgets as a user would, each noting what it must lead
// to (see Expectation) and following the hidden gestures' state.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "random_run/oracle.hpp"

class QComboBox;
class QLineEdit;
class QMenu;
class QTemporaryDir;
class QWidget;

namespace app {
class MainWindow;
}

namespace test_support {
class RecordingDialogs;
class RecordingOpener;
class RecordingPrinting;
}  // namespace test_support

namespace random_run {

// The window's controls the run acts on and reads, found once by name.
struct Controls {
    explicit Controls(app::MainWindow& window);

    // What is missing, empty when every control was found.
    std::string missing;

    app::MainWindow* window;
    std::array<QWidget*, kTexts> text_widgets{};  // by text id, the study window's too
    std::vector<QComboBox*> lists;  // the seven size lists, in the window's Enter order
    QLineEdit* edit_vol = nullptr;
    QLineEdit *free_h_blx = nullptr, *free_l_blx = nullptr, *free_l_dmq = nullptr, *free_l_dmqk = nullptr;
    std::vector<QLineEdit*> number_fields;  // flow, free entries, then the variable panel's b, h, l, n
    QLineEdit* object = nullptr;
    QWidget *box_blxv = nullptr, *label18 = nullptr, *label20 = nullptr, *print_blxv = nullptr;
    QWidget *dmq_info = nullptr, *dmqk_info = nullptr;
    QMenu* my_calc = nullptr;

    // What the window shows now.
    Shown snapshot() const;

private:
    template <class T>
    T* need(const char* name);
};

// The text of a label or a line edit; empty for any other widget.
QString widget_text(QWidget* w);

// Free entries, variable panel, study menu, internal mode: what the
// gestures must have done, followed alongside the window.
struct Gestures {
    bool internal = false;
    bool armed_h_blx = false, armed_l_blx = false, armed_l_dmq = false, armed_l_dmqk = false;
    bool shown_h_blx = false, shown_l_blx = false, shown_l_dmq = false, shown_l_dmqk = false;
    bool study_armed = false, study_menu = false;
    bool unlock_1 = false, unlock_2 = false, panel_open = false;
};

// How often each kind of action and outcome came up, for the summary.
using Tally = std::map<std::string, long>;

class Actions {
public:
    // The boxes, print questions and links of the actions go to the
    // doubles the window was built with; PDF files go into `dir`.
    Actions(std::uint64_t seed, const Controls& controls, test_support::RecordingDialogs& dialogs,
            test_support::RecordingPrinting& printing, test_support::RecordingOpener& opener, const QTemporaryDir& dir,
            Tally& tally);
    ~Actions();

    // The first actions: every window, every print route and every field
    // once, so that what a first use loads (fonts, glyphs, the PDF engine,
    // the windows' backing stores) is loaded before memory is measured.
    void queue_warm_up();

    // Plays action number `index`: the next queued one, else a random one.
    void play(long index);

    // Of the action played last.
    const Expectation& expectation() const;
    const std::string& description() const;

    const Gestures& gestures() const;

private:
    class Player;
    std::unique_ptr<Player> player_;
};

}  // namespace random_run
