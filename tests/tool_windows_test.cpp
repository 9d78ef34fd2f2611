// SPDX-License-Identifier: MIT
// The tool windows of the main menu: level addition, single splitter price,
// the self-noise study, and the web links.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <functional>
#include <vector>

#include "app/mainwindow.hpp"
#include "calc/catalog.hpp"
#include "support/recording_doubles.hpp"
#include "tools/help_window.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/selection_window.hpp"
#include "tools/spectra_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"
#include "widgets/links.hpp"
#include "widgets/ui_language.hpp"

namespace {

// Each test gets a fresh, shown main window whose boxes and web links go to the recording doubles.
// `window` is declared last, so it is destroyed before the doubles it refers to.
class ToolWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<app::MainWindow>(boxes, nullptr, &opener);
        window->start();
        window->show();
        // Lets the show settle before tests read sizes, visibility and focus.
        QApplication::processEvents();
    }
    // Looks an action up by object name; null when there is none.
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    // Finds a child of type T anywhere below `parent`. A missing one adds a non-fatal failure
    // naming it, and null is returned.
    template <class T = QWidget>
    T* in(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Fills Edit1, Edit2 and so on in order; fields after the list keep their text. For example,
    // {"90", ""} changes only the first two fields.
    void set_levels(std::initializer_list<const char*> levels) {
        int i = 1;
        for (const char* l : levels) in<QLineEdit>(window->level_window(), ("Edit" + std::to_string(i++)).c_str())->setText(l);
    }
    // The level window's Label1, where the computed sum is shown.
    std::string result() { return in<QLabel>(window->level_window(), "Label1")->text().toStdString(); }

    test_support::RecordingDialogs boxes;
    test_support::RecordingOpener opener;
    std::unique_ptr<app::MainWindow> window;
};

}  // namespace

TEST_F(ToolWindowsTest, LevelAdditionOpensWithItsStartTexts) {
    tools::LevelWindow* w = window->level_window();
    EXPECT_TRUE(w->isHidden());
    // The window exists but stays hidden until its menu action runs.
    action("Pegeladdition1")->trigger();
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(w->windowTitle().toStdString(), "Pegeladdition");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->size(), QSize(322, 271));
    EXPECT_EQ(w->focusWidget(), in(w, "Edit1"));
    EXPECT_EQ(in(w, "Label1")->size(), QSize(40, 20));
    const char* start[] = {"50", "50", "0", "0", "0", "0", "0", "0"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(in<QLineEdit>(w, ("Edit" + std::to_string(i + 1)).c_str())->text().toStdString(), start[i]);
    // The start values 50 and 50 already show their sum. Two equal levels add about 3 dB, so the
    // result is 53.
    EXPECT_EQ(result(), "53");
    const QString help = in<QPlainTextEdit>(w, "Memo1")->toPlainText();
    EXPECT_TRUE(help.startsWith(QString::fromUtf8("Pegeladdition:\nDie Berechnung eines Summenpegels \n")));
    EXPECT_TRUE(help.contains(QString::fromUtf8("\n2 gleiche Pegel ergeben eine \nErhöhung um 3dB.\n")));
    EXPECT_EQ(in<QPushButton>(w, "calc_Button")->text().toStdString(), "&Berechnung");
    EXPECT_EQ(in<QPushButton>(w, "Button1")->text().toStdString(), "Ende (Alt &X)");
}

TEST_F(ToolWindowsTest, LevelAdditionFigures) {
    action("Pegeladdition1")->trigger();
    struct Case {
        std::initializer_list<const char*> levels;
        const char* shown;
    };
    // Eight levels of 60 add 10·log10(8) ≈ 9 dB, giving 69. With 80 and 70, the 70 adds only about
    // 0.4 dB, so the shown value stays 80.
    for (const Case& c : {Case{{"0", "0", "0", "0", "0", "0", "0", "0"}, "10"},
                          Case{{"60", "60", "60", "60", "60", "60", "60", "60"}, "69"},
                          Case{{"80", "70", "0", "0", "0", "0", "0", "0"}, "80"},
                          Case{{"50", "50", "0", "0", "0", "0", "0", "0"}, "53"}}) {
        set_levels(c.levels);
        QTest::mouseClick(in(window->level_window(), "calc_Button"), Qt::LeftButton);
        EXPECT_EQ(result(), c.shown);
    }
    // A field that is no number: the message, and the previous result stays.
    set_levels({"90", ""});
    QTest::mouseClick(in(window->level_window(), "calc_Button"), Qt::LeftButton);
    // Exactly one message, which names the empty field. The label keeps the last computed value.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"'' ist kein gültiger Gleitkommawert"}));
    EXPECT_EQ(result(), "53");
    // Changing a field computes nothing by itself.
    set_levels({"90", "90"});
    // Only the button or Enter in the last field computes, so typing leaves 53 in place.
    EXPECT_EQ(result(), "53");
}

