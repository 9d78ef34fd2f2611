// SPDX-License-Identifier: MIT
// The main window "Schalldämpfer aus Kunststoff": the volume flow, one panel
// per silencer family with its sizes and results, the proposal button, the
// menus, and the hidden features for the maker's staff. The window only
// reads its controls, hands them to the calculation engine and copies the
// engine's texts back; no formula lives here.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/hidden_features.hpp"
#include "app/messages.hpp"
#include "app/window_model.hpp"
#include "app/printing.hpp"
#include "app/project_controller.hpp"
#include "app/settings.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/links.hpp"
#include "presentation/engine.hpp"
#include "print/datasheet.hpp"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QDialog;
class QPrinter;

namespace calc {
struct Candidate;
}

namespace tools {
class HelpWindow;
class LevelWindow;
class ProposalWindow;
class SelectionWindow;
class SpectraWindow;
class SplitterPriceWindow;
class StudyWindow;
}  // namespace tools

namespace app {

class PrintOptionsDialog;
class Panel;
class SplitterPanel;
class CylinderPanel;
class VariablePanel;

inline const char* const version_text = "Version 17.1";

class MainWindow : public QMainWindow, private ProjectHost {
    Q_OBJECT
public:
    // `dialogs` shows every box, `printing` chooses printers and files and
    // `opener` opens web addresses (the platform's own when null); all must
    // outlive the window.
    explicit MainWindow(widgets::Dialogs& dialogs, Printing* printing = nullptr, widgets::UrlOpener* opener = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up calculation of the three catalog families (the proposal
    // grids and the variable panel follow with the first input change).
    void start();

    // Every input change ends here: the three proposal grids, then the four
    // families. Returns false when a calculation failed (its message was
    // shown and the texts written before it stay).
    bool recalc_all();

    const presentation::Engine& engine() const { return model_.engine(); }
    // What the controls select, as the model holds it for the calculation.
    const presentation::Selection& selection() const { return model_.selection(); }
    bool internal_mode() const { return hidden_.internal_mode(); }

    // The tool windows, made when first asked for.
    tools::ProposalWindow* proposal_window();
    tools::StudyWindow* study_window();
    PrintOptionsDialog* print_options_window() const { return print_options_; }

    // Where a datasheet goes.
    using Output = PrintOutput;
    // Prints one datasheet of the records as the last calculation left them;
    // the variable panel's band fields are read first, for every kind. A
    // family whose last calculation failed, or that was never calculated,
    // is refused with a message: its record belongs to other inputs.
    void print_datasheet(print::Kind kind, Output output);
    // A panel's results as tab-separated text, as "Ergebnisse kopieren"
    // puts them on the clipboard.
    QString results_text(presentation::Family family) const;
    tools::LevelWindow* level_window();
    tools::SplitterPriceWindow* splitter_price_window();
    tools::SelectionWindow* selection_window();
    tools::SpectraWindow* spectra_window();
    tools::HelpWindow* help_window();

    // A catalogue silencer of the selection by requirement becomes its
    // panel's choice, as if its sizes had been picked from the panel's
    // lists, and the window recalculates.
    void take_candidate(const calc::Candidate& candidate);
    // A size double-clicked in the proposal: taken over as a candidate is,
    // where the panel's lists hold it; otherwise the user is told.
    void take_proposal(const calc::Candidate& size);

    // The open project: its positions, files and the Projekt menu.
    ProjectController& project() { return *project_; }
    // At the start, once the window is shown: a recovery file that a run
    // which did not end cleanly left behind is offered for restoring.
    void offer_recovery();

    // The interface's language: the one given (`silencer --language`) or
    // else the one the settings keep. German needs nothing: the window is
    // made in German.
    void start_language(std::optional<ui::Language> given);
    // "Sprache" › "Deutsch" / "English": switches at once and is kept.
    void choose_language(ui::Language language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Unsaved changes of the project are saved or discarded first, or the
    // window stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window.
    void build_menus();
    void build_top_row(QWidget* central);
    void build_panels(QWidget* central);
    void connect_panel(Panel* panel);
    void build_other_windows();
    void build_panel_menus();
    void collect_text_widgets();
    void set_tooltips();
    void build_language_menu(QMenuBar* bar);
    // After a switch of the language: every computed text anew.
    void rewrite_texts();

    // The settings kept between runs (app/settings.hpp).
    void reset_settings();
    void restore_geometry();
    void remember_energy();
    void show_limits();
    void remember_limits();
    void store_settings(const std::function<void(QSettings&)>& write);

    // Connects a user action: it runs guarded, so that nothing it throws
    // leaves the event handler.
    template <class Sender, class Signal, class F>
    void on(Sender* sender, Signal signal, F action) {
        connect(sender, signal, this, [this, action] { widgets::guarded(dialogs_, this, action); });
    }

    // Handlers.
    void volume_flow_changed();
    bool volume_flow_key(QKeyEvent* e);
    void size_list_picked(QComboBox* list);
    void hide_free_entry(QComboBox* list);
    void free_edit_changed(QLineEdit* edit);
    void toggle_internal_mode();
    void show_free_entry(FreeEntry entry);
    QLineEdit* free_entry_field(FreeEntry entry) const;
    void open_variable_panel();
    void close_variable_panel();
    void show_proposal();
    void open_link(const widgets::WebLink& link);
    void copy_results(presentation::Family family);
    void focus_volume_flow();
    bool handle_key(QObject* watched, QKeyEvent* key);

    // Running a recalculation; copying what it wrote into the widgets.
    bool run(presentation::Steps steps);
    void sync();
    void update_variable_panel_view();
    void fit_to_screen(int wanted_height);
    void centre_on_screen();
    QList<ShownInput> shown_inputs(presentation::Family family) const;

    // What the project asks of the window.
    project::Json panel_object(presentation::Family family) const override;
    void load_inputs(const PanelInputs& inputs) override;
    QPrinter& project_printer() override { return printer(); }
    print::PrintOptions project_print_options() const override;
    void dock_shown_or_hidden() override;
    // Sets a size from its list, or types it into its free entry where the
    // list does not hold it.
    void set_size(QComboBox* list, QLineEdit* free_entry, FreeEntry entry, int index, std::optional<double> free);

    widgets::Dialogs& dialogs_;
    // The settings as read at the start and changed since.
    StoredSettings stored_;
    Printing* printing_;
    widgets::UrlOpener* opener_;
    WindowModel model_;
    std::unique_ptr<QPrinter> printer_;  // made at the first print
    QPrinter& printer();

    // Flags of the hidden features.
    HiddenFeatures hidden_;
    bool shown_once_ = false;
    // The page's height as the window last fitted it (menu included).
    int wanted_height_ = 0;

    ProjectController* project_ = nullptr;

    // The panels sit on one page of fixed size; the window scrolls it where
    // the screen is smaller.
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;

    // The volume flow and the four family panels.
    QLineEdit* edit_vol_ = nullptr;
    SplitterPanel* splitter_ = nullptr;
    CylinderPanel* dmq_ = nullptr;
    CylinderPanel* dmqk_ = nullptr;
    VariablePanel* variable_ = nullptr;
    std::vector<QLineEdit*> number_fields_;
    std::vector<QWidget*> enter_chain_;

    // Beside the variable panel: the small image that opens it, its warnings.
    QWidget* image_blxv_ = nullptr;
    std::vector<QWidget*> gap_check_labels_;
    std::vector<QWidget*> gap_width_labels_;
    // The variable sheet's menu entries, which follow its print buttons.
    std::vector<QAction*> blxv_print_actions_;

    // Internal-mode elements.
    std::vector<QWidget*> installation_labels_;
    QAction* kulissenpreis_action_ = nullptr;
    // "Deutsch" and "English", checked as the interface speaks.
    QAction* german_action_ = nullptr;
    QAction* english_action_ = nullptr;
    QMenu* my_calc_ = nullptr;

    // Where each result text goes (a label or a band field).
    std::array<QWidget*, presentation::text_count> text_widgets_{};
    // The text each label was given last (labels are never typed into).
    std::array<std::optional<std::string>, presentation::text_count> copied_texts_{};

    // The other windows.
    tools::ProposalWindow* proposal_ = nullptr;
    tools::StudyWindow* study_ = nullptr;
    PrintOptionsDialog* print_options_ = nullptr;
    tools::LevelWindow* level_window_ = nullptr;
    tools::SplitterPriceWindow* splitter_price_window_ = nullptr;
    tools::SelectionWindow* selection_ = nullptr;
    tools::SpectraWindow* spectra_ = nullptr;
    tools::HelpWindow* help_ = nullptr;
};

}  // namespace app
