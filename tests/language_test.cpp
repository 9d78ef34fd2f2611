// SPDX-License-Identifier: MIT
// The interface's language at its edge to the calculation: what the program
// computes and writes at run time (results, the proposal's cells, the tool
// windows' results, the position list, the window title, messages, charts)
// follows a switch and comes back to the very same German; number fields
// hand the English decimal point to the calculation as the comma. The
// English words come from the translation, so the expectations are made
// with ui::tr and ui::shown of the German, never written out.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow.hpp"
#include "app/print_options_dialog.hpp"
#include "app/project_controller.hpp"
#include "app/project_files.hpp"
#include "support/recording_doubles.hpp"
#include "tools/candidate_model.hpp"
#include "tools/help_window.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/selection_window.hpp"
#include "tools/spectra_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "presentation/messages.hpp"
#include "widgets/ui_language.hpp"

namespace {

using Col = app::ProjectModel::Column;

bool has_decimal_comma(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("\\d,\\d"))); }
bool has_decimal_point(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))); }

// Two positions: one computes, one cannot (a diameter no list holds) and
// shows its message in the list.
const char* const project_file = R"({"format": "silencer-project", "version": 1,
  "project": {"name": "Neubau Labor"},
  "positions": [
    {"number": "1", "name": "Zuluft", "quantity": 2,
     "silencer": {"family": "blx", "flow": 7000, "variant": 2, "width": 800, "height": 1000, "length": 1500}},
    {"number": "2", "name": "Kaputt", "quantity": 1,
     "silencer": {"family": "dmqk", "flow": 2000, "dn": 333, "length": 1000}}
  ]})";

class LanguageSwitch : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("recovery")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        printing.pdf_file = dir.filePath("datenblatt.pdf");
        window.reset();
        window = std::make_unique<app::MainWindow>(dialogs, &printing);
        window->start();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        ui::set_language(ui::Language::german);  // the next test starts in German
        window.reset();
        qunsetenv("SILENCER_RECOVERY_DIR");
    }

    template <class T = QWidget>
    T* w(QWidget* in, const char* name) {
        T* found = in->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type(QLineEdit* e, const char* keys) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(keys));
    }
    void open_project() {
        const QString path = dir.filePath("labor.sdproj");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(project_file);
        f.close();
        ASSERT_TRUE(window->project().open_file(path));
    }

    QTemporaryDir dir;
    test_support::RecordingDialogs dialogs;
    test_support::RecordingPrinting printing;
    std::unique_ptr<app::MainWindow> window;
};

// ---------------------------------------------------------------------------

