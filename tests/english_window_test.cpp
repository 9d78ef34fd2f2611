// SPDX-License-Identifier: MIT
// The English interface: computed texts translated piece by piece with the
// decimal point, the main window switched at run time with every visible
// text changed and no German left, and back again to the very same German;
// `silencer --language` at the start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "app/mainwindow.hpp"
#include "app/project_controller.hpp"
#include "app/project_model.hpp"
#include "app/print_options_dialog.hpp"
#include "presentation/messages.hpp"
#include "tools/help_window.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/selection_window.hpp"
#include "tools/spectra_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"
#include "support/dialog_driver.hpp"
#include "support/files.hpp"
#include "support/recording_doubles.hpp"
#include "widgets/ui_language.hpp"

namespace {

// Leaves the process in German whatever a test did.
class German : public testing::Test {
protected:
    void TearDown() override { ui::set_language(ui::Language::german); }

    // A main window made and calculated as at the program's start.
    std::unique_ptr<app::MainWindow> started_window() {
        auto w = std::make_unique<app::MainWindow>(dialogs);
        w->start();
        return w;
    }
    static bool shown(app::MainWindow& w) {
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }

    widgets::Dialogs dialogs;  // the real boxes
};

// ---------------------------------------------------------------------------
// Computed texts

TEST_F(German, ComputedTextsAreTranslatedInPiecesWithTheDecimalPoint) {
    ui::set_language(ui::Language::english);
    struct Case {
        const char* german;
        QString english;
    };
    const Case cases[]{
        // a prefix, a number, a unit
        {"Eintrittsgeschwindigkeit = 3,9 m/s", ui::tr("Eintrittsgeschwindigkeit =") + " 3.9 m/s"},
        {"Druckverlust = 89 Pa", ui::tr("Druckverlust =") + " 89 Pa"},
        // a number with exponent, and numbers only
        {"1,235E5", "1.235E5"},
        {"8,7", "8.7"},
        {"-25", "-25"},
        // the user's own text stays as typed, quoted
        {"'1,5x' ist kein gültiger Gleitkommawert", "'1,5x' " + ui::tr("ist kein gültiger Gleitkommawert")},
        // a product name with digits is no number
        {"BLX 200 - 600 x 600 x 1000", "BLX 200 - 600 x 600 x 1000"},
        // lines one by one
        {"Volumenstrom zu groß\n8,5", ui::tr("Volumenstrom zu groß") + "\n8.5"},
        // an indented line keeps its blanks around the translation
        {"    Volumenstrom zu groß ", "    " + ui::tr("Volumenstrom zu groß") + " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(ui::shown(std::string_view(c.german)), c.english);
    }
    // The whole text is looked up before its pieces.
    EXPECT_NE(ui::tr("Volumenstrom zu groß"), QString::fromUtf8("Volumenstrom zu groß"));

    ui::set_language(ui::Language::german);
    for (const Case& c : cases) EXPECT_EQ(ui::shown(std::string_view(c.german)), QString::fromUtf8(c.german));
}

TEST_F(German, NumberFieldsConvertBetweenTheInterfaceAndTheCalculation) {
    struct Case {
        ui::Language language;
        const char* field;
        const char* core;
    };
    for (const Case& c : {Case{ui::Language::german, "1,5", "1,5"}, {ui::Language::english, "1.5", "1,5"},
                          {ui::Language::english, "5000", "5000"}}) {
        ui::set_language(c.language);
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ui::core_text(QString::fromUtf8(c.field)), c.core);
        EXPECT_EQ(ui::field_text(c.core), QString::fromUtf8(c.field));
    }
}

// ---------------------------------------------------------------------------
// The main window switched at run time

// Names, units and marks that read the same in both languages, and the
// entries of the English datasheets, English in either interface.
bool same_in_both(const QString& text) {
    static const QStringList english_already{
        "attenuator with splitters BLX", "variable attenuator with splitters BLX", "cylindrical attenuator DMQ",
        "cylindrical attenuator with pod DMQ-K"};
    if (english_already.contains(text) || text.contains(QStringLiteral("(english)"))) return true;
    static const QRegularExpression neutral(QStringLiteral(
        "BLX|DMQ-K|DMQ|TERVANIK GmbH|www\\.[a-z.]+|Deutsch|English|PDF|PVC|PPs|INFO|Internet|Download|Version|"
        "Standard|\\bx\\b|m³/h|m/s|dB\\(A\\)|dB|mm|kg|Pa|Hz|kHz|[0-9]+k?|[0-9.,]+|[^\\p{L}]"));
    QString rest = text;
    rest.remove(u'&');
    rest.remove(neutral);
    return rest.trimmed().isEmpty();
}

// What a user reads of the window: its title, the visible labels, buttons
// and box titles, the menus of the menu bar and their entries.
std::map<QString, QString> visible_texts(app::MainWindow& w) {
    std::map<QString, QString> texts;
    auto keep = [&](const QObject* o, const char* what, const QString& text) {
        if (!text.trimmed().isEmpty()) texts[o->objectName() + "/" + what] = text;
    };
    keep(&w, "title", w.windowTitle());
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w) || c->objectName().isEmpty()) continue;
        if (auto* l = qobject_cast<QLabel*>(c)) keep(c, "text", l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(c)) keep(c, "text", b->text());
        if (auto* g = qobject_cast<QGroupBox*>(c)) keep(c, "title", g->title());
        if (!c->toolTip().isEmpty()) keep(c, "tooltip", c->toolTip());
    }
    for (QAction* m : w.menuBar()->actions()) {
        if (!m->isVisible()) continue;
        keep(m->menu(), "menu", m->text());
        for (QAction* a : m->menu()->findChildren<QAction*>())
            if (a->isVisible() && !a->isSeparator() && !a->objectName().isEmpty()) keep(a, "entry", a->text());
    }
    return texts;
}

