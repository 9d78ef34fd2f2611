// SPDX-License-Identifier: MIT
#include "app/mainwindow.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <span>
#include <stdexcept>

#include "app/print_options_dialog.hpp"
#include "app/settings.hpp"
#include "presentation/tooltips.hpp"
#include "tools/level_window.hpp"
#include "tools/help_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/selection_window.hpp"
#include "tools/spectra_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"
#include "widgets/clickable.hpp"
#include "widgets/drawings.hpp"
#include "widgets/input_widgets.hpp"
#include "app/cylinder_panel.hpp"
#include "app/panel_parts.hpp"
#include "app/splitter_panel.hpp"
#include "app/variable_panel.hpp"
#include "print/pdf_export.hpp"
#include "print/qpainter_canvas.hpp"
#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "calc/selection.hpp"
#include "widgets/group_box.hpp"
#include "widgets/result_label.hpp"
#include "widgets/tool_window.hpp"

namespace app {

using namespace widgets;

using namespace parts;

namespace {

constexpr int window_width = 990;
constexpr int window_height = 695;
constexpr int window_height_with_variable_panel = 1000;

}  // namespace

namespace {
Printing platform_printing;
UrlOpener platform_opener;
}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, Printing* printing, UrlOpener* opener, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), printing_(printing ? printing : &platform_printing),
      opener_(opener ? opener : &platform_opener) {
    setObjectName("Form1");
    // What the last run left: read once, here.
    stored_ = settings::read();
    // The title names the open project as well; the project sets it.

    // The panels keep their fixed layout on a page; where the screen is
    // smaller than the window would be, the page scrolls.
    scroll_ = named(new QScrollArea(this), "scroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    auto* central = named(new QWidget, "central");
    page_ = central;
    scroll_->setWidget(central);
    setCentralWidget(scroll_);

    build_menus();
    build_top_row(central);
    build_panels(central);

    auto* version = label(central, "Label17", version_text, 780, 604, 200);
    version->setAlignment(Qt::AlignRight);

    build_other_windows();
    collect_text_widgets();
    set_tooltips();
    // Typed and pasted text alike pass the number rule.
    for (QLineEdit* e : number_fields_) e->setValidator(new NumberValidator(e));
    build_panel_menus();
    fit_to_screen(window_height);

    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] { rewrite_texts(); });
    // The model reports; the window shows.
    connect(&model_, &WindowModel::texts_written, this, [this] { sync(); });
    connect(&model_, &WindowModel::failed, this, [this](const QString& message) { dialogs_.error(this, message); });
    connect(&model_, &WindowModel::pod_length_warning, this,
            [this] { dialogs_.stop_warning(this, ui::tr("Warnung"), ui::tr(presentation::pod_length_warning_text)); });
}

// A project output still running ends before the printer it may be
// feeding goes with the window's members.
MainWindow::~MainWindow() {
    if (project_) project_->cancel_output();
}

// Made at the first print: a printer asks the print system for its
// destinations, which the start of the window does not need to wait for.
QPrinter& MainWindow::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// ---------------------------------------------------------------------------
// Building

void MainWindow::build_menus() {
    QMenuBar* bar = menuBar();

    QMenu* datei = named(bar->addMenu(u8("&Datei")), "Datei1");
    QAction* setup = named(datei->addAction(u8("Drucker &einrichten")), "Druckereinrichten1");
    on(setup, &QAction::triggered, [this] { printing_->setup(this, printer()); });  // result not used
    QAction* auswahl = named(datei->addAction(u8("Druck&auswahl")), "Druckbild_form");
    on(auswahl, &QAction::triggered, [this] { print_options_->exec(); });

    // The eight sheets, German first. Preview and PDF offer all of them;
    // the print menu the fixed kinds (the variable ones have their buttons),
    // under the object names of their own.
    struct Entry {
        const char* name;
        const char* text;
        print::Kind kind;
        const char* print_name;  // nullptr: not in the print menu
    };
    static constexpr Entry kinds[] = {
        {"blx_de", "Kulissenschalldämpfer BLX", print::Kind::blx_de, "KulissenschalldmpferBLX1"},
        {"blxv_de", "Kulissenschalldämpfer variabel BLX", print::Kind::blxv_de, nullptr},
        {"dmq_de", "Rohrschalldämpfer DMQ", print::Kind::dmq_de, "RohrschalldmpferDMQ1"},
        {"dmqk_de", "Rohrschalldämpfer mit Kern DMQ-K", print::Kind::dmqk_de, "RohrschalldmpfermitKernDMQK1"},
        {"blx_en", "attenuator with splitters BLX", print::Kind::blx_en, "attenuatorwithsplittersBLX1"},
        {"blxv_en", "variable attenuator with splitters BLX", print::Kind::blxv_en, nullptr},
        {"dmq_en", "cylindrical attenuator DMQ", print::Kind::dmq_en, "cylindricalattenuatorDMQ1"},
        {"dmqk_en", "cylindrical attenuator with pod DMQ-K", print::Kind::dmqk_en, "cylindricalattenuatorwithpodDMQK1"},
    };
    auto add_entries = [this](QMenu* menu, Output out, const char* prefix) {
        for (const Entry& e : kinds) {
            if (out == Output::printer && !e.print_name) continue;
            if (e.kind == print::Kind::blx_en) menu->addSeparator();  // the English sheets below
            QAction* a = menu->addAction(u8(e.text));
            a->setObjectName(out == Output::printer ? QString(e.print_name) : QString(prefix) + e.name);
            // In English the German sheets say that they are German; the
            // family names alone would read like the English sheets below.
            if (!print::is_english(e.kind)) ui::set_text_sense(a, "German datasheet");
            if (print::is_variable(e.kind)) blxv_print_actions_.push_back(a);
            on(a, &QAction::triggered, [this, kind = e.kind, out] { print_datasheet(kind, out); });
        }
    };
    add_entries(named(datei->addMenu(u8("&Drucken")), "Drucken1"), Output::printer, "");
    add_entries(named(datei->addMenu(u8("Druck&vorschau")), "Druckvorschau1"), Output::preview, "preview_");
    add_entries(named(datei->addMenu(u8("Als PDF &speichern…")), "AlsPDF1"), Output::pdf, "pdf_");
    QAction* reset = named(datei->addAction(u8("Einstellungen &zurücksetzen")), "einstellungen_zuruecksetzen");
    on(reset, &QAction::triggered, [this] { reset_settings(); });
    QAction* ende = named(datei->addAction(u8("&Beenden")), "ende");
    connect(ende, &QAction::triggered, this, &QWidget::close);

    // The project's menu follows Datei.
    project_ = new ProjectController(*this, *this, dialogs_, *printing_);
    project_->build_menu(bar);

    QMenu* berechnungen = named(bar->addMenu(u8("&Berechnungen")), "Berechnungen1");
    kulissenpreis_action_ = named(berechnungen->addAction(u8("&Kulissenpreis")), "Kulissenpreis1");
    kulissenpreis_action_->setEnabled(false);
    on(kulissenpreis_action_, &QAction::triggered, [this] { splitter_price_window()->show(); });
    QAction* peg = named(berechnungen->addAction(u8("&Pegeladdition")), "Pegeladdition1");
    on(peg, &QAction::triggered, [this] { level_window()->open(); });
    QAction* ausbreitung = named(berechnungen->addAction(u8("(Schallausbreitung)")), "ausbreitung1");
    ausbreitung->setEnabled(false);
    berechnungen->addSeparator();
    QAction* auslegung = named(berechnungen->addAction(u8("&Auslegung nach Anforderung…")), "Auslegung1");
    on(auslegung, &QAction::triggered, [this] { selection_window()->open(edit_vol_->text()); });
    QAction* spektren = named(berechnungen->addAction(u8("&Spektren vergleichen")), "Spektren1");
    on(spektren, &QAction::triggered, [this] { spectra_window()->open(); });

    QMenu* internet = named(bar->addMenu(u8("&Internet")), "tervanikde1");
    for (const WebLink& link : web_links)
        on(named(internet->addAction(u8(link.caption)), link.name), &QAction::triggered,
           [this, &link] { open_link(link); });

    build_language_menu(bar);

    QMenu* info = named(bar->addMenu(u8("INF&O")), "Info1");
    QAction* version = named(info->addAction(u8(version_text)), "Version");
    version->setEnabled(false);
    QAction* hilfe = named(info->addAction(u8("&Hilfe")), "Hilfe1");
    hilfe->setShortcut(QKeySequence::HelpContents);  // F1
    hilfe->setShortcutContext(Qt::ApplicationShortcut);
    on(hilfe, &QAction::triggered, [this] { help_window()->open(); });

    my_calc_ = named(bar->addMenu(u8("meine Rechnungen")), "my_calc");
    my_calc_->menuAction()->setVisible(false);
    QAction* studie = named(my_calc_->addAction(u8("Studie Lw-DMQ")), "StudieLwDMQ1");
    on(studie, &QAction::triggered, [this] { study_window()->show(); });
}

