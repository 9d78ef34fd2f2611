// The main window "Schalldämpfer aus Kunststoff": the volume flow, one panel
// per silencer family with its sizes and results, the proposal button, the
// menus, and the hidden features for the maker's staff. The window only
// reads its controls, hands them to the calculation engine and copies the
// engine's texts back; no formula lives here.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

#include "app/hidden_features.hpp"
#include "app/messages.hpp"
#include "app/printing.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/links.hpp"
#include "calc/engine.hpp"
#include "print/datasheet.hpp"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QDialog;
class QPrinter;

namespace tools {
class LevelWindow;
class ProposalWindow;
class SplitterPriceWindow;
class StudyWindow;
}  // namespace tools

namespace app {

class ClickLabel;
class HotArea;
class PrintOptionsDialog;

inline const char* const version_text = "Version 17.1";

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` shows every box, `printing` chooses printers and files and
    // `opener` opens web addresses (the platform's own when null); all must
    // outlive the window.
    explicit MainWindow(Dialogs& dialogs, Printing* printing = nullptr, UrlOpener* opener = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up calculation of the three catalog families (the proposal
    // grids and the variable panel follow with the first input change).
    void start();

    // Every input change ends here: the three proposal grids, then the four
    // families. Returns false when a calculation failed (its message was
    // shown and the texts written before it stay).
    bool recalc_all();

    const calc::Engine& engine() const { return engine_; }
    // What the controls select right now, as the calculation reads it.
    calc::Selection read_selection() const;
    bool internal_mode() const { return hidden_.internal_mode(); }

    tools::ProposalWindow* proposal_window() const { return proposal_; }
    tools::StudyWindow* study_window() const { return study_; }
    PrintOptionsDialog* print_options_window() const { return print_options_; }

    // Where a datasheet goes.
    enum class Output { printer, preview, pdf };
    // Prints one datasheet of the records as the last calculation left them;
    // the variable panel's band fields are read first, for every kind. A
    // family whose last calculation failed, or that was never calculated,
    // is refused with a message: its record belongs to other inputs.
    void print_datasheet(print::Kind kind, Output output);
    // A panel's results as tab-separated text, as "Ergebnisse kopieren"
    // puts them on the clipboard.
    QString results_text(calc::Family family) const;
    tools::LevelWindow* level_window() const { return level_window_; }
    tools::SplitterPriceWindow* splitter_price_window() const { return splitter_price_window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building the window.
    void build_menus();
    void build_top_row(QWidget* central);
    void build_splitter_panel(QWidget* central);
    void splitter_cost_boxes(QWidget* box, const QString& sfx, int top, int height, int row_step);
    QPushButton* print_buttons(QWidget* box, const char* family, const char* english, int top, print::Kind de,
                               print::Kind en);
    void build_cylinder_panel(QWidget* central, bool pod);
    void build_variable_panel(QWidget* central);
    void build_other_windows();
    void build_panel_menus();
    void collect_text_widgets();

    // Connects a user action: it runs guarded, so that nothing it throws
    // leaves the event handler.
    template <class Sender, class Signal, class F>
    void on(Sender* sender, Signal signal, F action) {
        connect(sender, signal, this, [this, action] { guarded(dialogs_, this, action); });
    }

    // Handlers.
    void volume_flow_changed();
    bool volume_flow_key(QKeyEvent* e);
    void splitter_variant_clicked();
    void size_list_picked(QComboBox* list);
    void free_edit_changed(QLineEdit* edit);
    void toggle_internal_mode();
    void arm_free_edit(QLineEdit* edit);
    void show_free_edit(QLineEdit* edit);
    void open_variable_panel();
    void close_variable_panel();
    void show_proposal();
    void open_link(const WebLink& link);
    void copy_results(calc::Family family);
    void focus_volume_flow();
    bool handle_key(QObject* watched, QKeyEvent* key);

    // Running the engine and copying its results into the widgets.
    template <class F>
    bool run(F&& step);
    void sync();
    void update_variable_panel_view();
    void fit_to_screen(int wanted_height);
    void centre_on_screen();
    QList<ShownInput> shown_inputs(calc::Family family) const;
    void fill_width_list(int variant);

    Dialogs& dialogs_;
    Printing* printing_;
    UrlOpener* opener_;
    calc::Engine engine_;
    std::unique_ptr<QPrinter> printer_;

    // Flags of the hidden features.
    HiddenFeatures hidden_;
    bool shown_once_ = false;
    // The pod length last warned about: the warning comes once per value.
    std::optional<double> warned_dmqk_length_;

    // The panels sit on one page of fixed size; the window scrolls it where
    // the screen is smaller.
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;

    // Inputs.
    QLineEdit* edit_vol_ = nullptr;
    QButtonGroup* blx_typ_ = nullptr;
    QButtonGroup* dmq_typ_ = nullptr;
    QButtonGroup* blxv_typ_ = nullptr;
    QComboBox* combo_b_blx_ = nullptr;
    QComboBox* combo_h_blx_ = nullptr;
    QComboBox* combo_l_blx_ = nullptr;
    QComboBox* combo_dn_dmq_ = nullptr;
    QComboBox* combo_l_dmq_ = nullptr;
    QComboBox* combo_dn_dmqk_ = nullptr;
    QComboBox* combo_l_dmqk_ = nullptr;
    QLineEdit* edit_h_blx_ = nullptr;
    QLineEdit* edit_l_blx_ = nullptr;
    QLineEdit* edit_l_dmq_ = nullptr;
    QLineEdit* edit_l_dmqk_ = nullptr;
    QLineEdit* edit_b_blxv_ = nullptr;
    QLineEdit* edit_h_blxv_ = nullptr;
    QLineEdit* edit_l_blxv_ = nullptr;
    QLineEdit* edit_n_kulv_ = nullptr;
    std::vector<QLineEdit*> number_fields_;
    std::vector<QWidget*> enter_chain_;

    // Variable panel and its warnings.
    QGroupBox* box_blxv_ = nullptr;
    QWidget* image_blxv_ = nullptr;
    std::vector<QWidget*> blxv_results_;
    std::vector<QWidget*> gap_check_labels_;
    std::vector<QWidget*> gap_width_labels_;
    QPushButton* drucken_blxv_de_ = nullptr;
    QPushButton* drucken_blxv_en_ = nullptr;
    // Every way to print the variable sheet: buttons and menu entries.
    std::vector<QAction*> blxv_print_actions_;
    QPushButton* pdf_blxv_ = nullptr;

    // Internal-mode elements.
    std::vector<QWidget*> montage_labels_;
    QAction* kulissenpreis_action_ = nullptr;
    QMenu* my_calc_ = nullptr;

    // Where each result text goes (a label or a band field).
    std::array<QWidget*, calc::text_count> text_widgets_{};

    // The other windows.
    tools::ProposalWindow* proposal_ = nullptr;
    tools::StudyWindow* study_ = nullptr;
    PrintOptionsDialog* print_options_ = nullptr;
    tools::LevelWindow* level_window_ = nullptr;
    tools::SplitterPriceWindow* splitter_price_window_ = nullptr;
};

}  // namespace app
