// SPDX-License-Identifier: MIT
// The window's print, preview, PDF and message paths through Qt's real
// dialogs, answered from a timer the way a user would answer them, with the
// floating-point status flags deliberately left raised before and inside
// each dialog: a dialog, a printer driver or a library may leave them so,
// and no calculation may mistake them for its own fault.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cfenv>
#include <deque>
#include <functional>

#include "app/mainwindow.hpp"
#include "support/dialog_driver.hpp"
#include "support/recording_doubles.hpp"

namespace {

using test_support::is_pdf;
using test_support::pdf_text;

// Raises the fault flags of both floating-point units, as foreign code that
// ran before a calculation may have left them.
void dirty_fp_flags() {
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    volatile long double zero = 0;
    volatile long double x87 = zero / zero;  // the x87 unit's invalid flag as well
    (void)x87;
    ASSERT_NE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

using test_support::button_with_role;
using test_support::DialogDriver;

// Types the file name into Qt's own file dialog and presses Enter, as a
// user would, with the flags raised once more inside the dialog.
std::function<void(QFileDialog*)> type_file_name(const QString& path, const char* title) {
    return [path, title](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), title);
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog) ||
                    QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        // German, like the rest of the program.
        if (QAbstractButton* save = button_with_role(d, QDialogButtonBox::Save)) {
            EXPECT_EQ(save->text().remove(u'&').toStdString(), "Speichern");
        }
        test_support::type_file_name(d, path, dirty_fp_flags);
    };
}

// Chooses the print dialog's print-to-file (the only printer where none is
// installed), types the file and presses the German "Drucken".
std::function<void(QPrintDialog*)> print_to_file(const QString& path) {
    return [path](QPrintDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Drucken");
        auto* file = d->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr) << "no print-to-file field";
        file->setText(path);
        dirty_fp_flags();
        QAbstractButton* ok = button_with_role(d, QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text().remove(u'&').toStdString(), "Drucken");
        ok->click();
    };
}

class RealDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void SetUp() override {
        window = std::make_unique<app::MainWindow>(dialogs);  // the platform's printing: real dialogs
        window->start();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        EXPECT_TRUE(driver.done()) << "steps left over";
        for (const std::string& p : driver.problems) ADD_FAILURE() << p;
    }

    template <class T = QWidget>
    T* w(const char* name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    std::string shown(const char* label) { return w<QLabel>(label)->text().toStdString(); }
    // The window still calculates after the dialog: a new flow shows.
    void expect_window_alive() {
        const std::string before = shown("Lab_c0_blx");
        auto* flow = w<QLineEdit>("Edit_vol");
        flow->selectAll();
        QTest::keyClicks(flow, "7000");
        EXPECT_NE(shown("Lab_c0_blx"), before);
    }

    QTemporaryDir dir;
    test_support::RecordingDialogs dialogs;
    DialogDriver driver;
    std::unique_ptr<app::MainWindow> window;
};

}  // namespace

TEST_F(RealDialogs, PdfThroughTheFileDialogEveryWay) {
    struct Way {
        const char* name;
        bool menu;  // a Datei-menu entry, else a panel's button
        const char* designation_label;
    };
    int n = 0;
    for (const Way& way : {Way{"pdf_blx", false, "lab_bezeichnung_blx"}, {"pdf_dmq", false, "lab_bezeichnung_dmq"},
                           {"pdf_dmqk_de", true, "lab_bezeichnung_dmqk"}, {"pdf_blx_en", true, "lab_bezeichnung_blx"}}) {
        SCOPED_TRACE(way.name);
        const QString path = dir.filePath(QString("blatt%1.pdf").arg(n++));
        driver.then<QFileDialog>(type_file_name(path, "Als PDF speichern"));
        dirty_fp_flags();
        if (way.menu) {
            action(way.name)->trigger();
        } else {
            QTest::mouseClick(w(way.name), Qt::LeftButton);
        }
        EXPECT_TRUE(driver.done());
        EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
        ASSERT_TRUE(is_pdf(path));
        EXPECT_NE(pdf_text(path).find(shown(way.designation_label)), std::string::npos) << pdf_text(path);
    }
    expect_window_alive();
}