// The languages are named in their own words, in either interface.
void MainWindow::build_language_menu(QMenuBar* bar) {
    QMenu* sprache = named(bar->addMenu(u8("Sp&rache")), "Sprache1");
    auto* group = new QActionGroup(sprache);
    german_action_ = named(sprache->addAction(QStringLiteral("Deutsch")), "Sprache_de");
    english_action_ = named(sprache->addAction(QStringLiteral("English")), "Sprache_en");
    for (QAction* a : {german_action_, english_action_}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    german_action_->setChecked(true);
    on(german_action_, &QAction::triggered, [this] { choose_language(ui::Language::german); });
    on(english_action_, &QAction::triggered, [this] { choose_language(ui::Language::english); });
}

void MainWindow::start_language(std::optional<ui::Language> given) {
    const ui::Language language = given.value_or(stored_.language);
    if (language == ui::language()) return;
    ui::set_language(language);
}

void MainWindow::choose_language(ui::Language language) {
    stored_.language = language;
    store_settings([language](QSettings& s) { settings::write_language(s, language); });
    if (language != ui::language()) ui::set_language(language);
}

// The computed texts were written in the language before the switch: all
// of them again, the proposal and the tool windows follow their own way.
void MainWindow::rewrite_texts() {
    german_action_->setChecked(!ui::english());
    english_action_->setChecked(ui::english());
    for (int i = 0; i < presentation::text_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QWidget* w = text_widgets_[k];
        if (!w) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A band field holds what was typed or computed last: only its
            // decimal mark changes.
            ui::convert_decimal_mark(e);
            continue;
        }
        // A label shows what was copied to it last, if anything.
        if (!copied_texts_[k]) continue;
        if (auto* result = dynamic_cast<widgets::ResultLabel*>(w)) result->show_text(ui::shown(*copied_texts_[k]));
        else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(ui::shown(*copied_texts_[k]));
    }
    if (proposal_) proposal_->show_proposal(engine().proposal_grids, engine().proposal);
}

void MainWindow::build_top_row(QWidget* central) {
    label(central, "Label8", "Objekt:", 8, 12);
    auto* objekt = named(new QLineEdit(central), "edit_objekt");
    objekt->setGeometry(52, 9, 250, 21);

    auto* flow_box = named(new widgets::GroupBox(central), "GroupBox4");
    flow_box->setGeometry(326, 2, 300, 38);
    auto* flow_caption = click_label(flow_box, "Volumenstrom", "Volumenstrom", 10, 14);
    edit_vol_ = number_edit(flow_box, "Edit_vol", "5000", 110, 10, 90);
    edit_vol_->setAlignment(Qt::AlignRight);
    auto* unit = click_label(flow_box, "Label13", "m³/h", 208, 14);
    on(edit_vol_, &QLineEdit::textChanged, [this] { volume_flow_changed(); });
    edit_vol_->installEventFilter(this);
    number_fields_.push_back(edit_vol_);

    // The study menu: "Volumenstrom" first, then "m³/h".
    on(flow_caption, &ClickLabel::doubleClicked, [this] { hidden_.flow_caption(); });
    on(unit, &ClickLabel::doubleClicked, [this] {
        if (hidden_.unit_caption()) my_calc_->menuAction()->setVisible(true);
    });

    auto* vorschlag = button(central, "Vorschlag_Button", "&Vorschlag", QRect(680, 2, 75, 20));
    on(vorschlag, &QPushButton::clicked, [this] { show_proposal(); });
    auto* close = button(central, "vorschlag_close", "&close", QRect(680, 23, 75, 20));
    on(close, &QPushButton::clicked, [this] {
        if (proposal_) proposal_->hide();
    });

    auto* logo = named(new LogoBars(central), "Image3");
    logo->move(window_width - logo->width() - 8, 2);
    auto* bars = logo->findChild<HotArea*>("balkenbild");
    on(bars, &HotArea::doubleClicked, [this] { toggle_internal_mode(); });
}

