// SPDX-License-Identifier: MIT
// The main window driven through its widgets: start-up, the volume flow,
// the key filter, the size lists, the gestures, the variable panel, errors
// and the proposal window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "app/mainwindow.hpp"
#include "app/print_options_dialog.hpp"
#include "calc/numeric.hpp"
#include "support/keyboard.hpp"
#include "support/recording_doubles.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"
#include "widgets/clickable.hpp"
#include "widgets/drawings.hpp"
#include "widgets/ui_language.hpp"

namespace {

using test_support::is_pdf;
using test_support::RecordingDialogs;
using test_support::RecordingPrinting;

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        printing.printer_file = dir.filePath("printer.pdf");
        printing.pdf_file = dir.filePath("datenblatt.pdf");
        window = std::make_unique<app::MainWindow>(dialogs, &printing);
        window->start();
        window->show();
        QApplication::processEvents();
    }

    template <class T = QWidget>
    T* w(const char* name) {
        T* found = window->findChild<T*>(name);
        if (!found) found = window->proposal_window()->findChild<T*>(name);
        if (!found) found = window->study_window()->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string text(const char* name) {
        if (auto* l = window->findChild<QLabel*>(name)) return l->text().toStdString();
        if (auto* l = window->study_window()->findChild<QLabel*>(name)) return l->text().toStdString();
        if (auto* e = window->findChild<QLineEdit*>(name)) return e->text().toStdString();
        ADD_FAILURE() << "no text field " << name;
        return {};
    }
    std::vector<std::string> items(const char* list) {
        std::vector<std::string> r;
        auto* c = w<QComboBox>(list);
        for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
        return r;
    }
    // A pick by the user: the list's activation, as a mouse choice raises it.
    void pick(const char* list, int index) {
        auto* c = w<QComboBox>(list);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void click_radio(const char* group, int item) {
        QTest::mouseClick(w<QRadioButton>((std::string(group) + "_" + std::to_string(item)).c_str()), Qt::LeftButton);
    }
    void dclick(const char* name) { QTest::mouseDClick(w(name), Qt::LeftButton); }
    // Replaces the volume flow as typing would: select all, then the keys.
    void type_flow(const char* keys) {
        auto* e = w<QLineEdit>("Edit_vol");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, keys);
    }
    std::string cell(const char* grid, int row, int col) {
        return w<QTableView>(grid)->model()->index(row, col).data().toString().toStdString();
    }
    std::vector<std::string> row(const char* grid, int r) {
        const QAbstractItemModel* g = w<QTableView>(grid)->model();
        std::vector<std::string> cells;
        for (int c = 0; c < g->columnCount(); ++c) cells.push_back(g->index(r, c).data().toString().toStdString());
        return cells;
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    // The variable panel's gesture: left gap, right gap, small image.
    void open_variable_panel() {
        dclick("Image_spalt_links");
        dclick("Image_spalt_rechts");
        dclick("Image_blxv");
        ASSERT_FALSE(w("Box_blxv")->isHidden());
    }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    RecordingPrinting printing;
    std::unique_ptr<app::MainWindow> window;
};

using Row = std::vector<std::string>;

}  // namespace

