// SPDX-License-Identifier: MIT
// Projects in the main window, driven as a user drives them: positions taken
// over from the panels' context menus and the selection window, edited in
// the dock's table, undone and redone, saved and opened through Qt's own
// file dialog, printed, exported, the questions before unsaved changes
// would be lost, and the recovery file after a crash. Every box is a real
// QMessageBox answered from a timer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/mainwindow.hpp"
#include "app/position_dock.hpp"
#include "app/position_inputs.hpp"
#include "app/project_controller.hpp"
#include "app/project_output.hpp"
#include "calc/catalog.hpp"
#include "export/schedule_rows.hpp"
#include "presentation/selection_texts.hpp"
#include "print/project_pdf.hpp"
#include "print/qpainter_canvas.hpp"
#include "project/project_file.hpp"
#include "support/files.hpp"
#include "support/dialog_driver.hpp"
#include "support/recording_doubles.hpp"
#include "support/window_fixture.hpp"
#include "tools/candidate_model.hpp"
#include "tools/selection_window.hpp"
#include "widgets/ui_language.hpp"

namespace {

using test_support::button_with_role;
using test_support::DialogDriver;
using Json = project::Json;
using Col = app::ProjectModel::Column;

std::string read_all(const QString& path) {
    std::ifstream in(QFile::encodeName(path).constData(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_all(const QString& path, const std::string& bytes) {
    std::ofstream out(QFile::encodeName(path).constData(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A project file as a planner would write it: one position per family, one
// of them with a length that no list holds.
std::string sample_project(const std::string& name = "Neubau Labor") {
    return R"({"format": "silencer-project", "version": 1,
  "project": {"name": ")" +
           name + R"(", "object": "Halle 3"},
  "positions": [
    {"number": "2.01", "name": "Zuluft", "quantity": 2,
     "silencer": {"family": "blx", "flow": 7000, "variant": 2, "width": 800, "height": 1000, "length": 1500}},
    {"number": "2.02", "name": "Abluft", "quantity": 1,
     "silencer": {"family": "dmq", "flow": 3000, "packing": "groß-140", "dn": 400, "length": 1234}},
    {"number": "2.03", "name": "Technik", "quantity": 1,
     "silencer": {"family": "blxv", "flow": 4000, "thickness": 100, "width": 500, "height": 700, "length": 1200, "splitters": 2}},
    {"number": "2.04", "name": "Kaputt", "quantity": 1,
     "silencer": {"family": "dmqk", "flow": 2000, "dn": 333, "length": 1000}}
  ]})";
}

// Types a file name into Qt's own file dialog, titled as given, and
// presses Enter.
std::function<void(QFileDialog*)> type_file_name(const QString& path, const char* title) {
    return [path, title](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), title);
        test_support::type_file_name(d, path);
    };
}

class ProjectWindow : public test_support::RealWindowTest {
protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        window = make_window();
    }
    void TearDown() override {
        window.reset();
        RealWindowTest::TearDown();
    }

    template <class T = QWidget>
    T* w(const char* name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) {
        auto* a = window->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    app::ProjectController& project() { return window->project(); }
    app::ProjectModel& model() { return project().model(); }
    QTableView* table() { return w<QTableView>("positionen_tabelle"); }
    std::string cell(int row, int column) {
        return model().index(row, column).data().toString().toStdString();
    }
    std::string text(const char* label) { return w<QLabel>(label)->text().toStdString(); }
    std::string file_text() { return project::serialize_project(model().project()); }

    // answer_dialogs(), and then until an output of the project's document that was
    // started has ended (it runs beside the window).
    void settle() {
        answer_dialogs();
        for (int i = 0; i < 3000 && project().output_running(); ++i) QTest::qWait(20);
        EXPECT_FALSE(project().output_running()) << "the output did not end within a minute";
        QApplication::processEvents();
    }

    // Right-click on a panel and "Als Position übernehmen" in its menu.
    void take_over_by_menu(const char* panel) {
        driver.then<QMenu>([](QMenu* menu) {
            QAction* entry = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == QString::fromUtf8("Als Position übernehmen")) entry = a;
            ASSERT_NE(entry, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        });
        QWidget* box = w(panel);
        const QPoint at(40, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        settle();
    }

    // Picks a list entry as the mouse does.
    void pick(const char* list, int index) {
        auto* c = w<QComboBox>(list);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void type_flow(const char* keys) {
        auto* e = w<QLineEdit>("Edit_vol");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, keys);
    }

    // A click on a row of the list, as the user chooses a position.
    void click_row(int row) {
        activate();
        const QRect r = table()->visualRect(model().index(row, Col::family_column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The offscreen platform gives the window back its activation after a
    // popup or a box only when asked, as a window manager would.
    void activate() {
        if (QApplication::activeWindow() == window.get()) return;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Ctrl and a key with the keyboard in the list.
    void press_in_list(Qt::Key key) {
        activate();
        table()->setFocus();
        QTest::keyClick(table(), key, Qt::ControlModifier);
    }

    // Types into a cell through the table's own editor: double-click, the
    // text, Enter.
    void edit_cell(int row, int column, const QString& text) {
        activate();
        table()->scrollTo(model().index(row, column));
        const QRect r = table()->visualRect(model().index(row, column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, r.center());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Answers the next message box: its text is kept, `button` is clicked.
    void answer_box(QMessageBox::StandardButton button, std::string* text = nullptr) {
        driver.then<QMessageBox>([button, text](QMessageBox* box) {
            if (text) *text = box->text().toStdString();
            EXPECT_EQ(box->windowTitle().toStdString(), widgets::application_title);
            QAbstractButton* b = box->button(button);
            ASSERT_NE(b, nullptr) << "no such button";
            b->click();
        });
    }

    // Answers "Ja" to the file dialog's own question whether an existing
    // file is to be replaced.
    void confirm_replace() {
        driver.then<QMessageBox>([](QMessageBox* box) {
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            ASSERT_NE(yes, nullptr) << box->text().toStdString();
            yes->click();
        });
    }

    void save_as(const QString& path) {
        driver.then<QFileDialog>(type_file_name(path, "Projekt speichern unter"));
        action("projekt_speichern_unter")->trigger();
        settle();
    }
    void open_by_dialog(const QString& path) {
        driver.then<QFileDialog>(type_file_name(path, "Projekt öffnen"));
        action("projekt_oeffnen")->trigger();
        settle();
    }

    QString recovery_file() const { return dir.filePath("recovery/recovery-1.sdproj"); }

    std::unique_ptr<app::MainWindow> window;
};

}  // namespace

// The start makes no list: the menu is there, the dock is not.
TEST_F(ProjectWindow, StartHasTheMenuButNoListYet) {
    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) menus << a->text().remove(u'&');
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[0].toStdString(), "Datei");
    EXPECT_EQ(menus[1].toStdString(), "Projekt");
    EXPECT_FALSE(project().dock_made());
    EXPECT_EQ(window->findChild<QDockWidget*>("positionen"), nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Unbenannt[*] – Schalldämpfer aus Kunststoff");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(action("projekt_rueckgaengig")->isEnabled());

    // Shown from the menu, it is made empty; hidden again, the window
    // returns to its size.
    const int height = window->height();
    action("projekt_liste")->trigger();
    ASSERT_TRUE(project().dock_made());
    EXPECT_FALSE(project().dock()->isHidden());
    EXPECT_GT(window->height(), height);
    EXPECT_EQ(model().rowCount(), 0);
    action("projekt_liste")->trigger();
    EXPECT_TRUE(project().dock()->isHidden());
    EXPECT_EQ(window->height(), height);
}

// A project made in the window: two panels taken over, renamed, a quantity
// changed, undone and redone, saved through the file dialog, reopened.
TEST_F(ProjectWindow, MadeSavedAndReopened) {
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmq");
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_FALSE(project().dock()->isHidden());
    EXPECT_TRUE(window->isWindowModified());

    // What the panels held: the start-up sizes and the flow.
    const Json blx = {{"family", "blx"}, {"flow", 5000}, {"variant", 0}, {"width", 600}, {"height", 600}, {"length", 1000}};
    const Json dmq = {{"family", "dmq"}, {"flow", 5000}, {"packing", calc::default_dmq_packing},
                      {"dn", calc::dmq_diameters[calc::default_dmq_dn_index]}, {"length", 1000}};
    EXPECT_EQ(model().position(0).silencer, blx);
    EXPECT_EQ(model().position(1).silencer, dmq);
    EXPECT_EQ(cell(0, Col::number_column), "1.01");
    EXPECT_EQ(cell(1, Col::number_column), "1.02");
    EXPECT_EQ(cell(0, Col::quantity_column), "1");
    EXPECT_EQ(cell(0, Col::name_column), "");
    EXPECT_EQ(cell(0, Col::family_column), "BLX");
    EXPECT_EQ(cell(1, Col::family_column), "DMQ");
    // The list computes what the panel shows.
    EXPECT_EQ(cell(0, Col::designation_column), text("lab_bezeichnung_blx"));
    EXPECT_EQ(cell(1, Col::designation_column), text("lab_bezeichnung_dmq"));
    EXPECT_EQ(cell(0, Col::flow_column), "5000");
    for (int b = 0; b < 8; ++b)
        EXPECT_FALSE(cell(0, Col::first_band_column + b).empty()) << b;

    edit_cell(0, Col::name_column, QString::fromUtf8("Zuluft Halle 3"));
    edit_cell(1, Col::quantity_column, "3");
    EXPECT_EQ(cell(0, Col::name_column), "Zuluft Halle 3");
    EXPECT_EQ(cell(1, Col::quantity_column), "3");

    // Ctrl+Z and Ctrl+Y in the list.
    press_in_list(Qt::Key_Z);
    EXPECT_EQ(cell(1, Col::quantity_column), "1");
    EXPECT_EQ(cell(0, Col::name_column), "Zuluft Halle 3");
    press_in_list(Qt::Key_Y);
    EXPECT_EQ(cell(1, Col::quantity_column), "3");

    const QString path = dir.filePath("labor");  // the extension is added
    save_as(path);
    const QString saved = path + ".sdproj";
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(project().file(), QFileInfo(saved).absoluteFilePath());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle().toStdString(), "labor[*] – Schalldämpfer aus Kunststoff");
    const project::ReadResult read = project::parse_project(read_all(saved), "labor.sdproj");
    ASSERT_TRUE(read.project) << read.message;
    EXPECT_EQ(project::serialize_project(*read.project), file_text());
    const std::string made = file_text();

    // A new project (no question: nothing unsaved), then the file again.
    action("projekt_neu")->trigger();
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_TRUE(project().file().isEmpty());
    open_by_dialog(saved);
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(file_text(), made);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(action("projekt_rueckgaengig")->isEnabled()) << "opening starts a new undo history";
}

// Every change to the list is one undo step and comes back with redo; the
// panel's own typing is undone in the panel.
TEST_F(ProjectWindow, EveryChangeUndoesAndRedoes) {
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmqk");
    take_over_by_menu("Box_dmq");

    struct Change {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Change> changes{
        {"take over", [&] { action("position_Box_dmqk")->trigger(); }},
        {"duplicate", [&] {
             project().dock()->choose_row(1);
             QTest::mouseClick(w("duplizieren"), Qt::LeftButton);
         }},
        {"delete", [&] {
             project().dock()->choose_row(0);
             QTest::mouseClick(w("loeschen"), Qt::LeftButton);
         }},
        {"up", [&] {
             project().dock()->choose_row(2);
             QTest::mouseClick(w("nach_oben"), Qt::LeftButton);
         }},
        {"down", [&] {
             project().dock()->choose_row(0);
             QTest::mouseClick(w("nach_unten"), Qt::LeftButton);
         }},
        {"number", [&] { edit_cell(1, Col::number_column, "7.01"); }},
        {"name", [&] { edit_cell(2, Col::name_column, "Abluft"); }},
        {"quantity", [&] { edit_cell(0, Col::quantity_column, "12"); }},
        {"follow the panel", [&] {
             click_row(1);  // the pod position
             pick("Combo_l_dmqk", 2);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const std::string before = file_text();
        c.act();
        QApplication::processEvents();
        const std::string after = file_text();
        ASSERT_NE(after, before);
        project().dock()->choose_row(-1);
        press_in_list(Qt::Key_Z);
        EXPECT_EQ(file_text(), before);
        press_in_list(Qt::Key_Y);
        EXPECT_EQ(file_text(), after);
        // The menu's entries do the same.
        action("projekt_rueckgaengig")->trigger();
        EXPECT_EQ(file_text(), before);
        action("projekt_wiederholen")->trigger();
        EXPECT_EQ(file_text(), after);
    }
    // Typing into a panel's field and Ctrl+Z there: the field's text comes
    // back, the list keeps what it has.
    project().release();
    const std::string list = file_text();
    auto* flow = w<QLineEdit>("Edit_vol");
    activate();
    type_flow("8000");
    ASSERT_EQ(flow->text().toStdString(), "8000");
    QTest::keyClick(flow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(flow->text().toStdString(), "8000");
    EXPECT_EQ(file_text(), list);
}

// A wrong entry in the list is refused with a message and changes nothing.
TEST_F(ProjectWindow, WrongEntriesAreRefused) {
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmq");
    struct Case {
        int column;
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{Col::quantity_column, "0", "ganze Zahl von 1 bis 100000"},
                          {Col::quantity_column, "2,5", "„2,5“ ist keine"},
                          {Col::quantity_column, "abc", "ganze Zahl"},
                          {Col::quantity_column, "100001", "ganze Zahl von 1 bis 100000"},
                          {Col::number_column, "", "darf nicht leer sein"},
                          {Col::number_column, "1.02", "„1.02“ ist schon vergeben"}}) {
        SCOPED_TRACE(c.typed);
        const std::string before = file_text();
        std::string shown;
        answer_box(QMessageBox::Ok, &shown);
        edit_cell(0, c.column, QString::fromUtf8(c.typed));
        settle();
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        EXPECT_EQ(file_text(), before);
    }
    // A name longer than a file keeps is refused as well.
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    EXPECT_FALSE(model().setData(model().index(0, Col::name_column), QString(2001, u'x')));
    settle();
    EXPECT_NE(shown.find("zu lang"), std::string::npos) << shown;
    EXPECT_EQ(cell(0, Col::name_column), "");
}

// Choosing a position sets its panel as if typed and picked; while it is
// loaded, the panel's changes go into it, and undo takes the panel back.
TEST_F(ProjectWindow, ChosenPositionLoadsItsInputsAndFollowsThePanel) {
    const QString file = dir.filePath("labor.sdproj");
    write_all(file, sample_project());
    ASSERT_TRUE(project().open_file(file));
    ASSERT_EQ(model().rowCount(), 4);
    EXPECT_FALSE(project().dock()->isHidden());

    // The splitter position: variant 240/160, 800 x 1000 x 1500 from the lists.
    click_row(0);
    EXPECT_EQ(model().loaded_row(), 0);
    EXPECT_TRUE(w<QRadioButton>("blx_typ_2")->isChecked());
    EXPECT_EQ(w<QComboBox>("Combo_b_blx")->currentText().toStdString(), "800");
    EXPECT_EQ(w<QComboBox>("Combo_h_blx")->currentText().toStdString(), "1000");
    EXPECT_EQ(w<QComboBox>("Combo_l_blx")->currentText().toStdString(), "1500");
    EXPECT_TRUE(w("edit_l_blx")->isHidden());
    EXPECT_EQ(w<QLineEdit>("Edit_vol")->text().toStdString(), "7000");
    EXPECT_EQ(cell(0, Col::designation_column), text("lab_bezeichnung_blx"));
    EXPECT_TRUE(model().index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model().index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_NE(w<QLabel>("positionen_status")->text().indexOf("2.01"), -1);

    // The cylindrical one: its packing by name, a length no list holds
    // goes into the free entry.
    click_row(1);
    EXPECT_EQ(model().loaded_row(), 1);
    EXPECT_TRUE(w<QRadioButton>("dmq_typ_2")->isChecked());
    EXPECT_EQ(w<QComboBox>("Combo_dn_dmq")->currentText().toStdString(), "400");
    EXPECT_FALSE(w("edit_l_dmq")->isHidden());
    EXPECT_EQ(w<QLineEdit>("edit_l_dmq")->text().toStdString(), "1234");
    EXPECT_EQ(w<QLineEdit>("Edit_vol")->text().toStdString(), "3000");
    EXPECT_EQ(cell(1, Col::designation_column), text("lab_bezeichnung_dmq"));

    // Changes of the panel go into the loaded position, the others stay.
    const Json splitter_before = model().position(0).silencer;
    type_flow("3500");
    pick("Combo_dn_dmq", 5);
    EXPECT_EQ(model().position(1).silencer["flow"], 3500);
    EXPECT_EQ(model().position(1).silencer["dn"], calc::dmq_diameters[5]);
    EXPECT_EQ(model().position(1).silencer["packing"], 2);
    EXPECT_EQ(model().position(0).silencer, splitter_before);
    EXPECT_EQ(cell(1, Col::flow_column), "3500");
    EXPECT_EQ(cell(1, Col::designation_column), text("lab_bezeichnung_dmq"));
    // The flow's keystrokes and the pick, all while the position is
    // loaded, are one undo step.
    action("projekt_rueckgaengig")->trigger();
    EXPECT_EQ(model().position(1).silencer["flow"], 3000);
    EXPECT_EQ(model().position(1).silencer["length"], 1234);
    // The panel shows the position again.
    EXPECT_EQ(w<QLineEdit>("Edit_vol")->text().toStdString(), "3000");
    EXPECT_EQ(w<QComboBox>("Combo_dn_dmq")->currentText().toStdString(), "400");

    // The variable splitter silencer opens its panel.
    click_row(2);
    EXPECT_EQ(model().loaded_row(), 2);
    EXPECT_FALSE(w("Box_blxv")->isHidden());
    EXPECT_TRUE(w<QRadioButton>("blxv_typ_0")->isChecked());
    EXPECT_EQ(w<QLineEdit>("edit_b_blxv")->text().toStdString(), "500");
    EXPECT_EQ(w<QLineEdit>("edit_n_kulv")->text().toStdString(), "2");

    // A pod diameter that no list holds: the position is not loaded, the
    // line under the list says why; the panels keep what they had.
    const std::string flow = w<QLineEdit>("Edit_vol")->text().toStdString();
    click_row(3);
    EXPECT_FALSE(model().loaded_row().has_value());
    EXPECT_NE(w<QLabel>("positionen_status")->text().indexOf("333 mm"), -1)
        << w<QLabel>("positionen_status")->text().toStdString();
    EXPECT_EQ(w<QLineEdit>("Edit_vol")->text().toStdString(), flow);
    // The faulty position keeps its row, its message in red.
    EXPECT_FALSE(model().result(3).ok);
    EXPECT_EQ(cell(3, Col::designation_column), model().result(3).message);
    EXPECT_EQ(model().index(3, Col::designation_column).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0xC0, 0, 0));

    // "Lösen": the panel no longer changes the position.
    click_row(0);
    QTest::mouseClick(w("loesen"), Qt::LeftButton);
    EXPECT_FALSE(model().loaded_row().has_value());
    const std::string before = file_text();
    type_flow("9000");
    EXPECT_EQ(file_text(), before);
}

// A pod silencer longer than 1500 mm: its warning stands in the list's
// message column (in a colour of its own, no fault's red), in the exported
// CSV file's message column and under its row in the project's PDF.
// Loaded into its panel, its free length stands beside a length list with
// nothing chosen, not beside the "1000" chosen before; a pick from the list
// takes the length back from the free entry, and a length the list holds
// is shown in the list.
TEST_F(ProjectWindow, LongPodSilencerWarnsEverywhereAndLoadsItsFreeLength) {
    const QString file = dir.filePath("kerne.sdproj");
    write_all(file, R"({"format": "silencer-project", "version": 1, "project": {"name": "Kerne"},
      "positions": [
        {"number": "1", "name": "Lang", "quantity": 1, "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 2500}},
        {"number": "2", "name": "Kurz", "quantity": 1, "silencer": {"family": "dmqk", "flow": 5000, "dn": 560, "length": 1500}}]})");
    ASSERT_TRUE(project().open_file(file));
    const std::string warning =
        "Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse!";
    EXPECT_EQ(model().headerData(Col::message_column, Qt::Horizontal).toString().toStdString(), "Meldung");
    EXPECT_EQ(cell(0, Col::message_column), warning);
    EXPECT_EQ(cell(1, Col::message_column), "");
    const QColor colour = model().index(0, Col::message_column).data(Qt::ForegroundRole).value<QBrush>().color();
    EXPECT_NE(colour, QColor(Qt::black));
    EXPECT_NE(colour, QColor(0xC0, 0, 0)) << "a warning, not a fault";
    EXPECT_NE(model().index(0, Col::designation_column).data(Qt::ToolTipRole).toString().indexOf("1500 mm"), -1);

    // The panel warns of such a length as it is calculated with it.
    auto pod_warning = [&] {
        driver.then<QMessageBox>([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle().toStdString(), "Warnung");
            EXPECT_NE(box->text().indexOf("1500"), -1) << box->text().toStdString();
            box->buttons().first()->click();
        });
    };

    // Loaded: the free length, and no other length beside it.
    auto* lengths = w<QComboBox>("Combo_l_dmqk");
    auto* free_length = w<QLineEdit>("edit_l_dmqk");
    ASSERT_EQ(lengths->currentText().toStdString(), "1000");
    pod_warning();
    click_row(0);
    settle();
    ASSERT_EQ(model().loaded_row(), 0);
    EXPECT_FALSE(free_length->isHidden());
    EXPECT_EQ(free_length->text().toStdString(), "2500");
    EXPECT_EQ(lengths->currentIndex(), -1);
    EXPECT_EQ(lengths->currentText().toStdString(), "");
    EXPECT_NE(text("lab_bezeichnung_dmqk").find("2500"), std::string::npos) << text("lab_bezeichnung_dmqk");
    EXPECT_EQ(model().position(0).silencer["length"], 2500) << "loading changes nothing";
    EXPECT_FALSE(action("projekt_rueckgaengig")->isEnabled());

    // A length the list holds is shown in it.
    click_row(1);
    EXPECT_TRUE(free_length->isHidden());
    EXPECT_EQ(lengths->currentText().toStdString(), "1500");

    // A pick from the list replaces the free length of the loaded position;
    // undone, the free length is back beside the empty list.
    pod_warning();
    click_row(0);
    settle();
    pick("Combo_l_dmqk", 0);
    EXPECT_TRUE(free_length->isHidden());
    EXPECT_EQ(model().position(0).silencer["length"], 500);
    EXPECT_EQ(cell(0, Col::message_column), "");
    pod_warning();
    action("projekt_rueckgaengig")->trigger();
    settle();
    EXPECT_EQ(model().position(0).silencer["length"], 2500);
    EXPECT_FALSE(free_length->isHidden());
    EXPECT_EQ(lengths->currentIndex(), -1);
    EXPECT_EQ(cell(0, Col::message_column), warning);

    // The exported list and the project's PDF.
    const QString csv = dir.filePath("kerne.csv");
    driver.then<QFileDialog>(type_file_name(csv, "Exportieren"));
    action("projekt_export")->trigger();
    settle();
    const std::string csv_text = read_all(csv);
    EXPECT_NE(csv_text.find(";" + warning + "\r\n"), std::string::npos) << csv_text;
    const QString pdf = dir.filePath("kerne.pdf");
    driver.then<QFileDialog>(type_file_name(pdf, "Als PDF speichern"));
    action("projekt_pdf")->trigger();
    settle();
    ASSERT_TRUE(test_support::is_pdf(pdf));
    EXPECT_NE(test_support::pdf_text(pdf).find("Länge > 1500mm nur in Ausnahmefällen"), std::string::npos);
}

// The list writes results whole, however large: a pressure loss of six
// digits is those digits, not "7,363E5" (nor, in the narrow column, a cut
// "7,36…" read as 7 Pa). The column widens for the widest value, bold as
// the loaded row shows it, and narrows again when that row goes.
TEST_F(ProjectWindow, LargeResultsAreWholeInColumnsWideEnough) {
    take_over_by_menu("Box_blx");
    const int narrow = table()->columnWidth(Col::pressure_loss_column);
    type_flow("80000");
    pick("Combo_b_blx", 0);
    pick("Combo_h_blx", 0);
    pick("Combo_l_blx", 0);
    take_over_by_menu("Box_blx");
    ASSERT_EQ(model().rowCount(), 2);
    QFont bold = table()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int col : {int(Col::flow_column), int(Col::pressure_loss_column), int(Col::self_noise_column),
                    int(Col::mass_pvc_column)}) {
        const QString shown = model().index(1, col).data().toString();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_FALSE(shown.contains(u'E'));
        EXPECT_FALSE(shown.contains(u'…'));
        EXPECT_GT(table()->columnWidth(col), metrics.horizontalAdvance(shown));
    }
    const double dpv = model().result(1).dpv;
    ASSERT_GT(dpv, 1e5);
    EXPECT_EQ(cell(1, Col::pressure_loss_column), std::to_string(std::llround(dpv)));
    EXPECT_GT(table()->columnWidth(Col::pressure_loss_column), narrow);
    table()->selectionModel()->clear();
    project().dock()->choose_row(1);
    QTest::mouseClick(w("loeschen"), Qt::LeftButton);
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(table()->columnWidth(Col::pressure_loss_column), narrow);
}

// Taking over ends the following: the next change of the panel is the
// next position's, not the last one's.
TEST_F(ProjectWindow, TakingOverReleasesTheLoadedPosition) {
    take_over_by_menu("Box_dmqk");
    click_row(0);
    ASSERT_EQ(model().loaded_row(), 0);
    take_over_by_menu("Box_dmqk");
    EXPECT_FALSE(model().loaded_row().has_value());
    EXPECT_FALSE(table()->selectionModel()->hasSelection()) << "a chosen row reads as the loaded one";
    const Json first = model().position(0).silencer;
    pick("Combo_dn_dmqk", 3);
    EXPECT_EQ(model().position(0).silencer, first);
    // The list gets the keyboard back when the menu closes; that chooses
    // no position.
    table()->setFocus();
    take_over_by_menu("Box_dmqk");
    EXPECT_FALSE(model().loaded_row().has_value());
    EXPECT_EQ(w<QComboBox>("Combo_dn_dmqk")->currentIndex(), 3);
    EXPECT_EQ(model().position(2).silencer["dn"], calc::dmqk_diameters[3]);
    EXPECT_EQ(cell(2, Col::number_column), "1.03");
}

// "Als Position übernehmen" in the selection window: the candidate at the
// window's flow, with the requirement it was chosen for.
TEST_F(ProjectWindow, SelectionWindowTakesOverWithTheRequirement) {
    tools::SelectionWindow* selection = window->selection_window();
    selection->open("6000");
    QApplication::processEvents();
    auto* required_250 = selection->findChild<QLineEdit*>("De_250");
    ASSERT_NE(required_250, nullptr);
    QTest::keyClicks(required_250, "20");
    ASSERT_GT(selection->model()->rowCount(), 0);
    auto* as_position = selection->findChild<QPushButton*>("als_position");
    ASSERT_NE(as_position, nullptr);
    EXPECT_FALSE(as_position->isEnabled());
    selection->table()->selectRow(0);
    ASSERT_TRUE(as_position->isEnabled());
    const calc::Candidate chosen = *selection->chosen();
    QTest::mouseClick(as_position, Qt::LeftButton);
    ASSERT_EQ(model().rowCount(), 1);
    const project::Position& p = model().position(0);
    EXPECT_EQ(p.silencer["flow"], 6000);
    EXPECT_EQ(p.silencer["length"], chosen.l);
    ASSERT_TRUE(p.requirement.has_value());
    const Json il = {nullptr, nullptr, 20, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ((*p.requirement)["il"], il);
    EXPECT_TRUE(model().result(0).ok) << model().result(0).message;
    EXPECT_EQ(cell(0, Col::designation_column), presentation::candidate_designation(chosen));
}

// A file that is no project is named in the message; the open project
// stays as it was, title and file included.
TEST_F(ProjectWindow, BrokenFileLeavesTheOpenProject) {
    take_over_by_menu("Box_blx");
    edit_cell(0, Col::name_column, "bleibt");
    const std::string before = file_text();
    const std::string title = window->windowTitle().toStdString();

    struct Broken {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Broken> files{
        {"kein_json.sdproj", "{\"format\": \"silencer-project\", ", "kein gültiges JSON"},
        {"fremd.sdproj", "{\"format\": \"anderes\"}", "keine Projektdatei"},
        {"neuer.sdproj", "{\"format\": \"silencer-project\", \"version\": 9}", "neueren Programmversion"},
        {"anzahl.sdproj",
         "{\"format\": \"silencer-project\", \"version\": 1, \"positions\": [{\"quantity\": 0, \"silencer\": {}}]}",
         "\"quantity\""},
    };
    for (const Broken& b : files) {
        SCOPED_TRACE(b.file);
        const QString path = dir.filePath(b.file);
        write_all(path, b.bytes);
        std::string shown;
        // Asked first about the unsaved changes: "Verwerfen" only lets the
        // open go on, a failed open discards nothing.
        answer_box(QMessageBox::Discard);
        driver.then<QFileDialog>(type_file_name(path, "Projekt öffnen"));
        answer_box(QMessageBox::Ok, &shown);
        action("projekt_oeffnen")->trigger();
        settle();
        EXPECT_NE(shown.find(b.file), std::string::npos) << shown;
        EXPECT_NE(shown.find(b.reason), std::string::npos) << shown;
        EXPECT_EQ(file_text(), before);
        EXPECT_EQ(window->windowTitle().toStdString(), title);
        EXPECT_TRUE(window->isWindowModified());
    }
}

// A file larger than any project is refused without being read whole.
TEST_F(ProjectWindow, OversizedFileIsRefused) {
    const QString path = dir.filePath("riesig.sdproj");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(static_cast<qint64>(project::max_file_bytes) + 1));  // sparse
    }
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    EXPECT_FALSE(project().open_file(path));
    settle();
    EXPECT_NE(shown.find("zu groß"), std::string::npos) << shown;
    EXPECT_NE(shown.find("riesig.sdproj"), std::string::npos) << shown;
}

// Closing, "Neu" and opening with unsaved changes ask first.
TEST_F(ProjectWindow, UnsavedChangesAreAskedFor) {
    take_over_by_menu("Box_blx");
    const std::string made = file_text();

    // Abbrechen: the window stays, nothing is lost. The buttons speak German.
    std::string question;
    QStringList buttons;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        question = box->text().toStdString();
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(u'&');
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(window->close());
    settle();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Speichern", "Verwerfen"}));
    EXPECT_NE(question.find("Unbenannt"), std::string::npos) << question;
    EXPECT_NE(question.find("ungesicherte Änderungen"), std::string::npos) << question;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(file_text(), made);

    // "Neu", Abbrechen: still the project.
    answer_box(QMessageBox::Cancel);
    action("projekt_neu")->trigger();
    settle();
    EXPECT_EQ(file_text(), made);

    // Speichern: the file dialog, then the window closes.
    const QString path = dir.filePath("vor_dem_schliessen.sdproj");
    answer_box(QMessageBox::Save);
    driver.then<QFileDialog>(type_file_name(path, "Projekt speichern unter"));
    EXPECT_TRUE(window->close());
    settle();
    EXPECT_FALSE(window->isVisible());
    const project::ReadResult r = project::parse_project(read_all(path), "f");
    ASSERT_TRUE(r.project) << r.message;
    EXPECT_EQ(project::serialize_project(*r.project), made);

    // Verwerfen: the window closes without a file.
    window = make_window();
    take_over_by_menu("Box_dmq");
    answer_box(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    settle();
    EXPECT_FALSE(window->isVisible());

    // Nothing unsaved: no question.
    window = make_window();
    EXPECT_TRUE(window->close());
}

// The recovery file is due half a minute after a change, or as long as
// $SILENCER_AUTOSAVE_SECONDS says when that is a sensible number of seconds.
TEST_F(ProjectWindow, TheAutosaveDelayIsHalfAMinuteUnlessSetSensibly) {
    struct Case {
        const char* value;  // nullptr: not set
        int ms;
    };
    for (const Case& c : {Case{nullptr, 30000}, Case{"2", 2000}, Case{"0.5", 500}, Case{"3600", 3600000},
                          Case{"0", 30000}, Case{"-5", 30000}, Case{"4000", 30000}, Case{"bald", 30000},
                          Case{"nan", 30000}}) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value) qputenv("SILENCER_AUTOSAVE_SECONDS", c.value);
        else qunsetenv("SILENCER_AUTOSAVE_SECONDS");
        window.reset();
        window = make_window();
        EXPECT_EQ(project().autosave_timer().interval(), c.ms);
    }
    qunsetenv("SILENCER_AUTOSAVE_SECONDS");
}

// After a crash the next start offers the recovery file; a clean close
// leaves none.
TEST_F(ProjectWindow, RecoveryAfterACrash) {
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmqk");
    edit_cell(1, Col::name_column, "gerettet");
    QTimer& timer = project().autosave_timer();
    ASSERT_TRUE(timer.isActive());
    EXPECT_LE(timer.interval(), 30000);
    // Not 30 s: the same timer, fired now.
    timer.start(1);
    QTRY_VERIFY(QFile::exists(recovery_file()));
    const std::string made = file_text();

    // The crash: the window goes without being closed.
    window.reset();
    ASSERT_TRUE(QFile::exists(recovery_file()));

    // The next start: "Nein" removes the file, the project starts empty.
    window = make_window();
    std::string question;
    QStringList buttons;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        question = box->text().toStdString();
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(u'&');
        box->button(QMessageBox::No)->click();
    });
    window->offer_recovery();
    settle();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Ja", "Nein"}));
    EXPECT_NE(question.find("nicht ordnungsgemäß beendet"), std::string::npos) << question;
    EXPECT_NE(question.find("2 Positionen"), std::string::npos) << question;
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_FALSE(QFile::exists(recovery_file()));

    // Once more, and "Ja": the positions are back, unsaved.
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmqk");
    edit_cell(1, Col::name_column, "gerettet");
    project().autosave_timer().start(1);
    QTRY_VERIFY(QFile::exists(recovery_file()));
    window.reset();
    window = make_window();
    answer_box(QMessageBox::Yes);
    window->offer_recovery();
    settle();
    EXPECT_EQ(file_text(), made);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_FALSE(project().dock()->isHidden());
    // A restored project with a file goes back to that file.
    // A clean close (Verwerfen) removes the recovery file.
    answer_box(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    settle();
    EXPECT_FALSE(QFile::exists(recovery_file()));

    // A new start finds nothing to offer.
    window = make_window();
    window->offer_recovery();
    QApplication::processEvents();
    EXPECT_EQ(model().rowCount(), 0);
}

// The recovery file remembers the file a project came from; a recovery
// file that cannot be read is kept aside and offered no more.
TEST_F(ProjectWindow, RecoveryKeepsTheFileAndSetsBrokenOnesAside) {
    const QString file = dir.filePath("halle.sdproj");
    write_all(file, sample_project(""));
    ASSERT_TRUE(project().open_file(file));
    edit_cell(0, Col::quantity_column, "5");
    project().autosave();
    ASSERT_TRUE(QFile::exists(recovery_file()));
    window.reset();
    window = make_window();
    std::string question;
    answer_box(QMessageBox::Yes, &question);
    window->offer_recovery();
    settle();
    EXPECT_NE(question.find("Sie gehören zur Datei „" + QDir::toNativeSeparators(file).toStdString() + "“."),
              std::string::npos)
        << question;
    EXPECT_EQ(project().file(), QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(cell(0, Col::quantity_column), "5");
    EXPECT_EQ(window->windowTitle().toStdString(), "halle[*] – Schalldämpfer aus Kunststoff");
    EXPECT_TRUE(window->isWindowModified());
    // Saved (the file is as it was when the changes were made: no
    // question), the recovery file goes.
    action("projekt_speichern")->trigger();
    EXPECT_FALSE(QFile::exists(recovery_file()));
    EXPECT_FALSE(window->isWindowModified());

    // The file changed while the program was down: the save of the
    // recovered changes asks first.
    edit_cell(0, Col::quantity_column, "6");
    project().autosave();
    window.reset();
    write_all(file, sample_project("anderswo bearbeitet"));
    window = make_window();
    answer_box(QMessageBox::Yes);
    window->offer_recovery();
    settle();
    std::string asked;
    answer_box(QMessageBox::Cancel, &asked);
    action("projekt_speichern")->trigger();
    settle();
    EXPECT_NE(asked.find("halle.sdproj"), std::string::npos) << asked;
    EXPECT_NE(read_all(file).find("anderswo bearbeitet"), std::string::npos);
    EXPECT_TRUE(window->isWindowModified());

    // A file that is no longer the user's own is no place for them: the
    // question says so and a save asks for a name.
    project().autosave();
    window.reset();
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        window = make_window();
        answer_box(QMessageBox::Yes, &question);
        window->offer_recovery();
        settle();
        EXPECT_NE(question.find("nicht diesem Benutzer"), std::string::npos) << question;
        EXPECT_TRUE(project().file().isEmpty());
        const QString elsewhere = dir.filePath("eigene.sdproj");
        save_as(elsewhere);
        EXPECT_NE(read_all(elsewhere).find("\"quantity\": 6"), std::string::npos);
        EXPECT_NE(read_all(file).find("anderswo bearbeitet"), std::string::npos);
    }
    window.reset();

    write_all(recovery_file(), "kein Projekt");
    window = make_window();
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    window->offer_recovery();
    settle();
    EXPECT_NE(shown.find(".defekt"), std::string::npos) << shown;
    EXPECT_FALSE(QFile::exists(recovery_file()));
    EXPECT_TRUE(QFile::exists(recovery_file() + ".defekt"));
    window->offer_recovery();  // no box
    QApplication::processEvents();
}

// Unsaved work is private: the recovery file is 0600 in a folder of the
// user's own that only the user may enter (0700). A file somebody else put
// there (owned by another user, a link, a second name) is never offered,
// so that it cannot steer a save into another file; under a shared sticky
// folder the files go into a folder of the user's own, and one that
// somebody else made there first is refused with a message.
TEST_F(ProjectWindow, RecoveryFilesArePrivateAndOnlyTheUsersOwnAreOffered) {
    const auto mode = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    };
    take_over_by_menu("Box_blx");
    project().autosave();
    ASSERT_TRUE(QFile::exists(recovery_file()));
    EXPECT_EQ(mode(recovery_file()), 0600u);
    EXPECT_EQ(mode(dir.filePath("recovery")), 0700u);
    const std::string own = file_text();
    window.reset();

    // Planted beside it: a file of another user, a link to a victim's
    // file, a hard link. Only root can give a file away.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's files";
    const QString victim = dir.filePath("victim_notes.txt");
    write_all(victim, "Notizen");
    QFile::rename(recovery_file(), dir.filePath("recovery/recovery-4.sdproj"));
    write_all(dir.filePath("recovery/recovery-1.sdproj"), own);
    ASSERT_EQ(::chown(QFile::encodeName(dir.filePath("recovery/recovery-1.sdproj")).constData(), 65534, 65534), 0);
    ASSERT_TRUE(QFile::link(victim, dir.filePath("recovery/recovery-2.sdproj")));
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                     QFile::encodeName(dir.filePath("recovery/recovery-3.sdproj")).constData()),
              0);
    window = make_window();
    std::string question;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        question = box->text().toStdString();
        box->button(QMessageBox::No)->click();
    });
    window->offer_recovery();
    settle();
    EXPECT_FALSE(question.empty()) << "the user's own file (slot 4) is offered";
    EXPECT_FALSE(QFile::exists(dir.filePath("recovery/recovery-4.sdproj")));
    window.reset();
    window = make_window();
    window->offer_recovery();  // the planted ones: no box
    settle();
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(read_all(victim), "Notizen");

    // A shared sticky folder of another user: a folder of the user's own
    // inside it, 0700.
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 65534, 65534), 0);
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(shared));
    window.reset();
    window = make_window();
    take_over_by_menu("Box_blx");
    project().autosave();
    const QString mine = shared + QStringLiteral("/silencer-recovery-%1").arg(::geteuid());
    EXPECT_TRUE(QFile::exists(mine + "/recovery-1.sdproj"));
    EXPECT_EQ(mode(mine), 0700u);
    EXPECT_EQ(mode(mine + "/recovery-1.sdproj"), 0600u);
    answer_box(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    window.reset();

    // Somebody else made that folder first: nothing is written, and the
    // user is told once.
    const QString other = dir.filePath("shared2");
    ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("/silencer-recovery-%1").arg(::geteuid())));
    ASSERT_EQ(::chown(QFile::encodeName(other).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chown(QFile::encodeName(other + QStringLiteral("/silencer-recovery-%1").arg(::geteuid())).constData(),
                      65534, 65534),
              0);
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(other));
    window = make_window();
    take_over_by_menu("Box_blx");
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    project().autosave();
    settle();
    EXPECT_NE(shown.find("gehört nicht diesem Benutzer"), std::string::npos) << shown;
    EXPECT_TRUE(QDir(other + QStringLiteral("/silencer-recovery-%1").arg(::geteuid())).isEmpty());
    answer_box(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("recovery")));
}