void MainWindow::build_panels(QWidget* central) {
    splitter_ = new SplitterPanel(central);
    dmq_ = new CylinderPanel(central, false);
    dmqk_ = new CylinderPanel(central, true);

    auto* image = new SmallSplitterImage(central);
    image->setObjectName("Image_blxv");
    image->move(135, 600);
    image_blxv_ = image;
    on(image, &SmallSplitterImage::doubleClicked, [this] {
        if (hidden_.small_image()) open_variable_panel();
    });
    variable_ = new VariablePanel(central);

    for (Panel* p : {static_cast<Panel*>(splitter_), static_cast<Panel*>(dmq_), static_cast<Panel*>(dmqk_),
                     static_cast<Panel*>(variable_)})
        connect_panel(p);
    // The model holds what the panels select; each panel reports its
    // changes before it asks for a recalculation.
    connect(splitter_, &Panel::selection_changed, this, [this] { model_.select(splitter_->selection()); });
    connect(dmq_, &Panel::selection_changed, this, [this] { model_.select(dmq_->dmq_selection()); });
    connect(dmqk_, &Panel::selection_changed, this, [this] { model_.select(dmqk_->pod_selection()); });
    connect(variable_, &Panel::selection_changed, this, [this] { model_.select(variable_->selection()); });
    presentation::Selection start;
    start.volume_flow = ui::core_text(edit_vol_->text());
    start.blx = splitter_->selection();
    start.dmq = dmq_->dmq_selection();
    start.dmqk = dmqk_->pod_selection();
    start.blxv = variable_->selection();
    model_.select(start);
    // The gaps of the splitter drawing start the variable panel's gesture.
    connect(splitter_, &SplitterPanel::gap_double_clicked, this, [this](bool right) {
        guarded(dialogs_, this, [&] {
            if (!right) {
                hidden_.left_gap();
            } else if (hidden_.right_gap()) {
                image_blxv_->setCursor(Qt::PointingHandCursor);
            }
        });
    });
    on(variable_, &VariablePanel::close_requested, [this] { close_variable_panel(); });
    splitter_->print_de()->installEventFilter(this);
    variable_->print_de()->installEventFilter(this);

    // Warnings of the variable panel, in the main window beside it.
    gap_check_labels_.push_back(warning_label(central, "Label18", presentation::blxv_gap_check_texts[0], 330, 610));
    gap_check_labels_.push_back(warning_label(central, "Label19", presentation::blxv_gap_check_texts[1], 330, 628));
    int y = 660;
    for (auto [name, text] : {std::pair{"Label20", "maximale Spaltweite:"}, std::pair{"Label22", "  BLX 100 --> 100 mm"},
                              std::pair{"Label23", "  BLX 200 --> 260 mm"}, std::pair{"Label24", "  BLX 240 --> 260 mm"},
                              std::pair{"Label25", "  BLX 300 --> 260 mm"},
                              std::pair{"Label27", "Bei größeren Spaltweiten können durch die"},
                              std::pair{"Label28", "Interpolationen irreale Dämpfungswerte auftreten!"}}) {
        gap_width_labels_.push_back(warning_label(central, name, text, 330, y));
        y += 18;
    }

    enter_chain_ = {splitter_->width_list(), splitter_->height_list(), splitter_->length_list(),
                    dmq_->diameter_list(),   dmq_->length_list(),      dmqk_->diameter_list(),
                    dmqk_->length_list(),    edit_vol_};
    for (QWidget* w : enter_chain_)
        if (w != edit_vol_) w->installEventFilter(this);
}

// What a panel reports becomes the window's action, guarded like every
// other user action.
void MainWindow::connect_panel(Panel* panel) {
    on(panel, &Panel::recalculation_wanted, [this] { recalc_all(); });
    connect(panel, &Panel::size_picked, this,
            [this](QComboBox* list) { guarded(dialogs_, this, [&] { size_list_picked(list); }); });
    connect(panel, &Panel::number_edited, this,
            [this](QLineEdit* field) { guarded(dialogs_, this, [&] { free_edit_changed(field); }); });
    connect(panel, &Panel::free_entry_armed, this,
            [this](FreeEntry entry) { guarded(dialogs_, this, [&] { hidden_.arm(entry); }); });
    connect(panel, &Panel::free_entry_wanted, this,
            [this](FreeEntry entry) { guarded(dialogs_, this, [&] { show_free_entry(entry); }); });
    connect(panel, &Panel::print_requested, this, [this](print::Kind kind, PrintOutput output) {
        guarded(dialogs_, this, [&] { print_datasheet(kind, output); });
    });
    for (QLineEdit* e : panel->number_fields()) number_fields_.push_back(e);
    for (QWidget* w : panel->installation_labels()) installation_labels_.push_back(w);
}

// The print options go with every print; the tool windows are made when
// they are first wanted, so that the start does not wait for them.
void MainWindow::build_other_windows() {
    print_options_ = new PrintOptionsDialog(this);
    print_options_->hide();
    print_options_->set_company_and_date(stored_.print_company, stored_.print_date);
    on(print_options_, &PrintOptionsDialog::company_or_date_changed, [this] {
        const print::PrintOptions o = print_options_->options();
        stored_.print_company = o.company;
        stored_.print_date = o.datumdruck;
        store_settings([&o](QSettings& s) { settings::write_print_options(s, o.company, o.datumdruck); });
    });
}

// Every input and result of the panels and the top row says what it is
// and in which unit (presentation/tooltips.cpp).
void MainWindow::set_tooltips() {
    for (QWidget* w : page_->findChildren<QWidget*>()) {
        const QByteArray name = w->objectName().toUtf8();
        if (name.isEmpty()) continue;
        if (const char* text = presentation::tooltip(std::string_view(name.constData(), name.size())))
            w->setToolTip(u8(text));
    }
}

// Language, print options, energy assumptions, plausibility limits, window
// place and size and the recent projects go back to how a first start has
// them; nothing else changes.
void MainWindow::reset_settings() {
    if (!dialogs_.ask_yes_no(this, ui::tr("Sollen alle gespeicherten Einstellungen (Sprache, Druckauswahl, "
                                          "Energieannahmen und Plausibilitätsgrenzen der Auslegung, Fenstergröße "
                                          "und -position, zuletzt geöffnete Projekte und Dateiordner) auf die "
                                          "Vorgaben zurückgesetzt werden?")))
        return;
    {
        QSettings s = settings::open();
        settings::clear(s);
        if (!settings::write_now(s))
            dialogs_.error(this, ui::tr("Die Einstellungen konnten nicht zurückgesetzt werden: Die Einstellungsdatei "
                                        "„%1“ kann nicht geschrieben werden.")
                                     .arg(s.fileName()));
    }
    stored_ = StoredSettings{};
    if (ui::english()) ui::set_language(ui::Language::german);
    {
        const QSignalBlocker quiet(print_options_);
        print_options_->set_company_and_date(stored_.print_company, stored_.print_date);
    }
    if (selection_) {
        selection_->set_energy(stored_.energy);
        show_limits();
    }
    if (isMaximized() || isFullScreen()) showNormal();
    fit_to_screen(wanted_height_ > 0 ? wanted_height_ : window_height);
}

// The place and size of the last run, moved and shrunk onto the screen the
// window lands on.
void MainWindow::restore_geometry() {
    if (!stored_.window_geometry) return;
    const QRect wanted = *stored_.window_geometry;
    const QScreen* s = QGuiApplication::screenAt(wanted.center());
    if (!s) s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // The frame must fit as well: as the window manager has told it, or
    // estimated before it has.
    const QMargins margins = widgets::frame_margins(this);
    const QRect frame = settings::clamped(wanted + margins, s->availableGeometry());
    if (frame == wanted + margins) {
        // Room enough: the inner window exactly where it was, as the
        // window manager then keeps it (no creeping by an estimated frame).
        setGeometry(wanted);
        return;
    }
    resize(frame.size().shrunkBy(margins));
    // Moved onto this screen: placed by its frame, which the window
    // manager then puts there, title bar and all, not above the edge.
    move(frame.topLeft());
}