// Words that give German away, whatever the text (a file's name aside).
bool reads_german(QString text) {
    text.remove(QStringLiteral("eigengeräusch.xls"));  // a file's name
    static const QRegularExpression german(QStringLiteral(
        "[äöüÄÖÜß]|\\b(der|die|das|und|oder|mit|ohne|für|nicht|ist|sind|zu|von|bei|nach|Datei|Drucken|Projekt|"
        "Berechnungen|Volumenstrom|Kulisse\\w*|Länge|Breite|Höhe|Masse|Eigengeräusch|Druckverlust|Hilfe|Sprache)\\b"));
    return german.match(text).hasMatch();
}

TEST_F(German, TheWholeWindowSwitchesToEnglishAndBack) {
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    auto* flow = w->findChild<QLineEdit*>("Edit_vol");
    flow->setText(QStringLiteral("5000,5"));
    const std::map<QString, QString> german = visible_texts(*w);
    ASSERT_GT(german.size(), 100u);

    w->findChild<QAction*>("Sprache_en")->trigger();
    ASSERT_TRUE(ui::english());
    const std::map<QString, QString> english = visible_texts(*w);
    EXPECT_EQ(english.size(), german.size());
    for (const auto& [where, text] : english) {
        SCOPED_TRACE(where.toStdString() + ": " + text.toStdString());
        EXPECT_FALSE(reads_german(text));
        const auto before = german.find(where);
        if (before == german.end()) continue;
        if (!same_in_both(before->second)) {
            EXPECT_NE(text.toStdString(), before->second.toStdString());
        }
    }
    // A number field shows the decimal point.
    EXPECT_EQ(flow->text().toStdString(), "5000.5");

    w->findChild<QAction*>("Sprache_de")->trigger();
    ASSERT_FALSE(ui::english());
    EXPECT_EQ(visible_texts(*w), german);
    EXPECT_EQ(flow->text().toStdString(), "5000,5");
}