TEST_F(MainWindowTest, StartUpWindow) {
    EXPECT_EQ(window->objectName(), "Form1");
    // The open project's name first; nothing unsaved.
    EXPECT_EQ(window->windowTitle().toStdString(), "Unbenannt[*] – Schalldämpfer aus Kunststoff");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->width(), 990);
    EXPECT_EQ(window->height(), 695);
    EXPECT_EQ(text("Label17"), "Version 17.1");
    EXPECT_EQ(action("Version")->text().toStdString(), "Version 17.1");
    EXPECT_FALSE(action("Version")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w("Edit_vol"));
    EXPECT_TRUE(w("Box_blxv")->isHidden());
    EXPECT_TRUE(window->proposal_window()->isHidden());
    EXPECT_FALSE(window->findChild<QMenu*>("my_calc")->menuAction()->isVisible());
    EXPECT_FALSE(action("Kulissenpreis1")->isEnabled());
    EXPECT_FALSE(window->internal_mode());
    for (const char* hidden : {"preise_blx", "preise_dmq", "preise_dmqk", "edit_h_blx", "edit_l_blx", "edit_l_dmq",
                               "edit_l_dmqk", "m_PVCX_blx", "Label18", "Label19", "Label20", "Label28"})
        EXPECT_TRUE(w(hidden)->isHidden()) << hidden;
    // The other windows are hidden until they are opened (the tool windows
    // are made when first wanted).
    const std::vector<QWidget*> others{window->print_options_window(), window->proposal_window(),
                                       window->level_window(), window->study_window(),
                                       window->splitter_price_window()};
    for (QWidget* other : others) {
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->isHidden()) << other->objectName().toStdString();
    }
    for (const char* name : {"Druckbild", "vorschlag", "peg_add", "studie_lw_blx", "kulissenpreis"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(MainWindowTest, StartUpListsAndSelections) {
    EXPECT_EQ(items("Combo_b_blx"), (Row{"300", "600", "900", "1200", "1500", "1800", "2100", "2400", "2700", "3000"}));
    EXPECT_EQ(items("Combo_h_blx").size(), 19u);
    EXPECT_EQ(items("Combo_h_blx")[8], "600");
    EXPECT_EQ(items("Combo_dn_dmq").size(), 20u);
    EXPECT_EQ(items("Combo_dn_dmq")[11], "315");
    EXPECT_EQ(items("Combo_l_dmqk"), (Row{"500", "1000", "1500"}));
    struct Sel {
        const char* list;
        const char* value;
    };
    for (const Sel& s : {Sel{"Combo_b_blx", "600"}, {"Combo_h_blx", "600"}, {"Combo_l_blx", "1000"},
                         {"Combo_dn_dmq", "315"}, {"Combo_l_dmq", "1000"}, {"Combo_dn_dmqk", "500"},
                         {"Combo_l_dmqk", "1000"}})
        EXPECT_EQ(w<QComboBox>(s.list)->currentText().toStdString(), s.value) << s.list;
    EXPECT_TRUE(w<QRadioButton>("blx_typ_0")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("dmq_typ_1")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("blxv_typ_1")->isChecked());
    EXPECT_EQ(text("Edit_vol"), "5000");
}

TEST_F(MainWindowTest, StartUpTextsOfTheThreePanels) {
    const std::pair<const char*, const char*> expected[] = {
        {"lab_bezeichnung_blx", "BLX 200 - 600 x 600 x 1000"},
        {"Lab_c0_blx", "Eintrittsgeschwindigkeit = 3,9 m/s"},
        {"Lab_cspalt_blx", "Spaltgeschwindigkeit = 11,6 m/s"},
        {"lab_dpv_blx", "Druckverlust = 89 Pa"},
        {"lab_n_kul", "2 Kulisse(n)"},
        {"lab_lw_blx", "Eigengeräusch = 48 dB(A)"},
        {"z_b_blx", "600"},
        {"z_h_blx", "600"},
        {"z_l_blx", "1000"},
        {"Edit1", "3"}, {"Edit2", "9"}, {"Edit3", "20"}, {"Edit4", "29"},
        {"Edit5", "37"}, {"Edit6", "29"}, {"Edit7", "20"}, {"Edit8", "16"},
        {"dm_blx", "BP-PVC,PPs  = 752.- EUR"},
        {"dm_blx_rr_pps", "mit Rahmen = 944.- EUR"},
        {"dm_blx_ppsx", "BP-PPsX   = 1471.- EUR"},
        {"dm_blx_rr_ppsx", "mit Rahmen = 1697.- EUR"},
        {"dm_montage_blx", "Montagepreis = 108.- EUR"},
        {"m_PVC_blx", "Masse PVC  = 52 kg"},
        {"m_PPs_blx", "Masse PPs  = 40 kg"},
        {"Lab_lw_mess", "Eigengeräusch 1 = 0,0 dB(A)"},
        {"lab_bezeichnung_dmq", "DMQ - 315 x 1000"},
        {"Lab_da_dmq", "Außendurchmesser = 560 mm"},
        {"Lab_c0_dmq", "Eintrittsgeschwindigkeit = 17,8 m/s"},
        {"lab_dpv_dmq", "Druckverlust = 23 Pa"},
        {"Edit9", "2"}, {"Edit11", "16"}, {"Edit16", "2"},
        {"dm_pps_dmq", "BP-PVC,PPs  = 490.- EUR"},
        {"dm_pvcx_dmq", "BP-PPsX = 1356.- EUR"},
        {"dm_montage_dmq", "Montagepreis = 69.- EUR"},
        {"m_PVC_dmq", "Masse PVC  = 30 kg"},
        {"m_PPs_dmq", "Masse PPs  = 25 kg"},
        {"lab_bezeichnung_dmqk", "DMQ-K - 500 x 1000"},
        {"Lab_da_dmqk", "Außendurchmesser = 720 mm"},
        {"Lab_c0_dmqk", "Eintrittsgeschwindigkeit = 7,1 m/s"},
        {"lab_dpv_dmqk", "Druckverlust = 52 Pa"},
        {"Lab_lw_dmqk", "Eigengeräusch = 41 dB(A)"},
        {"Edit17", "2"}, {"Edit19", "12"}, {"Edit24", "12"},
        {"dm_pps_dmqk", "BP-PVC,PPs  = 891.- EUR"},
        {"dm_pvcx_dmqk", "BP-PPsX = 2460.- EUR"},
        {"dm_montage_dmqk", "Montagepreis = 105.- EUR"},
        {"m_PVC_dmqk", "Masse PVC  = 49 kg"},
        {"m_PPs_dmqk", "Masse PPs  = 42 kg"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(text(name), value) << name;
    // The variable panel and the proposal are not computed at start.
    EXPECT_EQ(text("lab_bezeichnung_blxv"), "");
    EXPECT_EQ(cell("grid_blx", 1, 3), "");
}

TEST_F(MainWindowTest, TypingAFlowRecalculatesEverything) {
    type_flow("6000");
    EXPECT_EQ(text("Edit_vol"), "6000");
    EXPECT_EQ(window->engine().volume_flow, 6000);
    EXPECT_EQ(text("Lab_c0_blx"), "Eintrittsgeschwindigkeit = 4,6 m/s");
    EXPECT_EQ(text("Lab_c0_dmq"), "Eintrittsgeschwindigkeit = 21,4 m/s");
    // The first input change also fills the proposal and the variable panel.
    EXPECT_EQ(cell("grid_blx", 0, 0), "Nr.");
    EXPECT_EQ(text("lab_bezeichnung_blxv"), "BLX 200 - 600 x 600 x 1000");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowTest, DeletingTheFlowLeavesZero) {
    auto* e = w<QLineEdit>("Edit_vol");
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(text("Edit_vol"), "0");
    EXPECT_EQ(text("Lab_c0_blx"), "Eintrittsgeschwindigkeit = 0,0 m/s");
    EXPECT_EQ(text("lab_dpv_dmqk"), "Druckverlust = 0 Pa");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowTest, FlowAboveTheLimitWarnsAndStillCalculates) {
    auto* e = w<QLineEdit>("Edit_vol");
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_9);  // 95000
    EXPECT_EQ(text("Edit_vol"), "95000");
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Volumenstrom zu groß"}));
    EXPECT_EQ(text("Lab_c0_blx"), "Eintrittsgeschwindigkeit = 73,3 m/s");
    EXPECT_EQ(QApplication::focusWidget(), e);

    // Every further key repeats the warning, until a change brings the flow
    // down to 90000 or less.
    dialogs.clear();
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Volumenstrom zu groß"}));
    dialogs.clear();
    e->setCursorPosition(1);
    QTest::keyClick(e, Qt::Key_Backspace);  // 5000: warning on the key, none on the change
    EXPECT_EQ(text("Edit_vol"), "5000");
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Volumenstrom zu groß"}));
    dialogs.clear();
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_TRUE(dialogs.boxes.empty());

    type_flow("90000");
    EXPECT_TRUE(dialogs.boxes.empty());  // exactly the limit
}

TEST_F(MainWindowTest, KeyFilterOfTheNumberFields) {
    auto* e = w<QLineEdit>("Edit_vol");
    e->setFocus();
    type_flow("12,5");
    QTest::keyClicks(e, ".");
    QTest::keyClicks(e, ",");
    EXPECT_EQ(text("Edit_vol"), "12,5");
    QTest::keyClicks(e, "7");
    EXPECT_EQ(text("Edit_vol"), "12,57");
    type_flow("3.2");  // a point becomes the comma
    EXPECT_EQ(text("Edit_vol"), "3,2");
    QTest::keyClicks(e, "-a E");
    EXPECT_EQ(text("Edit_vol"), "3,2");
    EXPECT_TRUE(dialogs.boxes.empty());
    // Editing keys still work.
    e->setCursorPosition(3);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(text("Edit_vol"), "3,");
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(text("Edit_vol"), ",");  // a lone comma is no number ...
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"',' ist kein gültiger Gleitkommawert"}));
}

// The standard editing shortcuts of every desktop program pass the filter,
// and a paste passes the same rule as typing: a point becomes the comma,
// anything that typing would drop refuses the whole paste.
TEST_F(MainWindowTest, NumberFieldsTakeTheStandardShortcutsAndCheckEveryPaste) {
    auto* e = w<QLineEdit>("Edit_vol");
    type_flow("3,2");
    auto* clipboard = QApplication::clipboard();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), "3,2");
    QTest::keyClicks(e, "7");  // the selection is replaced ...
    EXPECT_EQ(text("Edit_vol"), "7");
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);  // ... and undone
    EXPECT_EQ(text("Edit_vol"), "3,2");
    EXPECT_EQ(window->engine().volume_flow, 3.2);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText().toStdString(), "3,2");
    QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), "3,2");
    EXPECT_EQ(text("Edit_vol"), "0");  // an emptied flow reads 0

    struct Paste {
        const char* clipboard;
        const char* field_after;
    };
    for (const Paste& p : {Paste{"1.5", "1,5"}, {"6000", "6000"}, {"12a", "6000"}, {"-5", "6000"},
                           {"1,2,3", "6000"}, {"1E400", "6000"}, {" 7", "6000"}}) {
        clipboard->setText(QString::fromUtf8(p.clipboard));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text("Edit_vol"), p.field_after) << p.clipboard;
    }
    EXPECT_EQ(window->engine().volume_flow, 6000);
    EXPECT_TRUE(dialogs.boxes.empty());

    // The context menu offers the same, in German.
    std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text().remove(u'&').section(u'\t', 0, 0);
    for (const char* expected : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen", "Alles auswählen"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(expected))) << expected << " in "
                                                                   << entries.join(", ").toStdString();
}

