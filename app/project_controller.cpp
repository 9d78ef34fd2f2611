// SPDX-License-Identifier: MIT
#include "app/project_controller.hpp"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>

#include "app/position_dock.hpp"
#include "app/settings.hpp"
#include "app/project_head_dialog.hpp"
#include "app/printing.hpp"
#include "app/project_output.hpp"
#include "app/schedule_export.hpp"
#include "files/safe_file.hpp"
#include "export/schedule_rows.hpp"
#include "print/pdf_export.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/ui_language.hpp"

namespace app {

namespace {

// Runs the project side of the main window: the Projekt menu, the position list dock, opening and
// saving, printing, PDF and export, and the recovery file. ProjectModel holds the positions and
// the undo stack; the controller follows its signals to set the title, the modified mark, the
// dock's status line and the autosave timer. A position can be loaded into a panel: load_row and
// reload_loaded fill the panel through host_, and inputs_changed writes later panel edits back
// into that position, compared against baseline_. Each user action runs inside widgets::guarded,
// so an exception ends as an error box.
QString u8(const char* s) { return QString::fromUtf8(s); }
QString u8(const std::string& s) { return QString::fromStdString(s); }

// The list takes this much of the window's height below the panels.
constexpr int dock_height = 230;

const char* const project_filter = "Projektdateien (*.sdproj)";
const char* const csv_filter = "CSV-Datei, Semikolon getrennt (*.csv)";
// export_schedule compares the chosen filter with this exact text to pick the format, so both
// places must use the same constant.
const char* const xlsx_filter = "Excel-Arbeitsmappe (*.xlsx)";

// The busy cursor while the window waits for a file, also when the wait ends
// with an exception.
struct WaitCursor {
    // Override cursors stack in Qt; the destructor pops exactly the one pushed here, also when the
    // export throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor twice, popping one that another part of the program set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Drops the first character of project::file_extension, the dot that save_as appends to a
// suggested name, because setDefaultSuffix adds its own dot.
QString suffixless_extension() { return QString::fromUtf8(project::file_extension.data() + 1, project::file_extension.size() - 1); }

}  // namespace

// SILENCER_AUTOSAVE_SECONDS=2.5 gives 2500 ms. Text that is no number, or a value outside 0.1 to
// 3600 s, falls back to autosave_interval; the negated comparison also sends NaN there.
std::chrono::milliseconds ProjectController::autosave_delay() {
    bool number = false;
    const double seconds = qEnvironmentVariable("SILENCER_AUTOSAVE_SECONDS").toDouble(&number);
    if (!number || !(seconds >= 0.1 && seconds <= 3600)) return autosave_interval;
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

ProjectController::ProjectController(QMainWindow& window, ProjectHost& host, widgets::Dialogs& dialogs,
                                     Printing& printing)
    : QObject(&window), window_(window), host_(host), dialogs_(dialogs), printing_(printing) {
    // The start's project is a new one as well: dated, still unchanged.
    model_.reset(dated_new_project(), false);
    autosave_ = new QTimer(this);
    autosave_->setObjectName("autosave");
    // Single shot: the first change starts it, and it fires once after the delay.
    // schedule_autosave starts it again only while it is idle, so steady typing does not push the
    // write further away.
    autosave_->setSingleShot(true);
    autosave_->setInterval(autosave_delay());
    connect(autosave_, &QTimer::timeout, this, [this] { widgets::guarded(dialogs_, &window_, [this] { autosave(); }); });

    // This also fires when a save or an undo returns to the saved state; the autosave then finds
    // nothing modified and discards the recovery file.
    connect(&model_, &ProjectModel::modified_changed, this, [this](bool modified) {
        window_.setWindowModified(modified);
        schedule_autosave();
    });
    // Every undo-stack step arms the idle timer again, so edits made after a recovery write also
    // reach the file.
    connect(&model_.undo_stack(), &QUndoStack::indexChanged, this, [this] { schedule_autosave(); });
    // A refused edit is told once the edit has ended, not from inside it.
    connect(
        &model_, &ProjectModel::refused, this,
        [this](const QString& message) { widgets::report_error(dialogs_, &window_, message); }, Qt::QueuedConnection);
    // When no row is loaded any more the baseline goes too, so the next loaded position is
    // compared only with its own panel state.
    connect(&model_, &ProjectModel::loaded_changed, this, [this] {
        widgets::guarded(dialogs_, &window_, [this] {
            if (!model_.loaded_row()) baseline_.reset();
            show_loaded_status();
        });
    });
    connect(&model_, &ProjectModel::head_changed, this, [this] { update_title(); });
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        update_title();
        update_undo_texts();
    });
    // The model gave the loaded position its silencer object back; the panel is refilled from it,
    // so it shows what the position now holds.
    connect(&model_, &ProjectModel::loaded_silencer_restored, this,
            [this] { widgets::guarded(dialogs_, &window_, [this] { reload_loaded(); }); });
    update_title();
}

ProjectController::~ProjectController() = default;

// ---------------------------------------------------------------------------
// The menu

void ProjectController::build_menu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(u8("&Projekt"));
    menu->setObjectName("Projekt1");
    // `action` is any callable and runs inside guarded; an empty key sequence leaves the item
    // without a shortcut.
    auto add = [&](const char* name, const char* text, QKeySequence keys, auto action) {
        QAction* a = menu->addAction(u8(text));
        a->setObjectName(name);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [this, action] { widgets::guarded(dialogs_, &window_, action); });
        return a;
    };
    add("projekt_neu", "&Neu", QKeySequence::New, [this] { new_project(); });
    add("projekt_oeffnen", "Ö&ffnen…", QKeySequence::Open, [this] { open(); });
    recent_ = menu->addMenu(u8("&Zuletzt geöffnet"));
    recent_->setObjectName("projekt_zuletzt");
    // Filled when it opens: the start does not read the settings.
    connect(recent_, &QMenu::aboutToShow, this, [this] { fill_recent_menu(); });
    add("projekt_speichern", "&Speichern", QKeySequence::Save, [this] { save(); });
    add("projekt_speichern_unter", "Speichern &unter…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { save_as(); });
    add("projekt_angaben", "Projekt&angaben…", QKeySequence(), [this] { edit_head(); });
    menu->addSeparator();

    // Undo and redo act on the list. Their keys work while the keyboard is
    // in the list: in a panel's field, Ctrl+Z undoes the typing there.
    undo_ = add("projekt_rueckgaengig", "Rückgängig", QKeySequence::Undo, [this] { model_.undo_stack().undo(); });
    redo_ = add("projekt_wiederholen", "Wiederholen", QKeySequence(Qt::CTRL | Qt::Key_Y),
                [this] { model_.undo_stack().redo(); });
    // With WidgetWithChildrenShortcut the keys act only in widgets the action is added to, and
    // dock() adds both to the list. Both stay disabled until the stack reports a step.
    for (QAction* a : {undo_, redo_}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setEnabled(false);
    }
    QUndoStack& stack = model_.undo_stack();
    connect(&stack, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, undo_, [this] { update_undo_texts(); });
    connect(&stack, &QUndoStack::redoTextChanged, redo_, [this] { update_undo_texts(); });
    menu->addSeparator();

    // Triggering does nothing by itself: `toggled` drives the dock, and the dock sets the check
    // back with signals blocked.
    list_ = add("projekt_liste", "Positions&liste", QKeySequence(), [] {});
    list_->setCheckable(true);
    connect(list_, &QAction::toggled, this,
            [this](bool shown) { widgets::guarded(dialogs_, &window_, [&] { show_dock(shown); }); });
    menu->addSeparator();
    // The document in German, and below it in English, named in English
    // as the datasheet menus name the English sheets.
    add("projekt_drucken", "Projekt &drucken…", QKeySequence(), [this] { print_project(print::Language::german); });
    add("projekt_pdf", "Als &PDF speichern…", QKeySequence(), [this] { save_pdf(print::Language::german); });
    add("projekt_drucken_en", "print project (english)…", QKeySequence(),
        [this] { print_project(print::Language::english); });
    add("projekt_pdf_en", "save project as PDF (english)…", QKeySequence(),
        [this] { save_pdf(print::Language::english); });
    menu->addSeparator();
    add("projekt_export", "&Exportieren…", QKeySequence(), [this] { export_schedule(); });
}