// A setting written at once; a file that cannot be written is said once
// (settings::save).
void MainWindow::store_settings(const std::function<void(QSettings&)>& write) {
    QSettings s = settings::open();
    write(s);
    if (const QString problem = settings::save(s); !problem.isEmpty()) dialogs_.error(this, problem);
}

void MainWindow::remember_energy() {
    const tools::SelectionWindow::EnergyFields f = selection_->energy_fields();
    calc::acoustics::EnergyAssumptions& e = stored_.energy;
    if (f.efficiency && settings::valid_efficiency(*f.efficiency)) e.efficiency = *f.efficiency;
    if (f.hours && settings::valid_hours(*f.hours)) e.hours_per_year = *f.hours;
    if (f.price && settings::valid_price(*f.price)) e.price_per_kwh = *f.price;
    store_settings([&e](QSettings& s) { settings::write_energy(s, e); });
}

void MainWindow::show_limits() {
    const PlausibilityLimits& l = stored_.limits;
    selection_->set_limits(l.pressure_loss, l.inlet_velocity, l.gap_velocity);
}

// An emptied field lifts its limit, and that is kept as well; a text that
// is no usable limit keeps the last good value.
void MainWindow::remember_limits() {
    const tools::SelectionWindow::LimitFields f = selection_->limit_fields();
    PlausibilityLimits& l = stored_.limits;
    auto take = [](const tools::SelectionWindow::LimitField& field, std::optional<double>& kept) {
        if (field.empty) kept.reset();
        else if (field.value && settings::valid_limit(*field.value)) kept = *field.value;
    };
    take(f.pressure_loss, l.pressure_loss);
    take(f.inlet_velocity, l.inlet_velocity);
    take(f.gap_velocity, l.gap_velocity);
    store_settings([&l](QSettings& s) { settings::write_limits(s, l); });
}

tools::ProposalWindow* MainWindow::proposal_window() {
    if (!proposal_) {
        proposal_ = new tools::ProposalWindow(this);
        proposal_->hide();
        proposal_->show_proposal(engine().proposal_grids, engine().proposal);
        connect(proposal_, &tools::ProposalWindow::size_wanted, this,
                [this](const calc::Candidate& c) { guarded(dialogs_, this, [&] { take_proposal(c); }); });
    }
    return proposal_;
}

tools::StudyWindow* MainWindow::study_window() {
    if (!study_) {
        study_ = new tools::StudyWindow(this);
        study_->hide();
        // Its result fields show what the calculation last wrote.
        for (int i = 0; i < presentation::text_count; ++i) {
            const auto id = static_cast<presentation::TextId>(i);
            auto* field = study_->findChild<QLabel*>(presentation::text_name(id));
            if (!field) continue;
            const auto k = static_cast<std::size_t>(i);
            text_widgets_[k] = field;
            copied_texts_[k] = engine().texts[id];
            field->setText(ui::shown(*copied_texts_[k]));
        }
    }
    return study_;
}

tools::LevelWindow* MainWindow::level_window() {
    if (!level_window_) {
        level_window_ = new tools::LevelWindow(dialogs_, this);
        level_window_->hide();
    }
    return level_window_;
}

tools::SplitterPriceWindow* MainWindow::splitter_price_window() {
    if (!splitter_price_window_) {
        splitter_price_window_ = new tools::SplitterPriceWindow(dialogs_, this);
        splitter_price_window_->hide();
    }
    return splitter_price_window_;
}

tools::SelectionWindow* MainWindow::selection_window() {
    if (!selection_) {
        selection_ = new tools::SelectionWindow(dialogs_, internal_mode(), this);
        selection_->hide();
        selection_->set_energy(stored_.energy);
        show_limits();
        connect(selection_, &tools::SelectionWindow::energy_edited, this,
                [this] { guarded(dialogs_, this, [this] { remember_energy(); }); });
        connect(selection_, &tools::SelectionWindow::limits_edited, this,
                [this] { guarded(dialogs_, this, [this] { remember_limits(); }); });
        connect(selection_, &tools::SelectionWindow::take_over_wanted, this,
                [this](const calc::Candidate& c) { guarded(dialogs_, this, [&] { take_candidate(c); }); });
        connect(selection_, &tools::SelectionWindow::position_wanted, this,
                [this](const calc::Candidate& c, double flow, const calc::Requirement& r) {
                    guarded(dialogs_, this, [&] { project_->take_over(c, flow, r); });
                });
    }
    return selection_;
}

tools::HelpWindow* MainWindow::help_window() {
    if (!help_) {
        help_ = new tools::HelpWindow(this);
        help_->hide();
    }
    return help_;
}

tools::SpectraWindow* MainWindow::spectra_window() {
    if (!spectra_) {
        spectra_ = new tools::SpectraWindow(engine(), variable_, this);
        spectra_->hide();
        // Every recalculation redraws it; hidden, it returns at once.
        connect(&model_, &WindowModel::texts_written, spectra_,
                [this] { guarded(dialogs_, this, [this] { spectra_->refresh(); }); });
    }
    return spectra_;
}

// Each panel's context menu copies its results; its inner boxes are named
// for themselves, so that a screen reader does not hear the panel's name
// again in each of them.
void MainWindow::build_panel_menus() {
    using presentation::Family;
    for (const auto& [box, panel_family] : {std::pair<Panel*, Family>{splitter_, Family::blx}, {dmq_, Family::dmq},
                                            {dmqk_, Family::dmqk}, {variable_, Family::blxv}}) {
        const Family family = panel_family;  // a lambda captures a variable, not a structured binding (clang 14)
        auto* copy = new QAction(u8(copy_results_text), box);
        copy->setObjectName("copy_" + box->objectName());
        box->addAction(copy);
        box->setContextMenuPolicy(Qt::ActionsContextMenu);
        on(copy, &QAction::triggered, [this, family] { copy_results(family); });
        auto* take_over = new QAction(u8("Als Position übernehmen"), box);
        take_over->setObjectName("position_" + box->objectName());
        box->addAction(take_over);
        on(take_over, &QAction::triggered, [this, family] { project_->take_over(family); });
        box->setAccessibleName(box->title().trimmed());
        for (QGroupBox* inner : box->findChildren<QGroupBox*>()) {
            inner->setAccessibleName(inner->title().trimmed());
            inner->setAccessibleDescription(box->title().trimmed());
        }
    }
}