// A full disk during the autosave is said to be one (it was told as "no
// room for another recovery file"), once.
TEST_F(ProjectWindow, AFullDiskDuringTheAutosaveIsSaidSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    const test_support::Tmpfs disk(std::filesystem::path(dir.filePath("klein").toStdString()), "64k");
    ASSERT_TRUE(disk.mounted()) << disk.why();
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("klein/recovery")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("klein/recovery")));
    {
        // Filled to the last block.
        QFile filler(dir.filePath("klein/fuellung"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    window.reset();
    window = make_window();
    take_over_by_menu("Box_blx");
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    project().autosave();
    settle();
    // Whether the slot's lock or the file itself met the full disk.
    EXPECT_TRUE(shown.find("ist voll") != std::string::npos || shown.find("Kein Speicherplatz") != std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("kein Platz für eine weitere"), std::string::npos) << shown;
    answer_box(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    window.reset();
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("recovery")));
}

// The title names the project, or its file, or "Unbenannt", with an
// asterisk while something is unsaved.
TEST_F(ProjectWindow, TitleFollowsNameAndChanges) {
    auto shown_title = [&] {
        // What the window system gets: the placeholder as an asterisk or gone.
        return window->windowHandle()->title().toStdString();
    };
    EXPECT_EQ(shown_title(), "Unbenannt – Schalldämpfer aus Kunststoff");
    take_over_by_menu("Box_dmq");
    EXPECT_EQ(shown_title(), "Unbenannt* – Schalldämpfer aus Kunststoff");
    action("projekt_rueckgaengig")->trigger();
    EXPECT_EQ(shown_title(), "Unbenannt – Schalldämpfer aus Kunststoff");
    action("projekt_wiederholen")->trigger();
    EXPECT_EQ(shown_title(), "Unbenannt* – Schalldämpfer aus Kunststoff");
    const QString file = dir.filePath("labor.sdproj");
    write_all(file, sample_project("Neubau Labor"));
    answer_box(QMessageBox::Discard);
    ASSERT_TRUE(project().open_file(file));
    settle();
    EXPECT_EQ(shown_title(), "Neubau Labor – Schalldämpfer aus Kunststoff");
}

// The recent list: newest first, at most eight, each entry opens its file;
// a settings file with nonsense in it is ignored.
TEST_F(ProjectWindow, RecentFiles) {
    QMenu* recent = project().recent_menu();
    auto entries = [&] {
        emit recent->aboutToShow();
        QStringList texts;
        for (QAction* a : recent->actions()) texts << a->text();
        return texts;
    };
    EXPECT_EQ(entries(), QStringList{"(keine)"});
    for (int i = 0; i < 10; ++i) {
        const QString file = dir.filePath(QString("p%1.sdproj").arg(i));
        write_all(file, sample_project(""));
        ASSERT_TRUE(project().open_file(file));
    }
    const QStringList list = entries();
    ASSERT_EQ(list.size(), app::RecentFiles::limit);
    EXPECT_TRUE(list[0].endsWith("p9.sdproj")) << list[0].toStdString();
    EXPECT_TRUE(list[7].endsWith("p2.sdproj")) << list[7].toStdString();
    // The entry opens through the menu.
    recent->actions()[3]->trigger();
    EXPECT_TRUE(project().file().endsWith("p6.sdproj"));
    // A file that went away is named and dropped from the list.
    QFile::remove(dir.filePath("p9.sdproj"));
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    const QStringList now = entries();
    const auto gone = std::find_if(now.begin(), now.end(), [](const QString& e) { return e.endsWith("p9.sdproj"); });
    ASSERT_NE(gone, now.end());
    recent->actions()[static_cast<int>(gone - now.begin())]->trigger();
    settle();
    EXPECT_NE(shown.find("p9.sdproj"), std::string::npos) << shown;
    for (const QString& e : entries()) EXPECT_FALSE(e.endsWith("p9.sdproj"));
    EXPECT_TRUE(project().file().endsWith("p6.sdproj")) << "the open project stays";

    // Nonsense in the settings file: what is no absolute file name is left out.
    const QString settings_file =
        QSettings(QStringLiteral("TERVANIK"), QCoreApplication::applicationName()).fileName();
    ASSERT_TRUE(QFile::exists(settings_file)) << settings_file.toStdString();
    struct Nonsense {
        const char* text;
        QStringList entries;
    };
    for (const Nonsense& n :
         {Nonsense{"\x01\x02\xff garbage [[[ = = =\n", {"(keine)"}},
          {"[Projekte]\nZuletztGeoeffnet=@Variant(\\0\\0\\0\\x7f)\n", {"(keine)"}},
          {"[Projekte]\nZuletztGeoeffnet=42\n", {"(keine)"}},
          {"[Projekte]\nZuletztGeoeffnet=relativ.sdproj, , /tmp/echt.sdproj, /tmp/echt.sdproj\n", {"&1 /tmp/echt.sdproj"}}}) {
        SCOPED_TRACE(n.text);
        write_all(settings_file, n.text);
        EXPECT_EQ(entries(), n.entries);
    }
}

// The project printed through the print dialog, saved as one PDF through
// the file dialog, and exported as CSV and as a workbook, the format
// chosen in the dialog's type list.
TEST_F(ProjectWindow, PrintPdfAndExportThroughTheirDialogs) {
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmqk");
    edit_cell(0, Col::name_column, "Zuluft");
    const std::string designation = cell(0, Col::designation_column);

    const QString printed = dir.filePath("gedruckt.pdf");
    driver.then<QPrintDialog>([&](QPrintDialog* d) {
        auto* file = d->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr) << "no print-to-file field";
        file->setText(printed);
        button_with_role(d, QDialogButtonBox::Ok)->click();
    });
    action("projekt_drucken")->trigger();
    settle();
    ASSERT_TRUE(test_support::is_pdf(printed));
    const std::string printed_text = test_support::pdf_text(printed);
    EXPECT_NE(printed_text.find("Zuluft"), std::string::npos);
    EXPECT_NE(printed_text.find(designation), std::string::npos) << printed_text.substr(0, 400);

    const QString pdf = dir.filePath("projekt.pdf");
    driver.then<QFileDialog>(type_file_name(pdf, "Als PDF speichern"));
    action("projekt_pdf")->trigger();
    settle();
    ASSERT_TRUE(test_support::is_pdf(pdf));
    EXPECT_NE(test_support::pdf_text(pdf).find("Zuluft"), std::string::npos);

    const QString csv = dir.filePath("liste");
    driver.then<QFileDialog>(type_file_name(csv, "Exportieren"));
    action("projekt_export")->trigger();
    settle();
    const std::string csv_text = read_all(csv + ".csv");
    EXPECT_NE(csv_text.find("1.01;Zuluft;1;"), std::string::npos) << csv_text;
    EXPECT_NE(csv_text.find("1.02"), std::string::npos);

    const QString xlsx = dir.filePath("mappe");
    driver.then<QFileDialog>([&](QFileDialog* d) {
        auto* types = d->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_TRUE(types->currentText().contains("xlsx"));
        type_file_name(xlsx, "Exportieren")(d);
    });
    action("projekt_export")->trigger();
    settle();
    EXPECT_EQ(read_all(xlsx + ".xlsx").substr(0, 2), "PK");
}