void ProjectController::fill_recent_menu() {
    // Rebuilt from the stored list each time the menu opens, so an entry added or removed since
    // the last opening appears at once.
    recent_->clear();
    const QStringList files = RecentFiles::load();
    if (files.isEmpty()) {
        recent_->addAction(u8("(keine)"))->setEnabled(false);
        return;
    }
    int n = 0;
    for (const QString& f : files) {
        // "&1", "&2", … give each entry a keyboard accelerator, numbered from 1 in the order
        // RecentFiles::load returns.
        QAction* a = recent_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(f)));
        a->setObjectName(QStringLiteral("zuletzt_%1").arg(n));
        // `f` is captured by value, so each action opens its own path even after the list has been
        // rebuilt.
        connect(a, &QAction::triggered, this,
                [this, f] { widgets::guarded(dialogs_, &window_, [&] { open_file(f); }); });
    }
}

// ---------------------------------------------------------------------------
// The dock

PositionDock* ProjectController::dock() {
    // Built on first use: a session that never shows the list never creates it.
    if (dock_) return dock_;
    dock_ = new PositionDock(model_, &window_);
    dock_->hide();
    window_.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    // The dock stays hidden after being added; show_dock decides when it appears.
    dock_->hide();
    // Undo and redo by their keys while the keyboard is in the list.
    dock_->addAction(undo_);
    dock_->addAction(redo_);
    auto act = [this](QPushButton* b, auto action) {
        connect(b, &QPushButton::clicked, this, [this, action] { widgets::guarded(dialogs_, &window_, action); });
    };
    // The copy is chosen and loaded: what the panel changes next goes
    // into the copy.
    act(dock_->duplicate_button(), [this] {
        // If the model adds nothing, the count stays unchanged and nothing is chosen or loaded;
        // otherwise the copy sits at row + 1.
        const int row = dock_->current_row();
        const int before = model_.count();
        model_.duplicate(row);
        if (model_.count() == before) return;
        dock_->choose_row(row + 1);
        load_row(row + 1);
    });
    act(dock_->remove_button(), [this] { model_.remove(dock_->current_row()); });
    act(dock_->up_button(), [this] {
        // The choice follows the moved position, so repeated clicks keep moving the same one.
        const int row = dock_->current_row();
        model_.move(row, row - 1);
        dock_->choose_row(row - 1);
    });
    act(dock_->down_button(), [this] {
        const int row = dock_->current_row();
        model_.move(row, row + 1);
        dock_->choose_row(row + 1);
    });
    act(dock_->release_button(), [this] { release(); });
    connect(dock_, &PositionDock::row_chosen, this,
            [this](int row) { widgets::guarded(dialogs_, &window_, [&] { load_row(row); }); });
    // Shown or hidden by the menu or its own close button (not by a
    // minimised window): the window makes room or takes it back.
    connect(dock_, &QDockWidget::visibilityChanged, this, [this](bool) {
        // Reads isHidden rather than the signal's bool, which also turns false while the window is
        // minimised.
        const bool shown = !dock_->isHidden();
        if (list_ && list_->isChecked() != shown) {
            // Blocked so that the action's toggled slot does not call show_dock back.
            const QSignalBlocker quiet(list_);
            list_->setChecked(shown);
        }
        // dock_shown_ keeps the state last passed on, so the host hears of each real change once.
        if (shown == dock_shown_) return;
        dock_shown_ = shown;
        widgets::guarded(dialogs_, &window_, [this] { host_.dock_shown_or_hidden(); });
    });
    // Floating or docking changes the room the list takes below the panels even when its
    // visibility stays the same.
    connect(dock_, &QDockWidget::topLevelChanged, this,
            [this] { widgets::guarded(dialogs_, &window_, [this] { host_.dock_shown_or_hidden(); }); });
    // A position may already be loaded when the dock is first built; its status line appears at
    // once.
    show_loaded_status();
    return dock_;
}

