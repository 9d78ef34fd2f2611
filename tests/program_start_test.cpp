// SPDX-License-Identifier: MIT
// The program's start beyond the language: a project file named as its
// argument (`silencer FILE.sdproj`, the file manager's "Öffnen mit"),
// opened once the window is up as Projekt › Öffnen opens one, with the
// same box when it cannot be read and an empty project then; the icon of
// its windows and its desktop entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "app/mainwindow.hpp"
#include "app/program_start.hpp"
#include "app/project_controller.hpp"
#include "support/dialog_driver.hpp"
#include "support/window_fixture.hpp"
#include "widgets/dialogs.hpp"

namespace {

using test_support::DialogDriver;

QStringList args(std::initializer_list<const char*> list) {
    QStringList l{QStringLiteral("silencer")};
    for (const char* a : list) l << QString::fromUtf8(a);
    return l;
}

TEST(ProjectArgument, TheOneArgumentThatIsNoOption) {
    struct Case {
        QStringList arguments;
        const char* file;
    };
    for (const Case& c : {
             Case{args({}), ""},
             {args({"projekt.sdproj"}), "projekt.sdproj"},
             {args({"--language", "en", "/tmp/a b/projekt.sdproj"}), "/tmp/a b/projekt.sdproj"},
             {args({"projekt.sdproj", "--language=de"}), "projekt.sdproj"},
             {args({"--language", "en"}), ""},
             {args({"--unbekannt", "projekt.sdproj"}), "projekt.sdproj"},
             {args({"--", "--language"}), "--language"},
             {args({"--language", "de", "--", "-x.sdproj"}), "-x.sdproj"},
         }) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const app::ProjectArgument a = app::project_file_argument(c.arguments);
        EXPECT_EQ(a.file.toStdString(), c.file);
        EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    }
}

TEST(ProjectArgument, TwoFilesAreRefused) {
    const app::ProjectArgument a = app::project_file_argument(args({"eins.sdproj", "--language", "en", "zwei.sdproj"}));
    EXPECT_TRUE(a.file.isEmpty());
    EXPECT_EQ(a.error.toStdString(),
              "silencer: Es kann nur eine Projektdatei geöffnet werden, genannt sind 2: eins.sdproj, zwei.sdproj\n");
}