// The project's document in German or in English, as chosen in the menu:
// printed through the print dialog and saved through the file dialog, the
// schedule's and the datasheets' words in the chosen language only.
TEST_F(ProjectWindow, DocumentInTheChosenLanguage) {
    take_over_by_menu("Box_blx");
    take_over_by_menu("Box_dmq");
    edit_cell(0, Col::name_column, "Zuluft");

    // The entries as the menu shows them, German first.
    QStringList entries;
    for (QAction* a : w<QMenu>("Projekt1")->actions())
        if (!a->isSeparator()) entries << a->text();
    const auto at = [&](const char* text) { return entries.indexOf(QString::fromUtf8(text)); };
    EXPECT_GE(at("Projekt &drucken…"), 0) << entries.join(" | ").toStdString();
    EXPECT_GT(at("Als &PDF speichern…"), at("Projekt &drucken…"));
    EXPECT_GT(at("print project (english)…"), at("Als &PDF speichern…"));
    EXPECT_GT(at("save project as PDF (english)…"), at("print project (english)…"));

    struct Words {
        std::vector<const char*> present;  // schedule head and columns, page footer, sheet title
        std::vector<const char*> absent;   // the other language's
    };
    const Words german{{"Schalldämpferliste", "Bezeichnung", "Stück", "Volumenstrom", "Seite 1 von",
                        "Kunststoff-Kulissen-Schalldämpfer"},
                       {"Silencer schedule", "Air flow", "Page 1 of", "Attenuator"}};
    const Words english{{"Silencer schedule", "Name", "Qty", "Air flow", "Page 1 of", "Attenuator with Splitters"},
                        {"Schalldämpferliste", "Volumenstrom", "Seite 1 von", "Schalldämpfer"}};
    struct Way {
        const char* action;
        bool printed;  // through the print dialog, else saved as PDF
        const Words& words;
    };
    for (const Way& way : {Way{"projekt_drucken", true, german},
                           {"projekt_pdf", false, german},
                           {"projekt_drucken_en", true, english},
                           {"projekt_pdf_en", false, english}}) {
        SCOPED_TRACE(way.action);
        const QString pdf = dir.filePath(QString::fromUtf8(way.action) + ".pdf");
        if (way.printed) {
            driver.then<QPrintDialog>([&](QPrintDialog* d) {
                auto* file = d->findChild<QLineEdit*>("filename");
                ASSERT_NE(file, nullptr) << "no print-to-file field";
                file->setText(pdf);
                button_with_role(d, QDialogButtonBox::Ok)->click();
            });
        } else {
            driver.then<QFileDialog>(type_file_name(pdf, "Als PDF speichern"));
        }
        action(way.action)->trigger();
        settle();
        ASSERT_TRUE(test_support::is_pdf(pdf));
        const std::string text = test_support::pdf_text(pdf);
        EXPECT_NE(text.find("Zuluft"), std::string::npos) << text.substr(0, 400);
        for (const char* word : way.words.present) EXPECT_NE(text.find(word), std::string::npos) << word;
        for (const char* word : way.words.absent) EXPECT_EQ(text.find(word), std::string::npos) << word;
    }
}