void ProjectController::show_dock(bool shown) {
    // Hiding a list that was never built does nothing, so a hide never creates the dock.
    if (!shown && !dock_) return;
    PositionDock* d = dock();
    // Already in the wanted state: nothing is set, and no visibilityChanged is provoked.
    if (d->isHidden() == !shown) return;
    d->setVisible(shown);
    if (list_ && list_->isChecked() != shown) {
        const QSignalBlocker quiet(list_);
        list_->setChecked(shown);
    }
}

int ProjectController::docked_height() const {
    // Only a shown list docked at the bottom takes room; hidden or floating gives 0.
    if (!dock_ || dock_->isHidden() || dock_->isFloating()) return 0;
    return dock_height;
}

// The steps of the list are named in German (QUndoCommand::text); the menu
// shows them in the interface's language.
void ProjectController::update_undo_texts() {
    if (!undo_ || !redo_) return;
    const QUndoStack& stack = model_.undo_stack();
    const QString undo = stack.undoText(), redo = stack.redoText();
    // The frame text and the step's German name both pass through ui::tr, so "Positionen
    // hinzufügen" reads translated in an English menu.
    undo_->setText(undo.isEmpty() ? ui::tr("Rückgängig") : ui::tr("Rückgängig: %1").arg(ui::tr(undo)));
    redo_->setText(redo.isEmpty() ? ui::tr("Wiederholen") : ui::tr("Wiederholen: %1").arg(ui::tr(redo)));
}

void ProjectController::show_loaded_status() {
    if (!dock_) return;
    if (const auto row = model_.loaded_row())
        dock_->show_status([number = u8(model_.position(*row).number)] {
            return ui::tr("Position %1 ist geladen: Änderungen der Eingaben ändern sie.").arg(number);
        }, false);
    else
        dock_->clear_status();
}

// ---------------------------------------------------------------------------
// Positions and the panels

QString ProjectController::project_name() const {
    // simplified() collapses whitespace, so a name of spaces only counts as empty and the file's
    // base name or "Unbenannt" is used instead.
    const QString name = u8(model_.head().name).simplified();
    if (!name.isEmpty()) return name;
    if (!file_.isEmpty()) return QFileInfo(file_).completeBaseName();
    return ui::tr("Unbenannt");
}

void ProjectController::update_title() {
    // "[*]" is Qt's placeholder that setWindowModified shows as the modified mark.
    window_.setWindowTitle(project_name() + u8("[*] – ") + ui::tr(widgets::application_title));
    window_.setWindowModified(model_.modified());
}

void ProjectController::add_position(project::Position p) {
    // One position takes the same path as many; one_step needs more than one, so no macro is
    // opened.
    std::vector<project::Position> one;
    one.push_back(std::move(p));
    add_positions(std::move(one));
}