namespace {

// Every named widget below `parent`, each name with the widget that
// findChild would find for it: a parent's own children before their
// children, the first of equal names kept.
void index_named_widgets(const QObject* parent, QHash<QString, QWidget*>& out) {
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty() && !out.contains(w->objectName()))
            out.insert(w->objectName(), w);
    for (QObject* child : children) index_named_widgets(child, out);
}

}  // namespace

void MainWindow::collect_text_widgets() {
    // Tool windows have fields of the same names (Edit1 ...): look only in
    // the panels; the study window adds its own when it is made. One walk
    // over the page instead of a search for each of the names.
    QHash<QString, QWidget*> named_widgets;
    index_named_widgets(centralWidget(), named_widgets);
    for (int i = 0; i < presentation::text_count; ++i) {
        const auto id = static_cast<presentation::TextId>(i);
        text_widgets_[static_cast<std::size_t>(i)] = named_widgets.value(QString::fromUtf8(presentation::text_name(id)));
    }
}

// ---------------------------------------------------------------------------
// Start, showing, the window's size

void MainWindow::start() {
    // Default sizes; selecting them raises no change events.
    splitter_->width_list()->setCurrentIndex(calc::default_blx_width_index);
    splitter_->height_list()->setCurrentIndex(calc::default_blx_height_index);
    splitter_->length_list()->setCurrentIndex(calc::default_blx_length_index);
    dmq_->diameter_list()->setCurrentIndex(calc::default_dmq_dn_index);
    dmq_->length_list()->setCurrentIndex(calc::default_dmq_length_index);
    dmqk_->diameter_list()->setCurrentIndex(calc::default_dmqk_dn_index);
    dmqk_->length_list()->setCurrentIndex(calc::default_dmqk_length_index);
    run(presentation::Steps::families);
    fit_to_screen(window_height);
    restore_geometry();
}

void MainWindow::offer_recovery() {
    guarded(dialogs_, this, [this] { project_->offer_recovery(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool may = true;
    if (!guarded(dialogs_, this, [&] { may = project_->may_close(); })) may = false;
    if (!may) {
        event->ignore();
        return;
    }
    project_->closed();
    store_settings([this](QSettings& s) { settings::write_window_geometry(s, normalGeometry()); });
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        // Where the window system knows the frame by now, the remembered
        // place (or the start size, centred) once more with the frame as it
        // is; otherwise the place given before the show stands (a move now
        // would place the inner window there and the title bar above it).
        if (frameGeometry() != geometry()) {
            if (stored_.window_geometry) restore_geometry();
            else fit_to_screen(wanted_height_ > 0 ? wanted_height_ : window_height);
        }
        focus_volume_flow();
    }
}

// The flow field with its text selected: typing replaces the number.
void MainWindow::focus_volume_flow() {
    edit_vol_->setFocus(Qt::OtherFocusReason);
    edit_vol_->selectAll();
}

// The page keeps its fixed layout at `wanted_height` (menu included); the
// window takes that size where the screen's free area has room, and
// scrolls the page where it has not.
void MainWindow::fit_to_screen(int wanted_height) {
    wanted_height_ = wanted_height;
    const int menu_height = menuBar()->sizeHint().height();
    page_->setFixedSize(window_width, wanted_height - menu_height);
    // The position list below the panels, while it is docked and shown.
    const int list_height = project_->docked_height();
    QSize size(window_width, wanted_height);
    if (list_height > 0) size.rheight() += list_height + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect available = s->availableGeometry();
        // Title bar and borders, as far as the window manager has told, or
        // estimated.
        const QMargins frame = widgets::frame_margins(this);
        const QSize decoration(frame.left() + frame.right(), frame.top() + frame.bottom());
        const QSize room = available.size() - decoration;
        // Scrolling up and down, the page needs the scroll bar's width
        // beside it, so that it does not scroll sideways as well.
        if (size.height() > room.height()) size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        size = size.boundedTo(room);
    }
    resize(size);
    if (list_height > 0) resizeDocks({static_cast<QDockWidget*>(project_->dock())}, {list_height}, Qt::Vertical);
    centre_on_screen();
}

void MainWindow::centre_on_screen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    const QSize frame = size().grownBy(widgets::frame_margins(this));
    // Integer halves, rounded toward zero; never above or left of the free
    // area, so that the title bar and the menu stay reachable.
    move(std::max(r.x(), r.x() + (r.width() - frame.width()) / 2),
         std::max(r.y(), r.y() + (r.height() - frame.height()) / 2));
}

// ---------------------------------------------------------------------------
// Running the engine

// Runs one sequence on what the controls select; a failure ends the event
// there: what was written before it is shown, then the message.
bool MainWindow::run(presentation::Steps steps) { return model_.recalculate(steps); }

bool MainWindow::recalc_all() {
    const bool ok = run(presentation::Steps::all);
    // A loaded position follows what its panel now holds.
    project_->inputs_changed();
    return ok;
}

void MainWindow::sync() {
    const auto written = model_.take_written();
    for (int i = 0; i < presentation::text_count; ++i) {
        if (!written.test(static_cast<std::size_t>(i))) continue;
        const auto k = static_cast<std::size_t>(i);
        const std::string& now = engine().texts[static_cast<presentation::TextId>(i)];
        // A label shows what was copied last; a band field may have been
        // typed over since, so its own text is compared.
        if (auto* l = qobject_cast<QLabel*>(text_widgets_[k])) {
            if (copied_texts_[k] && *copied_texts_[k] == now) continue;
            if (auto* result = dynamic_cast<widgets::ResultLabel*>(l))
                result->show_text(ui::shown(now));
            else
                l->setText(ui::shown(now));
            copied_texts_[k] = now;
        } else if (auto* e = qobject_cast<QLineEdit*>(text_widgets_[k])) {
            const QString text = ui::shown(now);
            if (e->text() != text) e->setText(text);
        }
    }
    if (proposal_) proposal_->show_proposal(engine().proposal_grids, engine().proposal);
    update_variable_panel_view();
}

// The variable panel's results, warnings and print entries follow its gap
// check; the warnings beside it and every way to print its sheet exist only
// while the panel is open and has been calculated.
void MainWindow::update_variable_panel_view() {
    const presentation::BlxvView& v = engine().blxv_view;
    const bool open = !variable_->isHidden();
    for (QWidget* w : gap_width_labels_) w->setVisible(open && v.gap_warning);
    for (QWidget* w : gap_check_labels_) w->setVisible(open && !v.gap_ok);
    for (QWidget* w : variable_->results()) w->setVisible(v.gap_ok);
    const bool printable = open && engine().status(presentation::Family::blxv).calculated && v.gap_ok;
    for (QPushButton* b : variable_->print_buttons()) b->setEnabled(printable);
    for (QAction* a : blxv_print_actions_) a->setEnabled(printable);
}

// ---------------------------------------------------------------------------
// Handlers

