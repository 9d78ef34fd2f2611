// SPDX-License-Identifier: MIT
// The settings kept between runs: the reading of a settings file value by
// value (nonsense leaves its default), the window's place clamped onto the
// screen, a window that gets back what the last one left, the reset through
// the real question box, and the tooltips of every input and result.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/mainwindow.hpp"
#include "app/print_options_dialog.hpp"
#include "app/project_files.hpp"
#include "app/settings.hpp"
#include "presentation/texts.hpp"
#include "support/dialog_driver.hpp"
#include "support/window_fixture.hpp"
#include "tools/selection_window.hpp"

namespace {

// ---------------------------------------------------------------------------
// Reading a settings file

// The values of a settings file, each read alone.
enum class Field {
    // Each enumerator stands for one value that app::settings::read gives back. A nonsense case
    // can then say which single value must fall back to its default while all the others must
    // still equal what write_good stored.
    language,
    company,
    date,
    geometry,
    efficiency,
    hours,
    price,
    pressure_loss_limit,
    inlet_velocity_limit,
    gap_velocity_limit,
    pdf_folder,
    project_folder,
    export_folder
};

// A nonsense case. It writes `value` under the ini `key` over the good value and expects the read
// result for `field` to show its default. `what` is the label that SCOPED_TRACE prints when the
// case fails.
struct Nonsense {
    const char* what;
    const char* key;
    QVariant value;
    Field field;
};

// Each test gets a fresh temporary directory with three existing subfolders. They exist because
// read keeps a folder only if it exists, is absolute and is a directory, as the nonsense cases
// with a removed folder, a relative folder and a plain file show.
class SettingsFile : public testing::Test {
protected:
    // Holds every ini file the tests write. It is removed with the fixture, so no test sees
    // another's files.
    QTemporaryDir dir;
    QString folder_a, folder_b, folder_c;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder_a = dir.filePath("a");
        folder_b = dir.filePath("b");
        folder_c = dir.filePath("c");
        // The folders are created before write_good stores them. A folder that does not exist
        // would itself be read back as empty and spoil the good file.
        for (const QString& f : {folder_a, folder_b, folder_c}) ASSERT_TRUE(QDir().mkpath(f));
    }

    // Plausibility limits unlike the defaults: one changed, one lifted, one
    // with decimals.
    static app::PlausibilityLimits good_limits() {
        // Starts from the default limits, so anything not set here keeps its default. The reset
        // inlet velocity is the lifted limit, which read must return as an empty optional rather
        // than as a default value.
        app::PlausibilityLimits l;
        l.pressure_loss = 150;
        l.inlet_velocity.reset();
        l.gap_velocity = 12.5;
        return l;
    }

    // A file in which every value is sensible and differs from its default.
    void write_good(QSettings& s) const {
        // The window starts with both print options checked (see the new-window test), so false
        // differs from the default.
        app::settings::write_language(s, ui::Language::english);
        app::settings::write_print_options(s, false, false);
        app::settings::write_window_geometry(s, QRect(40, 30, 700, 500));
        app::settings::write_energy(s, {0.45, 2500, 0.31});
        app::settings::write_limits(s, good_limits());
        app::settings::write_folder(s, app::DialogFolder::datasheet_pdf, folder_a);
        app::settings::write_folder(s, app::DialogFolder::project, folder_b);
        app::settings::write_folder(s, app::DialogFolder::export_files, folder_c);
    }
};

// Writes through one QSettings and reads through a second one on the same path, so the values come
// back from the file on disk and not from the writer's cache.
TEST_F(SettingsFile, GoodValuesAreReadBack) {
    QSettings s(dir.filePath("gut.ini"), QSettings::IniFormat);
    write_good(s);
    // Flushes the writer to the file before the reader opens it. Without this, the second
    // QSettings could find the file incomplete.
    s.sync();
    QSettings again(dir.filePath("gut.ini"), QSettings::IniFormat);
    const app::StoredSettings r = app::settings::read(again);
    EXPECT_EQ(r.language, ui::Language::english);
    EXPECT_FALSE(r.print_company);
    EXPECT_FALSE(r.print_date);
    ASSERT_TRUE(r.window_geometry.has_value());
    EXPECT_EQ(*r.window_geometry, QRect(40, 30, 700, 500));
    EXPECT_DOUBLE_EQ(r.energy.efficiency, 0.45);
    EXPECT_DOUBLE_EQ(r.energy.hours_per_year, 2500);
    EXPECT_DOUBLE_EQ(r.energy.price_per_kwh, 0.31);
    EXPECT_EQ(r.limits, good_limits());
    EXPECT_FALSE(r.limits.inlet_velocity.has_value()) << "a lifted limit stays lifted";
    EXPECT_EQ(r.folder(app::DialogFolder::datasheet_pdf), folder_a);
    EXPECT_EQ(r.folder(app::DialogFolder::project), folder_b);
    EXPECT_EQ(r.folder(app::DialogFolder::export_files), folder_c);
}