// Positions appended in turn, each numbered after the last; more than one
// are one step of the undo, where the project has room for all of them.
void ProjectController::add_positions(std::vector<project::Position> positions) {
    // Taking over ends the following: the next inputs are the next
    // position's, not the last one's.
    release();
    const int before = model_.count();
    QUndoStack& stack = model_.undo_stack();
    // A macro only when all of them fit. Otherwise each append is its own undo step, and the loop
    // stops at the first append that returns false.
    const bool one_step =
        positions.size() > 1 && before + static_cast<int>(positions.size()) <= static_cast<int>(project::max_positions);
    if (one_step) stack.beginMacro(QStringLiteral("Positionen hinzufügen"));
    for (project::Position& p : positions) {
        // Each number is taken from the list as it grows: after 1.09 a batch of two gets 1.10 and
        // 1.11. Name and quantity are reset whatever the source held.
        p.number = next_position_number(model_.numbers());
        p.name.clear();
        p.quantity = 1;
        if (!model_.append(std::move(p))) break;
    }
    if (one_step) stack.endMacro();
    // Counted from the model, not from positions.size(), because the loop can stop early.
    const int added = model_.count() - before;
    if (added == 0) return;
    show_dock(true);
    // Shown, not chosen: a chosen row is the loaded one.
    dock()->choose_row(-1);
    // Scrolls to the last one added, so the newest position is in view.
    dock()->show_row(model_.count() - 1);
    const QString first = u8(model_.position(before).number);
    const QString last = u8(model_.position(model_.count() - 1).number);
    if (added == 1)
        dock()->show_status([first] { return ui::tr("Position %1 hinzugefügt.").arg(first); }, false);
    else
        dock()->show_status([first, last] { return ui::tr("Positionen %1 bis %2 hinzugefügt.").arg(first, last); },
                            false);
}

void ProjectController::take_over(presentation::Family family) {
    project::Position p;
    // If panel_object throws for a field that is no number, nothing is added and the loaded
    // position is not released.
    p.silencer = host_.panel_object(family);
    add_position(std::move(p));
}

// Two in series are two positions, one per silencer in flow direction,
// each with the flow and the requirement the pair was found for.
void ProjectController::take_over(const calc::Candidate& candidate, double volume_flow,
                                  const calc::Requirement& requirement) {
    std::vector<project::Position> positions;
    // A series candidate gives its parts in order; any other becomes a list of one. Every position
    // gets the same volume flow and requirement.
    for (const calc::Candidate& c : candidate.is_series() ? candidate.parts : std::vector<calc::Candidate>{candidate}) {
        project::Position p;
        p.silencer = silencer_object(c, volume_flow);
        p.requirement = requirement_object(requirement);
        positions.push_back(std::move(p));
    }
    add_positions(std::move(positions));
}

void ProjectController::inputs_changed() {
    // Set while reload_loaded fills the panel: those changes are the position's own values, not
    // edits to write back.
    if (loading_inputs_) return;
    const std::optional<int> row = model_.loaded_row();
    if (!row) return;
    project::Json now;
    try {
        now = host_.panel_object(loaded_family_);
    } catch (const calc::CalcError&) {
        // The edit is dropped, and the baseline stays as it was, so the next readable state is
        // compared with the last one written.
        return;  // a field that is no number: the position keeps what it had
    }
    // Equal to what was last loaded or written: no write, and no undo step.
    if (baseline_ && *baseline_ == now) return;
    project::Json silencer = model_.position(*row).silencer;
    if (!silencer.is_object()) silencer = project::Json::object();
    // Merged key by key, so keys of the stored object that the panel does not write stay as they
    // were.
    for (auto it = now.begin(); it != now.end(); ++it) silencer[it.key()] = it.value();
    baseline_ = std::move(now);
    model_.update_silencer(*row, std::move(silencer));
}

void ProjectController::load_row(int row) {
    // Rows out of range, such as -1 after the choice is cleared, and the row already loaded are
    // ignored.
    if (row < 0 || row >= model_.count() || model_.loaded_row() == row) return;
    presentation::Message problem;
    const std::optional<PanelInputs> in = panel_inputs(model_.position(row).silencer, problem);
    if (!in) {
        // A position the panels cannot show is unloaded, so panel edits go to no position; the
        // reason appears in the list's status line.
        model_.set_loaded(std::nullopt);
        dock()->show_status([number = u8(model_.position(row).number), problem] {
            return ui::tr("Position %1 kann nicht in die Eingaben geladen werden: %2.")
                .arg(number, u8(problem.in(ui::english())));
        }, true);
        return;
    }
    model_.set_loaded(row);
    loaded_family_ = in->family;
    reload_loaded();
}

// The loaded position's inputs into its panel; what the panel then holds
// is the baseline that later changes are compared with.
void ProjectController::reload_loaded() {
    const std::optional<int> row = model_.loaded_row();
    if (!row) return;
    presentation::Message problem;
    const std::optional<PanelInputs> in = panel_inputs(model_.position(*row).silencer, problem);
    if (!in) {
        release();
        return;
    }
    loaded_family_ = in->family;
    // The flag stops inputs_changed from writing the panel's own filling back; after a failure it
    // is cleared and the position released before the exception goes on to the guard.
    loading_inputs_ = true;
    try {
        host_.load_inputs(*in);
    } catch (...) {
        loading_inputs_ = false;
        release();
        throw;
    }
    loading_inputs_ = false;
    try {
        // Read back from the filled panel, so the first comparison sees exactly what the panel
        // produces. If a field cannot be read there is no baseline, and the next readable change
        // writes through.
        baseline_ = host_.panel_object(in->family);
    } catch (const calc::CalcError&) {
        baseline_.reset();
    }
    show_loaded_status();
}