TEST_F(ToolWindowsTest, LevelAdditionNavigation) {
    action("Pegeladdition1")->trigger();
    tools::LevelWindow* w = window->level_window();
    auto field = [&](int i) { return in(w, ("Edit" + std::to_string(i)).c_str()); };
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    // Return and Down move to the next field, and Up moves to the previous one. Both ends wrap: Up
    // in field 1 reaches 8, and Down in field 8 reaches 1.
    const Case cases[] = {{1, Qt::Key_Return, 2}, {1, Qt::Key_Down, 2}, {1, Qt::Key_Up, 8}, {4, Qt::Key_Return, 5},
                          {4, Qt::Key_Up, 3},     {7, Qt::Key_Down, 8}, {8, Qt::Key_Down, 1}, {8, Qt::Key_Up, 7}};
    for (const Case& c : cases) {
        // Focus is set first so that the key lands in the field the case starts from.
        field(c.from)->setFocus();
        QTest::keyClick(field(c.from), c.key);
        EXPECT_EQ(w->focusWidget(), field(c.to)) << c.from << " " << c.key;
    }
    // Enter in the last field computes and returns to the first.
    set_levels({"80", "80", "0", "0", "0", "0", "0", "0"});
    field(8)->setFocus();
    QTest::keyClick(field(8), Qt::Key_Return);
    // Two levels of 80 give 83, computed by Enter alone without the button.
    EXPECT_EQ(result(), "83");
    EXPECT_EQ(w->focusWidget(), field(1));
}

TEST_F(ToolWindowsTest, LevelAdditionKeepsItsFieldsBetweenOpenings) {
    action("Pegeladdition1")->trigger();
    set_levels({"71"});
    // The end button hides the window; it is not destroyed, so its fields keep their text.
    QTest::mouseClick(in(window->level_window(), "Button1"), Qt::LeftButton);
    EXPECT_TRUE(window->level_window()->isHidden());
    action("Pegeladdition1")->trigger();
    EXPECT_EQ(in<QLineEdit>(window->level_window(), "Edit1")->text().toStdString(), "71");
    // 71 was typed but never computed, so the label still shows the start result.
    EXPECT_EQ(result(), "53");  // opening computes nothing
}

TEST_F(ToolWindowsTest, SplitterPriceOnlyInInternalMode) {
    EXPECT_FALSE(action("Kulissenpreis1")->isEnabled());
    // A double-click on this picture switches the internal mode on, and this is what enables the
    // splitter-price action.
    QTest::mouseDClick(window->findChild<QWidget*>("balkenbild"), Qt::LeftButton);
    ASSERT_TRUE(action("Kulissenpreis1")->isEnabled());
    action("Kulissenpreis1")->trigger();
    tools::SplitterPriceWindow* w = window->splitter_price_window();
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(w->windowTitle().toStdString(), "Kulissenpreis");
    EXPECT_EQ(w->size(), QSize(740, 365));
    EXPECT_EQ(in<QLabel>(w, "lab_bp_kulisse")->text().toStdString(), "Ergebnis");
    EXPECT_NE(in(w, "Image1"), nullptr);
    // It stays open when the internal mode goes off.
    QTest::mouseDClick(window->findChild<QWidget*>("balkenbild"), Qt::LeftButton);
    EXPECT_FALSE(action("Kulissenpreis1")->isEnabled());
    EXPECT_FALSE(w->isHidden());
}