// Each nonsense value falls back to its default; every other value of the
// same file is still read.
TEST_F(SettingsFile, EachNonsenseValueFallsBackAloneToItsDefault) {
    // A NaN double is stored as a real number type in the ini file; the text "nan" and "inf" cases
    // check the same values when they arrive as strings.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString gone = dir.filePath("gibt_es_nicht");
    // An empty regular file, used where a folder is expected.
    QFile plain(dir.filePath("datei"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::vector<Nonsense> cases{
        {"a language nobody here speaks", "Sprache", QStringLiteral("fr"), Field::language},
        {"a language as a number", "Sprache", 1, Field::language},
        {"a switch that is no switch", "Druck/Firmenangaben", QStringLiteral("vielleicht"), Field::company},
        {"a switch as a number", "Druck/Datum", QStringLiteral("7"), Field::date},
        {"a huge geometry", "Fenster/Geometrie", QRect(0, 0, 500000, 400000), Field::geometry},
        {"a geometry without area", "Fenster/Geometrie", QRect(10, 10, -300, 200), Field::geometry},
        {"a geometry of 1 x 1", "Fenster/Geometrie", QRect(10, 10, 1, 1), Field::geometry},
        {"a geometry too narrow to use", "Fenster/Geometrie", QRect(10, 10, 319, 600), Field::geometry},
        {"a geometry too low to use", "Fenster/Geometrie", QRect(10, 10, 800, 239), Field::geometry},
        {"a geometry far away", "Fenster/Geometrie", QRect(-9000000, 0, 700, 500), Field::geometry},
        {"a geometry that is text", "Fenster/Geometrie", QStringLiteral("groß"), Field::geometry},
        {"a negative efficiency", "Energie/Wirkungsgrad", -0.6, Field::efficiency},
        {"an efficiency of zero", "Energie/Wirkungsgrad", 0.0, Field::efficiency},
        {"an efficiency above one", "Energie/Wirkungsgrad", 1.5, Field::efficiency},
        {"an efficiency that is NaN", "Energie/Wirkungsgrad", nan, Field::efficiency},
        {"an efficiency that is text", "Energie/Wirkungsgrad", QStringLiteral("hoch"), Field::efficiency},
        {"more hours than a year has", "Energie/Betriebsstunden", 9000, Field::hours},
        {"infinite hours", "Energie/Betriebsstunden", QStringLiteral("inf"), Field::hours},
        {"a list for the hours", "Energie/Betriebsstunden", QStringList{"1", "2"}, Field::hours},
        {"a negative price", "Energie/Strompreis", -0.25, Field::price},
        {"a price that is NaN", "Energie/Strompreis", QStringLiteral("nan"), Field::price},
        {"a negative pressure loss limit", "Grenzen/Druckverlust", -200, Field::pressure_loss_limit},
        {"a pressure loss limit that is text", "Grenzen/Druckverlust", QStringLiteral("viel"), Field::pressure_loss_limit},
        {"an inlet velocity limit of zero", "Grenzen/Eintrittsgeschwindigkeit", 0.0, Field::inlet_velocity_limit},
        {"an infinite inlet velocity limit", "Grenzen/Eintrittsgeschwindigkeit", QStringLiteral("inf"),
         Field::inlet_velocity_limit},
        {"a gap velocity limit that is NaN", "Grenzen/Spaltgeschwindigkeit", nan, Field::gap_velocity_limit},
        {"a list for the gap velocity limit", "Grenzen/Spaltgeschwindigkeit", QStringList{"12", "20"},
         Field::gap_velocity_limit},
        {"a folder that no longer exists", "Ordner/Datenblatt", gone, Field::pdf_folder},
        {"a relative folder", "Ordner/Projekt", QStringLiteral("projekte"), Field::project_folder},
        {"a file instead of a folder", "Ordner/Export", plain.fileName(), Field::export_folder},
        {"a folder as a number", "Ordner/Export", 42, Field::export_folder},
    };
    // Numbers the files fall1.ini, fall2.ini and so on, so each case reads its own file and no
    // value is left over from an earlier case.
    int n = 0;
    for (const Nonsense& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("fall%1.ini").arg(++n));
        {
            QSettings s(path, QSettings::IniFormat);
            write_good(s);
            // Replaces exactly one good value with nonsense. QSettings encodes QRect, QStringList
            // and numbers in the ini file in its own way, so the same key can be tested with
            // several types.
            s.setValue(QString::fromLatin1(c.key), c.value);
        }
        QSettings s(path, QSettings::IniFormat);
        const app::StoredSettings r = app::settings::read(s);
        // A default-constructed StoredSettings supplies every fallback value.
        const app::StoredSettings d;
        // The parameters are generic, so one lambda compares enums, bools, doubles, optionals and
        // strings. For example, in "an efficiency above one" the efficiency must equal
        // d.energy.efficiency, while hours must still read 2500 and price 0.31.
        auto expect = [&](Field f, auto actual, auto good, auto fallback) {
            if (f == c.field)
                EXPECT_EQ(actual, fallback);
            else
                EXPECT_EQ(actual, good);
        };
        expect(Field::language, r.language, ui::Language::english, d.language);
        expect(Field::company, r.print_company, false, d.print_company);
        expect(Field::date, r.print_date, false, d.print_date);
        // A rejected geometry falls back to no geometry at all, an empty optional, rather than to
        // some default rectangle.
        expect(Field::geometry, r.window_geometry, std::optional<QRect>(QRect(40, 30, 700, 500)),
               std::optional<QRect>());
        expect(Field::efficiency, r.energy.efficiency, 0.45, d.energy.efficiency);
        expect(Field::hours, r.energy.hours_per_year, 2500.0, d.energy.hours_per_year);
        expect(Field::price, r.energy.price_per_kwh, 0.31, d.energy.price_per_kwh);
        expect(Field::pressure_loss_limit, r.limits.pressure_loss, good_limits().pressure_loss, d.limits.pressure_loss);
        expect(Field::inlet_velocity_limit, r.limits.inlet_velocity, good_limits().inlet_velocity,
               d.limits.inlet_velocity);
        expect(Field::gap_velocity_limit, r.limits.gap_velocity, good_limits().gap_velocity, d.limits.gap_velocity);
        // A rejected folder falls back to an empty QString. The empty name is the expected result
        // here, not a path.
        expect(Field::pdf_folder, r.folder(app::DialogFolder::datasheet_pdf), folder_a, QString());
        expect(Field::project_folder, r.folder(app::DialogFolder::project), folder_b, QString());
        expect(Field::export_folder, r.folder(app::DialogFolder::export_files), folder_c, QString());
    }
}

// A file that is no settings file, or cannot be read at all, gives the
// defaults throughout.
TEST_F(SettingsFile, UnreadableOrGarbageFileGivesTheDefaults) {
    // A file that is neither a well-formed ini nor text, padded with 4096 zero bytes.
    QFile garbage(dir.filePath("kaputt.ini"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    QByteArray bytes("[Energie\n\x01\x02\xff\xfe=\n=====\n[Fenster]\nGeometrie=@Rect(1 2)\nWirkungsgrad\n");
    bytes.append(QByteArray(4096, '\0'));
    garbage.write(bytes);
    garbage.close();
    // Directory "a" created in SetUp. QSettings is pointed at a directory, so there is nothing it
    // can read as a file.
    const QString folder_as_file = dir.filePath("a");  // a directory where a file is expected
    for (const QString& path : {garbage.fileName(), folder_as_file}) {
        SCOPED_TRACE(path.toStdString());
        QSettings s(path, QSettings::IniFormat);
        const app::StoredSettings r = app::settings::read(s);
        const app::StoredSettings d;
        EXPECT_EQ(r.language, d.language);
        EXPECT_EQ(r.print_company, d.print_company);
        EXPECT_EQ(r.print_date, d.print_date);
        EXPECT_FALSE(r.window_geometry.has_value());
        EXPECT_EQ(r.energy.efficiency, d.energy.efficiency);
        EXPECT_EQ(r.energy.hours_per_year, d.energy.hours_per_year);
        EXPECT_EQ(r.energy.price_per_kwh, d.energy.price_per_kwh);
        EXPECT_EQ(r.limits, d.limits);
        // Every stored folder must be empty, whatever the number of folder kinds.
        for (const QString& f : r.folders) EXPECT_TRUE(f.isEmpty());
    }
}

// Checked cases: "off to the right" has its right edge at 1800 + 1000 = 2800 > 1920, so x moves to
// 1920 − 1000 = 920. "Below" moves y to 1040 − 700 = 340. A frame larger than the screen is shrunk
// to 1920 x 1040 and placed at the screen's corner.
TEST(SettingsClamp, FramesAreMovedAndShrunkOntoTheScreen) {
    const QRect screen(0, 0, 1920, 1040);
    struct Case {
        const char* what;
        QRect frame, expected;
    };
    const Case cases[]{
        {"inside stays", QRect(100, 50, 1000, 700), QRect(100, 50, 1000, 700)},
        {"larger than the screen", QRect(0, 0, 2560, 1600), QRect(0, 0, 1920, 1040)},
        {"larger and elsewhere", QRect(3000, -800, 2560, 1600), QRect(0, 0, 1920, 1040)},
        {"off to the right", QRect(1800, 100, 1000, 700), QRect(920, 100, 1000, 700)},
        {"above and left", QRect(-400, -300, 1000, 700), QRect(0, 0, 1000, 700)},
        {"below", QRect(200, 1500, 1000, 700), QRect(200, 340, 1000, 700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect r = app::settings::clamped(c.frame, screen);
        EXPECT_EQ(r, c.expected);
        // Whatever the input, the result must lie wholly on the screen.
        EXPECT_TRUE(screen.contains(r));
    }
    // A screen that starts elsewhere (a second monitor).
    EXPECT_EQ(app::settings::clamped(QRect(0, 0, 800, 600), QRect(1920, 0, 1280, 1024)), QRect(1920, 0, 800, 600));
}

// ---------------------------------------------------------------------------
// The window with its settings

class WindowSettings : public test_support::RealWindowTest {
protected:
    // Clears the application's settings store after the base class has torn down. The next test
    // then starts with an empty store, and so with the defaults.
    void TearDown() override {
        RealWindowTest::TearDown();
        QSettings s = app::settings::open();
        s.clear();
    }

    // Shown and exposed, as the settings' geometry needs it.
    std::unique_ptr<app::MainWindow> make_window() {
        // The window is started, shown and exposed before it is returned. The settings' geometry
        // relies on this. qWaitForWindowExposed returns false on timeout; EXPECT lets the test
        // carry on and report it.
        auto w = std::make_unique<app::MainWindow>(dialogs);
        w->start();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Looks up by object name and returns nullptr if the name is missing. Callers dereference the
    // result directly.
    static QCheckBox* company(app::MainWindow& w) {
        return w.print_options_window()->findChild<QCheckBox*>("firmenangaben");
    }
    static QCheckBox* date(app::MainWindow& w) { return w.print_options_window()->findChild<QCheckBox*>("datumdruck"); }
    static QLineEdit* selection_field(app::MainWindow& w, const char* name) {
        return w.selection_window()->findChild<QLineEdit*>(name);
    }
    // Selects all, deletes, then types. The field is empty for a moment, and when `text` is empty
    // it stays empty, which lifts a limit.
    static void retype(QLineEdit* e, const QString& text) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Typed over the selected text: no empty field on the way.
    static void overtype(QLineEdit* e, const QString& text) {
        // Typing replaces the selection, so the field never passes through empty. For a limit
        // field, empty would mean lifted.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The area of the window's screen that windows may use, as reported by QScreen.
    static QRect available(app::MainWindow& w) { return w.screen()->availableGeometry(); }

    // The user's changes: both print options off, other energy
    // assumptions, a plausibility limit changed and one lifted, the window
    // moved.
    void change_everything(app::MainWindow& w) {
        // Each click toggles a default-checked option to unchecked.
        company(w)->click();
        date(w)->click();
        w.selection_window()->open(QStringLiteral("5000"));
        // Values use the decimal comma; the next window reads "0,7" back as 0.7.
        retype(selection_field(w, "efficiency"), QStringLiteral("0,7"));
        retype(selection_field(w, "hours"), QStringLiteral("6000"));
        retype(selection_field(w, "energy_price"), QStringLiteral("0,32"));
        retype(selection_field(w, "max_dp"), QStringLiteral("120,5"));
        // An empty inlet velocity field lifts that limit. The next window shows it empty and marks
        // it as empty.
        retype(selection_field(w, "max_c0"), QString());
        w.selection_window()->close();
        // Moves the window so that its stored place differs from where a fresh window starts.
        w.move(w.x() + 37, w.y() + 21);
    }

    void answer_reset(QMessageBox::StandardButton answer) {
        // Queues a handler for the next QMessageBox. It checks that the question is the reset one,
        // then clicks `answer`. A failing ASSERT_NE leaves only the lambda, not the test.
        driver.then<QMessageBox>([answer](QMessageBox* box) {
            EXPECT_TRUE(box->text().contains(QStringLiteral("zurückgesetzt"))) << box->text().toStdString();
            ASSERT_NE(box->button(answer), nullptr);
            box->button(answer)->click();
        });
    }
    static void trigger_reset(app::MainWindow& w) {
        // Found by object name. The German text with its & mnemonic is checked so that the action
        // stays the same one.
        auto* action = w.findChild<QAction*>("einstellungen_zuruecksetzen");
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text().toStdString(), "Einstellungen &zurücksetzen");
        action->trigger();
    }
};

TEST_F(WindowSettings, ANewWindowGetsWhatTheLastOneLeft) {
    QRect left;
    {
        auto w = make_window();
        EXPECT_TRUE(company(*w)->isChecked());
        EXPECT_TRUE(date(*w)->isChecked());
        change_everything(*w);
        // normalGeometry is the geometry the window has when it is not maximised or minimised. The
        // next window's geometry is compared with it.
        left = w->normalGeometry();
        // close returns true when the window accepted closing. The window's place is stored at
        // this point, as the write-failure test shows.
        EXPECT_TRUE(w->close());
    }
    auto w = make_window();
    EXPECT_FALSE(company(*w)->isChecked());
    EXPECT_FALSE(date(*w)->isChecked());
    EXPECT_FALSE(w->print_options_window()->options().company);
    EXPECT_EQ(selection_field(*w, "efficiency")->text().toStdString(), "0,7");
    EXPECT_EQ(selection_field(*w, "hours")->text().toStdString(), "6000");
    EXPECT_EQ(selection_field(*w, "energy_price")->text().toStdString(), "0,32");
    const tools::SelectionWindow::EnergyFields e = w->selection_window()->energy_fields();
    EXPECT_EQ(e.efficiency, 0.7);
    EXPECT_EQ(e.hours, 6000.0);
    EXPECT_EQ(e.price, 0.32);
    EXPECT_EQ(selection_field(*w, "max_dp")->text().toStdString(), "120,5");
    EXPECT_EQ(selection_field(*w, "max_c0")->text().toStdString(), "");
    // Never touched, so the gap velocity limit keeps its default of 20.
    EXPECT_EQ(selection_field(*w, "max_cspalt")->text().toStdString(), "20");
    const tools::SelectionWindow::LimitFields l = w->selection_window()->limit_fields();
    EXPECT_EQ(l.pressure_loss.value, 120.5);
    EXPECT_TRUE(l.inlet_velocity.empty);
    EXPECT_EQ(w->geometry(), left);
    EXPECT_TRUE(available(*w).contains(w->geometry()));
}

// A value the selection cannot work with is typed but not remembered: the
// next window keeps the last good one. An empty energy field is no value;
// an empty limit is one lifted.
TEST_F(WindowSettings, AValueTheSelectionRefusesIsNotRemembered) {
    {
        auto w = make_window();
        w->selection_window()->open(QStringLiteral("5000"));
        retype(selection_field(*w, "efficiency"), QStringLiteral("0,5"));
        // Replaces 0,5 with a negative efficiency. It is refused, so 0,5 is the value remembered.
        retype(selection_field(*w, "efficiency"), QStringLiteral("-0,5"));
        // An empty hours field is no value. The default of 4000 stays, as the check below expects.
        retype(selection_field(*w, "hours"), QString());
        overtype(selection_field(*w, "max_cspalt"), QStringLiteral("18"));
        // A lone minus is refused, so 18 stays as the gap velocity limit.
        overtype(selection_field(*w, "max_cspalt"), QStringLiteral("-"));
        // A pressure loss limit of 0 is refused. The next window shows the default of 200.
        overtype(selection_field(*w, "max_dp"), QStringLiteral("0"));
        w->selection_window()->close();
        EXPECT_TRUE(w->close());
    }
    auto w = make_window();
    EXPECT_EQ(selection_field(*w, "efficiency")->text().toStdString(), "0,5");
    EXPECT_EQ(selection_field(*w, "hours")->text().toStdString(), "4000");
    EXPECT_EQ(selection_field(*w, "max_cspalt")->text().toStdString(), "18");
    EXPECT_EQ(selection_field(*w, "max_dp")->text().toStdString(), "200");
}

TEST_F(WindowSettings, AGeometryForALargerScreenIsClampedOntoThisOne) {
    QRect screen_area;
    {
        auto w = make_window();
        screen_area = available(*w);
    }
    // The last: the main window with the variable panel, saved on a desk
    // monitor (990 x 931), started on this screen (163 pixels lower).
    for (const QRect stored : {QRect(screen_area.x() - 3000, screen_area.y() + 2500, 5120, 2880),
                               QRect(screen_area.right() - 100, screen_area.y() + 40, 900, 600),
                               QRect(screen_area.x() + 100, screen_area.y() + 60, 990, screen_area.height() + 163)}) {
        // Each stored geometry is written straight into the store before a window is made from it.
        // The trace shows the stored width to tell the three cases apart.
        SCOPED_TRACE(stored.width());
        {
            QSettings s = app::settings::open();
            app::settings::write_window_geometry(s, stored);
        }
        auto w = make_window();
        const QRect g = w->frameGeometry();
        EXPECT_TRUE(screen_area.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_LE(g.width(), screen_area.width());
        EXPECT_LE(g.height(), screen_area.height());
        // g.width() − w->width() is the frame's extra width. With a stored width of 5120, a
        // 1920-wide area and 2 pixels of frame, the client width must be min(5120, 1918) = 1918.
        EXPECT_EQ(w->width(), std::min(stored.width(), screen_area.width() - (g.width() - w->width())));
        // The window is destroyed before the store is cleared. The next case then starts from its
        // own stored geometry only.
        w.reset();
        QSettings s = app::settings::open();
        s.clear();
    }
}

TEST_F(WindowSettings, ResetAsksAndJaRestoresTheDefaultsAtOnce) {
    QRect start;
    {
        // A window on an empty store gives the place and size a reset must return to.
        auto fresh = make_window();
        start = fresh->frameGeometry();
    }
    QTemporaryDir project_dir;
    ASSERT_TRUE(project_dir.isValid());
    auto w = make_window();
    change_everything(*w);
    w->selection_window()->open(QStringLiteral("5000"));
    // A recent project, so the reset can be seen to empty the list.
    app::RecentFiles::add(project_dir.filePath("labor.sdproj"));
    ASSERT_FALSE(app::RecentFiles::load().isEmpty());
    ASSERT_NE(w->frameGeometry(), start);

    // Answering No must leave everything as it was: the fields, the recent list, the window's
    // place and the stored print option.
    answer_reset(QMessageBox::No);
    trigger_reset(*w);
    EXPECT_FALSE(company(*w)->isChecked());
    EXPECT_EQ(selection_field(*w, "efficiency")->text().toStdString(), "0,7");
    EXPECT_EQ(selection_field(*w, "max_dp")->text().toStdString(), "120,5");
    EXPECT_FALSE(app::RecentFiles::load().isEmpty());
    EXPECT_NE(w->frameGeometry(), start);
    {
        QSettings s = app::settings::open();
        EXPECT_FALSE(app::settings::read(s).print_company);
    }

    answer_reset(QMessageBox::Yes);
    trigger_reset(*w);
    EXPECT_TRUE(company(*w)->isChecked());
    EXPECT_TRUE(date(*w)->isChecked());
    // The defaults after Yes: efficiency 0,6, 4000 hours, price 0,25, limits 200, 15 and 20.
    EXPECT_EQ(selection_field(*w, "efficiency")->text().toStdString(), "0,6");
    EXPECT_EQ(selection_field(*w, "hours")->text().toStdString(), "4000");
    EXPECT_EQ(selection_field(*w, "energy_price")->text().toStdString(), "0,25");
    EXPECT_EQ(selection_field(*w, "max_dp")->text().toStdString(), "200");
    EXPECT_EQ(selection_field(*w, "max_c0")->text().toStdString(), "15");
    EXPECT_EQ(selection_field(*w, "max_cspalt")->text().toStdString(), "20");
    EXPECT_TRUE(app::RecentFiles::load().isEmpty());
    // Centred at the start size; the size may lose the frame, which the
    // window only knows once it is shown.
    const QRect now = w->frameGeometry();
    // Two pixels of tolerance on the centre and four on the size allow for the frame.
    EXPECT_LE(std::abs(now.center().x() - start.center().x()), 2);
    EXPECT_LE(std::abs(now.center().y() - start.center().y()), 2);
    EXPECT_LE(std::abs(now.width() - start.width()), 4);
    EXPECT_LE(std::abs(now.height() - start.height()), 4);
    QSettings s = app::settings::open();
    // The reset removes the keys rather than writing the defaults into the store, so no key
    // remains.
    EXPECT_TRUE(s.allKeys().isEmpty()) << s.allKeys().join(' ').toStdString();
    // Closes the selection window opened before the reset.
    w->selection_window()->close();
}

// A settings file that cannot be written (here a folder stands where the
// file goes, which stops root as well) is said once, in German, with the
// file's name; the next changes pass silently until a write succeeds, and
// the failure after that is said again.
TEST_F(WindowSettings, AFileThatCannotBeWrittenIsSaidOnce) {
    auto w = make_window();
    const QString file = app::settings::open().fileName();
    // A directory created at the settings file's path, so writing the file fails.
    ASSERT_TRUE(QDir().mkpath(file));
    // Queues one expected box. Its text must begin with the German failure sentence and contain
    // the file's path; Ok closes it.
    auto expect_told = [this, &file] {
        driver.then<QMessageBox>([file](QMessageBox* box) {
            EXPECT_TRUE(box->text().startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden")))
                << box->text().toStdString();
            EXPECT_TRUE(box->text().contains(file)) << box->text().toStdString();
            ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
            box->button(QMessageBox::Ok)->click();
        });
    };
    expect_told();
    company(*w)->click();  // told
    // A second failing write, and the move after it, must open no box. done() is expected to be
    // true now that the one queued box has been answered.
    date(*w)->click();     // not again
    w->move(w->x() + 5, w->y());
    EXPECT_TRUE(driver.done());

    ASSERT_TRUE(QDir(file).removeRecursively());
    // The directory is gone, so this write succeeds. Company was clicked twice, back to checked;
    // date once, so unchecked.
    company(*w)->click();  // written, silently
    {
        QSettings s = app::settings::open();
        const app::StoredSettings back = app::settings::read(s);
        EXPECT_TRUE(back.print_company);
        EXPECT_FALSE(back.print_date);
    }

    // The file just written is replaced by a directory again. After the success above, the next
    // failure is to be reported once more.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    expect_told();
    EXPECT_TRUE(w->close());  // the window's place at the close: told again
    // The failed write left the directory in place; nothing was written over it.
    EXPECT_TRUE(QFileInfo(file).isDir());  // nothing written in its stead
    ASSERT_TRUE(QDir(file).removeRecursively());
}

// A garbage settings file is read as none and written over at the next
// change: that is no failure to report.
TEST_F(WindowSettings, AGarbageFileIsWrittenOverWithoutAMessage) {
    const QString file = app::settings::open().fileName();
    // Creates the folder that holds the settings file, so the garbage can be written there.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        QFile garbage(file);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("[Druck\n\x01\x02\xff=\n=====\nFirmenangaben\n");
    }
    auto w = make_window();
    company(*w)->click();  // no message box: the driver would report one
    QSettings s = app::settings::open();
    // One click turned the default-checked option off, and that value was written over the
    // garbage.
    EXPECT_FALSE(app::settings::read(s).print_company);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The garbage marker is gone, so the file was written afresh and not patched.
    EXPECT_FALSE(written.readAll().contains("====="));
    written.close();

    // The reset of a garbage file: done, not refused.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    // Garbage again before the reset. A Yes must still restore the defaults.
    written.write("=====\n\x01[");
    written.close();
    answer_reset(QMessageBox::Yes);
    trigger_reset(*w);
    EXPECT_TRUE(company(*w)->isChecked());
}

// The list of recent projects goes through the same check: adding and
// removing an entry say why the list could not be kept. The program keeps
// what it could not write and writes it with the next change that can.
TEST_F(WindowSettings, TheRecentProjectsSayWhenTheyCannotBeKept) {
    const QString project = dir.filePath("labor.sdproj");
    const QString second = dir.filePath("zweites.sdproj");
    // add returns an empty string when the list was kept, and otherwise a text naming the problem.
    EXPECT_TRUE(app::RecentFiles::add(project).isEmpty());
    const QString file = app::settings::open().fileName();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    // The settings file is now a directory, so this add fails. Its message must name the file.
    const QString problem = app::RecentFiles::add(second);
    EXPECT_TRUE(problem.contains(file)) << problem.toStdString();
    // Empty because the failure was already reported. The remove still applies to the list in
    // memory.
    EXPECT_TRUE(app::RecentFiles::remove(project).isEmpty());  // said once already
    // load returns the list the program keeps, even though it could not be written.
    EXPECT_EQ(app::RecentFiles::load(), QStringList{second});

    ASSERT_TRUE(QDir(file).removeRecursively());
    // Writable again: this add stores the pending list as well. The newest entry comes first, so
    // the list is project, then second.
    EXPECT_TRUE(app::RecentFiles::add(project).isEmpty());
    EXPECT_EQ(app::RecentFiles::load(), (QStringList{project, second}));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Both names are in the file on disk, not only in memory.
    const QByteArray content = written.readAll();
    EXPECT_TRUE(content.contains("labor.sdproj") && content.contains("zweites.sdproj")) << content.toStdString();
}

// The language chosen in the menu is the next window's; `--language` wins
// for one run without changing what is kept; the reset speaks German again
// at once.
TEST_F(WindowSettings, TheLanguageIsKeptAndTheResetSpeaksGermanAgain) {
    {
        auto w = make_window();
        auto* english = w->findChild<QAction*>("Sprache_en");
        ASSERT_NE(english, nullptr);
        // Choosing English in the menu switches the process-wide language and stores the choice.
        english->trigger();
        EXPECT_TRUE(ui::english());
        EXPECT_TRUE(english->isChecked());
        EXPECT_TRUE(w->close());
    }
    // Sets the process back to German, so the next window's language can only come from the store.
    ui::set_language(ui::Language::german);
    {
        auto w = make_window();
        // An explicit language overrides the stored one for this run only; the store must still
        // say English.
        w->start_language(ui::Language::german);  // given on the command line
        EXPECT_FALSE(ui::english());
        QSettings s = app::settings::open();
        EXPECT_EQ(app::settings::read(s).language, ui::Language::english);
    }
    auto w = make_window();
    // No language given, so the stored English applies.
    w->start_language(std::nullopt);
    EXPECT_TRUE(ui::english());
    EXPECT_TRUE(w->findChild<QAction*>("Sprache_en")->isChecked());
    auto* reset = w->findChild<QAction*>("einstellungen_zuruecksetzen");
    // In English the action shows the translation of the German source text.
    EXPECT_EQ(reset->text(), ui::tr("Einstellungen &zurücksetzen"));
    // Yes to the reset question, so the defaults, German among them, return at once.
    driver.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    reset->trigger();
    EXPECT_FALSE(ui::english());
    EXPECT_TRUE(w->findChild<QAction*>("Sprache_de")->isChecked());
    EXPECT_EQ(reset->text().toStdString(), "Einstellungen &zurücksetzen");
    QSettings s = app::settings::open();
    EXPECT_EQ(app::settings::read(s).language, ui::Language::german);
}

// The datasheet's PDF dialog opens in the folder the last one was saved in.
TEST_F(WindowSettings, TheDatasheetDialogRemembersItsFolder) {
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString pdf = target.filePath("blatt.pdf");
    {
        auto w = make_window();
        // Types the PDF's path into the save dialog; print_datasheet then writes the file there.
        driver.then<QFileDialog>([&](QFileDialog* d) { test_support::type_file_name(d, pdf); });
        w->print_datasheet(print::Kind::blx_de, app::MainWindow::Output::pdf);
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(w->close());
    }
    auto w = make_window();
    QString opened_in;
    // Records the folder the second window's dialog opens in, then cancels the dialog.
    driver.then<QFileDialog>([&](QFileDialog* d) {
        opened_in = d->directory().absolutePath();
        d->reject();
    });
    w->print_datasheet(print::Kind::blx_de, app::MainWindow::Output::pdf);
    EXPECT_EQ(opened_in, QDir(target.path()).absolutePath());
}

// Every input and every result of the panels and the top row says what it
// is; the results name their unit.
TEST_F(WindowSettings, EveryInputAndResultHasATooltip) {
    auto w = make_window();
    // The widget named "central" holds the panels and the top row. Only its children are walked.
    QWidget* page = w->findChild<QWidget*>("central");
    ASSERT_NE(page, nullptr);
    int walked = 0;
    auto expect_tooltip = [&](QWidget* widget) {
        ++walked;
        EXPECT_FALSE(widget->toolTip().trimmed().isEmpty()) << widget->objectName().toStdString();
    };
    // Skips line edits with no name or with a name starting with qt_.
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && !e->objectName().startsWith("qt_")) expect_tooltip(e);
    for (QComboBox* c : page->findChildren<QComboBox*>()) expect_tooltip(c);
    for (QRadioButton* r : page->findChildren<QRadioButton*>()) expect_tooltip(r);
    // Walks every presentation text by its id and checks the widget carrying its name, when the
    // page has one.
    for (int i = 0; i < presentation::text_count; ++i) {
        const char* name = presentation::text_name(static_cast<presentation::TextId>(i));
        // A few belong to the study window, not to the panels.
        if (QWidget* text = page->findChild<QWidget*>(name)) expect_tooltip(text);
    }
    // Line edits, combo boxes and radio buttons are counted too, so the total must exceed the
    // number of texts.
    EXPECT_GT(walked, presentation::text_count);

    // A missing widget gives an empty string. The find checks below then fail instead of
    // dereferencing null.
    auto tip = [&](const char* name) {
        QWidget* widget = page->findChild<QWidget*>(name);
        return widget ? widget->toolTip().toStdString() : std::string();
    };
    EXPECT_NE(tip("Edit_vol").find("m³/h"), std::string::npos);
    EXPECT_NE(tip("Lab_c0_blx").find("Eintrittsgeschwindigkeit"), std::string::npos);
    EXPECT_NE(tip("Lab_c0_blx").find("m/s"), std::string::npos);
    EXPECT_NE(tip("lab_dpv_dmq").find("1,2 kg/m³"), std::string::npos);
    EXPECT_NE(tip("Lab_lw_dmqk").find("dB(A)"), std::string::npos);
    // The octave-band inputs have exact texts naming band and unit.
    EXPECT_EQ(tip("Edit1"), "Einfügungsdämpfung im Oktavband 63 Hz, dB");
    EXPECT_EQ(tip("Edit24"), "Einfügungsdämpfung im Oktavband 8000 Hz, dB");
    EXPECT_EQ(tip("Edit27"), "Einfügungsdämpfung im Oktavband 250 Hz, dB");
}
}  // namespace

namespace {

// Project files and exports each start in the folder their own kind of
// dialog was last used in.
TEST_F(WindowSettings, ProjectAndExportDialogsRememberTheirOwnFolders) {
    QTemporaryDir projects, exports;
    ASSERT_TRUE(projects.isValid() && exports.isValid());
    // Queues a handler that records the next file dialog's folder and rejects it, then runs `act`.
    // The result relies on the handler having run by the time `act` returns.
    auto directory_of_next_dialog = [&](const std::function<void(app::MainWindow&)>& act, app::MainWindow& w) {
        QString seen;
        driver.then<QFileDialog>([&seen](QFileDialog* d) {
            seen = d->directory().absolutePath();
            d->reject();
        });
        act(w);
        return seen;
    };
    {
        auto w = make_window();
        // Saves the project through the save dialog into `projects`, so that folder is remembered
        // for project dialogs.
        driver.then<QFileDialog>(
            [&](QFileDialog* d) { test_support::type_file_name(d, projects.filePath("labor.sdproj")); });
        EXPECT_TRUE(w->project().save_as());
        EXPECT_TRUE(QFile::exists(projects.filePath("labor.sdproj")));
        EXPECT_TRUE(w->close());
    }
    auto w = make_window();
    const QString project_folder = QDir(projects.path()).absolutePath();
    EXPECT_EQ(directory_of_next_dialog([](app::MainWindow& m) { m.project().open(); }, *w), project_folder);
    // Something to export.
    w->project().take_over(presentation::Family::blx);
    // The export has a folder of its own: not the project's.
    EXPECT_NE(directory_of_next_dialog([](app::MainWindow& m) { m.project().export_schedule(); }, *w), project_folder);
    {
        // The export folder is written straight into the store. The next export dialog must open
        // there.
        QSettings s = app::settings::open();
        app::settings::write_folder(s, app::DialogFolder::export_files, exports.path());
    }
    EXPECT_EQ(directory_of_next_dialog([](app::MainWindow& m) { m.project().export_schedule(); }, *w),
              QDir(exports.path()).absolutePath());
    // A remembered folder that was removed since is forgotten.
    const QString gone = exports.path();
    // The remembered export folder is removed; a dialog must not open in it.
    exports.remove();
    EXPECT_NE(directory_of_next_dialog([](app::MainWindow& m) { m.project().export_schedule(); }, *w), gone);
    // Leaving: the position taken over is unsaved; the question is answered.
    driver.then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    EXPECT_TRUE(w->close());
}

}  // namespace