void ProjectController::release() {
    // The baseline goes first, so nothing stale remains when the model's loaded_changed reaches
    // its slot.
    baseline_.reset();
    model_.set_loaded(std::nullopt);
}

// ---------------------------------------------------------------------------
// Files

// The folder a file dialog of this kind was last used in, while it exists;
// else the open project's folder, else the working folder.
QString ProjectController::dialog_directory(DialogFolder kind) const {
    QSettings s = settings::open();
    // The stored folder wins when settings::read gives one; an empty result falls back to the
    // project's own folder.
    const QString last = settings::read(s).folder(kind);
    if (!last.isEmpty()) return last;
    if (!file_.isEmpty()) return QFileInfo(file_).absolutePath();
    return QDir::currentPath();
}

void ProjectController::remember_folder(DialogFolder kind, const QString& chosen_file) {
    QSettings s = settings::open();
    // The folder of the chosen file is stored; a settings write that fails is shown as an error,
    // and the file operation itself is not undone.
    settings::write_folder(s, kind, QFileInfo(chosen_file).absolutePath());
    tell_settings_problem(settings::save(s));
}

void ProjectController::tell_settings_problem(const QString& problem) {
    if (!problem.isEmpty()) dialogs_.error(&window_, problem);
}

bool ProjectController::settle_unsaved(const QString& what) {
    // An unchanged project needs no question and lets the step go on.
    if (!model_.modified()) return true;
    // The question is one sentence per step: a step's name alone ("Schließen")
    // would read as the button of that name in another language.
    const QString text = ui::tr("Das Projekt „%1“ hat ungesicherte Änderungen.").arg(project_name()) +
                         QStringLiteral("\n\n") + ui::tr(u8("Sollen sie vor dem ") + what + u8(" gespeichert werden?"));
    switch (dialogs_.ask_to_save(&window_, text)) {
        // Saving may fail or be cancelled in save_as; its false then stops the step as well.
        case widgets::Dialogs::SaveAnswer::save: return save();
        case widgets::Dialogs::SaveAnswer::discard: return true;
        case widgets::Dialogs::SaveAnswer::cancel: return false;
    }
    // Reached only for a value outside the three answers, which counts as cancel.
    return false;
}

void ProjectController::replace_project(project::Project project, const QString& file, bool modified,
                                        DiskState disk) {
    // Released before the reset, so no row index of the old project stays loaded.
    release();
    model_.reset(std::move(project), modified);
    file_ = file;
    disk_ = std::move(disk);
    // Only an unmodified project drops the recovery file; a recovered project, which arrives
    // modified, keeps it until saved.
    if (!modified) recovery_.discard();
    if (dock_) {
        dock_->choose_row(-1);
        dock_->clear_status();
    }
    update_title();
    // The list shows when the project has positions and hides, if built, when it has none.
    show_dock(model_.count() > 0);
}

// A new project is dated today, as the datasheets date themselves (the
// head's "Datum" takes any text).
project::Project ProjectController::dated_new_project() {
    project::Project p = project::new_project();
    p.head.date = print::today_text().toStdString();
    return p;
}

bool ProjectController::new_project() {
    // The text completes the sentence in settle_unsaved and is translated together with it.
    if (!settle_unsaved(u8("Anlegen eines neuen Projekts"))) return false;
    replace_project(dated_new_project(), {}, false);
    return true;
}

bool ProjectController::open() {
    if (!settle_unsaved(u8("Öffnen eines anderen Projekts"))) return false;
    QFileDialog d(&window_, u8("Projekt öffnen"), dialog_directory(DialogFolder::project),
                  u8(project_filter) + u8(";;Alle Dateien (*)"));
    d.setObjectName("projekt_oeffnen_dialog");
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    // The old project may have been saved by now; cancelling here still keeps it open unchanged.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    const QString path = d.selectedFiles().constFirst();
    DiskState disk;
    // `disk` records the file as read, for the check in write_to before a later save.
    const project::ReadResult r = read_project_file(path, &disk);
    if (!r.project) {
        dialogs_.error(&window_, refusal_text(r));
        return false;
    }
    // The folder is remembered only after a successful read.
    remember_folder(DialogFolder::project, path);
    // Kept as an absolute path, so the recent list and later comparisons see one form.
    replace_project(*r.project, QFileInfo(path).absoluteFilePath(), false, std::move(disk));
    tell_settings_problem(RecentFiles::add(file_));
    return true;
}

