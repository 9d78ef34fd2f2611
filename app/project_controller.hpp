// SPDX-License-Identifier: MIT
// The project in the main window: the "Projekt" menu (new, open, save,
// recent files, undo and redo, print, PDF, export), the dock with the
// position list (made when it is first needed), taking a panel's inputs
// over as a position, loading a position's inputs into its panel and
// letting the loaded position follow the panel, the window title, the
// questions before unsaved changes would be lost, and the recovery file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/position_dock.hpp"
#include "app/position_inputs.hpp"
#include "app/project_files.hpp"
#include "app/project_model.hpp"
#include "app/project_output.hpp"
#include "app/settings.hpp"
#include "print/datasheet.hpp"
#include "print/schedule.hpp"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPrinter;
class QTimer;

namespace widgets {
class Dialogs;
}

namespace app {

class Printing;

// What the controller asks of the main window.
class ProjectHost {
public:
    virtual ~ProjectHost() = default;
    // The silencer object of a panel's current inputs (throws as
    // silencer_object).
    virtual project::Json panel_object(presentation::Family family) const = 0;
    // Sets the flow and the family's panel to the inputs, as if the user had
    // typed and picked them, and recalculates.
    virtual void load_inputs(const PanelInputs& inputs) = 0;
    virtual QPrinter& project_printer() = 0;
    virtual print::PrintOptions project_print_options() const = 0;
    // The dock was shown or hidden: the window makes room for it.
    virtual void dock_shown_or_hidden() = 0;
};

class ProjectController : public QObject {
    Q_OBJECT
public:
    ProjectController(QMainWindow& window, ProjectHost& host, widgets::Dialogs& dialogs, Printing& printing);
    ~ProjectController() override;

    // The "Projekt" menu, added to the menu bar where it now ends.
    void build_menu(QMenuBar* bar);

    ProjectModel& model() { return model_; }
    // The dock with the position list; made at the first call.
    PositionDock* dock();
    bool dock_made() const { return dock_ != nullptr; }
    // The height the docked, shown list takes from the window; 0 otherwise.
    int docked_height() const;
    // The file the project was opened from or saved to; empty for a new one.
    const QString& file() const { return file_; }
    // "Neubau Labor", the file's name, or "Unbenannt".
    QString project_name() const;

    // "Als Position übernehmen": a new position from a panel's inputs, or
    // from a candidate of the selection by requirement with its flow and
    // requirement (a pair in series gives two positions, one per
    // silencer). Throws calc::CalcError for inputs that are no numbers.
    void take_over(presentation::Family family);
    void take_over(const calc::Candidate& candidate, double volume_flow, const calc::Requirement& requirement);
    // After every recalculation of the window: the loaded position follows
    // its panel.
    void inputs_changed();
    // Loads a position's inputs into its panel; it then follows the panel.
    void load_row(int row);
    // The loaded position no longer follows the panel.
    void release();

    // A new project: empty, dated today.
    static project::Project dated_new_project();
    // The menu's actions. Each returns whether it went through.
    bool new_project();
    bool open();
    bool open_file(const QString& path);
    bool save();
    bool save_as();
    // "Projektangaben…": name, object, planner, date and note, one undo step.
    void edit_head();
    // The project's document (schedule, then a datasheet per computed
    // position) in German or English, printed or saved as one PDF.
    void print_project(print::Language language = print::Language::german);
    void save_pdf(print::Language language = print::Language::german);
    // Such an output is still being drawn or written (it runs on while the
    // window goes on; print_project and save_pdf bring its dialog forward).
    bool output_running() const;
    // Stops a running output and waits until it has stopped: for the
    // window going away.
    void cancel_output();
    void export_schedule();
    // An output (a PDF, an export, a datasheet) chosen onto the open
    // project's own file, or onto the file a running PDF output is about to
    // put in place, compared as files: the user is told and true returned,
    // so that nothing is written.
    bool refuses_as_output(const QString& target);

    // Before the window closes: unsaved changes are saved or discarded, or
    // the close is cancelled (false).
    bool may_close();
    // The window closed cleanly: the recovery file goes.
    void closed();
    // At the start: a recovery file of a program that did not end cleanly
    // is offered for restoring.
    void offer_recovery();

    // Unsaved changes reach the recovery file this long after a change:
    // $SILENCER_AUTOSAVE_SECONDS when it is a number from 0.1 to 3600 (the
    // tests do not wait half a minute), else half a minute.
    static constexpr std::chrono::milliseconds autosave_interval{std::chrono::seconds(30)};
    static std::chrono::milliseconds autosave_delay();
    QTimer& autosave_timer() { return *autosave_; }
    void autosave();
    Recovery& recovery() { return recovery_; }

    QAction* undo_action() const { return undo_; }
    QAction* redo_action() const { return redo_; }
    QAction* list_action() const { return list_; }
    QMenu* recent_menu() const { return recent_; }

private:
    // A save or an output onto the file a running PDF output will replace.
    bool refuses_running_pdf_target(const QString& target);
    void update_title();
    // "Rückgängig: …" and "Wiederholen: …" name the next step.
    void update_undo_texts();
    void show_dock(bool shown);
    void fill_recent_menu();
    bool settle_unsaved(const QString& what);
    bool write_to(const QString& path);
    void replace_project(project::Project project, const QString& file, bool modified, DiskState disk = {});
    void add_position(project::Position position);
    void add_positions(std::vector<project::Position> positions);
    void show_loaded_status();
    void reload_loaded();
    void schedule_autosave();
    QString dialog_directory(DialogFolder kind) const;
    void remember_folder(DialogFolder kind, const QString& chosen_file);
    // A settings file that could not be written (settings::save).
    void tell_settings_problem(const QString& problem);
    std::string recovery_text() const;
    // The document of the project as it is now, as a PDF file at `path`,
    // its progress dialog called `title`; `written` runs once the file is in
    // place.
    void write_pdf(const QString& path, print::Language language, const QString& title,
                   std::function<void()> written);
    OutputSource output_source() const;
    ProjectOutput& output();

    QMainWindow& window_;
    ProjectHost& host_;
    widgets::Dialogs& dialogs_;
    Printing& printing_;
    ProjectModel model_;
    QPointer<PositionDock> dock_;
    bool dock_shown_ = false;  // as the window last made room for it
    QString file_;
    DiskState disk_;  // file_ as this window last read or wrote it
    Recovery recovery_;
    QTimer* autosave_ = nullptr;
    bool autosave_failed_ = false;  // told once until a write succeeds again

    // The loaded position: its family and the panel's object as it was at
    // the load or the last update. A change of the panel's object is
    // written into the position.
    presentation::Family loaded_family_ = presentation::Family::blx;
    std::optional<project::Json> baseline_;
    bool loading_inputs_ = false;

    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* list_ = nullptr;
    QMenu* recent_ = nullptr;

    // The output of the document that is running, if any; made at the
    // first. Declared last, so that it ends first.
    std::unique_ptr<ProjectOutput> output_;
};

}  // namespace app