TEST_F(RealDialogs, CancelledFileDialogWritesNothing) {
    driver.then<QFileDialog>([](QFileDialog* d) {
        dirty_fp_flags();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(w("pdf_blx"), Qt::LeftButton);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    expect_window_alive();
}

TEST_F(RealDialogs, PrintButtonPrintsToAFileThroughThePrintDialog) {
    const QString path = dir.filePath("gedruckt.pdf");
    driver.then<QPrintDialog>(print_to_file(path));
    dirty_fp_flags();
    QTest::mouseClick(w("drucken_dmqk_de"), Qt::LeftButton);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(dialogs.texts().empty());
    ASSERT_TRUE(is_pdf(path));
    EXPECT_NE(pdf_text(path).find(shown("lab_bezeichnung_dmqk")), std::string::npos);

    // Cancelled, nothing is printed.
    QFile::remove(path);
    driver.then<QPrintDialog>([](QPrintDialog* d) {
        dirty_fp_flags();
        d->reject();
    });
    QTest::mouseClick(w("drucken_blx_en"), Qt::LeftButton);
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(QFile::exists(path));
    expect_window_alive();
}

TEST_F(RealDialogs, PreviewShowsThePageAndPrintsItToAFile) {
    const QString path = dir.filePath("vorschau.pdf");
    driver
        .then<QPrintPreviewDialog>([](QPrintPreviewDialog* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), "Druckvorschau");
            auto* preview = d->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->pageCount(), 1);
            // The preview's own print button, through the print dialog's
            // print-to-file.
            const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            EXPECT_NE(print, "Print");  // Qt's German texts are loaded
            QAction* print_action = nullptr;
            for (QToolBar* bar : d->findChildren<QToolBar*>())
                for (QAction* a : bar->actions())
                    if (a->text() == print) print_action = a;
            ASSERT_NE(print_action, nullptr);
            dirty_fp_flags();
            // Triggered from the event loop: the print dialog it opens is
            // the next step's.
            QTimer::singleShot(0, print_action, &QAction::trigger);
        })
        .then<QPrintDialog>(print_to_file(path));
    dirty_fp_flags();
    action("preview_dmq_de")->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(dialogs.texts().empty());
    ASSERT_TRUE(is_pdf(path));
    EXPECT_NE(pdf_text(path).find(shown("lab_bezeichnung_dmq")), std::string::npos);
    expect_window_alive();
}

// A sheet whose calculation failed is refused in a real message box that
// names the input, is wide enough for its caption, and is German.
TEST(RealMessageBoxes, RefusedSheetAndCalculationFault) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    widgets::Dialogs real;
    app::MainWindow window(real);
    window.start();
    window.show();
    QApplication::processEvents();

    std::vector<std::string> seen;
    DialogDriver driver;
    auto read_and_close = [&](QMessageBox* box) {
        seen.push_back(box->text().toStdString());
        EXPECT_EQ(box->windowTitle().toStdString(), widgets::application_title);
        const int caption = box->fontMetrics().horizontalAdvance(box->windowTitle());
        EXPECT_GE(box->width(), caption + 100) << "the caption would be cut in the title bar";
        dirty_fp_flags();
        box->button(QMessageBox::Ok)->click();
    };
    // A flow too large for a double: one box for the fault ...
    driver.then<QMessageBox>(read_and_close);
    window.findChild<QLineEdit*>("Edit_vol")->setText("1E400");
    // ... and the sheets that would show the old flow are refused.
    driver.then<QMessageBox>(read_and_close);
    QTest::mouseClick(window.findChild<QPushButton*>("pdf_blx"), Qt::LeftButton);
    EXPECT_TRUE(driver.done());
    for (const std::string& p : driver.problems) ADD_FAILURE() << p;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Gleitkommaüberlauf");
    EXPECT_NE(seen[1].find("Volumenstrom „1E400“"), std::string::npos) << seen[1];
    EXPECT_NE(seen[1].find("Kulissenschalldämpfer BLX"), std::string::npos) << seen[1];
}