// Without positions there is nothing to print, save or export: a message,
// no dialog.
TEST_F(ProjectWindow, EmptyProjectHasNothingToPrint) {
    for (const char* name :
         {"projekt_drucken", "projekt_pdf", "projekt_drucken_en", "projekt_pdf_en", "projekt_export"}) {
        SCOPED_TRACE(name);
        std::string shown;
        answer_box(QMessageBox::Ok, &shown);
        action(name)->trigger();
        settle();
        EXPECT_NE(shown.find("keine Positionen"), std::string::npos) << shown;
    }
}

// ---------------------------------------------------------------------------
// Long outputs: the document of a big project is drawn beside the window,
// with a progress dialog that cancels it.

namespace {

// A project of `n` positions, every one computed (a pod silencer each, the
// flow varied), as the bytes of its file.
std::string positions_file(std::size_t n) {
    project::Project p;
    p.head.name = "Klinikum";
    for (std::size_t i = 0; i < n; ++i) {
        project::Position pos;
        pos.number = std::to_string(i + 1);
        pos.name = "Zuluft " + std::to_string(i);
        const int flow = 1000 + 50 * static_cast<int>(i % 20);
        pos.silencer = {{"family", "dmqk"}, {"flow", flow}, {"dn", 500}, {"length", 1000}};
        p.positions.push_back(std::move(pos));
    }
    return project::serialize_project(p);
}

// Counts the progress dialogs that were shown.
class ProgressShows : public QObject {
public:
    ProgressShows() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) ++count;
        return false;
    }
};