TEST_F(ToolWindowsTest, SplitterPriceFiguresAndFaults) {
    tools::SplitterPriceWindow* w = window->splitter_price_window();
    // Sets thickness, height and length, then clicks the button, so each call is one computation.
    auto set = [&](const char* d, const char* h, const char* l) {
        in<QLineEdit>(w, "Edit_d_kul")->setText(d);
        in<QLineEdit>(w, "Edit_h_kul")->setText(h);
        in<QLineEdit>(w, "Edit_l_kul")->setText(l);
        QTest::mouseClick(in(w, "calc_kulisse"), Qt::LeftButton);
    };
    auto labels = [&] {
        return std::pair{in<QLabel>(w, "lab_bp_kulisse")->text().toStdString(),
                         in<QLabel>(w, "lab_bp_kulisse_x")->text().toStdString()};
    };
    struct Case {
        const char *d, *h, *l;
        const char *pvc, *ppsx;
    };
    // Each case gives both prices, one for the PVC/PPs build and one for PPsX.
    for (const Case& c : {Case{"200", "500", "2000", "BP-PVC,PPs = 449.- EUR", "BP-PPsX = 866.- EUR"},
                          Case{"240", "1000", "1000", "BP-PVC,PPs = 461.- EUR", "BP-PPsX = 856.- EUR"},
                          Case{"100", "500", "500", "BP-PVC,PPs = 200.- EUR", "BP-PPsX = 293.- EUR"}}) {
        set(c.d, c.h, c.l);
        EXPECT_EQ(labels(), std::pair(std::string(c.pvc), std::string(c.ppsx)));
    }
    // Holds the third case's labels; the two faulty inputs below must not change them.
    const auto before = labels();
    set("-200", "500", "2000");
    set("200", "abc", "2000");
    // One message per faulty input, in order: first the range check, then the number check.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Die Kulissendicke muss größer als 0 mm sein.",
                                                      "'abc' ist kein gültiger Gleitkommawert"}));
    EXPECT_EQ(labels(), before);
    set("300", "100000", "10000");  // six integer digits: the scientific form
    // Only the exponent suffix is checked, so the mantissa's digits do not matter.
    EXPECT_NE(labels().first.find("E5.- EUR"), std::string::npos) << labels().first;
}

TEST_F(ToolWindowsTest, StudyWindowMemoAndLabels) {
    tools::StudyWindow* w = window->study_window();
    EXPECT_EQ(w->windowTitle().toStdString(), "studie_lw_blx");
    EXPECT_EQ(w->size(), QSize(343, 290));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // Split on line breaks; the size check keeps the indices used below within range.
    const QStringList lines = in<QPlainTextEdit>(w, "Memo1")->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0].toStdString(), "es werden hier unterschiedliche berechnungen für das ");
    EXPECT_EQ(lines[3].toStdString(), "Siehe hierzu auch \"eigengeräusch.xls\" .");
    EXPECT_TRUE(lines[7].startsWith(QString(50, ' ') + "("));
    EXPECT_TRUE(lines[7].contains("BLX240"));
    EXPECT_EQ(lines[9].toStdString(), "3  Formel in VDI 2081 neue ausgabe");
    EXPECT_TRUE(lines[10].startsWith("4  ") && lines[10].contains("471"));
    // Rewritten by every splitter recalculation, also while hidden.
    EXPECT_TRUE(w->isHidden());
    // With the main window's start inputs, a recalculation writes both labels with a decimal
    // comma, even though the window was never shown.
    window->recalc_all();
    EXPECT_EQ(in<QLabel>(w, "Lab_lw_neu")->text().toStdString(), "Eigengeräusch 3 = 42,1 dB(A)");
    EXPECT_EQ(in<QLabel>(w, "Lab_lw_schi")->text().toStdString(), "Eigengeräusch 4 = 49,3 dB(A)");
}

TEST_F(ToolWindowsTest, WebLinks) {
    for (const widgets::WebLink& link : widgets::web_links) {
        // Each link must have a menu action of that name with the link's caption; a missing one
        // stops the test.
        QAction* a = action(link.name);
        ASSERT_NE(a, nullptr) << link.name;
        EXPECT_EQ(a->text().toStdString(), link.caption);
        a->trigger();
    }
    // Triggering the actions opens the links in list order. The comparison holds only while
    // `web_links` has exactly three entries.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{widgets::web_links[0].url, widgets::web_links[1].url, widgets::web_links[2].url}));
    EXPECT_TRUE(boxes.texts().empty());
    // An opener that fails: the message once per command, and the window
    // goes on working, also with the proposal window open.
    opener.works = false;
    // The proposal window is opened first, so that the failing link is tried while it is also
    // open.
    QTest::mouseClick(window->findChild<QWidget*>("Vorschlag_Button"), Qt::LeftButton);
    action("i_schall")->trigger();
    // The single failing command gives exactly one message.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Internetzugang klappt nicht ?\?!!"}));
    // After the failure the main window still recalculates successfully.
    EXPECT_TRUE(window->recalc_all());
}