TEST_F(MainWindowTest, EnterChain) {
    auto* e = w<QLineEdit>("Edit_vol");
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Return);
    const char* chain[] = {"Combo_b_blx", "Combo_h_blx", "Combo_l_blx", "Combo_dn_dmq",
                           "Combo_l_dmq", "Combo_dn_dmqk", "Combo_l_dmqk", "Edit_vol"};
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), w(chain[i])) << i;
        if (i < 7) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    w("drucken_blx_de")->setFocus();
    QTest::keyClick(w("drucken_blx_de"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e);
}

TEST_F(MainWindowTest, SizeListsRecalculateOnlyWhenTheUserPicks) {
    // Selected by the program: nothing happens.
    w<QComboBox>("Combo_h_blx")->setCurrentIndex(11);
    QApplication::processEvents();
    EXPECT_EQ(text("z_h_blx"), "600");
    // Picked by the user: recalculated.
    pick("Combo_h_blx", 11);
    EXPECT_EQ(text("z_h_blx"), "800");
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 200 - 600 x 800 x 1000");
    pick("Combo_dn_dmq", 19);
    pick("Combo_l_dmq", 4);
    EXPECT_EQ(text("lab_bezeichnung_dmq"), "DMQ - 800 x 2500");
    click_radio("dmq_typ", 2);
    EXPECT_EQ(text("lab_bezeichnung_dmq"), "DMQ/140 - 800 x 2500");
}

TEST_F(MainWindowTest, VariantChangeRefillsTheWidthList) {
    click_radio("blx_typ", 3);
    EXPECT_EQ(items("Combo_b_blx"), (Row{"500", "1000", "1500", "2000", "2500", "3000"}));
    EXPECT_EQ(w<QComboBox>("Combo_b_blx")->currentText().toStdString(), "500");
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 240 - 500 x 600 x 1000");
    click_radio("blx_typ", 1);
    EXPECT_EQ(items("Combo_b_blx").front(), "315");
    EXPECT_EQ(items("Combo_b_blx").back(), "2520");
    EXPECT_EQ(w<QComboBox>("Combo_b_blx")->currentText().toStdString(), "630");
    EXPECT_EQ(w<QComboBox>("Combo_h_blx")->currentText().toStdString(), "600");  // height and length stay
    // The variable panel's thickness is its own input: the main panel's
    // width list and width stay as the user chose them.
    pick("Combo_b_blx", 5);
    const std::string chosen = w<QComboBox>("Combo_b_blx")->currentText().toStdString();
    EXPECT_EQ(chosen, "1890");
    click_radio("blxv_typ", 2);
    EXPECT_EQ(w<QComboBox>("Combo_b_blx")->currentText().toStdString(), chosen);
    EXPECT_EQ(items("Combo_b_blx").front(), "315");
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 240 - 1890 x 600 x 1000");
    EXPECT_EQ(window->engine().BLXV.splitter_thickness, 240);
}

TEST_F(MainWindowTest, InternalModeToggle) {
    auto* installation = window->print_options_window()->findChild<QCheckBox*>("montdruck");
    ASSERT_NE(installation, nullptr);
    dclick("balkenbild");
    EXPECT_TRUE(window->internal_mode());
    EXPECT_TRUE(action("Kulissenpreis1")->isEnabled());
    EXPECT_TRUE(installation->isEnabled());
    for (const char* name : {"dm_montage_blx", "dm_montage_blxv", "dm_montage_dmq", "dm_montage_dmqk"})
        EXPECT_FALSE(w(name)->isHidden()) << name;
    installation->setChecked(true);
    dclick("balkenbild");
    EXPECT_FALSE(window->internal_mode());
    EXPECT_FALSE(action("Kulissenpreis1")->isEnabled());
    EXPECT_FALSE(installation->isEnabled());
    EXPECT_FALSE(installation->isChecked());
    EXPECT_TRUE(w("dm_montage_blx")->isHidden());
    // Each toggle recalculates: the proposal is filled.
    EXPECT_EQ(cell("grid_dmq", 1, 3), "450");
}

TEST_F(MainWindowTest, FreeLengthNeedsArmingOrInternalMode) {
    dclick("Label3");  // "Länge [mm]" without arming
    EXPECT_TRUE(w("edit_l_blx")->isHidden());
    dclick("z_l_blx");  // arm ...
    EXPECT_TRUE(w("edit_l_blx")->isHidden());  // ... shows nothing yet
    dclick("Label3");
    EXPECT_FALSE(w("edit_l_blx")->isHidden());

    auto* e = w<QLineEdit>("edit_l_blx");
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "1234");
    EXPECT_EQ(window->engine().BLX.l, 1234);
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 200 - 600 x 600 x 1234");
    pick("Combo_l_blx", 2);  // "1500" hides the field and the list decides
    EXPECT_TRUE(e->isHidden());
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 200 - 600 x 600 x 1500");
    dclick("Label3");  // the pick cleared the arming
    EXPECT_TRUE(e->isHidden());

    dclick("balkenbild");  // internal mode alone suffices
    dclick("Label12");
    EXPECT_FALSE(w("edit_l_dmq")->isHidden());
    dclick("Label10");
    EXPECT_FALSE(w("edit_h_blx")->isHidden());
    // Shown, the field's text (500) replaces the list value at once.
    EXPECT_EQ(window->engine().BLX.h, 500);
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 200 - 600 x 500 x 1500");
    pick("Combo_h_blx", 11);  // and hidden again, the list decides at once
    EXPECT_TRUE(w("edit_h_blx")->isHidden());
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 200 - 600 x 800 x 1500");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowTest, EmptyFreeEntriesAndCountsAreReplaced) {
    struct Case {
        const char* field;
        const char* typed;
        const char* becomes;
    };
    for (const Case& c : {Case{"edit_n_kulv", "", "1"}, {"edit_n_kulv", "0", "1"}, {"edit_b_blxv", "", "0"},
                          {"edit_l_blxv", "", "0"}, {"edit_h_blx", "", "0"}}) {
        auto* e = w<QLineEdit>(c.field);
        e->setFocus();
        e->selectAll();
        if (*c.typed) QTest::keyClicks(e, c.typed);
        else QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(text(c.field), c.becomes) << c.field << " '" << c.typed << "'";
    }
}