// The number of pages pdfinfo reads in a file; 0 when it reads none.
int pdf_pages(const QString& path) {
    const test_support::Shell info =
        test_support::shell("pdfinfo '" + QFile::encodeName(path).toStdString() + "' 2>/dev/null");
    const auto at = info.out.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.out.c_str() + at + 6);
}

}  // namespace

class LongOutput : public ProjectWindow {
protected:
    void SetUp() override {
        ProjectWindow::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("aus"));
    }
    void open_positions(std::size_t n) {
        const QString file = dir.filePath("gross.sdproj");
        write_all(file, positions_file(n));
        ASSERT_TRUE(project().open_file(file));
        ASSERT_EQ(model().count(), static_cast<int>(n));
    }
    // The folder the outputs go to: nothing else is ever in it.
    QString out(const char* name) const { return dir.filePath(QStringLiteral("aus/") + QString::fromUtf8(name)); }
    std::set<std::string> out_entries() const {
        return test_support::entries(QFile::encodeName(dir.filePath("aus")).toStdString());
    }
    QProgressDialog* progress() { return window->findChild<QProgressDialog*>("ausgabe_fortschritt"); }
    // Waits until `ready` holds; false after `seconds`.
    static bool wait_until(const std::function<bool()>& ready, int seconds = 20) {
        for (int i = 0; i < seconds * 100 && !ready(); ++i) QTest::qWait(10);
        return ready();
    }
    // The print dialog prints into `file`; "Ja" to its question whether an
    // existing file may be replaced.
    void print_into(const QString& file, bool replacing) {
        driver.then<QPrintDialog>([file](QPrintDialog* d) {
            auto* name = d->findChild<QLineEdit*>("filename");
            ASSERT_NE(name, nullptr) << "no print-to-file field";
            name->setText(file);
            QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Ok)->click(); });
        });
        if (replacing) driver.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    }
    void save_into(const QString& file, bool replacing) {
        driver.then<QFileDialog>(type_file_name(file, "Als PDF speichern"));
        if (replacing) driver.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    }
};

// The biggest project, saved as a PDF or printed into a file, and cancelled
// in its progress dialog: no part of the file and no temporary file is
// left, a file that was there keeps every byte, and nothing is told.
TEST_F(LongOutput, CancelledOutputLeavesNothingBehind) {
    open_positions(project::max_positions);
    struct Way {
        const char* action;
        bool printed;   // through the print dialog into a file, else "Als PDF speichern"
        bool existing;  // the target is there before
        const char* title;
    };
    for (const Way& way : {Way{"projekt_pdf", false, true, "Als PDF speichern"},
                           {"projekt_pdf_en", false, false, "Als PDF speichern"},
                           {"projekt_drucken", true, true, "Drucken"}}) {
        SCOPED_TRACE(way.action);
        const QString target = out("projekt.pdf");
        QFile::remove(target);
        const std::string old = "%PDF-1.4\n% die Ausgabe von gestern\n";
        if (way.existing) write_all(target, old);
        const std::set<std::string> before = out_entries();

        if (way.printed) print_into(target, way.existing);
        else save_into(target, way.existing);
        action(way.action)->trigger();
        answer_dialogs();
        ASSERT_TRUE(project().output_running());
        ASSERT_TRUE(wait_until([&] { return progress() && progress()->isVisible(); })) << "no progress dialog";
        QProgressDialog* shown = progress();
        EXPECT_EQ(shown->windowTitle().toStdString(), way.title);
        // It counts the pages as they are drawn.
        ASSERT_TRUE(wait_until([&] { return shown->labelText().contains("Seite") && shown->value() > 0; }))
            << shown->labelText().toStdString();
        EXPECT_TRUE(shown->labelText().startsWith(QString::fromUtf8("PDF wird geschrieben…")));
        EXPECT_GT(shown->maximum(), static_cast<int>(project::max_positions));
        auto* cancel = shown->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text().toStdString(), "Abbrechen");
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(wait_until([&] { return !project().output_running(); })) << "the output did not stop";
        QApplication::processEvents();

        EXPECT_EQ(out_entries(), before);
        if (way.existing) EXPECT_EQ(read_all(target), old);
        else EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(progress(), nullptr) << "the dialog went with its output";
    }
}

// While a PDF is drawn beside the window, its target is taken: the PDF
// replaces it when done, so neither the project ("Speichern unter…") nor
// an export is written there. Both are refused with a message; the
// project stays unsaved under its own name, and the PDF runs on.
TEST_F(LongOutput, NothingElseIsWrittenWhereARunningPdfGoes) {
    open_positions(project::max_positions);
    const QString project_file = project().file();
    const QString pdf = out("plan.pdf");
    save_into(pdf, false);
    action("projekt_pdf")->trigger();
    answer_dialogs();
    ASSERT_TRUE(project().output_running());
    ASSERT_TRUE(model().setData(model().index(0, Col::name_column), QStringLiteral("Geändert")));

    struct Way {
        const char* what;
        const char* title;
        const char* action;
    };
    for (const Way& way : {Way{"save as", "Projekt speichern unter", "projekt_speichern_unter"},
                           Way{"export", "Exportieren", "projekt_export"}}) {
        SCOPED_TRACE(way.what);
        std::string shown;
        driver.then<QFileDialog>(type_file_name(pdf, way.title));
        answer_box(QMessageBox::Ok, &shown);
        action(way.action)->trigger();
        answer_dialogs();
        ASSERT_TRUE(project().output_running()) << "the PDF ended before the test could try";
        EXPECT_NE(shown.find("wird gerade das PDF des Projekts geschrieben"), std::string::npos) << shown;
        EXPECT_NE(shown.find("plan.pdf"), std::string::npos) << shown;
        EXPECT_EQ(project().file(), project_file);
        EXPECT_TRUE(window->isWindowModified());
    }
    // Stopped here (the whole document would take a while): the folder
    // holds neither the PDF nor anything the refused outputs left.
    project().cancel_output();
    settle();
    EXPECT_EQ(out_entries(), std::set<std::string>{});
    EXPECT_EQ(project().file(), project_file);
}