// The guide opens from the INFO menu and with F1 wherever the focus is,
// and holds every chapter in either language.
TEST_F(ToolWindowsTest, HelpOpensFromTheMenuAndWithF1) {
    auto* flow = window->findChild<QLineEdit*>("Edit_vol");
    flow->setFocus();
    // F1 goes to a field of the main window, not to a menu, so the help has to open from wherever
    // the focus is.
    QTest::keyClick(flow, Qt::Key_F1);
    // The help window is found by its object name, so F1 must create or show the same window the
    // menu uses.
    tools::HelpWindow* help = window->findChild<tools::HelpWindow*>("hilfe");
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isHidden());
    EXPECT_EQ(help->windowTitle().toStdString(), "Hilfe");
    // Hidden again so that the menu action is seen to show it a second time.
    help->hide();
    action("Hilfe1")->trigger();
    EXPECT_FALSE(help->isHidden());

    struct Row {
        tools::HelpWindow::Language language;
        std::vector<const char*> chapters;
    };
    // Text fragments that one chapter of each language must contain. For example, "1,2" and "1.2"
    // tell the decimal separators apart.
    const Row rows[] = {
        {tools::HelpWindow::Language::german,
         {"Kurzanleitung", "Bauarten", "Spaltgeschwindigkeit", "1,2", "Vorschlag", "Auslegung nach Anforderung",
          "geschätzt", "Projekte", "silencer-cli", "Grenzen der Daten", "Tastatur", "Eingabetaste",
          "Breite des Kulissenschalldämpfers", "Strg+W"}},
        {tools::HelpWindow::Language::english,
         {"short guide", "silencer types", "Gap velocity", "1.2", "proposal", "Selection by requirement",
          "estimated", "Projects", "silencer-cli", "limits of the data", "Keyboard", "Enter",
          "splitter silencer's width", "Ctrl+W"}},
    };
    for (const Row& r : rows) {
        // Loads the guide in one language; the browser's plain text is then searched for each
        // fragment.
        help->show_guide(r.language);
        const std::string text = help->browser()->toPlainText().toStdString();
        for (const char* chapter : r.chapters) EXPECT_NE(text.find(chapter), std::string::npos) << chapter;
    }
}

// ---------------------------------------------------------------------------
// What every tool window does: Escape and Ctrl+W close it, never the main
// window; it opens inside the screen's free area, frame and all (on the
// laptop's screen as well, see tests/CMakeLists.txt).

namespace {

// A name for the trace messages and a function that opens the window and returns it.
struct ToolWindow {
    const char* name;
    std::function<QWidget*(app::MainWindow&)> open;
};

// Built once and shared by the tests below. The splitter-price and study windows are shown
// directly: the splitter-price action is disabled outside the internal mode.
const std::vector<ToolWindow>& tool_windows() {
    static const std::vector<ToolWindow> windows{
        {"Hilfe",
         [](app::MainWindow& w) {
             w.findChild<QAction*>("Hilfe1")->trigger();
             return static_cast<QWidget*>(w.help_window());
         }},
        {"Spektren vergleichen",
         [](app::MainWindow& w) {
             w.findChild<QAction*>("Spektren1")->trigger();
             return static_cast<QWidget*>(w.spectra_window());
         }},
        {"Vorschlag",
         [](app::MainWindow& w) {
             // The proposal opens from its button in the main window, not from a menu.
             QTest::mouseClick(w.findChild<QWidget*>("Vorschlag_Button"), Qt::LeftButton);
             return static_cast<QWidget*>(w.proposal_window());
         }},
        {"Pegeladdition",
         [](app::MainWindow& w) {
             w.findChild<QAction*>("Pegeladdition1")->trigger();
             return static_cast<QWidget*>(w.level_window());
         }},
        {"Auslegung nach Anforderung",
         [](app::MainWindow& w) {
             w.findChild<QAction*>("Auslegung1")->trigger();
             return static_cast<QWidget*>(w.selection_window());
         }},
        {"Kulissenpreis",
         [](app::MainWindow& w) {
             w.splitter_price_window()->show();
             return static_cast<QWidget*>(w.splitter_price_window());
         }},
        {"Studie",
         [](app::MainWindow& w) {
             w.study_window()->show();
             return static_cast<QWidget*>(w.study_window());
         }},
    };
    return windows;
}

// The window active, as after a click into it, and a key where its focus is.
void press_in(QWidget* window, const QKeySequence& keys) {
    // Both calls are made so the window counts as active even where the window manager ignores the
    // request. Shortcuts bound to the active window then reach it.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    // Falls back to the window itself when nothing in it holds the focus.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keySequence(target, keys);
    // Lets the close that the key causes take effect before visibility is checked.
    QApplication::processEvents();
}

}  // namespace