TEST_F(MainWindowTest, VariablePanelGesture) {
    dclick("Image_spalt_rechts");  // right before left: nothing
    dclick("Image_blxv");
    EXPECT_TRUE(w("Box_blxv")->isHidden());
    dclick("Image_spalt_links");
    dclick("Image_spalt_rechts");
    EXPECT_EQ(w("Image_blxv")->cursor().shape(), Qt::PointingHandCursor);
    dclick("Image_blxv");
    EXPECT_FALSE(w("Box_blxv")->isHidden());
    EXPECT_EQ(window->height(), 1000);
    EXPECT_EQ(text("lab_bezeichnung_blxv"), "BLX 200 - 600 x 600 x 1000");
    EXPECT_EQ(text("Lab_spalt_blxv"), "Spalt = 100");

    QTest::mouseClick(w("schliessen"), Qt::LeftButton);
    EXPECT_TRUE(w("Box_blxv")->isHidden());
    EXPECT_EQ(window->height(), 695);
    EXPECT_NE(w("Image_blxv")->cursor().shape(), Qt::PointingHandCursor);
    dclick("Image_blxv");  // alone it does not reopen the panel
    EXPECT_TRUE(w("Box_blxv")->isHidden());
}

TEST_F(MainWindowTest, VariablePanelGapCheck) {
    open_variable_panel();
    click_radio("blxv_typ", 3);  // 300 mm, two splitters in 600 mm: no gap
    EXPECT_EQ(text("Lab_spalt_blxv"), "Spalt = 0");
    // The warnings are measured when they first show: their bold text fits.
    for (const char* shown : {"Label18", "Label19"}) {
        EXPECT_FALSE(w(shown)->isHidden()) << shown;
        EXPECT_GE(w(shown)->width(), w(shown)->sizeHint().width()) << shown;
    }
    EXPECT_FALSE(w("drucken_blxv_de")->isEnabled());
    EXPECT_FALSE(w("drucken_blxv_en")->isEnabled());
    for (const char* hidden : {"Lab_c0_blxv", "Lab_cspalt_blxv", "lab_dpv_blxv", "lab_lw_blxv", "Box_de_blxv"})
        EXPECT_TRUE(w(hidden)->isHidden()) << hidden;
    EXPECT_EQ(text("m_PVC_blxv"), "Masse PVC  = 65 kg");  // the masses follow

    auto* n = w<QLineEdit>("edit_n_kulv");
    n->selectAll();
    QTest::keyClicks(n, "1");  // gap 300 > 260: results again, with the warning group
    EXPECT_TRUE(w("Label18")->isHidden());
    EXPECT_TRUE(w("drucken_blxv_de")->isEnabled());
    EXPECT_FALSE(w("Box_de_blxv")->isHidden());
    for (const char* shown : {"Label20", "Label22", "Label25", "Label27", "Label28"}) {
        EXPECT_FALSE(w(shown)->isHidden()) << shown;
        EXPECT_GE(w(shown)->width(), w(shown)->sizeHint().width()) << shown;
    }
    EXPECT_EQ(text("lab_dpv_blxv"), "Druckverlust = 22 Pa");

    // Closed, the panel takes its warnings along.
    QTest::mouseClick(w("schliessen"), Qt::LeftButton);
    for (const char* gone : {"Label18", "Label19", "Label20", "Label22", "Label25", "Label27", "Label28"})
        EXPECT_TRUE(w(gone)->isHidden()) << gone;
}

TEST_F(MainWindowTest, TypedBandValuesStayUntilTheNextCalculationWritesThem) {
    type_flow("5000");
    auto* band = w<QLineEdit>("Edit27");
    EXPECT_FALSE(band->isReadOnly());
    band->setText("33");
    click_radio("blxv_typ", 3);  // gap check fails: the bands are not written
    EXPECT_EQ(text("Edit27"), "33");
    click_radio("blxv_typ", 1);  // a good run writes them again
    EXPECT_EQ(text("Edit27"), "20");
}

TEST_F(MainWindowTest, StudyMenuGesture) {
    dclick("Label13");  // "m³/h" first: nothing
    EXPECT_FALSE(window->findChild<QMenu*>("my_calc")->menuAction()->isVisible());
    dclick("Volumenstrom");
    dclick("Label13");
    EXPECT_TRUE(window->findChild<QMenu*>("my_calc")->menuAction()->isVisible());
    action("StudieLwDMQ1")->trigger();
    EXPECT_FALSE(window->study_window()->isHidden());
    EXPECT_EQ(text("Lab_lw_alt"), "Eigengeräusch 2 = 45,0 dB(A)");
}

TEST_F(MainWindowTest, AnErrorKeepsTheTextsWrittenBeforeIt) {
    dclick("balkenbild");
    dclick("Label12");  // the free cylindrical length
    auto* free = w<QLineEdit>("edit_l_dmq");
    const std::string dmq_before = text("Lab_c0_dmq");
    type_flow("6000");
    dialogs.clear();
    free->setText("abc");  // pasted text is not filtered
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"'abc' ist kein gültiger Gleitkommawert"}));
    EXPECT_EQ(dialogs.boxes[0].kind, "error");
    // The splitter before it was recalculated; the cylindrical silencer kept
    // what it showed; the next event runs normally.
    EXPECT_EQ(text("Lab_c0_blx"), "Eintrittsgeschwindigkeit = 4,6 m/s");
    EXPECT_EQ(text("Lab_c0_dmq"), "Eintrittsgeschwindigkeit = 21,4 m/s");
    EXPECT_NE(text("Lab_c0_dmq"), dmq_before);
    free->setText("1000");
    EXPECT_EQ(text("lab_bezeichnung_dmq"), "DMQ - 315 x 1000");
}

TEST_F(MainWindowTest, PodLengthWarningOncePerLength) {
    dclick("balkenbild");
    dclick("Label4");
    auto* free = w<QLineEdit>("edit_l_dmqk");
    dialogs.clear();
    free->selectAll();
    QTest::keyClicks(free, "1500");
    EXPECT_TRUE(dialogs.boxes.empty());
    QTest::keyClicks(free, ",5");  // 1500, then 1500,5
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "stop");
    EXPECT_EQ(dialogs.boxes[0].caption, "Warnung");
    EXPECT_EQ(dialogs.boxes[0].text,
              "Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse! ");
    EXPECT_EQ(text("lab_bezeichnung_dmqk"), "DMQ-K - 500 x 1501");
    type_flow("5001");  // four recalculations with the same length: no box
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    QTest::keyClicks(free, "1");  // 1500,51: a new length, a new warning
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    free->selectAll();
    QTest::keyClicks(free, "900");  // back within the limit ...
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    free->selectAll();
    QTest::keyClicks(free, "1600");  // ... and above it again: warned again, once
    EXPECT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes.back().caption, "Warnung");
}