// The print, preview and PDF menus list both sheets of each family: in
// English the German ones say that they are German, while the same family
// name elsewhere (messages) stays as it is; German again restores them.
TEST_F(German, TheDatasheetMenusSayWhichSheetsAreGerman) {
    auto w = started_window();
    auto entries = [&w] {
        std::vector<std::pair<QString, QString>> out;  // object name, text
        for (const char* menu : {"Drucken1", "Druckvorschau1", "AlsPDF1"})
            for (QAction* a : w->findChild<QMenu*>(menu)->actions())
                if (!a->isSeparator()) out.emplace_back(a->objectName(), a->text());
        return out;
    };
    const auto german = entries();
    ASSERT_EQ(german.size(), 6u + 8u + 8u);
    w->findChild<QAction*>("Sprache_en")->trigger();
    for (const auto& [name, text] : entries()) {
        SCOPED_TRACE(name.toStdString() + ": " + text.toStdString());
        const bool english_sheet = name.endsWith(QStringLiteral("_en")) || name.startsWith(QStringLiteral("attenuator")) ||
                                   name.startsWith(QStringLiteral("cylindrical"));
        EXPECT_EQ(text.endsWith(QStringLiteral(" (German)")), !english_sheet);
        EXPECT_FALSE(reads_german(text));
    }
    EXPECT_EQ(ui::tr("Kulissenschalldämpfer BLX").toStdString(), "Splitter silencer BLX");
    w->findChild<QAction*>("Sprache_de")->trigger();
    EXPECT_EQ(entries(), german);
}

// Every tool window made and shown in English, and one made in German and
// switched: no German in what it shows (the help's English guide aside
// from proper names, its text is read as well).
TEST_F(German, ToolWindowsSpeakEnglish) {
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    w->level_window();  // made in German, switched below
    w->findChild<QAction*>("Sprache_en")->trigger();
    struct Tool {
        const char* what;
        QWidget* window;
    };
    const Tool windows[]{
        {"proposal", w->proposal_window()},          {"level addition", w->level_window()},
        {"splitter price", w->splitter_price_window()}, {"selection", w->selection_window()},
        {"spectra", w->spectra_window()},            {"help", w->help_window()},
        {"print options", w->print_options_window()}, {"study", w->study_window()},
    };
    for (const auto& [what, window] : windows) {
        SCOPED_TRACE(what);
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
        EXPECT_FALSE(reads_german(window->windowTitle())) << window->windowTitle().toStdString();
        for (QWidget* c : window->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(window)) continue;
            QStringList texts{c->toolTip()};
            if (auto* l = qobject_cast<QLabel*>(c)) texts << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(c)) texts << b->text();
            if (auto* g = qobject_cast<QGroupBox*>(c)) texts << g->title();
            if (auto* t = qobject_cast<QTextEdit*>(c)) texts << t->toPlainText();
            if (auto* t = qobject_cast<QPlainTextEdit*>(c)) texts << t->toPlainText();
            if (auto* v = qobject_cast<QAbstractItemView*>(c); v && v->model())
                for (int col = 0; col < v->model()->columnCount(); ++col)
                    texts << v->model()->headerData(col, Qt::Horizontal).toString();
            for (const QString& t : texts)
                EXPECT_FALSE(reads_german(t)) << c->objectName().toStdString() << ": " << t.toStdString();
        }
        window->hide();
    }
}