TEST_F(ToolWindowsTest, EscapeAndCtrlWCloseEveryToolWindowButNotTheMainWindow) {
    // Every tool window gets both keys. It is reopened before each key, so the second key also
    // starts from a visible window.
    for (const ToolWindow& t : tool_windows()) {
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            SCOPED_TRACE(std::string(t.name) + " " + keys.toString().toStdString());
            QWidget* w = t.open(*window);
            QApplication::processEvents();
            ASSERT_TRUE(w->isVisible());
            press_in(w, keys);
            EXPECT_FALSE(w->isVisible());
            // The key must close only the tool window, never the main window behind it.
            EXPECT_TRUE(window->isVisible());
        }
    }
    // In the main window neither key closes anything.
    auto* flow = window->findChild<QLineEdit*>("Edit_vol");
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        press_in(window.get(), keys);
        EXPECT_TRUE(window->isVisible()) << keys.toString().toStdString();
        EXPECT_EQ(flow->text().toStdString(), "5000");
    }
    // No box appears from any of these keys.
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(ToolWindowsTest, ToolWindowsOpenInsideTheScreen) {
    // The available geometry leaves out the panels and taskbars of the desktop.
    const QRect free = window->screen()->availableGeometry();
    for (const ToolWindow& t : tool_windows()) {
        SCOPED_TRACE(t.name);
        QWidget* w = t.open(*window);
        QApplication::processEvents();
        // The frame geometry includes the title bar and border, so these must fit as well.
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height() << " on " << free.width() << "x" << free.height();
        // Each window is closed before the next one opens, so none is placed next to another.
        w->close();
    }
}

// ---------------------------------------------------------------------------
// The proposal: each column as wide as its header in either language
// ("Height" is wider than "Höhe"), the grids inside their boxes and the
// boxes inside the window.
TEST_F(ToolWindowsTest, ProposalHeadersFitTheirColumnsInEitherLanguage) {
    QTest::mouseClick(window->findChild<QWidget*>("Vorschlag_Button"), Qt::LeftButton);
    tools::ProposalWindow* p = window->proposal_window();
    for (ui::Language language : {ui::Language::german, ui::Language::english}) {
        SCOPED_TRACE(language == ui::Language::german ? "German" : "English");
        // The language is global state, so the headers are relabelled in place; the event pass
        // lets the layout follow.
        ui::set_language(language);
        QApplication::processEvents();
        for (QTableView* g : {p->grid_blx(), p->grid_dmq(), p->grid_dmqk()}) {
            SCOPED_TRACE(g->objectName().toStdString());
            const QFontMetrics fm(g->font());
            int total = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                // The header texts are the model's row 0, not a QHeaderView, so they are measured
                // like any cell.
                const QString header = g->model()->index(0, c).data().toString();
                // The text starts two pixels in and must end before the grid line.
                EXPECT_LE(fm.horizontalAdvance(header) + 3, g->columnWidth(c)) << header.toStdString();
                // The column widths are summed to check that the whole row fits the visible area.
                total += g->columnWidth(c);
            }
            EXPECT_LE(total, g->viewport()->width()) << "the last column is cut";
            const QWidget* box = g->parentWidget();
            // The grid's geometry is in its parent's coordinates, so it is compared with the box's
            // own rectangle.
            EXPECT_TRUE(box->rect().contains(g->geometry())) << "the grid outside its box";
            EXPECT_TRUE(p->rect().contains(box->geometry())) << "the box outside the window";
        }
    }
    // Switches back to German so that later tests start in it, then checks that column 4 of the
    // splitter grid carries the German header again.
    ui::set_language(ui::Language::german);
    EXPECT_EQ(p->grid_blx()->model()->index(0, 4).data().toString().toStdString(), "Höhe");
}