TEST_F(MainWindowTest, ProposalWindow) {
    QTest::mouseClick(w("Vorschlag_Button"), Qt::LeftButton);
    auto* p = window->proposal_window();
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(p->windowTitle().toStdString(), "Vorschlag für Auswahl");
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QApplication::focusWidget(), w("Edit_vol"));
    EXPECT_EQ(row("grid_blx", 0), (Row{"Nr.", "Typ", "Kul/Spalt", "Breite", "Höhe", "Länge", "De-250", "d-pv", ""}));
    EXPECT_EQ(row("grid_blx", 1), (Row{"1", "BLX", "200/100", "600", "700", "1000", "20", "65", ""}));
    EXPECT_EQ(row("grid_dmq", 2), (Row{"2", "DMQ", "100", "450", "700", "1000", "13", "3", ""}));
    EXPECT_EQ(row("grid_dmqk", 3), (Row{"1", "DMQ-K", "500", "720", "1500", "17", "60", ""}));
    EXPECT_EQ(w<QTableView>("grid_blx")->rowHeight(5), 5);
    EXPECT_EQ(w<QTableView>("grid_dmq")->rowHeight(4), 5);
    EXPECT_EQ(w<QTableView>("grid_dmqk")->rowHeight(2), 4);
    // The classic width at least, wider where the header needs it
    // (ToolWindowsTest.ProposalHeadersFitTheirColumnsInEitherLanguage).
    EXPECT_GE(w<QTableView>("grid_blx")->columnWidth(2), 46);
    EXPECT_TRUE(w("dmq_info")->isHidden());
    // The main window still shows its own selection, not the last candidate.
    EXPECT_EQ(text("lab_bezeichnung_blx"), "BLX 200 - 600 x 600 x 1000");

    type_flow("60000");
    EXPECT_EQ(row("grid_dmq", 1), (Row{" -", " -", " -", " -", " -", " -", " -", " -", ""}));
    EXPECT_EQ(row("grid_dmqk", 1)[7], " -");
    EXPECT_FALSE(w("dmq_info")->isHidden());
    EXPECT_FALSE(w("dmqk_info")->isHidden());
    EXPECT_EQ(w<QLabel>("dmq_info")->text().toStdString(), "DMQ ist nicht sinnvoll !");
    EXPECT_EQ(cell("grid_blx", 1, 1), "BLX");  // still filled

    QTest::mouseClick(w("vorschlag_close"), Qt::LeftButton);
    EXPECT_TRUE(p->isHidden());
    QTest::mouseClick(w("Vorschlag_Button"), Qt::LeftButton);
    QTest::mouseClick(w("Button1"), Qt::LeftButton);
    EXPECT_TRUE(p->isHidden());
}

TEST_F(MainWindowTest, StudyLabelsAreWrittenWhileTheWindowIsHidden) {
    EXPECT_TRUE(window->study_window()->isHidden());
    click_radio("blx_typ", 1);
    EXPECT_EQ(text("Lab_lw_mess"), "Eigengeräusch 1 = 60,4 dB(A)");
}

TEST_F(MainWindowTest, PrintButtonsGoThroughThePrinterSetup) {
    printing.confirm = false;
    QTest::mouseClick(w("drucken_blx_de"), Qt::LeftButton);
    EXPECT_EQ(printing.setups, 1);
    EXPECT_FALSE(QFile::exists(printing.printer_file));  // cancelled: nothing printed
    printing.confirm = true;
    QTest::mouseClick(w("drucken_dmqk_en"), Qt::LeftButton);
    EXPECT_EQ(printing.setups, 2);
    EXPECT_TRUE(is_pdf(printing.printer_file));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowTest, SaveAsPdfBesideThePrintButtonsAndInTheMenu) {
    QTest::mouseClick(w("pdf_dmq"), Qt::LeftButton);
    EXPECT_TRUE(is_pdf(printing.pdf_file));
    EXPECT_EQ(printing.setups, 0);  // no printer involved
    QFile::remove(printing.pdf_file);
    open_variable_panel();
    action("pdf_blxv_en")->trigger();
    EXPECT_TRUE(is_pdf(printing.pdf_file));
    // A place that cannot be written: the message, and no file.
    printing.pdf_file = dir.filePath("kein/ordner/datenblatt.pdf");
    action("pdf_blx_de")->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "error");
    EXPECT_NE(dialogs.boxes[0].text.find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_FALSE(QFile::exists(printing.pdf_file));
    // Cancelling the file choice does nothing.
    dialogs.clear();
    printing.pdf_file.clear();
    action("pdf_dmq_de")->trigger();
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowTest, PrintMenuEntriesCarryTheirKinds) {
    for (const char* name : {"KulissenschalldmpferBLX1", "RohrschalldmpferDMQ1", "RohrschalldmpfermitKernDMQK1",
                             "attenuatorwithsplittersBLX1", "cylindricalattenuatorDMQ1",
                             "cylindricalattenuatorwithpodDMQK1"}) {
        QFile::remove(printing.printer_file);
        ASSERT_NE(action(name), nullptr) << name;
        action(name)->trigger();
        EXPECT_TRUE(is_pdf(printing.printer_file)) << name;
    }
}

TEST_F(MainWindowTest, BandFieldsAreReadBeforeEveryPrint) {
    type_flow("5000");
    open_variable_panel();
    auto* band = w<QLineEdit>("Edit27");
    const std::string computed = band->text().toStdString();
    band->setText("12");
    // The variable sheet prints the typed band; the calculation's record
    // keeps what it computed.
    QTest::mouseClick(w("pdf_blxv"), Qt::LeftButton);
    const std::string sheet = test_support::pdf_text(printing.pdf_file);
    EXPECT_NE(sheet.find("Dämpfung bei 250Hz : 12 dB"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Hz 3 9 12 29 37 29 20 16 dB"), std::string::npos) << sheet;
    EXPECT_EQ(calc::fmt_fixed(window->engine().BLXV.de[2], 3, 0), computed);
    // Letters stop the print before the printer is even asked.
    band->setText("zwölf");
    QTest::mouseClick(w("drucken_blx_de"), Qt::LeftButton);
    EXPECT_EQ(printing.setups, 0);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"'zwölf' ist kein gültiger Gleitkommawert"}));
    EXPECT_FALSE(QFile::exists(printing.printer_file));
}

TEST_F(MainWindowTest, PrintOptionsRules) {
    auto* d = window->print_options_window();
    EXPECT_EQ(d->windowTitle().toStdString(), "Druckauswahl");
    auto* firm = d->findChild<QCheckBox*>("firmenangaben");
    auto* preis = d->findChild<QCheckBox*>("preisdruck");
    auto* mont = d->findChild<QCheckBox*>("montdruck");
    EXPECT_TRUE(firm->isChecked());
    EXPECT_TRUE(d->findChild<QCheckBox*>("datumdruck")->isChecked());
    EXPECT_TRUE(preis->isHidden());
    EXPECT_TRUE(mont->isHidden());
    EXPECT_FALSE(mont->isEnabled());
    EXPECT_EQ(firm->text().toStdString(), "mit Firmenangaben TERVANIK GmbH");

    preis->setChecked(true);  // outside internal mode the installation price stays off
    EXPECT_FALSE(mont->isEnabled());
    dclick("balkenbild");
    preis->setChecked(false);
    EXPECT_FALSE(mont->isEnabled());
    preis->setChecked(true);
    EXPECT_TRUE(mont->isEnabled());
    mont->setChecked(true);
    EXPECT_TRUE(d->options().installation);
    preis->setChecked(false);
    EXPECT_FALSE(mont->isChecked());
    EXPECT_FALSE(mont->isEnabled());
    firm->setChecked(false);
    EXPECT_FALSE(d->options().company);
}