// Qt's own dialogs and the program's boxes speak the interface's language:
// the file dialog of "PDF…" with its buttons, and the reset question.
TEST_F(German, QtsDialogsAndTheBoxesFollowTheLanguage) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    test_support::DialogDriver driver;
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    struct Case {
        const char* action;
        const char* cancel;  // Qt's own word on the file dialog
    };
    for (const Case& c : {Case{"Sprache_en", "Cancel"}, Case{"Sprache_de", "Abbrechen"}}) {
        SCOPED_TRACE(c.action);
        w->findChild<QAction*>(c.action)->trigger();
        QString title, cancel, question, no;
        driver.then<QFileDialog>([&](QFileDialog* d) {
            title = d->windowTitle();
            if (auto* box = d->findChild<QDialogButtonBox*>())
                if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) cancel = b->text();
            d->reject();
        });
        w->print_datasheet(print::Kind::blx_de, app::MainWindow::Output::pdf);
        EXPECT_EQ(title, ui::tr("Als PDF speichern"));
        EXPECT_EQ(cancel.toStdString(), c.cancel);

        driver.then<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        w->findChild<QAction*>("einstellungen_zuruecksetzen")->trigger();
        EXPECT_FALSE(reads_german(question) && ui::english()) << question.toStdString();
        EXPECT_EQ(reads_german(question), !ui::english()) << question.toStdString();
        EXPECT_FALSE(no.isEmpty());
        EXPECT_EQ(reads_german(no) || no.contains(QStringLiteral("Nein")), !ui::english()) << no.toStdString();
    }
    EXPECT_TRUE(driver.done());
    for (const std::string& p : driver.problems) ADD_FAILURE() << p;
}

// The question before unsaved changes are lost names its step in a
// sentence of its own: "Schließen" alone is also the button's word.
TEST_F(German, TheQuestionBeforeClosingIsOneEnglishSentence) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    test_support::DialogDriver driver;
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    w->findChild<QAction*>("Sprache_en")->trigger();
    w->project().take_over(presentation::Family::blx);
    QString question;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(w->close());  // cancelled: the window stays
    EXPECT_TRUE(question.endsWith(ui::tr("Sollen sie vor dem Schließen gespeichert werden?"))) << question.toStdString();
    EXPECT_NE(ui::tr("Sollen sie vor dem Schließen gespeichert werden?"),
              QString::fromUtf8("Sollen sie vor dem Schließen gespeichert werden?"));
    EXPECT_FALSE(reads_german(question)) << question.toStdString();
    EXPECT_TRUE(driver.done());
    for (const std::string& p : driver.problems) ADD_FAILURE() << p;
    driver.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    EXPECT_TRUE(w->close());
}

// ---------------------------------------------------------------------------
// The project's list and its outputs

bool has_decimal_comma(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("\\d,\\d"))); }

std::string file_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// Types a file name into Qt's own file dialog and accepts it; keeps the
// name the dialog suggested.
std::function<void(QFileDialog*)> save_as(const QString& path, QString* suggested = nullptr) {
    return [path, suggested](QFileDialog* d) {
        if (suggested) {
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            *suggested = name->text();
        }
        test_support::type_file_name(d, path);
    };
}