bool ProjectController::open_file(const QString& path) {
    if (!settle_unsaved(u8("Öffnen eines anderen Projekts"))) return false;
    DiskState disk;
    const project::ReadResult r = read_project_file(path, &disk);
    if (!r.project) {
        dialogs_.error(&window_, refusal_text(r));
        // A file that is gone leaves the recent list; one that exists but cannot be read stays
        // listed.
        if (!QFileInfo::exists(path)) tell_settings_problem(RecentFiles::remove(path));
        return false;
    }
    replace_project(*r.project, QFileInfo(path).absoluteFilePath(), false, std::move(disk));
    tell_settings_problem(RecentFiles::add(file_));
    return true;
}

bool ProjectController::write_to(const QString& path) {
    if (refuses_running_pdf_target(path)) return false;
    // A second window on the same file, or another program, may have saved
    // it since this window read it: their work is not replaced unasked.
    if (!file_.isEmpty() &&
        files::same_file(QFile::encodeName(path).toStdString(), QFile::encodeName(file_).toStdString()) &&
        changed_on_disk(file_, disk_)) {
        // Asked only when the target is the project's own file, found by files::same_file rather
        // than by comparing texts, and that file no longer matches disk_.
        const QString shown_name = QDir::toNativeSeparators(file_);
        const QString text =
            (disk_.known ? ui::tr("Die Datei „%1“ wurde geändert, seit dieses Fenster sie geöffnet oder zuletzt "
                                  "gespeichert hat (von einem anderen Programm oder in einem zweiten Fenster).")
                         : ui::tr("Die Datei „%1“ ist seit der Sicherung der wiederhergestellten Änderungen "
                                  "möglicherweise geändert worden."))
                .arg(shown_name) +
            QStringLiteral("\n\n") +
            ui::tr("Beim Überschreiben gehen die Änderungen in der Datei verloren. „Speichern unter…“ lässt beide "
                   "bestehen.");
        switch (dialogs_.ask_changed_on_disk(&window_, text)) {
            case widgets::Dialogs::ChangedAnswer::overwrite: break;
            // save_as writes elsewhere and, on success, makes that file the project's; the file on
            // disk stays as the other writer left it.
            case widgets::Dialogs::ChangedAnswer::save_elsewhere: return save_as();
            case widgets::Dialogs::ChangedAnswer::cancel: return false;
        }
    }
    DiskState written;
    const QString message = write_project_file(path, model_.project(), &written);
    // On failure nothing is updated: file_, disk_ and the modified mark stay, and the recovery
    // file is kept.
    if (!message.isEmpty()) {
        dialogs_.error(&window_, message);
        return false;
    }
    // The next save compares with the state of this write; file_ switching to `path` is what makes
    // a save_as move later saves there.
    disk_ = std::move(written);
    file_ = QFileInfo(path).absoluteFilePath();
    model_.mark_saved();
    recovery_.discard();
    tell_settings_problem(RecentFiles::add(file_));
    update_title();
    return true;
}

bool ProjectController::save() {
    // A project without a file asks for a name first.
    if (file_.isEmpty()) return save_as();
    return write_to(file_);
}

bool ProjectController::save_as() {
    QFileDialog d(&window_, u8("Projekt speichern unter"), dialog_directory(DialogFolder::project), u8(project_filter));
    d.setObjectName("projekt_speichern_dialog");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(suffixless_extension());
    // An unsaved project is offered its name plus the extension; a saved one keeps its current
    // file name.
    d.selectFile(file_.isEmpty() ? project_name() + u8(project::file_extension.data()) : QFileInfo(file_).fileName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    // Only a folder the project could be written to is remembered.
    if (!write_to(d.selectedFiles().constFirst())) return false;
    remember_folder(DialogFolder::project, d.selectedFiles().constFirst());
    return true;
}

void ProjectController::edit_head() {
    ProjectHeadDialog d(model_.head(), &window_);
    // Errors appear over the head dialog while it is open, not over the window behind it.
    connect(&d, &ProjectHeadDialog::refused, this,
            [this, &d](const QString& message) { widgets::report_error(dialogs_, &d, message); });
    if (d.exec() != QDialog::Accepted) return;
    // The head is set only on OK, so cancelling leaves the model and its undo stack untouched.
    model_.set_head(d.head());
}

// ---------------------------------------------------------------------------
// Print, PDF, export

void ProjectController::print_project(print::Language language) {
    // One output at a time: a second request brings up the running one instead of starting
    // another.
    if (output_running()) {
        output_->show_running();
        return;
    }
    if (model_.count() == 0) {
        dialogs_.message(&window_, ui::tr("Das Projekt hat noch keine Positionen: Es gibt nichts zu drucken."));
        return;
    }
    QPrinter& printer = host_.project_printer();
    // The setup may change the printer, including printing into a file, which the following check
    // reads.
    if (!printing_.setup(&window_, printer)) return;  // cancelled
    // Printed into a file, the document is a PDF file as "Als PDF speichern"
    // makes it: drawn beside the window and written whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        // The empty callback: printing into a file remembers no folder, unlike save_pdf.
        if (!refuses_as_output(path)) write_pdf(path, language, ui::tr("Drucken"), {});
        return;
    }
    // The document sets its own pages; the printer's layout comes back
    // at the end, for a datasheet printed later.
    output().print(printer, output_source(), language, host_.project_print_options());
}