void MainWindow::volume_flow_changed() {
    if (edit_vol_->text().isEmpty()) {
        // The replacement is a change of its own and runs this handler with
        // "0": that run is the recalculation.
        edit_vol_->setText("0");
        return;
    }
    const std::optional<bool> too_large = model_.read_volume_flow(edit_vol_->text());
    if (!too_large) return;  // its message was shown
    if (*too_large) {
        dialogs_.message(this, ui::tr(presentation::volume_flow_warning_text));
        edit_vol_->setFocus();
    }
    recalc_all();
}

// Key-down in the volume flow: while the stored flow is too large, every key
// repeats the warning; otherwise Enter moves on to the width list.
bool MainWindow::volume_flow_key(QKeyEvent* e) {
    if (engine().volume_flow > calc::volume_flow_limit) {
        dialogs_.message(this, ui::tr(presentation::volume_flow_warning_text));
        edit_vol_->setFocus();
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        splitter_->width_list()->setFocus(Qt::TabFocusReason);
    }
    return false;  // the key itself goes on
}

void MainWindow::size_list_picked(QComboBox* list) {
    hide_free_entry(list);
    recalc_all();
}

// Picking from a length or height list hides its free entry.
void MainWindow::hide_free_entry(QComboBox* list) {
    if (list == splitter_->height_list()) {
        splitter_->free_height()->hide();
        hidden_.list_picked(FreeEntry::blx_height);
    } else if (list == splitter_->length_list()) {
        splitter_->free_length()->hide();
        hidden_.list_picked(FreeEntry::blx_length);
    } else if (list == dmq_->length_list()) {
        dmq_->free_length()->hide();
        hidden_.list_picked(FreeEntry::dmq_length);
    } else if (list == dmqk_->length_list()) {
        dmqk_->free_length()->hide();
        hidden_.list_picked(FreeEntry::dmqk_length);
    }
}

// A size of the proposal, taken over as a candidate of the selection is. A
// splitter silencer wider than the width list reaches (the proposal counts
// splitters beyond the catalogue for large flows) is said, not taken.
void MainWindow::take_proposal(const calc::Candidate& c) {
    bool listed = false;
    switch (c.family) {
        case calc::CandidateFamily::blx:
            listed = c.kind < calc::blx_widths.size() && calc::catalog_index(calc::blx_widths[c.kind], c.b) >= 0 &&
                     calc::catalog_index(calc::blx_heights, c.h) >= 0 &&
                     calc::catalog_index(calc::blx_lengths, c.l) >= 0;
            break;
        case calc::CandidateFamily::dmq:
            listed = calc::catalog_index(calc::dmq_diameters, c.dn) >= 0 && calc::catalog_index(calc::dmq_lengths, c.l) >= 0;
            break;
        case calc::CandidateFamily::dmqk:
            listed =
                calc::catalog_index(calc::dmqk_diameters, c.dn) >= 0 && calc::catalog_index(calc::dmqk_lengths, c.l) >= 0;
            break;
        case calc::CandidateFamily::blxv: break;
    }
    if (!listed) {
        dialogs_.message(this, ui::tr("Diese Größe führen die Auswahllisten des Hauptfensters nicht."));
        return;
    }
    take_candidate(c);
}

void MainWindow::take_candidate(const calc::Candidate& c) {
    // Every index is found before anything changes: a size that is not in
    // its list leaves the panel as it was.
    auto index = [](std::span<const double> catalog, double value) {
        const int i = calc::catalog_index(catalog, value);
        if (i < 0) throw std::invalid_argument("size not in the catalogue");
        return i;
    };
    struct Pick {
        QComboBox* list;
        int index;
    };
    std::vector<Pick> picks;
    QAbstractButton* kind = nullptr;  // the variant or packing to click first
    switch (c.family) {
        case calc::CandidateFamily::blx: {
            if (c.kind >= calc::blx_widths.size()) throw std::invalid_argument("no such splitter variant");
            kind = splitter_->variant()->button(c.kind);
            picks = {{splitter_->width_list(), index(calc::blx_widths[c.kind], c.b)},
                     {splitter_->height_list(), index(calc::blx_heights, c.h)},
                     {splitter_->length_list(), index(calc::blx_lengths, c.l)}};
            break;
        }
        case calc::CandidateFamily::dmq:
            kind = dmq_->packing()->button(c.kind);
            picks = {{dmq_->diameter_list(), index(calc::dmq_diameters, c.dn)},
                     {dmq_->length_list(), index(calc::dmq_lengths, c.l)}};
            break;
        case calc::CandidateFamily::dmqk:
            picks = {{dmqk_->diameter_list(), index(calc::dmqk_diameters, c.dn)},
                     {dmqk_->length_list(), index(calc::dmqk_lengths, c.l)}};
            break;
        case calc::CandidateFamily::blxv: throw std::invalid_argument("the variable splitter silencer has no catalogue sizes");
    }
    if (c.family != calc::CandidateFamily::dmqk && !kind) throw std::invalid_argument("no such variant or packing");
    // A variant clicked as the user clicks it refills the width list with
    // that variant's widths (and recalculates with them).
    if (kind && !kind->isChecked()) kind->click();
    for (const Pick& p : picks) {
        p.list->setCurrentIndex(p.index);  // the panel reports the selection
        hide_free_entry(p.list);
    }
    recalc_all();
}

// ---------------------------------------------------------------------------
// The project's side

project::Json MainWindow::panel_object(presentation::Family family) const {
    return silencer_object(family, model_.selection());
}

print::PrintOptions MainWindow::project_print_options() const { return print_options_->options(); }

void MainWindow::dock_shown_or_hidden() {
    if (wanted_height_ > 0) fit_to_screen(wanted_height_);
}

void MainWindow::set_size(QComboBox* list, QLineEdit* free_entry, FreeEntry entry, int index,
                          std::optional<double> free) {
    if (free) {
        const QString text = ui::field_text(field_text(*free));
        if (free_entry->text() != text) free_entry->setText(text);
        free_entry->show();
        // The list holds no such size: it shows none rather than the one
        // chosen before, which the free entry replaces (a "1000" beside a
        // loaded "2500"). A pick from it hides the free entry again.
        list->setCurrentIndex(-1);
        return;
    }
    list->setCurrentIndex(index);
    free_entry->hide();
    hidden_.list_picked(entry);
}