// A long PDF is written beside the window: the window's own timer goes on,
// the project can be edited meanwhile without the edit reaching the file,
// and the menu's PDF entry brings the running output forward instead of
// starting a second one. The file is whole: every page, the last one
// numbered as the last.
TEST_F(LongOutput, LongPdfIsWrittenBesideTheWindow) {
    open_positions(300);
    const QString pdf = out("lang.pdf");
    int ticks_while_running = 0;
    bool edited = false;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!project().output_running()) return;
        ++ticks_while_running;
        if (!edited) {
            edited = model().setData(model().index(0, Col::name_column), QStringLiteral("Geändert"));
            action("projekt_pdf")->trigger();  // no second file dialog
        }
    });
    tick.start();
    save_into(pdf, false);
    action("projekt_pdf")->trigger();
    settle();
    tick.stop();

    EXPECT_GT(ticks_while_running, 0) << "the window did not handle its events while the file was written";
    EXPECT_TRUE(edited);
    EXPECT_EQ(cell(0, Col::name_column), "Geändert");
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_TRUE(test_support::is_pdf(pdf));
    const int pages = pdf_pages(pdf);
    EXPECT_GT(pages, 300) << "the schedule and a sheet per position";
    const std::string text = test_support::pdf_text(pdf);
    const std::string last = "Seite " + std::to_string(pages) + " von " + std::to_string(pages);
    EXPECT_NE(text.find(last), std::string::npos) << last;
    EXPECT_NE(text.find("Zuluft 0"), std::string::npos) << "the name as it was when the output started";
    EXPECT_EQ(text.find("Geändert"), std::string::npos);
    EXPECT_EQ(out_entries(), std::set<std::string>{"lang.pdf"});
}

// A short project's outputs are done before the dialog's moment: no
// progress dialog flashes up, the files are complete.
TEST_F(LongOutput, ShortOutputShowsNoProgress) {
    const QString file = dir.filePath("labor.sdproj");
    write_all(file, sample_project());
    ASSERT_TRUE(project().open_file(file));
    ProgressShows shows;
    save_into(out("kurz.pdf"), false);
    action("projekt_pdf")->trigger();
    settle();
    print_into(out("gedruckt.pdf"), false);
    action("projekt_drucken")->trigger();
    settle();
    EXPECT_EQ(shows.count, 0);
    for (const char* name : {"kurz.pdf", "gedruckt.pdf"}) {
        EXPECT_TRUE(test_support::is_pdf(out(name))) << name;
        EXPECT_NE(test_support::pdf_text(out(name)).find("Zuluft"), std::string::npos) << name;
    }
}

// A disk that fills while the PDF is written beside the window: the box
// says so in the interface's language, the old file keeps every byte and
// nothing else is left in its folder.
TEST_F(LongOutput, AFullDiskStopsThePdfAndLeavesTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    const test_support::Tmpfs disk(std::filesystem::path(dir.filePath("klein").toStdString()), "256k");
    ASSERT_TRUE(disk.mounted()) << disk.why();
    open_positions(300);
    const QString pdf = dir.filePath("klein/plan.pdf");
    const std::string old = "%PDF-1.4\n% der Plan von gestern\n";
    write_all(pdf, old);
    struct Case {
        ui::Language language;
        const char* action;
        const char* says;
    };
    for (const Case& c : {Case{ui::Language::german, "projekt_pdf", "Kein Speicherplatz mehr auf dem Gerät"},
                          Case{ui::Language::english, "projekt_pdf_en", "No space left on the device"}}) {
        SCOPED_TRACE(c.says);
        ui::set_language(c.language);
        std::string shown;
        // The dialogs' titles are the language's own.
        driver.then<QFileDialog>([&pdf](QFileDialog* d) { test_support::type_file_name(d, pdf); });
        driver.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        driver.then<QMessageBox>([&shown](QMessageBox* box) {
            shown = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
        action(c.action)->trigger();
        settle();
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        EXPECT_NE(shown.find("plan.pdf"), std::string::npos) << shown;
        EXPECT_EQ(read_all(pdf), old);
        EXPECT_EQ(test_support::entries(QFile::encodeName(dir.filePath("klein")).toStdString()),
                  (std::set<std::string>{"plan.pdf"}));
    }
    ui::set_language(ui::Language::german);
}

// Closing the window while a PDF is written asks first: "Nein" keeps the
// window and the output, "Ja" cancels the output (nothing is left) and
// closes. A window that goes away without being asked stops its output
// just as cleanly.
TEST_F(LongOutput, ClosingDuringAnOutputAsksFirst) {
    open_positions(project::max_positions);
    const QString pdf = out("gross.pdf");
    save_into(pdf, false);
    action("projekt_pdf")->trigger();
    answer_dialogs();
    ASSERT_TRUE(project().output_running());

    std::string asked;
    answer_box(QMessageBox::No, &asked);
    EXPECT_FALSE(window->close());
    answer_dialogs();
    EXPECT_NE(asked.find("gross.pdf"), std::string::npos) << asked;
    EXPECT_NE(asked.find("wird noch geschrieben"), std::string::npos) << asked;
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(project().output_running());

    answer_box(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
    answer_dialogs();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(project().output_running());
    EXPECT_TRUE(out_entries().empty());

    window = make_window();
    open_positions(project::max_positions);
    save_into(pdf, false);
    action("projekt_pdf")->trigger();
    answer_dialogs();
    ASSERT_TRUE(project().output_running());
    window.reset();
    EXPECT_TRUE(out_entries().empty());
    window = make_window();
}

// In the English interface the progress dialog and the question at
// closing speak English.
TEST_F(LongOutput, EnglishInterfaceShowsTheOutputInEnglish) {
    struct German {
        ~German() { ui::set_language(ui::Language::german); }
    } back_to_german;
    ui::set_language(ui::Language::english);
    open_positions(project::max_positions);
    driver.then<QFileDialog>(type_file_name(out("large.pdf"), "Save as PDF"));
    action("projekt_pdf")->trigger();
    answer_dialogs();
    ASSERT_TRUE(wait_until([&] { return progress() && progress()->labelText().contains("Page"); }))
        << (progress() ? progress()->labelText().toStdString() : "no progress dialog");
    QProgressDialog* shown = progress();
    EXPECT_EQ(shown->windowTitle().toStdString(), "Save as PDF");
    EXPECT_TRUE(shown->labelText().startsWith(QString::fromUtf8("Writing the PDF…\nPage ")))
        << shown->labelText().toStdString();
    EXPECT_EQ(shown->findChild<QPushButton*>()->text().toStdString(), "Cancel");

    std::string asked;
    driver.then<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->text().toStdString();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(window->close());
    answer_dialogs();
    EXPECT_NE(asked.find("is still being written."), std::string::npos) << asked;
    EXPECT_NE(asked.find("Cancel the output and close the window?"), std::string::npos) << asked;
    shown->findChild<QPushButton*>()->click();
    ASSERT_TRUE(wait_until([&] { return !project().output_running(); }));
    EXPECT_TRUE(out_entries().empty());
}

// A print's schedule is planned beside the window on a PDF canvas of the
// printer's resolution: its names wrap and its pages break exactly as on
// the printer's own first page.
TEST_F(LongOutput, ScheduleOfAPrintIsPlannedAsThePrinterMeasures) {
    project::Project p;
    for (int i = 0; i < 120; ++i) {
        project::Position pos;
        pos.number = std::to_string(i + 1);
        pos.name = "Zuluft Raum " + std::to_string(i);
        for (int word = 0; word < i % 9; ++word) pos.name += " Obergeschoss West";
        pos.silencer = {{"family", "dmqk"}, {"flow", 1000 + 37 * i}, {"dn", 500}, {"length", 1000}};
        p.positions.push_back(std::move(pos));
    }
    const QString file = dir.filePath("namen.sdproj");
    write_all(file, project::serialize_project(p));
    ASSERT_TRUE(project().open_file(file));
    const std::vector<project::ComputedPosition> computed = model().computed();
    const print::ProjectDocument document = exporting::project_document(model().project(), computed, "13.12.2026");

    for (const print::Language language : {print::Language::german, print::Language::english}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out("plan.pdf"));
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        print::QPainterCanvas canvas(painter, printer.resolution());
        const print::SchedulePlan on_printer =
            print::plan_schedule(canvas, document.head, document.rows, language, print::schedule_page);
        painter.end();
        const std::optional<print::SchedulePlan> beside =
            print::plan_schedule_at(document, language, printer.resolution());
        ASSERT_TRUE(beside.has_value());
        EXPECT_GT(on_printer.pages.size(), 2u);
        EXPECT_EQ(beside->pages, on_printer.pages);
        EXPECT_EQ(beside->head_lines, on_printer.head_lines);
        ASSERT_EQ(beside->rows.size(), on_printer.rows.size());
        for (std::size_t i = 0; i < on_printer.rows.size(); ++i) {
            EXPECT_EQ(beside->rows[i].cells, on_printer.rows[i].cells) << i;
            EXPECT_EQ(beside->rows[i].height, on_printer.rows[i].height) << i;
        }
    }
}

// The window's printer is fed a slice of pages per turn of the event loop:
// the window's timer runs in between, the whole document arrives, and the
// printer has its own page layout back. Cancelled in its (window-modal)
// dialog, the print stops, the printer is free again and nothing is told
// as an error. (A PDF printer stands in for a real one.)
TEST_F(LongOutput, PrinterIsFedBetweenTheWindowsEvents) {
    test_support::RecordingDialogs boxes;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QPageLayout layout = printer.pageLayout();
    app::ProjectOutput output(*window, boxes);
    int ticks_while_running = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { ticks_while_running += output.running() ? 1 : 0; });
    const auto source = [&] { return app::OutputSource{model().project(), model().computed(), "13.12.2026"}; };

    open_positions(40);  // short: done before its dialog's moment
    printer.setOutputFileName(out("drucker.pdf"));
    tick.start();
    output.print(printer, source(), print::Language::german, {});
    EXPECT_TRUE(output.running());
    ASSERT_TRUE(wait_until([&] { return !output.running(); }));
    tick.stop();
    EXPECT_GT(ticks_while_running, 0);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(printer.pageLayout(), layout);
    const int pages = pdf_pages(out("drucker.pdf"));
    EXPECT_GT(pages, 40);
    EXPECT_NE(test_support::pdf_text(out("drucker.pdf")).find("Seite " + std::to_string(pages) + " von "),
              std::string::npos);

    open_positions(project::max_positions);
    printer.setOutputFileName(out("abgebrochen.pdf"));
    std::string title;
    driver.then<QProgressDialog>([&](QProgressDialog* d) {
        title = d->windowTitle().toStdString();
        EXPECT_TRUE(d->labelText().startsWith(QString::fromUtf8("Das Projekt wird gedruckt…")));
        d->findChild<QPushButton*>()->click();
    });
    output.print(printer, source(), print::Language::german, {});
    answer_dialogs();
    ASSERT_TRUE(wait_until([&] { return !output.running(); }));
    EXPECT_EQ(title, "Drucken");
    EXPECT_NE(printer.printerState(), QPrinter::Active);
    EXPECT_EQ(printer.pageLayout(), layout);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
}

// "Duplizieren": the copy gets the next free number, keeps name, quantity
// and silencer, and is the loaded one, so that the panel now changes it.
TEST_F(ProjectWindow, DuplicateIsLoadedWithTheNextNumber) {
    const QString file = dir.filePath("labor.sdproj");
    write_all(file, sample_project());
    ASSERT_TRUE(project().open_file(file));
    click_row(0);
    QTest::mouseClick(w("duplizieren"), Qt::LeftButton);
    ASSERT_EQ(model().rowCount(), 5);
    EXPECT_EQ(cell(1, Col::number_column), "2.05");
    EXPECT_EQ(cell(1, Col::name_column), "Zuluft");
    EXPECT_EQ(cell(1, Col::quantity_column), "2");
    EXPECT_EQ(model().position(1).silencer, model().position(0).silencer);
    EXPECT_EQ(model().loaded_row(), 1);
    type_flow("7500");
    EXPECT_EQ(model().position(1).silencer["flow"], 7500);
    EXPECT_EQ(model().position(0).silencer["flow"], 7000);
}

// The next number continues the highest "G.NN" of the list.
TEST(PositionNumbers, NextFreeNumber) {
    struct Case {
        std::vector<std::string> numbers;
        const char* next;
    };
    for (const Case& c : {Case{{}, "1.01"},
                          {{"1.01", "1.02"}, "1.03"},
                          {{"1.09"}, "1.10"},
                          {{"1.99"}, "2.01"},
                          {{"3.04", "1.07", "2.11"}, "3.05"},
                          {{"A-1", "Lüftung", "1.5", "1.005"}, "1.01"},  // none of the form G.NN
                          {{"1.02", "1.01"}, "1.03"},
                          {{"1.01", "1.03", "1.02", "1.04"}, "1.05"},
                          {{"12.34", "1.01"}, "12.35"}}) {
        std::string list;
        for (const std::string& n : c.numbers) list += n + " ";
        SCOPED_TRACE(list);
        EXPECT_EQ(app::next_position_number(c.numbers), c.next);
    }
}

// A panel's inputs as a position's object and back: the same list entries
// and free values; what no panel can show is refused with its reason.
TEST(PositionInputs, ObjectAndPanelInputsRoundTrip) {
    using presentation::Family;
    presentation::Selection s;
    s.volume_flow = "4500,5";
    s.blx.variant = 3;
    s.blx.width_index = 2;
    s.blx.free_length = "1234";
    s.dmq.packing = 0;
    s.dmq.dn_index = 4;
    s.dmqk.dn_index = 6;
    s.dmqk.length_index = 2;
    s.blxv.thickness = 3;
    s.blxv.b = "650";
    s.blxv.h = "700,5";
    for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) {
        SCOPED_TRACE(static_cast<int>(f));
        const Json o = app::silencer_object(f, s);
        EXPECT_EQ(o["flow"], 4500.5);
        presentation::Message problem;
        const auto in = app::panel_inputs(o, problem);
        ASSERT_TRUE(in) << problem.german;
        EXPECT_EQ(in->family, f);
        EXPECT_EQ(in->flow, 4500.5);
        switch (f) {
            case Family::blx:
                EXPECT_EQ(o["width"], calc::blx_widths[3][2]);
                EXPECT_EQ(in->kind, 3);
                EXPECT_EQ(in->width_index, 2);
                EXPECT_EQ(in->height_index, s.blx.height_index);
                EXPECT_FALSE(in->free_height);
                EXPECT_EQ(in->free_length, 1234);
                break;
            case Family::blxv:
                EXPECT_EQ(o["thickness"], 300);
                EXPECT_EQ(in->kind, 3);
                EXPECT_EQ(in->b, 650);
                EXPECT_EQ(in->h, 700.5);
                break;
            case Family::dmq:
                EXPECT_EQ(in->kind, 0);
                EXPECT_EQ(in->width_index, 4);
                EXPECT_FALSE(in->free_length);
                break;
            case Family::dmqk:
                EXPECT_EQ(in->width_index, 6);
                EXPECT_EQ(in->length_index, 2);
                break;
        }
    }
    // A field that is no number is the calculation's fault, with its text.
    s.volume_flow = "12x";
    EXPECT_THROW(app::silencer_object(Family::dmq, s), calc::CalcError);

    // The reason in both languages, each a sentence of its own (the status
    // line shows the interface's one).
    struct Refused {
        const char* object;
        const char* reason;
        const char* english;
    };
    for (const Refused& r :
         {Refused{R"({"flow": 1, "dn": 500, "length": 1000})", "\"family\" fehlt", "The key \"family\" is missing"},
          {R"({"family": "propose", "flow": 1})", "propose", "The type \"propose\" has no input fields"},
          {R"({"family": "dmqk", "flow": "viel", "dn": 500, "length": 1000})", "\"flow\" ist keine Zahl",
           "\"flow\" is not a number"},
          {R"({"family": "dmqk", "flow": 1, "dn": 501, "length": 1000})", "501 mm",
           "The nominal diameter 501 mm does not exist for DMQ-K"},
          {R"({"family": "blx", "flow": 1, "variant": "200/200", "width": 600, "height": 600, "length": 1000})",
           "200/100, 240/75", "The variant \"200/200\" does not exist (valid: 200/100, 240/75"},
          {R"({"family": "blx", "flow": 1, "variant": 1, "width": 600, "height": 600, "length": 1000})", "240/75",
           "The width 600 mm does not exist for 240/75"},
          {R"({"family": "blxv", "flow": 1, "thickness": 150, "width": 6, "height": 6, "length": 1, "splitters": 1})",
           "150 mm", "The splitter thickness 150 mm does not exist"},
          {R"({"family": "blxv", "flow": 1, "thickness": 100.5, "width": 6, "height": 6, "length": 1, "splitters": 1})",
           "100,5 mm", "The splitter thickness 100.5 mm does not exist"},
          {R"({"family": "dmq", "flow": 1, "packing": 3, "dn": 315, "length": 1000})", "Packung",
           "The packing 3 does not exist"},
          {R"([1, 2])", "kein Objekt", "The silencer is not an object"}}) {
        SCOPED_TRACE(r.object);
        presentation::Message problem;
        EXPECT_FALSE(app::panel_inputs(Json::parse(r.object), problem));
        EXPECT_NE(problem.german.find(r.reason), std::string::npos) << problem.german;
        EXPECT_TRUE(problem.english.starts_with(r.english)) << problem.english;
    }
    // Texts as a planner may write them: a decimal point or comma, names.
    presentation::Message problem;
    const auto in = app::panel_inputs(
        Json::parse(R"({"family": "dmq", "flow": "2500,5", "packing": "klein-60", "dn": "315", "length": "1000.0"})"),
        problem);
    ASSERT_TRUE(in) << problem.german;
    EXPECT_EQ(in->flow, 2500.5);
    EXPECT_EQ(in->kind, 0);
    EXPECT_EQ(in->length_index, 1);
}