TEST_F(LanguageSwitch, ComputedTextsFollowTheSwitchAndComeBack) {
    type(w<QLineEdit>(window.get(), "Edit_vol"), "5000");
    open_project();
    window->project().take_over(presentation::Family::blx);  // "Position 3 hinzugefügt."

    tools::LevelWindow* level = window->level_window();
    w<QLineEdit>(level, "Edit2")->setText(QString::fromUtf8("47,5"));
    ASSERT_TRUE(level->calculate());
    tools::SplitterPriceWindow* price = window->splitter_price_window();
    price->calculate();
    tools::SelectionWindow* selection = window->selection_window();
    selection->open(w<QLineEdit>(window.get(), "Edit_vol")->text());
    tools::SpectraWindow* spectra = window->spectra_window();
    spectra->open();
    tools::HelpWindow* help = window->help_window();
    QApplication::processEvents();

    // The proposal's grid: its heading row and the sizes of the first
    // proposal; a candidate column with one decimal.
    auto* proposal = window->proposal_window()->findChild<QTableView*>("grid_blx")->model();
    ASSERT_FALSE(proposal->index(0, 3).data().toString().isEmpty());
    tools::CandidateModel* candidates = selection->model();
    ASSERT_GT(candidates->rowCount(), 0);
    const int velocity = candidates->column(tools::CandidateColumn::inlet_velocity);
    app::ProjectModel& positions = window->project().model();

    auto shown = [](const QString& german) { return ui::shown(german); };
    auto selection_status = [](const QString& german) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+) von (\\d+) ")).match(german);
        return ui::tr("%1 von %2 Kandidaten erfüllen die Anforderung").arg(m.captured(1), m.captured(2));
    };
    struct Case {
        const char* what;
        std::function<QString()> read;
        // The English from the German, as the interface makes it.
        std::function<QString(const QString&)> english;
    };
    const std::vector<Case> cases{
        {"panel result line", [&] { return w<QLabel>(window.get(), "Lab_c0_blx")->text(); }, shown},
        {"proposal heading", [&] { return proposal->index(0, 3).data().toString(); }, shown},
        {"proposal cell", [&] { return proposal->index(1, 2).data().toString(); }, shown},
        {"level total", [&] { return w<QLabel>(level, "Label1")->text(); }, shown},
        {"level help text", [&] { return w<QPlainTextEdit>(level, "Memo1")->toPlainText(); }, shown},
        {"splitter price", [&] { return w<QLabel>(price, "lab_bp_kulisse")->text(); }, shown},
        {"position list header",
         [&] { return positions.headerData(Col::name_column, Qt::Horizontal).toString(); }, shown},
        {"position list result", [&] { return positions.index(0, Col::designation_column).data().toString(); },
         shown},
        // The message is made whole in both languages, not translated in
        // pieces: "Nominal diameter 333 does not exist for DMQ-K; valid: …".
        {"position list message", [&] { return positions.index(1, Col::designation_column).data().toString(); },
         [&](const QString&) {
             const std::string english = positions.result(1).message_en;
             EXPECT_TRUE(english.starts_with("Nominal diameter 333 does not exist for DMQ-K; valid: 500, 560"))
                 << english;
             return QString::fromStdString(english);
         }},
        {"position status line", [&] { return w<QLabel>(window.get(), "positionen_status")->text(); },
         [](const QString& german) {
             const QString number = QRegularExpression(QStringLiteral("^Position (\\S+) ")).match(german).captured(1);
             return ui::tr("Position %1 hinzugefügt.").arg(number);
         }},
        {"project window title", [&] { return window->windowTitle(); },
         [](const QString&) {
             return QStringLiteral("Neubau Labor[*] – ") + ui::tr("Schalldämpfer aus Kunststoff");
         }},
        {"undo entry", [&] { return window->project().undo_action()->text(); },
         [](const QString&) { return ui::tr("Rückgängig: %1").arg(ui::tr("Position hinzufügen")); }},
        {"selection status line", [&] { return w<QLabel>(selection, "status")->text(); }, selection_status},
        {"candidate header", [&] { return candidates->headerData(1, Qt::Horizontal).toString(); }, shown},
        {"candidate cell", [&] { return candidates->index(0, velocity).data().toString(); }, shown},
        {"comparison chart title", [&] { return spectra->chart_view()->chart()->title(); }, shown},
        {"selection chart axis",
         [&] { return selection->chart_view()->chart()->axes(Qt::Vertical).first()->titleText(); }, shown},
    };

    std::vector<QString> german;
    for (const Case& c : cases) german.push_back(c.read());
    ASSERT_TRUE(has_decimal_comma(german[0]));

    ui::set_language(ui::Language::english);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].what) + ": " + german[i].toStdString());
        const QString english = cases[i].read();
        EXPECT_EQ(english, cases[i].english(german[i]));
        // The calculation's decimal comma does not reach the English eye.
        if (has_decimal_comma(german[i])) {
            EXPECT_FALSE(has_decimal_comma(english)) << english.toStdString();
            EXPECT_TRUE(has_decimal_point(english)) << english.toStdString();
        }
    }
    // The help shows the English guide.
    EXPECT_TRUE(help->browser()->source().toString().endsWith("help_en.html"));

    ui::set_language(ui::Language::german);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].read(), german[i]);
    }
    EXPECT_TRUE(help->browser()->source().toString().endsWith("help_de.html"));
}