// A position's inputs, set as take_candidate sets a candidate's: the kind
// clicked first (it refills the width list), then the lists picked or the
// free entries typed, the flow typed last; then the window recalculates.
void MainWindow::load_inputs(const PanelInputs& in) {
    using presentation::Family;
    auto check = [](std::size_t size, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= size) throw std::invalid_argument("size not in the catalogue");
    };
    auto click = [](QButtonGroup* group, int id) {
        QAbstractButton* b = group ? group->button(id) : nullptr;
        if (!b) throw std::invalid_argument("no such variant, packing or thickness");
        if (!b->isChecked()) b->click();
    };
    switch (in.family) {
        case Family::blx:
            check(calc::blx_widths.size(), in.kind);
            check(calc::blx_widths[static_cast<std::size_t>(in.kind)].size(), in.width_index);
            check(calc::blx_heights.size(), in.height_index);
            check(calc::blx_lengths.size(), in.length_index);
            click(splitter_->variant(), in.kind);
            splitter_->width_list()->setCurrentIndex(in.width_index);
            set_size(splitter_->height_list(), splitter_->free_height(), FreeEntry::blx_height, in.height_index,
                     in.free_height);
            set_size(splitter_->length_list(), splitter_->free_length(), FreeEntry::blx_length, in.length_index,
                     in.free_length);
            break;
        case Family::blxv: {
            if (!variable_->thickness()->button(in.kind)) throw std::invalid_argument("no such thickness");
            if (variable_->isHidden()) open_variable_panel();
            click(variable_->thickness(), in.kind);
            const std::pair<QLineEdit*, double> fields[] = {{variable_->width_field(), in.b},
                                                            {variable_->height_field(), in.h},
                                                            {variable_->length_field(), in.l},
                                                            {variable_->count_field(), in.n}};
            for (auto [field, value] : fields) {
                const QString text = ui::field_text(field_text(value));
                if (field->text() != text) field->setText(text);
            }
            break;
        }
        case Family::dmq:
            check(calc::dmq_diameters.size(), in.width_index);
            check(calc::dmq_lengths.size(), in.length_index);
            click(dmq_->packing(), in.kind);
            dmq_->diameter_list()->setCurrentIndex(in.width_index);
            set_size(dmq_->length_list(), dmq_->free_length(), FreeEntry::dmq_length, in.length_index, in.free_length);
            break;
        case Family::dmqk:
            check(calc::dmqk_diameters.size(), in.width_index);
            check(calc::dmqk_lengths.size(), in.length_index);
            dmqk_->diameter_list()->setCurrentIndex(in.width_index);
            set_size(dmqk_->length_list(), dmqk_->free_length(), FreeEntry::dmqk_length, in.length_index,
                     in.free_length);
            break;
    }
    const QString flow = ui::field_text(field_text(in.flow));
    if (edit_vol_->text() != flow) edit_vol_->setText(flow);
    recalc_all();
}

void MainWindow::free_edit_changed(QLineEdit* edit) {
    // Empty fields never reach the calculation: lengths, heights and widths
    // become "0", the splitter count "1" (also for a count of "0"). Each
    // replacement is itself a change and runs this handler once more, with
    // every field of the group already replaced: that run recalculates,
    // this one ends here, so that a fault shows one box, not two.
    bool replaced = false;
    auto replace = [&replaced](QLineEdit* e, const char* value) {
        e->setText(value);
        replaced = true;
    };
    auto normalise = [&](QLineEdit* e, const char* empty_value) {
        if (!replaced && e->text().isEmpty()) replace(e, empty_value);
    };
    if (edit == splitter_->free_length() || edit == variable_->length_field() || edit == variable_->count_field()) {
        normalise(splitter_->free_length(), "0");
        normalise(variable_->count_field(), "1");
        if (!replaced && variable_->count_field()->text() == "0") replace(variable_->count_field(), "1");
        normalise(variable_->length_field(), "0");
    } else if (edit == splitter_->free_height() || edit == variable_->height_field() || edit == variable_->width_field()) {
        normalise(splitter_->free_height(), "0");
        normalise(variable_->width_field(), "0");
        normalise(variable_->height_field(), "0");
    } else {
        normalise(edit, "0");
    }
    if (!replaced) recalc_all();
}

void MainWindow::toggle_internal_mode() {
    const bool internal = hidden_.toggle_internal_mode();
    for (QWidget* w : installation_labels_) w->setVisible(internal);
    print_options_->set_internal_mode(internal);
    kulissenpreis_action_->setEnabled(internal);
    if (selection_) selection_->set_internal_mode(internal);
    recalc_all();
}

QLineEdit* MainWindow::free_entry_field(FreeEntry entry) const {
    switch (entry) {
        case FreeEntry::blx_height:
            return splitter_->free_height();
        case FreeEntry::blx_length:
            return splitter_->free_length();
        case FreeEntry::dmq_length:
            return dmq_->free_length();
        case FreeEntry::dmqk_length:
            return dmqk_->free_length();
    }
    return nullptr;
}

void MainWindow::show_free_entry(FreeEntry entry) {
    QLineEdit* edit = free_entry_field(entry);
    if (!hidden_.may_show(entry) || !edit->isHidden()) return;
    // From now on the field's text replaces the list value: the panel shows
    // its results at once.
    edit->show();
    recalc_all();
}

void MainWindow::open_variable_panel() {
    variable_->show();
    variable_->raise();  // over the small splitter image
    fit_to_screen(window_height_with_variable_panel);
    run(presentation::Steps::variable);
    update_variable_panel_view();
}

void MainWindow::close_variable_panel() {
    hidden_.panel_closed();
    variable_->hide();
    update_variable_panel_view();
    fit_to_screen(window_height);
    image_blxv_->unsetCursor();
}

void MainWindow::show_proposal() {
    // The proposal window stays behind the user's typing: it does not take
    // the focus, and the flow field gets it back with its text selected.
    tools::ProposalWindow* proposal = proposal_window();
    proposal->setAttribute(Qt::WA_ShowWithoutActivating);
    proposal->show();
    proposal->raise();
    run(presentation::Steps::catalog);
    activateWindow();
    focus_volume_flow();
}

QList<ShownInput> MainWindow::shown_inputs(presentation::Family family) const {
    QList<ShownInput> in{{presentation::Input::volume_flow, edit_vol_->text()}};
    auto free_entry = [&](presentation::Input input, const QLineEdit* e) {
        if (!e->isHidden()) in.append({input, e->text()});
    };
    switch (family) {
        case presentation::Family::blx:
            free_entry(presentation::Input::free_height, splitter_->free_height());
            free_entry(presentation::Input::free_length, splitter_->free_length());
            break;
        case presentation::Family::dmq:
            free_entry(presentation::Input::free_length, dmq_->free_length());
            break;
        case presentation::Family::dmqk:
            free_entry(presentation::Input::free_length, dmqk_->free_length());
            break;
        case presentation::Family::blxv:
            in.append({presentation::Input::width, variable_->width_field()->text()});
            in.append({presentation::Input::height, variable_->height_field()->text()});
            in.append({presentation::Input::length, variable_->length_field()->text()});
            in.append({presentation::Input::splitter_count, variable_->count_field()->text()});
            break;
    }
    return in;
}