TEST_F(MainWindowTest, PreviewShowsThePageThePrinterGets) {
    action("preview_dmqk_en")->trigger();
    EXPECT_EQ(printing.previews, 1);
    EXPECT_EQ(printing.setups, 0);
    EXPECT_TRUE(is_pdf(printing.printer_file));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// ---------------------------------------------------------------------------
// Printing only what was calculated

// The variable sheet can be printed, by any way, only while its panel is
// open, calculated and has a gap; all ways follow the print buttons.
TEST_F(MainWindowTest, VariableSheetPrintableOnlyWhileItsPanelShowsResults) {
    const char* buttons[] = {"drucken_blxv_de", "drucken_blxv_en", "pdf_blxv"};
    const char* entries[] = {"preview_blxv_de", "preview_blxv_en", "pdf_blxv_de", "pdf_blxv_en"};
    auto expect_printable = [&](bool on, const char* when) {
        for (const char* b : buttons) EXPECT_EQ(w(b)->isEnabled(), on) << b << " " << when;
        for (const char* a : entries) EXPECT_EQ(action(a)->isEnabled(), on) << a << " " << when;
    };
    expect_printable(false, "after start: never calculated, hidden");
    type_flow("6000");  // calculated in the background, still hidden
    expect_printable(false, "hidden");
    action("pdf_blxv_de")->trigger();
    EXPECT_FALSE(QFile::exists(printing.pdf_file));
    open_variable_panel();
    expect_printable(true, "open");
    click_radio("blxv_typ", 3);  // no gap
    expect_printable(false, "gap check failed");
    click_radio("blxv_typ", 1);
    expect_printable(true, "gap again");
    QTest::mouseClick(w("schliessen"), Qt::LeftButton);
    expect_printable(false, "closed");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// After an input error the panels keep the last good results, but a sheet
// would mix them with the new inputs: it is refused with a message that
// names the failed input, by every way to print.
TEST_F(MainWindowTest, SheetOfAFailedCalculationIsRefused) {
    struct Case {
        const char* what;
        std::function<void()> break_it;
        std::vector<const char*> refused;  // print entries
        std::vector<const char*> printable;
        const char* named;  // in the message
    };
    const Case cases[] = {
        {"a flow that overflows", [&] { w<QLineEdit>("Edit_vol")->setText("1E400"); },
         {"pdf_blx_de", "pdf_dmq_en", "preview_dmqk_de", "KulissenschalldmpferBLX1", "pdf_blxv_de"},
         {},
         "Volumenstrom „1E400“"},
        {"a free height of 0 divides by zero in the splitter panel only",
         [&] {
             dclick("balkenbild");
             dclick("Label10");
             auto* h = w<QLineEdit>("edit_h_blx");
             h->selectAll();
             QTest::keyClicks(h, "0");
         },
         {"pdf_blx_de", "attenuatorwithsplittersBLX1", "preview_blx_en"},
         {"pdf_dmq_de", "pdf_dmqk_en"},
         "Höhe „0“"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh window
        open_variable_panel();
        dialogs.clear();
        c.break_it();
        ASSERT_EQ(dialogs.boxes.size(), 1u);  // the fault itself, once
        for (const char* entry : c.refused) {
            dialogs.clear();
            QFile::remove(printing.pdf_file);
            QFile::remove(printing.printer_file);
            action(entry)->trigger();
            ASSERT_EQ(dialogs.boxes.size(), 1u) << entry;
            const std::string& m = dialogs.boxes[0].text;
            EXPECT_EQ(dialogs.boxes[0].kind, "error");
            EXPECT_NE(m.find("wird nicht gedruckt"), std::string::npos) << m;
            EXPECT_NE(m.find(c.named), std::string::npos) << m;
            EXPECT_FALSE(QFile::exists(printing.pdf_file)) << entry;
            EXPECT_FALSE(QFile::exists(printing.printer_file)) << entry;
        }
        EXPECT_EQ(printing.setups, 0);
        EXPECT_EQ(printing.previews, 0);
        for (const char* entry : c.printable) {
            dialogs.clear();
            QFile::remove(printing.pdf_file);
            action(entry)->trigger();
            EXPECT_TRUE(dialogs.boxes.empty()) << entry;
            EXPECT_TRUE(is_pdf(printing.pdf_file)) << entry;
        }
    }
    // Corrected, the sheet prints again.
    auto* h = w<QLineEdit>("edit_h_blx");
    h->selectAll();
    QTest::keyClicks(h, "600");
    dialogs.clear();
    QFile::remove(printing.pdf_file);
    QTest::mouseClick(w("pdf_blx"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(is_pdf(printing.pdf_file));
}

// ---------------------------------------------------------------------------
// Input the window must neither lose nor garble

TEST_F(MainWindowTest, EmptiedFieldsShowOneBoxPerFault) {
    dclick("balkenbild");
    dclick("Label10");  // the free height of the splitter panel
    open_variable_panel();
    for (const char* field : {"edit_h_blx", "edit_h_blxv"}) {
        auto* e = w<QLineEdit>(field);
        e->setFocus();
        e->selectAll();
        dialogs.clear();
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(text(field), "0");
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Die Höhe muss größer als 0 mm sein."})) << field;
        e->selectAll();
        QTest::keyClicks(e, "600");
    }
}

// The text of the flow field is selected when it gets the focus at start,
// through the Enter chain and after the proposal: typing replaces it.
TEST_F(MainWindowTest, FlowFieldTextSelectedWhereverTheFocusReturnsToIt) {
    auto* flow = w<QLineEdit>("Edit_vol");
    EXPECT_EQ(QApplication::focusWidget(), flow);
    EXPECT_EQ(flow->selectedText().toStdString(), "5000");
    QTest::keyClicks(flow, "8000");
    EXPECT_EQ(text("Edit_vol"), "8000");
    EXPECT_TRUE(dialogs.boxes.empty());

    w("Combo_l_dmqk")->setFocus();
    QTest::keyClick(w("Combo_l_dmqk"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), flow);
    EXPECT_EQ(flow->selectedText().toStdString(), "8000");

    // After "Vorschlag" the keys still reach the flow field.
    QTest::mouseClick(w("Vorschlag_Button"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window->proposal_window()->isHidden());
    EXPECT_TRUE(window->proposal_window()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), flow);
    QTest::keyClicks(QApplication::focusWidget(), "12000");
    EXPECT_EQ(text("Edit_vol"), "12000");
    EXPECT_EQ(window->engine().volume_flow, 12000);
}

// ---------------------------------------------------------------------------
// What every desktop program does

// Every stop of the Enter chain shows that it has the keyboard focus.
TEST_F(MainWindowTest, EnterChainShowsItsFocus) {
    for (const char* name : {"Combo_b_blx", "Combo_h_blx", "Combo_l_blx", "Combo_dn_dmq", "Combo_l_dmq",
                             "Combo_dn_dmqk", "Combo_l_dmqk", "Edit_vol", "drucken_blx_de"}) {
        QWidget* control = w(name);
        w(std::string_view(name) == "Edit_vol" ? "Combo_b_blx" : "Edit_vol")->setFocus();
        const QImage without = control->grab().toImage();
        // Reached by keyboard, as a user reaches it: Tab until it has the
        // focus (the size lists by the Enter chain, which Tab skips).
        if (control->focusPolicy() & Qt::TabFocus) {
            for (int i = 0; i < 100 && !control->hasFocus(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            control->setFocus(Qt::TabFocusReason);
        }
        ASSERT_TRUE(control->hasFocus()) << name;
        const QImage with = control->grab().toImage();
        EXPECT_NE(with, without) << name << " looks the same with and without the focus";
    }
}

TEST_F(MainWindowTest, ResultsCopiedAsTabSeparatedText) {
    auto lines = [](const QString& t) { return t.split(u'\n', Qt::SkipEmptyParts); };
    // The pod panel: designation, every result line, the bands; no prices.
    const QStringList pod = lines(window->results_text(presentation::Family::dmqk));
    ASSERT_FALSE(pod.isEmpty());
    EXPECT_EQ(pod[0].toStdString(), "Bezeichnung\t" + text("lab_bezeichnung_dmqk"));
    // "Druckverlust = 52 Pa" becomes name, number and unit in three cells.
    const QString dpv = QString::fromStdString(text("lab_dpv_dmqk"));
    const QString number = dpv.section(u'=', 1).trimmed().section(u' ', 0, 0);
    EXPECT_TRUE(pod.contains("Druckverlust\t" + number + "\tPa")) << pod.join(" | ").toStdString();
    const QString c0 = QString::fromStdString(text("Lab_c0_dmqk")).section(u'=', 1).trimmed().section(u' ', 0, 0);
    EXPECT_TRUE(c0.contains(u','));  // the decimal comma
    EXPECT_TRUE(pod.contains("Eintrittsgeschwindigkeit\t" + c0 + "\tm/s"));
    QStringList bands;
    for (const char* b : {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24"})
        bands << QString::fromStdString(text(b));
    EXPECT_TRUE(pod.contains(QString::fromUtf8("Dämpfung / dB\t") + bands.join(u'\t')));
    EXPECT_TRUE(pod.contains("Frequenz / Hz\t63\t125\t250\t500\t1000\t2000\t4000\t8000"));
    EXPECT_FALSE(pod.join(u'\n').contains("EUR"));
    for (const QString& l : pod) EXPECT_TRUE(l.contains(u'\t')) << l.toStdString();

    // The variable panel without a gap shows no results: none are copied.
    open_variable_panel();
    click_radio("blxv_typ", 3);
    const QString variable = window->results_text(presentation::Family::blxv);
    EXPECT_FALSE(variable.contains("Druckverlust"));
    EXPECT_FALSE(variable.contains("Frequenz"));
    EXPECT_TRUE(variable.contains("Masse PVC"));

    // The panel's context menu entry puts the text on the clipboard.
    QAction* copy = action("copy_Box_blx");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text().toStdString(), "Ergebnisse kopieren");
    EXPECT_EQ(w("Box_blx")->contextMenuPolicy(), Qt::ActionsContextMenu);
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), window->results_text(presentation::Family::blx));
}

TEST_F(MainWindowTest, InnerBoxesHaveTheirOwnAccessibleNames) {
    for (const char* panel : {"Box_blx", "Box_dmq", "Box_dmqk", "Box_blxv"}) {
        auto* outer = w<QGroupBox>(panel);
        const QString outer_name = outer->title().trimmed();
        for (QGroupBox* inner : outer->findChildren<QGroupBox*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(inner);
            ASSERT_NE(a, nullptr);
            const QString name = a->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << inner->objectName().toStdString();
            EXPECT_NE(name, outer_name) << inner->objectName().toStdString();
            if (!inner->title().trimmed().isEmpty()) {
                EXPECT_EQ(name, inner->title().trimmed());
            }
        }
    }
}

// No caption is cut: every button and check box of the window and of the
// print options is as wide as its text needs.
TEST_F(MainWindowTest, CaptionsFitTheirControls) {
    open_variable_panel();
    std::vector<QAbstractButton*> controls;
    for (QPushButton* b : window->findChildren<QPushButton*>()) controls.push_back(b);
    for (QCheckBox* c : window->print_options_window()->findChildren<QCheckBox*>()) controls.push_back(c);
    ASSERT_GT(controls.size(), 10u);
    for (QAbstractButton* b : controls) {
        const int text = b->fontMetrics().horizontalAdvance(b->text().remove(u'&'));
        const int frame = qobject_cast<QCheckBox*>(b) ? 20 : 6;  // indicator, or the button's margins
        EXPECT_GE(b->width(), text + frame) << b->objectName().toStdString() << " '" << b->text().toStdString() << "'";
    }
    // The print options' OK button does not cover a caption.
    auto* ok = window->print_options_window()->findChild<QPushButton*>("OK");
    for (QCheckBox* c : window->print_options_window()->findChildren<QCheckBox*>())
        EXPECT_FALSE(c->geometry().intersects(ok->geometry())) << c->objectName().toStdString();
    EXPECT_LE(ok->geometry().right(), window->print_options_window()->width());
    // The thickness group's caption sits above its radio buttons.
    auto* group = w<QGroupBox>("blxv_typ");
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
    for (QRadioButton* r : group->findChildren<QRadioButton*>()) EXPECT_LE(caption.bottom(), r->geometry().top());
}

// The window stays on the screen's free area whatever opens in it; where
// the page is taller, it scrolls up and down (and never sideways). Runs on
// the desk screen and, as its own test, on a 1366 x 768 laptop screen.
TEST_F(MainWindowTest, WindowFitsTheScreenAndScrollsWhereItMust) {
    const QRect free = window->screen()->availableGeometry();
    auto* scroll = w<QScrollArea>("scroll");
    for (bool panel : {false, true}) {
        SCOPED_TRACE(panel ? "variable panel open" : "closed");
        if (panel) open_variable_panel();
        QApplication::processEvents();
        const int wanted = panel ? 1000 : 695;
        EXPECT_TRUE(free.contains(window->frameGeometry())) << "outside the screen's free area";
        if (free.height() >= wanted) {
            EXPECT_EQ(window->height(), wanted);
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        } else {
            EXPECT_LE(window->frameGeometry().height(), free.height());
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
            // Scrolled down, the panel's last button can be reached.
            scroll->ensureWidgetVisible(w("schliessen"));
            EXPECT_TRUE(w("schliessen")->visibleRegion().boundingRect().width() > 0);
        }
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        // The menu and the flow field stay in reach at the top.
        EXPECT_GE(window->frameGeometry().top(), free.top());
    }
}

// Values no silencer can have are refused with a message that says what is
// wrong; the panels keep the results of the last good input.
TEST_F(MainWindowTest, ImpossibleValuesAreRefusedWithWhatIsWrong) {
    const std::string c0 = text("Lab_c0_blx");
    struct Case {
        const char* field;
        const char* text;  // set as a program or a drop would set it, past the key rule
        const char* message;
    };
    dclick("balkenbild");
    dclick("Label12");  // the free cylinder length
    open_variable_panel();
    for (const Case& k : {Case{"Edit_vol", "-5000", "Der Volumenstrom darf nicht negativ sein."},
                          {"edit_l_dmq", "0", "Die Länge muss größer als 0 mm sein."},
                          {"edit_b_blxv", "0", "Die Breite muss größer als 0 mm sein."}}) {
        SCOPED_TRACE(k.field);
        const std::string before = text(k.field);
        dialogs.clear();
        w<QLineEdit>(k.field)->setText(k.text);
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{k.message}));
        EXPECT_EQ(text("Lab_c0_blx"), c0);
        w<QLineEdit>(k.field)->setText(QString::fromStdString(before));
    }
    // A flow of 0 m³/h is an idle duct, not an error.
    dialogs.clear();
    type_flow("0");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(text("Lab_c0_blx"), "Eintrittsgeschwindigkeit = 0,0 m/s");
}

// ---------------------------------------------------------------------------
// The keyboard reaches everything

using test_support::mnemonic_of;

// Every menu of the menu bar has a mnemonic of its own, in German and in
// English, which no button or labelled field of the window shares; in the
// menus Datei, Berechnungen, Internet and INFO no two
// entries share one, and every entry of Datei and every open entry of
// Berechnungen has one. Alt with the letter opens the menu.
TEST_F(MainWindowTest, MenusAndTheirEntriesHaveUniqueMnemonics) {
    struct Case {
        ui::Language language;
        std::vector<std::pair<Qt::Key, const char*>> alt_keys;  // Alt + key: the menu it opens
    };
    const Case cases[] = {
        {ui::Language::german,
         {{Qt::Key_D, "Datei1"}, {Qt::Key_B, "Berechnungen1"}, {Qt::Key_I, "tervanikde1"}, {Qt::Key_O, "Info1"}}},
        {ui::Language::english,
         {{Qt::Key_F, "Datei1"}, {Qt::Key_A, "Berechnungen1"}, {Qt::Key_I, "tervanikde1"}, {Qt::Key_O, "Info1"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language == ui::Language::german ? "German" : "English");
        ui::set_language(k.language);
        std::vector<QChar> bar;
        for (QAction* m : window->menuBar()->actions()) {
            if (!m->isVisible()) continue;
            const std::optional<QChar> key = mnemonic_of(m->text());
            ASSERT_TRUE(key.has_value()) << m->text().toStdString() << " has no mnemonic";
            EXPECT_EQ(std::find(bar.begin(), bar.end(), *key), bar.end()) << m->text().toStdString();
            bar.push_back(*key);
        }
        // Alt reaches the menus and the window's buttons and labelled
        // fields alike: a letter shared between them reaches neither.
        std::map<QChar, QString> alt{};
        const auto claim = [&](const QString& text) {
            const std::optional<QChar> key = mnemonic_of(text);
            if (!key) return;
            const auto [at, fresh] = alt.emplace(*key, text);
            EXPECT_TRUE(fresh) << "Alt+" << QString(*key).toStdString() << ": " << at->second.toStdString()
                               << " and " << text.toStdString();
        };
        for (QAction* m : window->menuBar()->actions())
            if (m->isVisible()) claim(m->text());
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(window.get()) && b->window() == window.get()) claim(b->text());
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy() && l->isVisibleTo(window.get()) && l->window() == window.get()) claim(l->text());
        for (const char* name : {"Datei1", "Berechnungen1", "tervanikde1", "Info1"}) {
            SCOPED_TRACE(name);
            std::vector<QChar> entries;
            for (QAction* a : window->findChild<QMenu*>(name)->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                const std::optional<QChar> key = mnemonic_of(a->text());
                const bool needs_one = std::string_view(name) == "Datei1" ||
                                       (std::string_view(name) == "Berechnungen1" && a->isEnabled());
                if (needs_one) {
                    EXPECT_TRUE(key.has_value()) << a->text().toStdString() << " has no mnemonic";
                }
                if (!key) continue;
                EXPECT_EQ(std::find(entries.begin(), entries.end(), *key), entries.end()) << a->text().toStdString();
                entries.push_back(*key);
            }
        }
        for (auto [key, name] : k.alt_keys) {
            SCOPED_TRACE(name);
            auto* menu = window->findChild<QMenu*>(name);
            QApplication::setActiveWindow(window.get());
            QTest::keyClick(w("Edit_vol"), key, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) << "Alt did not open the menu";
            QTest::keyClick(menu, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(menu->isVisible());
        }
    }
    ui::set_language(ui::Language::german);
    EXPECT_EQ(window->findChild<QMenu*>("Berechnungen1")->title().toStdString(), "&Berechnungen");
    EXPECT_EQ(action("ende")->text().toStdString(), "&Beenden");
}

// Tab reaches every size list as it reaches the other inputs; the Enter
// chain goes on as before (FlowFieldTextSelectedWhereverTheFocusReturnsToIt).
TEST_F(MainWindowTest, SizeListsAreTabStops) {
    const std::vector<std::string> lists{"Combo_b_blx",  "Combo_h_blx", "Combo_l_blx", "Combo_dn_dmq",
                                         "Combo_l_dmq", "Combo_dn_dmqk", "Combo_l_dmqk"};
    auto* flow = w<QLineEdit>("Edit_vol");
    flow->setFocus(Qt::OtherFocusReason);
    std::vector<std::string> reached;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == flow) break;
        ASSERT_NE(now, nullptr);
        reached.push_back(now->objectName().toStdString());
    }
    for (const std::string& list : lists)
        EXPECT_NE(std::find(reached.begin(), reached.end(), list), reached.end()) << list << " is no tab stop";
    // Along the chain in the order of the panels.
    std::vector<std::size_t> at;
    for (const std::string& list : lists)
        at.push_back(static_cast<std::size_t>(std::find(reached.begin(), reached.end(), list) - reached.begin()));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The variable panel's sizes say their unit as the other panels do, each
// field right of its caption and inside the panel's frame (below its top
// line), in either language.
TEST_F(MainWindowTest, VariablePanelSizesHaveUnitsAndStayInsideTheFrame) {
    open_variable_panel();
    auto* box = w<QGroupBox>("Box_blxv");
    struct Case {
        ui::Language language;
        std::array<const char*, 4> captions;
    };
    for (const Case& k : {Case{ui::Language::german, {"Breite [mm]", "Höhe [mm]", "Länge [mm]", "Kulisse(n)"}},
                          Case{ui::Language::english, {"W [mm]", "H [mm]", "L [mm]", "splitter(s)"}}}) {
        SCOPED_TRACE(k.language == ui::Language::german ? "German" : "English");
        ui::set_language(k.language);
        QApplication::processEvents();
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QRect thickness = w("blxv_typ")->geometry();
        const std::array<const char*, 4> captions{"Label15", "Label16", "Label14", "Label21"};
        const std::array<const char*, 4> fields{"edit_b_blxv", "edit_h_blxv", "edit_l_blxv", "edit_n_kulv"};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(fields[i]);
            auto* caption = w<QLabel>(captions[i]);
            QWidget* field = w(fields[i]);
            EXPECT_EQ(caption->text().toStdString(), k.captions[i]);
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
            EXPECT_LE(caption->geometry().right(), field->geometry().left());
            EXPECT_GT(caption->geometry().left(), thickness.right());
            EXPECT_GT(field->geometry().top(), title.bottom()) << "across the frame's top line";
            EXPECT_LT(field->geometry().right(), box->width() - 2) << "across the frame's right line";
            EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(QStringLiteral("10000")));
        }
    }
    ui::set_language(ui::Language::german);
}