// A requirement keeps what was asked for, under the select command's keys;
// a requirement without the plausibility limits says they were lifted, so
// that select reads it back as it was.
TEST(PositionInputs, RequirementObject) {
    struct Row {
        const char* what;
        std::function<void(calc::Requirement&)> set;
        const char* json;
    };
    const Row rows[] = {
        {"nothing, limits lifted", [](calc::Requirement&) {}, R"({"no-limits": true})"},
        {"the plausibility limits", [](calc::Requirement& r) { r.limits.apply_defaults(); },
         R"({"max-dp": 200, "max-velocity": 15, "max-gap-velocity": 20})"},
        {"everything",
         [](calc::Requirement& r) {
             r.insertion_loss[2] = 15;
             r.reserve = 2.5;
             r.source = calc::acoustics::Spectrum{85, 88, 86, 84, 80, 76, 72, 66};
             r.target.kind = calc::TargetKind::nr;
             r.target.nr = 35;
             r.room = calc::acoustics::Room{2, 2, 50};
             r.limits.pressure_loss = 80;
             r.limits.dmq = false;
         },
         R"({"il": [null, null, 15, null, null, null, null, null], "reserve": 2.5,
            "source": [85, 88, 86, 84, 80, 76, 72, 66], "target-nr": 35, "room-r": 2, "room-q": 2, "room-R": 50,
            "no-limits": true, "max-dp": 80, "families": ["blx", "dmqk"]})"},
        {"L_pA in the room, series",
         [](calc::Requirement& r) {
             r.source = calc::acoustics::Spectrum{85, 88, 86, 84, 80, 76, 72, 66};
             r.target.kind = calc::TargetKind::lpa;
             r.target.lpa = 38.5;
             r.room = calc::acoustics::Room{3, 2, 50};
             r.limits.apply_defaults();
             r.series = true;
         },
         R"({"source": [85, 88, 86, 84, 80, 76, 72, 66], "target-lpa": 38.5, "room-r": 3, "room-q": 2,
            "room-R": 50, "max-dp": 200, "max-velocity": 15, "max-gap-velocity": 20, "series": true})"},
    };
    for (const Row& row : rows) {
        calc::Requirement r;
        row.set(r);
        EXPECT_EQ(app::requirement_object(r), Json::parse(row.json)) << row.what;
    }
}

// A file that cannot be written (here a FIFO where the file would go) is
// named in a message; the project keeps its unsaved state and its file.
TEST_F(ProjectWindow, FailedWritesAreToldAndChangeNothing) {
    take_over_by_menu("Box_dmq");
    const QString fifo = dir.filePath("rohr.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Way {
        const char* action;
        const char* dialog;
    };
    for (const Way& way : {Way{"projekt_speichern_unter", "Projekt speichern unter"},
                           {"projekt_pdf", "Als PDF speichern"},
                           {"projekt_export", "Exportieren"}}) {
        SCOPED_TRACE(way.action);
        const std::string before = file_text();
        driver.then<QFileDialog>(type_file_name(fifo, way.dialog));
        driver.then<QMessageBox>([way](QMessageBox* box) {  // the file dialog's own "replace it?"
            EXPECT_EQ(box->windowTitle().toStdString(), way.dialog);
            box->button(QMessageBox::Yes)->click();
        });
        std::string shown;
        answer_box(QMessageBox::Ok, &shown);
        action(way.action)->trigger();
        settle();
        EXPECT_NE(shown.find("rohr.fifo"), std::string::npos) << shown;
        EXPECT_EQ(file_text(), before);
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_TRUE(project().file().isEmpty());
    }
    // Without the command line beside the program, the export says so.
    qputenv("SILENCER_CLI", QFile::encodeName(dir.filePath("fehlt")));
    const QString csv = dir.filePath("liste.csv");
    driver.then<QFileDialog>(type_file_name(csv, "Exportieren"));
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    action("projekt_export")->trigger();
    settle();
    qunsetenv("SILENCER_CLI");
    EXPECT_NE(shown.find("silencer-cli"), std::string::npos) << shown;
    EXPECT_FALSE(QFile::exists(csv));
}

// A new project is dated today, in the form the datasheets date
// themselves: the project at the start and one made with "Neu", unchanged
// for all that; the head's dialog shows the date.
TEST_F(ProjectWindow, ANewProjectIsDatedToday) {
    const std::string today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    EXPECT_EQ(model().head().date, today);
    EXPECT_FALSE(window->isWindowModified());
    std::string shown;
    driver.then<QDialog>([&shown](QDialog* d) {
        auto* date = d->findChild<QLineEdit*>("projekt_datum");
        ASSERT_NE(date, nullptr);
        shown = date->text().toStdString();
        date->selectAll();
        QTest::keyClicks(date, "1.2.2026");
        QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Ok)->click(); });
    });
    action("projekt_angaben")->trigger();
    settle();
    EXPECT_EQ(shown, today);
    EXPECT_EQ(model().head().date, "1.2.2026");
    // "Neu", the change discarded: today again, nothing unsaved.
    answer_box(QMessageBox::Discard);
    action("projekt_neu")->trigger();
    settle();
    EXPECT_EQ(model().head().date, today);
    EXPECT_FALSE(window->isWindowModified());
}

// "Projektangaben…": the name goes into the title, the head into the file;
// one undo step; a note longer than a file keeps is refused and the dialog
// stays open; Abbrechen changes nothing.
TEST_F(ProjectWindow, ProjectHeadThroughItsDialog) {
    auto fill = [](const char* name, const char* planner) {
        return [name, planner](QDialog* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), "Projektangaben");
            auto* n = d->findChild<QLineEdit*>("projekt_name");
            auto* p = d->findChild<QLineEdit*>("projekt_planer");
            ASSERT_TRUE(n && p);
            n->selectAll();
            QTest::keyClicks(n, QString::fromUtf8(name));
            p->selectAll();
            p->insert(QString::fromUtf8(planner));  // umlauts: as an input method puts them in
            QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Ok)->click(); });
        };
    };
    driver.then<QDialog>(fill("Neubau Labor", "Büro Süd"));
    action("projekt_angaben")->trigger();
    settle();
    EXPECT_EQ(model().head().name, "Neubau Labor");
    EXPECT_EQ(model().head().planner, "Büro Süd");
    EXPECT_EQ(window->windowHandle()->title().toStdString(), "Neubau Labor* – Schalldämpfer aus Kunststoff");
    const QString path = dir.filePath("kopf.sdproj");
    save_as(path);
    const project::ReadResult r = project::parse_project(read_all(path), "kopf");
    ASSERT_TRUE(r.project) << r.message;
    EXPECT_EQ(r.project->head.name, "Neubau Labor");
    EXPECT_EQ(r.project->head.planner, "Büro Süd");
    EXPECT_EQ(r.project->head.energy.hours_per_year, project::new_project().head.energy.hours_per_year);

    action("projekt_rueckgaengig")->trigger();
    EXPECT_EQ(model().head().name, "");
    EXPECT_EQ(window->windowHandle()->title().toStdString(), "kopf* – Schalldämpfer aus Kunststoff");
    action("projekt_wiederholen")->trigger();
    EXPECT_FALSE(window->isWindowModified()) << "back at the saved state";

    // A note too long for a file: the message, then Abbrechen.
    std::string shown;
    driver.then<QDialog>([](QDialog* d) {
        auto* note = d->findChild<QPlainTextEdit*>("projekt_notiz");
        ASSERT_NE(note, nullptr);
        note->setPlainText(QString(static_cast<int>(project::max_note_chars) + 1, u'x'));
        QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Ok)->click(); });
    });
    answer_box(QMessageBox::Ok, &shown);
    driver.then<QDialog>([](QDialog* d) {  // still open, now cancelled
        QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Cancel)->click(); });
    });
    action("projekt_angaben")->trigger();
    settle();
    EXPECT_NE(shown.find("Notiz ist zu lang"), std::string::npos) << shown;
    EXPECT_EQ(model().head().note, "");
    EXPECT_FALSE(window->isWindowModified());
}