void MainWindow::print_datasheet(print::Kind kind, Output output) {
    // A sheet shows the record of the last calculation; while that failed,
    // the record belongs to other inputs than the fields show.
    const presentation::Family family = family_of(kind);
    const QString refusal = print_refusal_text(family, engine().status(family), engine().blxv_view.gap_ok,
                                               shown_inputs(family));
    if (!refusal.isEmpty()) {
        dialogs_.error(this, refusal);
        return;
    }
    // The variable panel's band fields, typed or computed, go into a copy of
    // its record (with the calculation's decimal comma); a field that is no
    // number stops every print here.
    std::array<std::string, 8> bands;
    for (std::size_t i = 0; i < 8; ++i)
        bands[i] = ui::core_text(
            qobject_cast<QLineEdit*>(text_widgets_[static_cast<std::size_t>(presentation::blxv_band_texts[i])])->text());
    calc::SplitterState variable = engine().BLXV;
    try {
        print::read_variable_bands(variable, bands);
    } catch (const calc::CalcError& e) {
        dialogs_.error(this, ui::shown(presentation::message(e).c_str()));
        return;
    }
    print::SheetRecords records(engine());
    records.blxv = &variable;
    const print::PrintOptions options = print_options_->options();
    const QString object = findChild<QLineEdit*>("edit_objekt")->text();
    const QString date = print::today_text();

    // Called from inside the print and preview dialogs: nothing may leave it.
    auto paint = [&](QPrinter* printer) {
        guarded(dialogs_, this, [&] {
            QPainter painter;
            if (!painter.begin(printer)) {
                dialogs_.error(this, ui::tr("Der Druck konnte nicht begonnen werden."));
                return;
            }
            // The printable area in whole millimetres, in 0.1 mm units.
            const QRectF mm = printer->pageLayout().paintRect(QPageLayout::Millimeter);
            const print::PageSize page{static_cast<int>(mm.width()) * 10, static_cast<int>(mm.height()) * 10};
            print::QPainterCanvas canvas(painter, printer->resolution());
            print::draw_datasheet(canvas, kind, options, page, records, object.toStdString(), date.toStdString());
            painter.end();
        });
    };

    switch (output) {
        case Output::printer:
            if (!printing_->setup(this, printer())) return;  // cancelled: nothing printed
            paint(&printer());
            break;
        case Output::preview:
            printing_->preview(this, printer(), paint);
            break;
        case Output::pdf: {
            const QString& folder = stored_.folder(DialogFolder::datasheet_pdf);
            const QString name = ui::tr("Datenblatt.pdf");  // "Datasheet.pdf" in English
            const QString file =
                printing_->pdf_file_name(this, folder.isEmpty() ? name : QDir(folder).filePath(name));
            if (file.isEmpty() || project_->refuses_as_output(file)) return;
            {
                const QString chosen = QFileInfo(file).absolutePath();
                stored_.folders[static_cast<std::size_t>(DialogFolder::datasheet_pdf)] = chosen;
                store_settings(
                    [&chosen](QSettings& s) { settings::write_folder(s, DialogFolder::datasheet_pdf, chosen); });
            }
            const files::Result r = print::write_datasheet_pdf(file, kind, options, records, object, date);
            if (!r) dialogs_.error(this, QString::fromStdString(r.message_in(ui::english())));
            break;
        }
    }
}

void MainWindow::open_link(const WebLink& link) {
    if (!opener_->open(QUrl(QString::fromUtf8(link.url)))) dialogs_.message(this, ui::tr(link_failure_text));
}

// ---------------------------------------------------------------------------
// Copying a panel's results

namespace {

struct PanelTexts {
    presentation::TextId designation;
    std::vector<presentation::TextId> lines;
    std::array<presentation::TextId, 8> bands;
};

PanelTexts panel_texts(presentation::Family family) {
    using presentation::TextId;
    switch (family) {
        case presentation::Family::blx:
            return {TextId::blx_designation,
                    {TextId::blx_inlet_velocity, TextId::blx_gap_velocity, TextId::blx_pressure_loss, TextId::blx_self_noise,
                     TextId::blx_splitter_count, TextId::blx_mass_pvc, TextId::blx_mass_pps},
                    presentation::blx_band_texts};
        case presentation::Family::blxv:
            return {TextId::blxv_designation,
                    {TextId::blxv_inlet_velocity, TextId::blxv_gap_velocity, TextId::blxv_pressure_loss, TextId::blxv_self_noise,
                     TextId::blxv_gap, TextId::blxv_mass_pvc, TextId::blxv_mass_pps},
                    presentation::blxv_band_texts};
        case presentation::Family::dmq:
            return {TextId::dmq_designation,
                    {TextId::dmq_outer_diameter, TextId::dmq_inlet_velocity, TextId::dmq_pressure_loss, TextId::dmq_mass_pvc,
                     TextId::dmq_mass_pps},
                    presentation::dmq_band_texts};
        case presentation::Family::dmqk:
            return {TextId::dmqk_designation,
                    {TextId::dmqk_outer_diameter, TextId::dmqk_inlet_velocity, TextId::dmqk_pressure_loss, TextId::dmqk_self_noise,
                     TextId::dmqk_mass_pvc, TextId::dmqk_mass_pps},
                    presentation::dmqk_band_texts};
    }
    return {};
}

QString shown_text(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

}  // namespace

// What the panel shows, as the user reads it: hidden lines (the variable
// panel's results while its gap check fails) are left out.
QString MainWindow::results_text(presentation::Family family) const {
    const PanelTexts t = panel_texts(family);
    auto widget = [&](presentation::TextId id) { return text_widgets_[static_cast<std::size_t>(id)]; };
    auto visible = [&](const QWidget* w) {
        return w && w->isVisibleTo(page_);
    };
    QStringList lines;
    for (presentation::TextId id : t.lines)
        if (visible(widget(id))) lines << shown_text(widget(id));
    QStringList bands;
    if (visible(widget(t.bands[0])))
        for (presentation::TextId id : t.bands) bands << shown_text(widget(id)).trimmed();
    return app::results_as_text(shown_text(widget(t.designation)), lines, bands);
}

void MainWindow::copy_results(presentation::Family family) {
    QApplication::clipboard()->setText(results_text(family));
}

// ---------------------------------------------------------------------------
// Keys

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    // A key is a user action like a click: nothing it raises leaves here.
    bool consumed = false;
    guarded(dialogs_, this, [&] { consumed = handle_key(watched, static_cast<QKeyEvent*>(event)); });
    return consumed;
}

bool MainWindow::handle_key(QObject* watched, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (watched == edit_vol_) volume_flow_key(key);

    // Enter in a size list moves along the chain; on the two German print
    // buttons it returns to the volume flow.
    for (std::size_t i = 0; i + 1 < enter_chain_.size(); ++i)
        if (watched == enter_chain_[i]) {
            if (enter) {
                if (enter_chain_[i + 1] == edit_vol_) focus_volume_flow();
                else enter_chain_[i + 1]->setFocus(Qt::TabFocusReason);
                return true;
            }
            return false;
        }
    if (enter && (watched == splitter_->print_de() || watched == variable_->print_de())) {
        focus_volume_flow();
        return false;
    }
    return false;
}

}  // namespace app