void write_all(const QString& path, const std::string& bytes) {
    std::ofstream out(QFile::encodeName(path).constData(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

constexpr const char* good_project = R"({"format": "silencer-project", "version": 1,
  "project": {"name": "Startprobe"},
  "positions": [
    {"number": "1.01", "name": "Zuluft", "quantity": 2,
     "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}},
    {"number": "1.02", "name": "Abluft", "quantity": 1,
     "silencer": {"family": "dmq", "flow": 3000, "packing": 1, "dn": 400, "length": 1000}}]})";

class StartWithAFile : public test_support::RealWindowTest {
protected:

    // Answers the next message box with OK; its text and caption are kept.
    void answer_box(std::string* text, std::string* caption) {
        driver.then<QMessageBox>([text, caption](QMessageBox* box) {
            *text = box->text().toStdString();
            *caption = box->windowTitle().toStdString();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
    }


    // Projekt › Öffnen with the file chosen in its file dialog; the box it
    // then shows is answered as answer_box does.
    void open_through_the_menu(app::MainWindow& window, const QString& path, std::string* text,
                               std::string* caption) {
        driver.then<QFileDialog>([path](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), "Projekt öffnen");
            test_support::type_file_name(d, path);
        });
        answer_box(text, caption);
        auto* open = window.findChild<QAction*>("projekt_oeffnen");
        ASSERT_NE(open, nullptr);
        open->trigger();
    }

    static void expect_empty_project(app::MainWindow& window) {
        EXPECT_EQ(window.project().model().rowCount(), 0);
        EXPECT_TRUE(window.project().file().isEmpty());
        EXPECT_EQ(window.windowTitle().toStdString(), "Unbenannt[*] – Schalldämpfer aus Kunststoff");
        EXPECT_FALSE(window.isWindowModified());
    }

};

// The file is open once the window is up: its positions in the list, its
// name in the title, nothing to save, and it heads the recent projects.
TEST_F(StartWithAFile, OpensTheProject) {
    const QString path = dir.filePath("start.sdproj");
    write_all(path, good_project);
    auto window = make_window();
    const app::ProjectArgument a = app::project_file_argument(args({"--language", "de", path.toUtf8().constData()}));
    ASSERT_EQ(a.file, path);

    app::open_start_project(*window, dialogs, a.file);
    answer_dialogs();  // no box: the driver would report it
    EXPECT_EQ(window->project().model().rowCount(), 2);
    EXPECT_EQ(window->project().file(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(window->windowTitle().toStdString(), "Startprobe[*] – Schalldämpfer aus Kunststoff");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->project().model().index(1, app::ProjectModel::Column::name_column).data().toString(),
              QStringLiteral("Abluft"));
}

// A file named at the start that is no project gives the box Projekt ›
// Öffnen gives for it, word for word, and the window starts with an empty
// project.
TEST_F(StartWithAFile, BrokenFileGivesTheBoxOfProjektOeffnen) {
    struct Broken {
        const char* file;
        const char* bytes;
    };
    for (const Broken& b : {Broken{"kaputt.sdproj", "{\"format\": \"silencer-project\", "},
                            Broken{"fremd.sdproj", "{\"format\": \"anderes\"}"},
                            Broken{"leer.sdproj", ""}}) {
        SCOPED_TRACE(b.file);
        const QString path = dir.filePath(b.file);
        write_all(path, b.bytes);

        std::string by_menu, by_menu_caption;
        {
            auto window = make_window();
            open_through_the_menu(*window, path, &by_menu, &by_menu_caption);
            answer_dialogs();
            expect_empty_project(*window);
        }
        ASSERT_FALSE(by_menu.empty());
        EXPECT_NE(by_menu.find(b.file), std::string::npos) << by_menu;

        std::string at_start, at_start_caption;
        auto window = make_window();
        answer_box(&at_start, &at_start_caption);
        app::open_start_project(*window, dialogs, app::project_file_argument(args({path.toUtf8().constData()})).file);
        answer_dialogs();
        EXPECT_EQ(at_start, by_menu);
        EXPECT_EQ(at_start_caption, by_menu_caption);
        expect_empty_project(*window);
    }
}

// A file that is not there is said so, naming it; the window starts empty.
TEST_F(StartWithAFile, MissingFileIsSaidAndTheProjectIsEmpty) {
    const QString path = dir.filePath("gibtsnicht.sdproj");
    auto window = make_window();
    std::string text, caption;
    answer_box(&text, &caption);
    app::open_start_project(*window, dialogs, path);
    answer_dialogs();
    EXPECT_NE(text.find("gibtsnicht.sdproj"), std::string::npos) << text;
    EXPECT_EQ(caption, widgets::application_title);
    expect_empty_project(*window);
}

// Every window bears the program's icon in the sizes a desktop asks for,
// rendered from its SVG; the desktop finds the program's entry by name.
TEST(ProgramIdentity, IconAndDesktopEntry) {
    const QIcon before = QGuiApplication::windowIcon();
    const QString before_name = QGuiApplication::desktopFileName();
    app::use_program_identity();
    const QIcon icon = QGuiApplication::windowIcon();
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "silencer");
    const QList<QSize> sizes = icon.availableSizes();
    for (const int s : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(sizes.contains(QSize(s, s)));
        const QImage image = icon.pixmap(QSize(s, s)).toImage();
        ASSERT_EQ(image.size(), QSize(s, s));
        // Drawn, not blank: the middle of the picture is opaque.
        EXPECT_EQ(qAlpha(image.pixel(s / 2, s / 2)), 255);
    }
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
    QGuiApplication::setWindowIcon(before);
    QGuiApplication::setDesktopFileName(before_name);
}

}  // namespace