// "Projektangaben…" opened and closed with OK, nothing edited, changes
// nothing: a name of 1 500 emoji (3 000 UTF-16 units, within the file's
// 2 000 characters) is not cut, and the note's non-breaking space, CR,
// CRLF and line separator stay as they are; no undo step, no asterisk.
// Typing in the note keeps the note's own line breaks.
TEST_F(ProjectWindow, ProjectHeadNotEditedStaysAsItWas) {
    project::Project p = project::new_project();
    QString emoji;
    for (int i = 0; i < 1500; ++i) emoji += QString::fromUcs4(U"\U0001F3ED");
    p.head.name = emoji.toStdString();
    p.head.note = "Zeile\u00A0eins\r\nZeile zwei\rZeile drei\u2028Ende";
    p.head.planner = std::string(2000, 'p');  // at the limit
    const QString file = dir.filePath("kopf_roh.sdproj");
    write_all(file, project::serialize_project(p));
    ASSERT_TRUE(project().open_file(file));
    const project::Head before = model().head();
    ASSERT_EQ(before.name, p.head.name);
    driver.then<QDialog>([](QDialog* d) {
        auto* n = d->findChild<QLineEdit*>("projekt_name");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->text().toUcs4().size(), 1500) << "shown whole";
        QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Ok)->click(); });
    });
    action("projekt_angaben")->trigger();
    settle();
    // Compared as a whole, said by its length: 1 500 emoji are no message.
    EXPECT_TRUE(model().head().name == before.name) << "name now " << model().head().name.size() << " bytes";
    EXPECT_EQ(model().head().note, before.note);
    EXPECT_EQ(model().head().planner, before.planner);
    EXPECT_FALSE(window->isWindowModified());

    // Typed into: the note keeps its CRLF line breaks, the name its emoji.
    project::Project crlf = project::new_project();
    crlf.head.note = "eins\r\nzwei";
    crlf.head.name = emoji.left(20).toStdString();
    const QString second = dir.filePath("kopf_crlf.sdproj");
    write_all(second, project::serialize_project(crlf));
    ASSERT_TRUE(project().open_file(second));
    driver.then<QDialog>([](QDialog* d) {
        auto* note = d->findChild<QPlainTextEdit*>("projekt_notiz");
        auto* n = d->findChild<QLineEdit*>("projekt_name");
        ASSERT_TRUE(note && n);
        note->moveCursor(QTextCursor::End);
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, "drei");
        n->end(false);
        QTest::keyClicks(n, "!");
        QTimer::singleShot(0, d, [d] { button_with_role(d, QDialogButtonBox::Ok)->click(); });
    });
    action("projekt_angaben")->trigger();
    settle();
    EXPECT_EQ(model().head().note, "eins\r\nzwei\r\ndrei");
    EXPECT_EQ(model().head().name, crlf.head.name + "!");
    EXPECT_TRUE(window->isWindowModified());
}

// A project holds as many positions as a file keeps, and no more: one
// beyond is refused with a message, the list stays as it was.
TEST_F(ProjectWindow, FullProjectTakesNoFurtherPosition) {
    project::Project full;
    for (std::size_t i = 0; i < project::max_positions; ++i) {
        project::Position p;
        p.number = std::to_string(i);
        p.silencer = {{"family", "dmqk"}, {"flow", 1000}, {"dn", 500}, {"length", 1000}};
        full.positions.push_back(std::move(p));
    }
    const QString file = dir.filePath("voll.sdproj");
    write_all(file, project::serialize_project(full));
    ASSERT_TRUE(project().open_file(file));
    ASSERT_EQ(model().count(), static_cast<int>(project::max_positions));
    std::string shown;
    answer_box(QMessageBox::Ok, &shown);
    action("position_Box_blx")->trigger();
    settle();
    EXPECT_NE(shown.find("10000 Positionen"), std::string::npos) << shown;
    EXPECT_EQ(model().count(), static_cast<int>(project::max_positions));
    EXPECT_FALSE(window->isWindowModified());
}


// No output of the window replaces the open project's file, however the
// file is named (itself, a symbolic link, a second hard link): the
// project's PDF, the export and a panel's datasheet are refused with a
// message after the file dialog's own "replace?", and the file and the
// window's state stay as they were.
TEST_F(ProjectWindow, OutputsNeverReplaceTheOpenProject) {
    const QString file = dir.filePath("halle.sdproj");
    write_all(file, sample_project());
    ASSERT_TRUE(project().open_file(file));
    const std::string bytes = read_all(file);
    const QString symlink = dir.filePath("verweis.sdproj"), hardlink = dir.filePath("zweiter_name.sdproj");
    ASSERT_TRUE(QFile::link(file, symlink));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardlink).constData()), 0);

    struct Way {
        const char* what;
        const char* title;
        QString target;
        std::function<void()> start;
    };
    const std::vector<Way> ways{
        {"export", "Exportieren", file, [this] { action("projekt_export")->trigger(); }},
        {"export by a link", "Exportieren", symlink, [this] { action("projekt_export")->trigger(); }},
        {"PDF by a second name", "Als PDF speichern", hardlink, [this] { action("projekt_pdf")->trigger(); }},
        {"English PDF", "Als PDF speichern", file, [this] { action("projekt_pdf_en")->trigger(); }},
        {"datasheet", "Als PDF speichern", symlink, [this] { QTest::mouseClick(w("pdf_blx"), Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        std::string shown;
        driver.then<QFileDialog>(type_file_name(way.target, way.title));
        confirm_replace();
        answer_box(QMessageBox::Ok, &shown);
        way.start();
        settle();
        EXPECT_NE(shown.find("Datei des offenen Projekts"), std::string::npos) << shown;
        EXPECT_NE(shown.find(QFileInfo(way.target).fileName().toStdString()), std::string::npos) << shown;
        EXPECT_EQ(read_all(file), bytes);
        EXPECT_FALSE(window->isWindowModified());
    }
    EXPECT_TRUE(QFileInfo(symlink).isSymLink());
    // Another file beside it is written as before.
    const QString csv = dir.filePath("liste.csv");
    driver.then<QFileDialog>(type_file_name(csv, "Exportieren"));
    action("projekt_export")->trigger();
    settle();
    EXPECT_NE(read_all(csv).find("2.01;Zuluft"), std::string::npos);
}

// A save notices that the file changed on disk since this window read or
// wrote it, as when a second window on the same file saved first, and
// asks: "Abbrechen" keeps both, "Speichern unter…" writes elsewhere,
// "Überschreiben" replaces the other work. A file only touched, or
// rewritten with the same bytes, is no change.
TEST_F(ProjectWindow, ASaveNeverReplacesNewerWorkOnDiskUnasked) {
    const QString file = dir.filePath("halle.sdproj");
    write_all(file, sample_project());
    ASSERT_TRUE(project().open_file(file));
    std::unique_ptr<app::MainWindow> first = std::move(window);
    window = make_window();
    ASSERT_TRUE(project().open_file(file));

    // The second window saves first: nothing had changed, no question.
    edit_cell(0, Col::name_column, "aus dem zweiten Fenster");
    action("projekt_speichern")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->isWindowModified());
    const std::string second_saved = read_all(file);
    ASSERT_NE(second_saved.find("aus dem zweiten Fenster"), std::string::npos);

    // The first one: asked, and Abbrechen keeps both.
    std::swap(window, first);
    edit_cell(1, Col::name_column, "aus dem ersten Fenster");
    std::string question;
    QStringList buttons;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        question = box->text().toStdString();
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(u'&');
        box->button(QMessageBox::Cancel)->click();
    });
    action("projekt_speichern")->trigger();
    settle();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Speichern unter…", "Überschreiben"}));
    EXPECT_NE(question.find("halle.sdproj"), std::string::npos) << question;
    EXPECT_NE(question.find("geändert"), std::string::npos) << question;
    EXPECT_EQ(read_all(file), second_saved);
    EXPECT_TRUE(window->isWindowModified());

    // Speichern unter…: the other file gets this window's work.
    const QString elsewhere = dir.filePath("halle_erstes_fenster.sdproj");
    answer_box(QMessageBox::Save);
    driver.then<QFileDialog>(type_file_name(elsewhere, "Projekt speichern unter"));
    action("projekt_speichern")->trigger();
    settle();
    EXPECT_EQ(read_all(file), second_saved);
    EXPECT_NE(read_all(elsewhere).find("aus dem ersten Fenster"), std::string::npos);
    EXPECT_EQ(project().file(), QFileInfo(elsewhere).absoluteFilePath());
    EXPECT_FALSE(window->isWindowModified());
    first.reset();

    // Touched, and rewritten with its own bytes: no question.
    ASSERT_TRUE(project().open_file(file));
    QTest::qWait(20);  // a modification time of its own
    write_all(file, read_all(file));
    edit_cell(0, Col::quantity_column, "3");
    action("projekt_speichern")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(read_all(file), file_text());

    // Changed by another program, same size or not: Überschreiben replaces it.
    std::string changed = read_all(file);
    changed.replace(changed.find("Abluft"), 6, "ABLUFT");
    write_all(file, changed);
    edit_cell(0, Col::quantity_column, "4");
    answer_box(QMessageBox::Yes);
    action("projekt_speichern")->trigger();
    settle();
    EXPECT_EQ(read_all(file), file_text());
    EXPECT_FALSE(window->isWindowModified());
}

// A position whose flow is negative (a file's, as the field takes no
// sign) is not loaded into the panels: the list says why, no box comes,
// and the panels keep their flow and its results side by side.
TEST_F(ProjectWindow, NegativeFlowPositionIsNotLoaded) {
    const QString file = dir.filePath("negativ.sdproj");
    write_all(file, R"({"format": "silencer-project", "version": 1, "project": {"name": "N"},
 "positions": [{"number": "1", "name": "a", "quantity": 1,
   "silencer": {"family": "blx", "flow": -5, "variant": 2, "width": 800, "height": 1000, "length": 1500}},
  {"number": "2", "name": "b", "quantity": 1,
   "silencer": {"family": "blx", "flow": 5000, "variant": 2, "width": 800, "height": 1000, "length": 1500}}]})");
    type_flow("7000");
    const std::string velocity = text("Lab_c0_blx");
    ASSERT_TRUE(project().open_file(file));
    click_row(0);
    QApplication::processEvents();
    EXPECT_EQ(w<QLineEdit>("Edit_vol")->text().toStdString(), "7000");
    EXPECT_EQ(text("Lab_c0_blx"), velocity);
    EXPECT_FALSE(model().loaded_row().has_value());
    const std::string status = w<QLabel>("positionen_status")->text().toStdString();
    EXPECT_NE(status.find("Position 1 kann nicht in die Eingaben geladen werden"), std::string::npos) << status;
    EXPECT_NE(status.find("-5 m³/h ist negativ"), std::string::npos) << status;
    // The next position loads as ever.
    click_row(1);
    QApplication::processEvents();
    EXPECT_EQ(w<QLineEdit>("Edit_vol")->text().toStdString(), "5000");
    EXPECT_NE(text("Lab_c0_blx"), velocity);
}