// A double-click on a row of sizes sets the main window's panel to that
// size, as a candidate of the selection is taken over; the header and the
// separator rows are no size. A width the panel's list does not hold (a
// large flow) is said, and the panel stays as it was.
TEST_F(ToolWindowsTest, ProposalRowDoubleClickedSetsThePanel) {
    QTest::mouseClick(window->findChild<QWidget*>("Vorschlag_Button"), Qt::LeftButton);
    tools::ProposalWindow* p = window->proposal_window();
    // A click and then a double-click at the centre of the row's third cell, as a user's
    // double-click arrives.
    auto double_click = [](QTableView* g, int row) {
        const QPoint at = g->visualRect(g->model()->index(row, 2)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    };
    // A cell's text; size cells can carry padding, hence the trimmed() when they are compared.
    auto cell = [](QTableView* g, int row, int col) { return g->model()->index(row, col).data().toString(); };
    // The current text of a named list in the main window's panel.
    auto list = [&](const char* name) { return window->findChild<QComboBox*>(name)->currentText(); };
    struct Case {
        const char* what;
        QTableView* grid;
        int row;
        // The grid's columns of the sizes, and the panel's lists they go to.
        std::vector<std::pair<int, const char*>> sizes;
    };
    // Row numbers as the grids show them at the start flow. For example, splitter row 2 is the
    // 240/75 variant at 1000 mm.
    const Case cases[] = {
        {"splitter 240/75 at 1000 mm", p->grid_blx(), 2, {{3, "Combo_b_blx"}, {4, "Combo_h_blx"}, {5, "Combo_l_blx"}}},
        {"splitter 240/160 at 1500 mm", p->grid_blx(), 8, {{3, "Combo_b_blx"}, {4, "Combo_h_blx"}, {5, "Combo_l_blx"}}},
        {"cylindrical, large packing, 1500 mm", p->grid_dmq(), 7, {{3, "Combo_dn_dmq"}, {5, "Combo_l_dmq"}}},
        {"pod at 1500 mm", p->grid_dmqk(), 3, {{2, "Combo_dn_dmqk"}, {4, "Combo_l_dmqk"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        double_click(k.grid, k.row);
        // Each size column of the clicked row must now be the current entry of its panel list.
        for (auto [column, name] : k.sizes) EXPECT_EQ(list(name), cell(k.grid, k.row, column).trimmed()) << name;
    }
    // The variant and the packing of the rows are clicked as well.
    EXPECT_EQ(window->selection().blx.variant, 2);
    EXPECT_EQ(window->selection().dmq.packing, 2);
    EXPECT_TRUE(boxes.texts().empty());

    // Header and separator rows are no size.
    const presentation::Selection before = window->selection();
    // Row 0 holds the headers and row 5 a separator; neither may change the splitter selection.
    for (int row : {0, 5}) double_click(p->grid_blx(), row);
    EXPECT_EQ(window->selection().blx, before.blx);

    // A flow that needs more splitters than the width list holds: the
    // variant 240/75, whose widths end at 2520 mm.
    auto* flow = window->findChild<QLineEdit*>("Edit_vol");
    // Selecting all first makes the typed figure replace 5000 instead of being added to it.
    flow->selectAll();
    QTest::keyClicks(flow, "85000");
    // These assertions make sure row 2 is still 240/75 and its width lies past the last entry of
    // the variant's width list. Only then does the click below hit the case under test.
    ASSERT_EQ(cell(p->grid_blx(), 2, 2).toStdString(), "240/75");
    ASSERT_GT(cell(p->grid_blx(), 2, 3).trimmed().toDouble(), calc::blx_widths[1].back());
    const presentation::Selection large = window->selection();
    double_click(p->grid_blx(), 2);
    // The click gives one message and leaves the splitter selection as it was before.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Diese Größe führen die Auswahllisten des Hauptfensters nicht."}));
    EXPECT_EQ(window->selection().blx, large.blx);
}