void ProjectController::save_pdf(print::Language language) {
    if (output_running()) {
        output_->show_running();
        return;
    }
    if (model_.count() == 0) {
        dialogs_.message(&window_, ui::tr("Das Projekt hat noch keine Positionen: Es gibt nichts als PDF zu speichern."));
        return;
    }
    const QString path = printing_.pdf_file_name(
        &window_, QDir(dialog_directory(DialogFolder::export_files)).filePath(project_name() + ".pdf"));
    // An empty name means cancelled; a refused target has already been reported.
    if (path.isEmpty() || refuses_as_output(path)) return;
    write_pdf(path, language, ui::tr("Als PDF speichern"),
              [this, path] { remember_folder(DialogFolder::export_files, path); });
}

// The target is checked and its temporary file made here, so that a file
// that cannot be written is told at once; the pages are drawn and the file
// written on the output's thread.
void ProjectController::write_pdf(const QString& path, print::Language language, const QString& title,
                                  std::function<void()> written) {
    auto file = std::make_unique<files::SafeFile>(QFile::encodeName(path).toStdString());
    // Opened here on the window's thread; ownership of the open file then moves to the output.
    if (const files::Result r = file->open(); !r) {
        // The file's own message, in the interface's language.
        dialogs_.error(&window_, QString::fromStdString(r.message_in(ui::english())));
        return;
    }
    output().write_pdf(std::move(file), output_source(), language, host_.project_print_options(), title,
                       std::move(written));
}

OutputSource ProjectController::output_source() const {
    // The date is fixed when the output starts, not when its pages are drawn.
    return {model_.project(), model_.computed(), print::today_text().toStdString()};
}

ProjectOutput& ProjectController::output() {
    // Created on first use and kept, so running() and pdf_target() still report a run started
    // earlier.
    if (!output_) output_ = std::make_unique<ProjectOutput>(window_, dialogs_);
    return *output_;
}

// False when no output was ever made.
bool ProjectController::output_running() const { return output_ && output_->running(); }

void ProjectController::cancel_output() {
    if (output_) output_->cancel();
}

void ProjectController::export_schedule() {
    if (model_.count() == 0) {
        dialogs_.message(&window_, ui::tr("Das Projekt hat noch keine Positionen: Es gibt nichts zu exportieren."));
        return;
    }
    QFileDialog d(&window_, u8("Exportieren"), dialog_directory(DialogFolder::export_files),
                  u8(csv_filter) + u8(";;") + u8(xlsx_filter));
    d.setObjectName("projekt_export_dialog");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("csv"));
    connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& filter) {
        // The default suffix follows the filter, so a bare name under the Excel filter ends in
        // .xlsx.
        d.setDefaultSuffix(filter == u8(xlsx_filter) ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    });
    d.selectFile(project_name() + ".csv");
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    const QString path = d.selectedFiles().constFirst();
    if (refuses_as_output(path)) return;
    remember_folder(DialogFolder::export_files, path);
    // A name ending in .csv or .xlsx says the format; otherwise the filter.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "Liste.XLSX" gives xlsx under either filter, "Liste.csv" gives csv even under the Excel
    // filter, and any other suffix leaves it to the filter.
    const bool xlsx = suffix == "xlsx" || (suffix != "csv" && d.selectedNameFilter() == u8(xlsx_filter));
    QString problem;
    {
        // The busy cursor covers only the export and is restored when it ends, also by an
        // exception.
        const WaitCursor busy;
        problem = app::export_schedule(model_.project(), path, xlsx ? ScheduleFormat::xlsx : ScheduleFormat::csv);
    }
    if (!problem.isEmpty()) dialogs_.error(&window_, problem);  // in the interface's language already
}

bool ProjectController::refuses_as_output(const QString& target) {
    // Two targets are refused: the file a running PDF is still being written to, and the open
    // project's own file.
    if (refuses_running_pdf_target(target)) return true;
    if (file_.isEmpty() ||
        !files::same_file(QFile::encodeName(target).toStdString(), QFile::encodeName(file_).toStdString()))
        return false;
    dialogs_.error(&window_, ui::tr("„%1“ ist die Datei des offenen Projekts. Sie wird nicht überschrieben; "
                                    "bitte einen anderen Dateinamen wählen.")
                                 .arg(QDir::toNativeSeparators(target)));
    return true;
}

// A PDF drawn beside the window replaces its target when it is done: a
// project saved there meanwhile would be lost under it.
bool ProjectController::refuses_running_pdf_target(const QString& target) {
    // No output, or none writing a PDF, gives an empty target and refuses nothing.
    const QString pdf = output_ ? output_->pdf_target() : QString();
    if (pdf.isEmpty() ||
        !files::same_file(QFile::encodeName(target).toStdString(), QFile::encodeName(pdf).toStdString()))
        return false;
    dialogs_.error(&window_, ui::tr("In „%1“ wird gerade das PDF des Projekts geschrieben. Dort wird nichts "
                                    "anderes gespeichert; bitte einen anderen Dateinamen wählen oder warten, bis "
                                    "das PDF fertig ist.")
                                 .arg(QDir::toNativeSeparators(target)));
    return true;
}