// Positions as an English planner names them: one computed, one with a
// width no list holds, a variable splitter silencer whose splitters fill
// it, a pod silencer beyond 1500 mm and a splitter silencer whose pressure
// loss runs to ten digits (and whose flow is above the warning limit).
const char* const english_project = R"({"format": "silencer-project", "version": 1,
  "project": {"name": "New lab", "object": "House B", "planner": "South office", "date": "2026-12-13"},
  "positions": [
    {"number": "1", "name": "Supply air", "quantity": 2,
     "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}},
    {"number": "2", "name": "Exhaust air", "quantity": 1,
     "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 650, "height": 600, "length": 1000}},
    {"number": "3", "name": "Plant room", "quantity": 1,
     "silencer": {"family": "blxv", "flow": 5000, "thickness": 300, "width": 600, "height": 600, "length": 1000, "splitters": 2}},
    {"number": "4", "name": "Roof", "quantity": 1,
     "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 2500}},
    {"number": "5", "name": "Stack", "quantity": 1,
     "silencer": {"family": "blx", "flow": 3000000, "variant": 0, "width": 300, "height": 200, "length": 500}}]})";

// In the English interface the position list, the exported CSV file and
// workbook (Projekt › Exportieren… through the file dialog) and the English
// project PDF speak English whole, with the decimal point: a German word or
// a decimal comma in any of them fails. The messages are whole English
// sentences, not German ones with English words in them.
TEST_F(German, TheProjectsListAndOutputsSpeakEnglish) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("recovery")));
    test_support::DialogDriver driver;
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    w->findChild<QAction*>("Sprache_en")->trigger();
    // A position's warnings read in English as the panel's own do.
    EXPECT_EQ(ui::tr(presentation::pod_length_warning_text).toStdString(), presentation::pod_length_warning_english);
    EXPECT_EQ(ui::tr(presentation::volume_flow_warning_text).toStdString(), presentation::volume_flow_warning_english);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ui::tr(presentation::blxv_gap_check_texts[i]).toStdString(), presentation::blxv_gap_check_english[i]);
    const QString project_file = dir.filePath("lab.sdproj");
    {
        QFile f(project_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(english_project);
    }
    ASSERT_TRUE(w->project().open_file(project_file));
    app::ProjectModel& model = w->project().model();
    ASSERT_EQ(model.rowCount(), 5);

    // The list: every cell and heading.
    using Col = app::ProjectModel::Column;
    for (int col = 0; col < model.columnCount(); ++col) {
        const QString heading = model.headerData(col, Qt::Horizontal).toString();
        EXPECT_FALSE(reads_german(heading)) << heading.toStdString();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.index(row, col).data().toString();
            EXPECT_FALSE(reads_german(text) || has_decimal_comma(text)) << row << "/" << col << ": " << text.toStdString();
        }
    }
    auto cell = [&](int row, int col) { return model.index(row, col).data().toString().toStdString(); };
    EXPECT_TRUE(cell(1, Col::designation_column).starts_with("Width 650 does not exist for 200/100; valid: 300, 600"))
        << cell(1, Col::designation_column);
    EXPECT_EQ(cell(2, Col::message_column),
              "Total splitter width is greater than or equal to the silencer width. Reduce the number or thickness of "
              "splitters, or increase the silencer width.");
    EXPECT_EQ(cell(3, Col::message_column),
              "Use lengths > 1500 mm only in exceptional cases! The calculation gives unreliable results!");
    EXPECT_EQ(cell(4, Col::message_column), "Volume flow too high");
    EXPECT_EQ(cell(4, Col::pressure_loss_column), std::to_string(std::llround(model.result(4).dpv)));
    // The line under the list says in English why a position cannot be loaded.
    auto* table = w->findChild<QTableView*>("positionen_tabelle");
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(model.index(1, Col::family_column)).center());
    const QString status = w->findChild<QLabel*>("positionen_status")->text();
    EXPECT_EQ(status.toStdString(),
              "Position 2 cannot be loaded into the inputs: The width 650 mm does not exist for 200/100.");

    // The exported files, through the dialog as the user exports them.
    const QString csv = dir.filePath("schedule.csv");
    driver.then<QFileDialog>(save_as(csv));
    w->findChild<QAction*>("projekt_export")->trigger();
    for (int i = 0; i < 500 && !driver.done(); ++i) QTest::qWait(20);
    const std::string csv_bytes = file_bytes(csv);
    ASSERT_TRUE(csv_bytes.starts_with("\xEF\xBB\xBF")) << "UTF-8 byte order mark";
    ASSERT_TRUE(csv_bytes.substr(3).starts_with("Item,Name,Quantity,")) << csv_bytes.substr(0, 200);
    const std::vector<std::vector<std::string>> records = test_support::csv_records(csv_bytes.substr(3), ',');
    ASSERT_EQ(records.size(), 6u);
    for (const std::vector<std::string>& record : records) {
        EXPECT_EQ(record.size(), records[0].size());
        for (const std::string& field : record)
            EXPECT_FALSE(reads_german(QString::fromStdString(field)) || has_decimal_comma(QString::fromStdString(field)))
                << field;
    }
    EXPECT_TRUE(records[4].back().starts_with("Use lengths > 1500 mm")) << records[4].back();
    EXPECT_TRUE(records[2].back().starts_with("Width 650 does not exist")) << records[2].back();
    const std::string loss = std::to_string(std::llround(model.result(4).dpv));
    EXPECT_NE(std::find(records[5].begin(), records[5].end(), loss), records[5].end()) << loss;

    const QString xlsx = dir.filePath("schedule.xlsx");
    driver.then<QFileDialog>(save_as(xlsx));
    w->findChild<QAction*>("projekt_export")->trigger();
    for (int i = 0; i < 500 && !driver.done(); ++i) QTest::qWait(20);
    // Its texts and its sheets' names.
    QString book;
    for (const char* part : {"xl/sharedStrings.xml", "xl/workbook.xml"}) {
        const auto unzipped = test_support::shell("unzip -p '" + xlsx.toStdString() + "' " + part);
        ASSERT_EQ(unzipped.code, 0) << part;
        book += QString::fromStdString(unzipped.out);
    }
    EXPECT_FALSE(reads_german(book)) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("Use lengths &gt; 1500 mm"))) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Positions\""))) << book.toStdString();

    // The project's document in English.
    const QString pdf = dir.filePath("project.pdf");
    driver.then<QFileDialog>(save_as(pdf));
    w->findChild<QAction*>("projekt_pdf_en")->trigger();
    for (int i = 0; i < 500 && !driver.done(); ++i) QTest::qWait(20);
    // The file is written beside the window.
    for (int i = 0; i < 3000 && w->project().output_running(); ++i) QTest::qWait(20);
    ASSERT_TRUE(test_support::is_pdf(pdf));
    const QString pdf_text = QString::fromStdString(test_support::pdf_text(pdf));
    EXPECT_TRUE(pdf_text.contains(QStringLiteral("Width 650 does not exist for 200/100"))) << pdf_text.toStdString();
    EXPECT_TRUE(pdf_text.contains(QStringLiteral("Use lengths > 1500 mm"))) << pdf_text.toStdString();
    EXPECT_FALSE(reads_german(pdf_text)) << pdf_text.toStdString();
    // The schedule's page: its numbers and messages with the decimal point.
    const auto schedule = test_support::shell("pdftotext -enc UTF-8 -f 1 -l 1 '" + pdf.toStdString() + "' -");
    ASSERT_EQ(schedule.code, 0);
    EXPECT_NE(schedule.out.find("1035314466"), std::string::npos) << schedule.out;
    EXPECT_FALSE(has_decimal_comma(QString::fromStdString(schedule.out))) << schedule.out;

    EXPECT_TRUE(driver.done());
    for (const std::string& p : driver.problems) ADD_FAILURE() << p;
    qunsetenv("SILENCER_RECOVERY_DIR");
}