// A message is handed to the boxes in the language the interface speaks
// when it is raised: the same message in German and in English, each from a
// fresh window.
TEST_F(LanguageSwitch, MessagesReachTheBoxesInTheInterfacesLanguage) {
    auto shown = [](const QString& german) { return ui::shown(german); };
    struct Case {
        const char* what;
        std::function<void()> raise;
        // The message in the interface's language, from its German.
        std::function<QString(const QString&)> expected;
    };
    const Case cases[]{
        {"volume flow warning", [&] { type(w<QLineEdit>(window.get(), "Edit_vol"), "999999"); }, shown},
        {"calculation fault in a tool window",
         [&] {
             tools::LevelWindow* level = window->level_window();
             w<QLineEdit>(level, "Edit1")->setText(QStringLiteral("5x"));
             level->calculate();
         },
         shown},
        {"datasheet refused",
         [&] { window->print_datasheet(print::Kind::blxv_de, app::MainWindow::Output::pdf); },
         [](const QString&) {
             return ui::tr("Das Datenblatt „%1“ wird nicht gedruckt: ").arg(ui::tr("Kulissenschalldämpfer variabel BLX")) +
                    ui::tr("Er wurde noch nicht berechnet.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString german;
        for (ui::Language language : {ui::Language::german, ui::Language::english}) {
            ui::set_language(language);
            SetUp();  // a fresh window
            dialogs.clear();
            c.raise();
            ASSERT_FALSE(dialogs.boxes.empty());
            const QString text = QString::fromStdString(dialogs.boxes.front().text);
            if (language == ui::Language::german) german = text;
            EXPECT_EQ(text, c.expected(german));
        }
        EXPECT_FALSE(QFile::exists(printing.pdf_file));
    }
    // The warning is one the translation knows: it does change.
    EXPECT_NE(ui::tr(presentation::volume_flow_warning_text), QString::fromUtf8(presentation::volume_flow_warning_text));
}

// Typed with the decimal point in English, read by the calculation with the
// comma; the fields' texts take the other mark at a switch.
TEST_F(LanguageSwitch, NumberFieldsTakeThePointInEnglishAndHandTheCommaOn) {
    ui::set_language(ui::Language::english);
    auto* flow = w<QLineEdit>(window.get(), "Edit_vol");
    type(flow, "5000,5");  // a comma typed becomes the point
    EXPECT_EQ(flow->text().toStdString(), "5000.5");
    EXPECT_EQ(window->selection().volume_flow, "5000,5");
    EXPECT_DOUBLE_EQ(window->engine().volume_flow, 5000.5);

    tools::SelectionWindow* selection = window->selection_window();
    selection->open(flow->text());
    EXPECT_EQ(w<QLineEdit>(selection, "flow")->text().toStdString(), "5000.5");
    auto* efficiency = w<QLineEdit>(selection, "efficiency");
    EXPECT_EQ(efficiency->text().toStdString(), "0.6");  // made in English
    type(efficiency, "0.75");
    ASSERT_TRUE(selection->energy_fields().efficiency.has_value());
    EXPECT_DOUBLE_EQ(*selection->energy_fields().efficiency, 0.75);
    EXPECT_GT(selection->checked(), 0) << "an input refused: " << w<QLabel>(selection, "status")->text().toStdString();

    tools::LevelWindow* level = window->level_window();
    auto* second = w<QLineEdit>(level, "Edit2");
    second->setText(QStringLiteral("47.5"));
    ASSERT_TRUE(level->calculate());
    const QString english_total = w<QLabel>(level, "Label1")->text();

    // At the switch every number field takes the comma, and the results are
    // those of the same numbers.
    ui::set_language(ui::Language::german);
    struct Field {
        QLineEdit* field;
        const char* german;
    };
    for (const Field& f : {Field{flow, "5000,5"}, Field{efficiency, "0,75"}, Field{second, "47,5"},
                           Field{w<QLineEdit>(selection, "flow"), "5000,5"}})
        EXPECT_EQ(f.field->text().toStdString(), f.german);
    ASSERT_TRUE(level->calculate());
    ui::set_language(ui::Language::english);
    EXPECT_EQ(w<QLabel>(level, "Label1")->text(), english_total);
    EXPECT_EQ(second->text().toStdString(), "47.5");
}

// The list of positions is made when the first position comes: made in
// English, into a window shown long before, it speaks English at once.
TEST_F(LanguageSwitch, TheListMadeInEnglishSpeaksEnglish) {
    ASSERT_EQ(window->findChild<QDockWidget*>("positionen"), nullptr);
    ui::set_language(ui::Language::english);
    window->project().take_over(presentation::Family::blx);
    auto* dock = w<QDockWidget>(window.get(), "positionen");
    EXPECT_EQ(dock->windowTitle(), ui::tr("Positionen"));
    struct Button {
        const char* name;
        const char* german;
    };
    for (const Button& b : {Button{"duplizieren", "Duplizieren"}, Button{"loeschen", "Löschen"},
                            Button{"nach_oben", "Nach oben"}, Button{"loesen", "Lösen"}}) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(w<QPushButton>(dock, b.name)->text(), ui::tr(b.german));
    }
    EXPECT_EQ(w<QLabel>(dock, "positionen_status")->text(),
              ui::tr("Position %1 hinzugefügt.").arg(QString::fromStdString(window->project().model().position(0).number)));
    EXPECT_EQ(window->project().model().headerData(Col::quantity_column, Qt::Horizontal).toString(), ui::tr("Stück"));
}

// The print options fit their captions in either language: no caption is
// cut.
TEST_F(LanguageSwitch, PrintOptionsFitTheirCaptions) {
    app::PrintOptionsDialog* options = window->print_options_window();
    for (ui::Language language : {ui::Language::english, ui::Language::german}) {
        ui::set_language(language);
        for (QWidget* c : options->findChildren<QWidget*>()) {
            if (c->isHidden() || !c->inherits("QCheckBox")) continue;
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_GE(c->width(), c->sizeHint().width());
            EXPECT_LE(c->geometry().right(), options->width());
        }
    }
}

}  // namespace

// A project file the program refuses is told in the interface's language,
// whatever the reason: the English message is made whole, and no German word
// is left in it (the file's name and the keys it quotes stay as they are).
// The German one stays what the German interface shows.
TEST_F(LanguageSwitch, RefusedProjectFilesAreToldInEnglish) {
    std::string many = R"({"format": "silencer-project", "version": 1, "positions": [)";
    for (int i = 0; i < 10001; ++i) many += (i ? ",{}" : "{}");
    many += "]}";
    // What stands at the path read: the bytes, or something that is no file
    // to read at all.
    enum class Made { bytes, too_large, folder, missing, below_a_file };
    struct Case {
        const char* what;
        std::string bytes;
        Made made = Made::bytes;
    };
    const std::vector<Case> cases{
        {"no JSON", R"({"format": "silencer-project", )"},
        {"a number too large", R"({"format": "silencer-project", "version": 1e999})"},
        {"another format", R"({"format": "anderes"})"},
        {"a key twice", R"({"format": "silencer-project", "version": 1, "version": 1})"},
        {"a key twice in a position", R"({"format": "silencer-project", "version": 1,
            "positions": [{"number": "1", "silencer": {"flow": 1, "flow": 2}}]})"},
        {"no version", R"({"format": "silencer-project"})"},
        {"a newer version", R"({"format": "silencer-project", "version": 18446744073709551615})"},
        {"more than 10 000 positions", many},
        {"a number missing", R"({"format": "silencer-project", "version": 1, "positions": [{"silencer": {}}]})"},
        {"a number twice", R"({"format": "silencer-project", "version": 1, "positions": [
            {"number": "1", "silencer": {}}, {"number": " 1", "silencer": {}}]})"},
        {"a quantity of 0", R"({"format": "silencer-project", "version": 1,
            "positions": [{"number": "1", "quantity": 0, "silencer": {}}]})"},
        {"no silencer", R"({"format": "silencer-project", "version": 1, "positions": [{"number": "1"}]})"},
        {"a name too long", R"({"format": "silencer-project", "version": 1, "project": {"name": ")" +
                                std::string(2001, 'x') + R"("}})"},
        {"an energy out of range", R"({"format": "silencer-project", "version": 1,
            "project": {"energy": {"hours": 9000}}})"},
        {"positions no list", R"({"format": "silencer-project", "version": 1, "positions": 5})"},
        {"nested too deep", std::string(600, '[') + std::string(600, ']')},
        {"too large", "", Made::too_large},
        {"a folder", "", Made::folder},
        {"no such file", "", Made::missing},
        {"a path through a file", "", Made::below_a_file},
    };
    const QRegularExpression german(QStringLiteral(
        "[äöüÄÖÜß]|\\b(ist|sind|die|der|das|kein|keine|nicht|Datei|Projektdatei|mehr|als|fehlt|Zahl|Text|Eintrag|"
        "Nummer|schon|bei|jede|braucht|höchstens|liest|dieses|Programm|beschädigt|stammt|aus|einer|neueren|"
        "zulässigen|Bereichs|außerhalb|zu|lang|Zeichen|Objekt|Liste|verschachtelt|gültiges|Fehler|mehrfach|"
        "angegeben|ganze|von|bis|kann|gelesen|werden|sie|gewöhnliche|gibt|es|Verzeichnis|Pfades|Teil|Ebene|"
        "obersten|Schlüssel|Energie|Projekt)\\b"));
    struct Refused {
        const char* what;
        QString path;
        project::ReadResult read;
    };
    std::vector<Refused> refused;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("p%1.sdproj").arg(i));
        QString read = path;
        if (c.made == Made::folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else if (c.made == Made::below_a_file) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            read = path + QStringLiteral("/p.sdproj");
        } else if (c.made != Made::missing) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
            // Sparse: a byte more than any project, without writing 64 MB.
            if (c.made == Made::too_large) {
                ASSERT_TRUE(f.resize(static_cast<qint64>(project::max_file_bytes) + 1));
            }
        }
        refused.push_back({c.what, QDir::toNativeSeparators(read), app::read_project_file(read)});
        ASSERT_FALSE(refused.back().read.project);
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(app::refusal_text(r.read).toStdString(), r.read.message);
        EXPECT_TRUE(r.read.message.starts_with("Die ")) << r.read.message;
    }
    ui::set_language(ui::Language::english);
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        const QString english = app::refusal_text(r.read);
        EXPECT_EQ(english.toStdString(), r.read.message_en);
        EXPECT_TRUE(english.startsWith(QStringLiteral("The file \"") + r.path + '"') ||
                    english.startsWith(QStringLiteral("The project file \"") + r.path + '"'))
            << english.toStdString();
        // The folder's name is the test's own: only the message's words count.
        const QString words = QString(english).replace(r.path, QStringLiteral("FILE"));
        EXPECT_FALSE(words.contains(german)) << english.toStdString() << "\n  German: " << r.read.message;
    }
}

// The window shows a refused file in its language: when it is opened, and
// when a recovery file left behind cannot be read.
TEST_F(LanguageSwitch, TheWindowTellsARefusedFileInEnglish) {
    ui::set_language(ui::Language::english);
    const QString path = dir.filePath(QStringLiteral("fremd.sdproj"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"format": "anderes"})");
    f.close();
    dialogs.clear();
    EXPECT_FALSE(window->project().open_file(path));
    ASSERT_EQ(dialogs.count("error"), 1);
    EXPECT_EQ(dialogs.boxes.back().text, app::read_project_file(path).message_en);

    // A recovery file of the user's own that is no project.
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QFile recovery(folder + QStringLiteral("/recovery-1.sdproj"));
    ASSERT_TRUE(recovery.open(QIODevice::WriteOnly));
    recovery.write("kein Projekt");
    recovery.close();
    const std::string english = app::read_project_file(recovery.fileName()).message_en;
    dialogs.clear();
    window->offer_recovery();
    ASSERT_EQ(dialogs.count("error"), 1);
    const std::string shown = dialogs.boxes.back().text;
    EXPECT_NE(shown.find(english), std::string::npos) << shown;
    EXPECT_EQ(shown.find("keine Projektdatei"), std::string::npos) << shown;
}