// ---------------------------------------------------------------------------
// Closing, the recovery file

bool ProjectController::may_close() { return settle_unsaved(u8("Schließen")); }

void ProjectController::closed() {
    // Stopped first, so a pending autosave cannot write a new recovery file after the discard.
    autosave_->stop();
    recovery_.discard();
}

void ProjectController::schedule_autosave() {
    // Only a modified project arms the timer, and a running one is left to its time.
    if (model_.modified() && !autosave_->isActive()) autosave_->start();
}

std::string ProjectController::recovery_text() const {
    project::Project p = model_.project();
    // The file name and disk state ride along under recovery_key, so the recovery file is a normal
    // project file; offer_recovery reads them back and strips the key.
    p.unknown[recovery_key] = {{"file", file_.toStdString()}, {"disk", disk_.to_json()}};
    return project::serialize_project(p);
}

void ProjectController::autosave() {
    // All edits undone or saved: the recovery file is removed instead of written.
    if (!model_.modified()) {
        recovery_.discard();
        return;
    }
    const QString problem = recovery_.write(recovery_text());
    if (problem.isEmpty()) {
        autosave_failed_ = false;
        return;
    }
    // Only the first of a run of failures is shown; a success clears the flag, so the next failure
    // is shown again.
    if (autosave_failed_) return;
    autosave_failed_ = true;
    dialogs_.error(&window_, ui::tr("Die ungesicherten Änderungen konnten nicht zur Wiederherstellung gesichert werden:\n"
                                "%1\n\nBitte das Projekt speichern.")
                                 .arg(ui::shown(problem)));
}

void ProjectController::offer_recovery() {
    // Without a leftover file from an earlier run there is nothing to offer.
    const std::optional<QString> file = recovery_.leftover();
    if (!file) return;
    project::ReadResult r = read_project_file(*file);
    if (!r.project) {
        // Kept under another name, so that it is not offered at every start.
        const QString kept = *file + ".defekt";
        // QFile::rename does not replace an existing file, so an older kept copy is removed first.
        QFile::remove(kept);
        QFile::rename(*file, kept);
        dialogs_.error(&window_, ui::tr("Die Wiederherstellungsdatei kann nicht gelesen werden und wurde als „%1“ "
                                    "aufbewahrt.\n\n%2")
                                     .arg(QDir::toNativeSeparators(kept), refusal_text(r)));
        return;
    }
    project::Project& p = *r.project;
    QString from;
    DiskState disk;
    if (const auto meta = p.unknown.find(recovery_key); meta != p.unknown.end()) {
        if (meta->is_object()) {
            // Wrong types are ignored: a missing or odd entry leaves the name empty or the disk
            // state at its default.
            if (const auto f = meta->find("file"); f != meta->end() && f->is_string()) from = u8(f->get<std::string>());
            if (const auto d = meta->find("disk"); d != meta->end()) disk = DiskState::from_json(*d);
        }
        // Removed so that the key does not reach the user's file at the next save.
        p.unknown.erase(recovery_key);
    }
    // The changes go back to their file only where it is the user's own
    // (or gone): a name that now leads into somebody else's file, through
    // a link or because the file was replaced, is no place to save to.
    QString file_part;
    if (from.isEmpty()) {
        file_part = ui::tr("Das Projekt war noch in keiner Datei gespeichert.");
    } else if (!QDir::isAbsolutePath(from) || !users_own_or_absent(from)) {
        file_part = ui::tr("Sie gehören zur Datei „%1“, die nicht diesem Benutzer gehört; beim Speichern wird "
                           "nach einem neuen Namen gefragt.")
                        .arg(QDir::toNativeSeparators(from));
        from.clear();
        disk = {};
    } else {
        file_part = ui::tr("Sie gehören zur Datei „%1“.").arg(QDir::toNativeSeparators(from));
    }
    const QString name = !p.head.name.empty() ? u8(p.head.name)
                         : !from.isEmpty()    ? QFileInfo(from).completeBaseName()
                                              : ui::tr("Unbenannt");
    // The time of the last recovery write, taken from the file itself.
    const QString when = QFileInfo(*file).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const QString text = ui::tr("Das Programm wurde zuletzt nicht ordnungsgemäß beendet. Ungesicherte Änderungen "
                                "am Projekt „%1“ (%2 Positionen) sind vom %3 gesichert.")
                             .arg(name)
                             .arg(p.positions.size())
                             .arg(when) +
                         QStringLiteral("\n\n") + file_part + QStringLiteral("\n\n") +
                         ui::tr("Sollen sie wiederhergestellt werden?");
    // Declined: the file is removed, so it is not offered again at the next start.
    if (!dialogs_.ask_yes_no(&window_, text)) {
        recovery_.discard();
        return;
    }
    // Marked modified: replace_project keeps the recovery file, and the title shows unsaved
    // changes.
    replace_project(std::move(p), from, true, std::move(disk));
}

}  // namespace app