// An export that fails tells why in English: a module that is missing, cut
// short, crashes or hangs, a folder that is not there, and no silencer-cli
// beside the program. Each message names the file and has no German word.
TEST_F(German, FailedExportsSayWhyInEnglish) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("recovery")));
    const std::string built = test_support::read_file(SILENCER_BUILT_XLSX_MODULE);
    ASSERT_GT(built.size(), 4096u);
    const QString cut = dir.filePath("cut.so");
    test_support::write_plain(QFile::encodeName(cut).toStdString(), built.substr(0, built.size() / 2));
    const test_support::ScopedVariable timeout("SILENCER_XLSX_TIMEOUT", "1");
    test_support::DialogDriver driver;
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    w->findChild<QAction*>("Sprache_en")->trigger();
    const QString project_file = dir.filePath("lab.sdproj");
    {
        QFile f(project_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(english_project);
    }
    ASSERT_TRUE(w->project().open_file(project_file));

    struct Case {
        const char* what;
        const char* variable;  // set for this case
        std::string value;
        QString target;
        const char* says;  // a part of the English message
    };
    const Case cases[] = {
        {"module missing", "SILENCER_XLSX_MODULE", QFile::encodeName(dir.filePath("none.so")).toStdString(),
         dir.filePath("a.xlsx"), "not installed"},
        {"module cut short", "SILENCER_XLSX_MODULE", QFile::encodeName(cut).toStdString(), dir.filePath("b.xlsx"),
         "cannot be loaded"},
        {"module crashes", "SILENCER_XLSX_MODULE", SILENCER_TEST_XLSX_CRASH, dir.filePath("c.xlsx"), "crashed"},
        {"module hangs", "SILENCER_XLSX_MODULE", SILENCER_TEST_XLSX_HANG, dir.filePath("d.xlsx"), "1 second"},
        {"no folder", "SILENCER_XLSX_TIMEOUT", "1", dir.filePath("missing/e.csv"), "does not exist"},
        {"no silencer-cli", "SILENCER_CLI", QFile::encodeName(dir.filePath("none")).toStdString(),
         dir.filePath("f.csv"), "silencer-cli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::ScopedVariable variable(c.variable, c.value);
        QString message;
        driver.then<QFileDialog>(save_as(c.target));
        driver.then<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        w->findChild<QAction*>("projekt_export")->trigger();
        for (int i = 0; i < 500 && !driver.done(); ++i) QTest::qWait(20);
        EXPECT_FALSE(reads_german(message)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        if (!std::string_view(c.what).starts_with("no silencer")) {
            EXPECT_TRUE(message.contains(QFileInfo(c.target).fileName())) << message.toStdString();
        }
        EXPECT_FALSE(QFile::exists(c.target));
    }
    EXPECT_TRUE(driver.done());
    for (const std::string& p : driver.problems) ADD_FAILURE() << p;
    qunsetenv("SILENCER_RECOVERY_DIR");
}

// The panel's "PDF…" writes the sheet of the interface's language under a
// name in that language: "Datasheet.pdf" with the English sheet in English,
// "Datenblatt.pdf" with the German one in German. Its tooltip says which.
TEST_F(German, ThePanelsPdfButtonWritesTheSheetOfTheInterfacesLanguage) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test_support::DialogDriver driver;
    auto w = started_window();
    ASSERT_TRUE(shown(*w));
    struct Case {
        const char* action;
        const char* suggested;
        const char* sheet_words;  // of the sheet's own language
        bool english;
    };
    for (const Case& c : {Case{"Sprache_en", "Datasheet.pdf", "Plastic Attenuator with Splitters", true},
                          Case{"Sprache_de", "Datenblatt.pdf", "Kunststoff-Kulissen-Schalldämpfer", false}}) {
        SCOPED_TRACE(c.suggested);
        w->findChild<QAction*>(c.action)->trigger();
        auto* button = w->findChild<QPushButton*>("pdf_blx");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().contains(QStringLiteral("English")), c.english) << button->toolTip().toStdString();
        const QString pdf = dir.filePath(QString::fromUtf8(c.suggested));
        QString suggested;
        driver.then<QFileDialog>(save_as(pdf, &suggested));
        QTest::mouseClick(button, Qt::LeftButton);
        for (int i = 0; i < 500 && !driver.done(); ++i) QTest::qWait(20);
        EXPECT_EQ(QFileInfo(suggested).fileName().toStdString(), c.suggested);
        ASSERT_TRUE(test_support::is_pdf(pdf));
        const QString text = QString::fromStdString(test_support::pdf_text(pdf));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.sheet_words))) << text.toStdString();
        EXPECT_EQ(reads_german(text), !c.english) << text.toStdString();
    }
    EXPECT_TRUE(driver.done());
    for (const std::string& p : driver.problems) ADD_FAILURE() << p;
}

// ---------------------------------------------------------------------------
// The start

TEST(LanguageArgument, StartsInTheLanguageGivenOrRefusesAnUnknownOne) {
    struct Case {
        QStringList arguments;
        int exit_code;
        const char* error;
    };
    const Case cases[]{
        {{"--language", "en"}, 0, ""},
        {{"--language=de"}, 0, ""},
        {{"--language", "fr"}, 2, "--language erwartet"},
        {{"--language"}, 2, "--language erwartet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SILENCER_QUIT_AFTER_FIRST_PAINT", "1");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(SILENCER_APP_PATH, c.arguments);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.exit_code);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.error)));
    }
}

}  // namespace
