#include "app/mainwindow.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>

#include "app/print_options_dialog.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"
#include "widgets/clickable.hpp"
#include "widgets/drawings.hpp"
#include "widgets/input_widgets.hpp"
#include "print/pdf_export.hpp"
#include "print/qpainter_canvas.hpp"
#include "calc/catalog.hpp"
#include "calc/numeric.hpp"

namespace app {

namespace {

constexpr int window_width = 990;
constexpr int window_height = 695;
constexpr int window_height_with_variable_panel = 1000;

QString u8(const char* s) { return QString::fromUtf8(s); }

// Text colour through the palette: style sheets would make every repaint
// of these fields several times slower.
void set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w = 0) {
    auto* l = named(new QLabel(u8(text), parent), name);
    l->move(x, y);
    if (w > 0) l->setFixedWidth(w);
    else l->adjustSize();
    return l;
}

ClickLabel* click_label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = named(new ClickLabel(u8(text), parent), name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A result line: wide enough for its longest text.
QLabel* result_label(QWidget* parent, const char* name, int x, int y, int w = 250) {
    auto* l = named(new QLabel(parent), name);
    l->setGeometry(x, y, w, 16);
    return l;
}

QComboBox* size_list(QWidget* parent, const char* name, int x, int y, int w, int visible_rows = 8) {
    auto* c = named(new SizeList(parent), name);
    c->setGeometry(x, y, w, 21);
    c->setMaxVisibleItems(visible_rows);
    c->setFocusPolicy(Qt::ClickFocus);  // no tab stop; Enter moves on
    return c;
}

void fill_list(QComboBox* c, std::span<const double> catalog) {
    c->clear();
    for (double v : catalog) c->addItem(QString::fromStdString(calc::fmt_fixed(v, 4, 0)));
}

QLineEdit* number_edit(QWidget* parent, const char* name, const char* text, int x, int y, int w = 50) {
    auto* e = named(new QLineEdit(u8(text), parent), name);
    e->setGeometry(x, y, w, 20);
    return e;
}

// A radio group in the manner of the classic radio group: a titled box with
// its items in columns; the item index is the button id.
QButtonGroup* radio_group(QWidget* parent, const char* name, const char* title, std::initializer_list<const char*> items,
                          QRect geometry, int checked) {
    auto* box = named(new QGroupBox(u8(title), parent), name);
    box->setGeometry(geometry);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString(name) + "_buttons");
    const int n = static_cast<int>(items.size());
    const int col_w = (geometry.width() - 10) / n;
    int i = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(u8(item), box);
        b->setObjectName(QString(name) + "_" + QString::number(i));
        b->setGeometry(6 + i * col_w, geometry.height() - 20, col_w, 18);
        group->addButton(b, i);
        if (i == checked) b->setChecked(true);
        ++i;
    }
    return group;
}

// The eight band fields under the header "63 125 ... 8k".
std::vector<QLineEdit*> band_box(QWidget* parent, const char* name, std::array<const char*, 8> fields, QRect geometry,
                                 bool editable) {
    auto* box = named(new QGroupBox(u8(" Dämpfung / dB "), parent), name);
    box->setGeometry(geometry);
    const QString header_text = u8("63    125    250   500      1k     2k     4k      8k");
    auto* header = new QLabel(header_text, box);
    header->setGeometry(12, 15, 290, 14);
    // The header spreads over the box, and each field sits
    // centred under its frequency.
    QFont header_font = header->font();
    const int natural = QFontMetrics(header_font).horizontalAdvance(header_text);
    header_font.setLetterSpacing(QFont::AbsoluteSpacing, static_cast<qreal>(280 - natural) / header_text.size());
    header->setFont(header_font);
    const QFontMetrics fm(header_font);
    std::vector<int> centres;
    for (int i = 0; i < header_text.size();) {
        if (header_text[i] == ' ') {
            ++i;
            continue;
        }
        int j = i;
        while (j < header_text.size() && header_text[j] != ' ') ++j;
        centres.push_back(12 + fm.horizontalAdvance(header_text.left(i)) + fm.horizontalAdvance(header_text.mid(i, j - i)) / 2);
        i = j;
    }
    std::vector<QLineEdit*> edits;
    for (std::size_t i = 0; i < 8; ++i) {
        auto* e = named(new QLineEdit(box), fields[i]);
        e->setGeometry(centres[i] - 13, 31, 27, 20);
        e->setAlignment(Qt::AlignCenter);
        e->setReadOnly(!editable);
        // The typed-into fields start at 0 dB, so that a print before the
        // variable panel was ever computed finds numbers there.
        if (editable) e->setText("0");
        if (!editable) e->setFocusPolicy(Qt::NoFocus);
        // The 250 Hz band, the one the proposal singles out, in red.
        set_text_colour(e, i == 2 ? Qt::red : QColor(Qt::darkBlue));
        edits.push_back(e);
    }
    return edits;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* b = named(new QPushButton(u8(text), parent), name);
    b->setGeometry(geometry);
    return b;
}

QLabel* warning_label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = label(parent, name, text, x, y);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    set_text_colour(l, Qt::red);
    l->adjustSize();
    l->hide();
    return l;
}

}  // namespace

namespace {
Printing platform_printing;
UrlOpener platform_opener;
}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, Printing* printing, UrlOpener* opener, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), printing_(printing ? printing : &platform_printing),
      opener_(opener ? opener : &platform_opener),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName("Form1");
    setWindowTitle(u8("Schalldämpfer aus Kunststoff"));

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
    build_splitter_panel(central);
    build_cylinder_panel(central, false);
    build_cylinder_panel(central, true);
    build_variable_panel(central);

    auto* version = label(central, "Label17", version_text, 780, 604, 200);
    version->setAlignment(Qt::AlignRight);

    build_other_windows();
    collect_text_widgets();
    // Typed and pasted text alike pass the number rule.
    for (QLineEdit* e : number_fields_) e->setValidator(new NumberValidator(e));
    build_panel_menus();
    fit_to_screen(window_height);

    // The window warns from inside the pod calculation, with what was
    // computed before it already on screen; once for each length above the
    // limit, not again on every keystroke elsewhere.
    engine_.on_dmqk_length_warning = [this] {
        const double l = engine_.DMQK.l;
        if (warned_dmqk_length_ && *warned_dmqk_length_ == l) return;
        warned_dmqk_length_ = l;
        sync();
        dialogs_.stop_warning(this, u8("Warnung"), u8(calc::dmqk_length_warning_text));
    };
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------
// Building

void MainWindow::build_menus() {
    QMenuBar* bar = menuBar();

    QMenu* datei = named(bar->addMenu(u8("&Datei")), "Datei1");
    QAction* setup = named(datei->addAction(u8("Drucker einrichten")), "Druckereinrichten1");
    on(setup, &QAction::triggered, [this] { printing_->setup(this, *printer_); });  // result not used
    QAction* auswahl = named(datei->addAction(u8("Druckauswahl")), "Druckbild_form");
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
            if (print::is_variable(e.kind)) blxv_print_actions_.push_back(a);
            on(a, &QAction::triggered, [this, kind = e.kind, out] { print_datasheet(kind, out); });
        }
    };
    add_entries(named(datei->addMenu(u8("Drucken")), "Drucken1"), Output::printer, "");
    add_entries(named(datei->addMenu(u8("Druckvorschau")), "Druckvorschau1"), Output::preview, "preview_");
    add_entries(named(datei->addMenu(u8("Als PDF speichern…")), "AlsPDF1"), Output::pdf, "pdf_");
    QAction* ende = named(datei->addAction(u8("Beenden")), "ende");
    connect(ende, &QAction::triggered, this, &QWidget::close);

    QMenu* berechnungen = named(bar->addMenu(u8("Berechnungen")), "Berechnungen1");
    kulissenpreis_action_ = named(berechnungen->addAction(u8("Kulissenpreis")), "Kulissenpreis1");
    kulissenpreis_action_->setEnabled(false);
    on(kulissenpreis_action_, &QAction::triggered, [this] { splitter_price_window_->show(); });
    QAction* peg = named(berechnungen->addAction(u8("Pegeladdition")), "Pegeladdition1");
    on(peg, &QAction::triggered, [this] { level_window_->open(); });
    QAction* ausbreitung = named(berechnungen->addAction(u8("(Schallausbreitung)")), "ausbreitung1");
    ausbreitung->setEnabled(false);

    QMenu* internet = named(bar->addMenu(u8("Internet")), "tervanikde1");
    for (const WebLink& link : web_links)
        on(named(internet->addAction(u8(link.caption)), link.name), &QAction::triggered,
           [this, &link] { open_link(link); });

    QMenu* info = named(bar->addMenu(u8("INFO")), "Info1");
    QAction* version = named(info->addAction(u8(version_text)), "Version");
    version->setEnabled(false);

    my_calc_ = named(bar->addMenu(u8("meine Rechnungen")), "my_calc");
    my_calc_->menuAction()->setVisible(false);
    QAction* studie = named(my_calc_->addAction(u8("Studie Lw-DMQ")), "StudieLwDMQ1");
    on(studie, &QAction::triggered, [this] { study_->show(); });
}

void MainWindow::build_top_row(QWidget* central) {
    label(central, "Label8", "Objekt:", 8, 12);
    auto* objekt = named(new QLineEdit(central), "edit_objekt");
    objekt->setGeometry(52, 9, 250, 21);

    auto* flow_box = named(new QGroupBox(central), "GroupBox4");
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
    on(close, &QPushButton::clicked, [this] { proposal_->hide(); });

    auto* logo = named(new LogoBars(central), "Image3");
    logo->move(window_width - logo->width() - 8, 2);
    auto* bars = logo->findChild<HotArea*>("balkenbild");
    on(bars, &HotArea::doubleClicked, [this] { toggle_internal_mode(); });
}

void MainWindow::build_splitter_panel(QWidget* central) {
    auto* box = named(new QGroupBox(u8(" Kulissenschalldämpfer "), central), "Box_blx");
    box->setGeometry(3, 45, 320, 555);

    auto* drawing = named(new SplitterDrawing(box), "Image_blx");
    drawing->move(5, 15);

    blx_typ_ = radio_group(box, "blx_typ", " Kulisse/Spalt ", {"200/100", "240/75", "240/160", "240/260"},
                           QRect(5, 159, 310, 36), calc::default_blx_variant);
    on(blx_typ_, &QButtonGroup::idClicked, [this] { splitter_variant_clicked(); });

    auto* caption_b = label(box, "Label2", "Breite [mm]", 8, 201);
    (void)caption_b;
    combo_b_blx_ = size_list(box, "Combo_b_blx", 75, 197, 62);
    auto* caption_h = click_label(box, "Label10", "Höhe [mm]", 160, 201);
    combo_h_blx_ = size_list(box, "Combo_h_blx", 225, 197, 62, 15);
    auto* caption_l = click_label(box, "Label3", "Länge [mm]", 8, 226);
    combo_l_blx_ = size_list(box, "Combo_l_blx", 75, 221, 62);
    edit_l_blx_ = number_edit(box, "edit_l_blx", "1000", 142, 222);
    edit_h_blx_ = number_edit(box, "edit_h_blx", "500", 225, 222, 62);
    for (QLineEdit* e : {edit_h_blx_, edit_l_blx_}) {
        e->hide();
        e->setFocusPolicy(Qt::ClickFocus);
    }

    fill_list(combo_b_blx_, calc::blx_widths[0]);
    fill_list(combo_h_blx_, calc::blx_heights);
    fill_list(combo_l_blx_, calc::blx_lengths);

    // The dimension labels in the drawing arm the free entries, the size
    // captions show them.
    on(drawing->findChild<ClickLabel*>("z_h_blx"), &ClickLabel::doubleClicked,
       [this] { hidden_.arm(FreeEntry::blx_height); });
    on(drawing->findChild<ClickLabel*>("z_l_blx"), &ClickLabel::doubleClicked,
       [this] { hidden_.arm(FreeEntry::blx_length); });
    on(caption_h, &ClickLabel::doubleClicked, [this] { show_free_edit(edit_h_blx_); });
    on(caption_l, &ClickLabel::doubleClicked, [this] { show_free_edit(edit_l_blx_); });
    // The variable panel's gesture starts on the gaps of the drawing.
    on(drawing->findChild<HotArea*>("Image_spalt_links"), &HotArea::doubleClicked, [this] { hidden_.left_gap(); });
    on(drawing->findChild<HotArea*>("Image_spalt_rechts"), &HotArea::doubleClicked, [this] {
        if (!hidden_.right_gap()) return;
        image_blxv_->setCursor(Qt::PointingHandCursor);
    });

    label(box, "lab_bezeichnung_blx", "", 45, 250)->setFixedWidth(260);
    result_label(box, "Lab_c0_blx", 55, 272);
    result_label(box, "Lab_cspalt_blx", 55, 289);
    result_label(box, "lab_dpv_blx", 55, 306, 150);
    result_label(box, "lab_lw_blx", 55, 323);
    result_label(box, "lab_n_kul", 215, 306, 100);

    band_box(box, "Box_de_blx", {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"},
             QRect(5, 342, 310, 75), false);

    splitter_cost_boxes(box, "_blx", 422, 102, 17);
    result_label(box->findChild<QGroupBox*>("massen_blx"), "m_PVCX_blx", 9, 57, 118)->hide();

    auto* de = print_buttons(box, "blx", "print  (english)", 530, print::Kind::blx_de, print::Kind::blx_en);
    de->installEventFilter(this);

    for (QComboBox* c : {combo_b_blx_, combo_h_blx_, combo_l_blx_})
        on(c, &QComboBox::activated, [this, c] { size_list_picked(c); });
    for (QLineEdit* e : {edit_h_blx_, edit_l_blx_}) {
        on(e, &QLineEdit::textChanged, [this, e] { free_edit_changed(e); });
        e->installEventFilter(this);
        number_fields_.push_back(e);
    }
}

// "drucken (deutsch)", "print (english)" and, beside them, "PDF…" of one
// panel; returns the German button.
QPushButton* MainWindow::print_buttons(QWidget* box, const char* family, const char* english, int top, print::Kind de,
                                       print::Kind en) {
    auto* b_de = button(box, QString("drucken_%1_de").arg(family).toUtf8().constData(), "drucken (deutsch)",
                        QRect(5, top, 110, 20));
    auto* b_en = button(box, QString("drucken_%1_en").arg(family).toUtf8().constData(), english, QRect(118, top, 110, 20));
    auto* pdf = button(box, QString("pdf_%1").arg(family).toUtf8().constData(), "PDF…", QRect(231, top, 36, 20));
    pdf->resize(std::max(36, pdf->fontMetrics().horizontalAdvance(pdf->text()) + 14), pdf->height());
    if (print::is_variable(de)) pdf_blxv_ = pdf;
    pdf->setToolTip(u8("Datenblatt (deutsch) als PDF speichern"));
    on(b_de, &QPushButton::clicked, [this, de] { print_datasheet(de, Output::printer); });
    on(b_en, &QPushButton::clicked, [this, en] { print_datasheet(en, Output::printer); });
    on(pdf, &QPushButton::clicked, [this, de] { print_datasheet(de, Output::pdf); });
    return b_de;
}

// The hidden price box (five lines, the frame prices indented) and the
// mass box of a splitter panel.
void MainWindow::splitter_cost_boxes(QWidget* box, const QString& sfx, int top, int height, int row_step) {
    auto* prices = new QGroupBox(u8(" Preise "), box);
    prices->setObjectName("preise" + sfx);
    prices->setGeometry(5, top, 175, height);
    int y = 15;
    for (auto [name, left] : {std::pair{"dm%1", 10}, std::pair{"dm%1_rr_pps", 17}, std::pair{"dm%1_ppsx", 10},
                              std::pair{"dm%1_rr_ppsx", 17}}) {
        result_label(prices, QString(name).arg(sfx).toUtf8().constData(), left, y, 165 - left);
        y += row_step;
    }
    montage_labels_.push_back(result_label(prices, ("dm_montage" + sfx).toUtf8().constData(), 10, y, 160));
    prices->hide();

    auto* masses = new QGroupBox(u8(" Massen "), box);
    masses->setObjectName("massen" + sfx);
    masses->setGeometry(185, top, 130, height);
    result_label(masses, ("m_PVC" + sfx).toUtf8().constData(), 9, 20, 118);
    result_label(masses, ("m_PPs" + sfx).toUtf8().constData(), 9, 40, 118);
}

void MainWindow::build_cylinder_panel(QWidget* central, bool pod) {
    const QString sfx = pod ? "_dmqk" : "_dmq";
    auto n = [&](const char* base) { return QString(base) + sfx; };
    auto* box = new QGroupBox(pod ? u8(" Rohrschalldämpfer mit Kern ") : u8(" Rohrschalldämpfer "), central);
    box->setObjectName(n("Box"));
    box->setGeometry(pod ? 649 : 326, 45, 320, 555);

    auto* drawing = new CylinderDrawing(box, pod);
    drawing->setObjectName(n("Image"));
    drawing->move(5, 15);

    if (!pod) {
        dmq_typ_ = radio_group(box, "dmq_typ", " Packungsdicke ", {"klein-60", "Standard-100", "groß-140"},
                               QRect(5, 159, 310, 36), calc::default_dmq_packing);
        on(dmq_typ_, &QButtonGroup::idClicked, [this] { recalc_all(); });
    }

    auto* caption_dn = new QLabel(u8("Nenndurchmesser [mm]"), box);
    caption_dn->setObjectName(pod ? "Label6" : "Label5");
    caption_dn->move(8, 201);
    caption_dn->adjustSize();
    auto* combo_dn = size_list(box, pod ? "Combo_dn_dmqk" : "Combo_dn_dmq", 140, 197, 62, 15);
    auto* caption_l = click_label(box, pod ? "Label4" : "Label12", "Länge [mm]", 8, 226);
    auto* combo_l = size_list(box, pod ? "Combo_l_dmqk" : "Combo_l_dmq", 140, 221, 62);
    auto* free_l = number_edit(box, pod ? "edit_l_dmqk" : "edit_l_dmq", "1000", 207, 222);
    free_l->hide();
    free_l->setFocusPolicy(Qt::ClickFocus);
    if (pod) {
        combo_dn_dmqk_ = combo_dn;
        combo_l_dmqk_ = combo_l;
        edit_l_dmqk_ = free_l;
        fill_list(combo_dn, calc::dmqk_diameters);
        fill_list(combo_l, calc::dmqk_lengths);
    } else {
        combo_dn_dmq_ = combo_dn;
        combo_l_dmq_ = combo_l;
        edit_l_dmq_ = free_l;
        fill_list(combo_dn, calc::dmq_diameters);
        fill_list(combo_l, calc::dmq_lengths);
    }
    on(drawing->findChild<ClickLabel*>(n("z_l")), &ClickLabel::doubleClicked, [this, pod] {
        hidden_.arm(pod ? FreeEntry::dmqk_length : FreeEntry::dmq_length);
    });
    on(caption_l, &ClickLabel::doubleClicked, [this, free_l] { show_free_edit(free_l); });

    label(box, pod ? "lab_bezeichnung_dmqk" : "lab_bezeichnung_dmq", "", 45, 250)->setFixedWidth(260);
    result_label(box, pod ? "Lab_c0_dmqk" : "Lab_c0_dmq", 55, 272);
    result_label(box, pod ? "Lab_da_dmqk" : "Lab_da_dmq", 55, 289);
    result_label(box, pod ? "lab_dpv_dmqk" : "lab_dpv_dmq", 55, 306);
    if (pod) result_label(box, "Lab_lw_dmqk", 55, 323);

    if (pod)
        band_box(box, "Box_de_dmqk", {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24"},
                 QRect(5, 342, 310, 75), false);
    else
        band_box(box, "Box_de_dmq", {"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16"},
                 QRect(5, 342, 310, 75), false);

    auto* prices = new QGroupBox(u8(" Preise "), box);
    prices->setObjectName(n("preise"));
    prices->setGeometry(5, 422, 175, 102);
    auto* pvc = result_label(prices, pod ? "dm_pvc_dmqk" : "dm_pvc_dmq", 10, 15, 160);
    pvc->hide();  // not used: the PVC/PPs price is one line
    result_label(prices, pod ? "dm_pps_dmqk" : "dm_pps_dmq", 10, 32, 160);
    result_label(prices, pod ? "dm_pvcx_dmqk" : "dm_pvcx_dmq", 10, 49, 160);
    montage_labels_.push_back(result_label(prices, pod ? "dm_montage_dmqk" : "dm_montage_dmq", 10, 66, 160));
    prices->hide();

    auto* masses = new QGroupBox(u8(" Massen "), box);
    masses->setObjectName(n("massen"));
    masses->setGeometry(185, 422, 130, 102);
    result_label(masses, pod ? "m_PVC_dmqk" : "m_PVC_dmq", 9, 20, 118);
    result_label(masses, pod ? "m_PPs_dmqk" : "m_PPs_dmq", 9, 40, 118);
    result_label(masses, pod ? "m_PVCX_dmqk" : "m_PVCX_dmq", 9, 57, 118)->hide();

    if (pod)
        print_buttons(box, "dmqk", "print (english)", 530, print::Kind::dmqk_de, print::Kind::dmqk_en);
    else
        print_buttons(box, "dmq", "print (english)", 530, print::Kind::dmq_de, print::Kind::dmq_en);

    for (QComboBox* c : {combo_dn, combo_l})
        on(c, &QComboBox::activated, [this, c] { size_list_picked(c); });
    on(free_l, &QLineEdit::textChanged, [this, free_l] { free_edit_changed(free_l); });
    free_l->installEventFilter(this);
    number_fields_.push_back(free_l);
}

void MainWindow::build_variable_panel(QWidget* central) {
    auto* image = new SmallSplitterImage(central);
    image->setObjectName("Image_blxv");
    image->move(135, 600);
    image_blxv_ = image;
    on(image, &SmallSplitterImage::doubleClicked, [this] {
        if (hidden_.small_image()) open_variable_panel();
    });

    box_blxv_ = named(new QGroupBox(u8(" Kulissenschalldämpfer variabel "), central), "Box_blxv");
    box_blxv_->setAutoFillBackground(true);
    box_blxv_->setGeometry(3, 600, 320, 330);
    QGroupBox* box = box_blxv_;

    // Tall enough that the caption sits on the frame line, not across it.
    blxv_typ_ = radio_group(box, "blxv_typ", " Kulissendicke ", {"100", "200", "240", "300"}, QRect(5, 14, 193, 38),
                            calc::default_blxv_thickness);
    // A thickness is an input of this panel alone: the main splitter
    // panel's variant and width stay as the user chose them.
    on(blxv_typ_, &QButtonGroup::idClicked, [this] { recalc_all(); });

    label(box, "Label15", "Breite", 205, 12);
    edit_b_blxv_ = number_edit(box, "edit_b_blxv", "600", 262, 9);
    auto* caption_h = click_label(box, "Label16", "Höhe", 205, 31);
    edit_h_blxv_ = number_edit(box, "edit_h_blxv", "600", 262, 28);
    auto* caption_l = click_label(box, "Label14", "Länge", 205, 50);
    edit_l_blxv_ = number_edit(box, "edit_l_blxv", "1000", 262, 47);
    label(box, "Label21", "Kulisse(n)", 205, 69);
    edit_n_kulv_ = number_edit(box, "edit_n_kulv", "2", 262, 66);
    // These captions show the main splitter panel's free entries.
    on(caption_h, &ClickLabel::doubleClicked, [this] { show_free_edit(edit_h_blx_); });
    on(caption_l, &ClickLabel::doubleClicked, [this] { show_free_edit(edit_l_blx_); });
    for (QLineEdit* e : {edit_b_blxv_, edit_h_blxv_, edit_l_blxv_, edit_n_kulv_}) {
        on(e, &QLineEdit::textChanged, [this, e] { free_edit_changed(e); });
        e->installEventFilter(this);
        number_fields_.push_back(e);
    }

    label(box, "lab_bezeichnung_blxv", "", 15, 73)->setFixedWidth(185);
    blxv_results_.push_back(result_label(box, "Lab_c0_blxv", 30, 90));
    blxv_results_.push_back(result_label(box, "Lab_cspalt_blxv", 30, 105));
    blxv_results_.push_back(result_label(box, "lab_dpv_blxv", 30, 120, 140));
    blxv_results_.push_back(result_label(box, "lab_lw_blxv", 30, 135, 140));
    result_label(box, "Lab_spalt_blxv", 180, 135, 130);

    band_box(box, "Box_de_blxv", {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30", "Edit31", "Edit32"},
             QRect(5, 151, 310, 55), true);
    blxv_results_.push_back(box->findChild<QGroupBox*>("Box_de_blxv"));
    splitter_cost_boxes(box, "_blxv", 209, 90, 15);

    drucken_blxv_de_ = print_buttons(box, "blxv", "print  (english)", 304, print::Kind::blxv_de, print::Kind::blxv_en);
    drucken_blxv_en_ = box->findChild<QPushButton*>("drucken_blxv_en");
    drucken_blxv_de_->installEventFilter(this);
    // Four buttons share this row: "PDF…" and "schließen" get what their
    // texts need, the two print buttons share the rest.
    auto* schliessen = button(box, "schliessen", "s&chließen", QRect(0, 304, 0, 20));
    auto text_width = [](const QPushButton* b) {
        return b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 14;
    };
    const int close_width = std::max(45, text_width(schliessen));
    const int pdf_width = std::max(36, text_width(pdf_blxv_));
    const int print_width = (310 - close_width - pdf_width - 9) / 2;
    int x = 5;
    for (auto [b, w] : {std::pair{static_cast<QWidget*>(drucken_blxv_de_), print_width},
                        std::pair{static_cast<QWidget*>(drucken_blxv_en_), print_width},
                        std::pair{static_cast<QWidget*>(pdf_blxv_), pdf_width},
                        std::pair{static_cast<QWidget*>(schliessen), close_width}}) {
        b->setGeometry(x, 304, w, 20);
        x += w + 3;
    }
    on(schliessen, &QPushButton::clicked, [this] { close_variable_panel(); });
    box->hide();

    // Warnings of the variable panel, in the main window beside it.
    gap_check_labels_.push_back(warning_label(central, "Label18",
                                              "Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite.", 330, 610));
    gap_check_labels_.push_back(warning_label(
        central, "Label19", "Kulissenanzahl oder -dicke reduzieren bzw. Schalldämpferbreite vergrößern.", 330, 628));
    int y = 660;
    for (auto [name, text] : {std::pair{"Label20", "maximale Spaltweite:"}, std::pair{"Label22", "  BLX 100 --> 100 mm"},
                              std::pair{"Label23", "  BLX 200 --> 260 mm"}, std::pair{"Label24", "  BLX 240 --> 260 mm"},
                              std::pair{"Label25", "  BLX 300 --> 260 mm"},
                              std::pair{"Label27", "Bei größeren Spaltweiten können durch die"},
                              std::pair{"Label28", "Interpolationen irreale Dämpfungswerte auftreten!"}}) {
        gap_width_labels_.push_back(warning_label(central, name, text, 330, y));
        y += 18;
    }

    enter_chain_ = {combo_b_blx_, combo_h_blx_, combo_l_blx_, combo_dn_dmq_, combo_l_dmq_, combo_dn_dmqk_, combo_l_dmqk_, edit_vol_};
    for (QWidget* w : enter_chain_)
        if (w != edit_vol_) w->installEventFilter(this);
}

void MainWindow::build_other_windows() {
    proposal_ = new tools::ProposalWindow(this);
    proposal_->hide();

    print_options_ = new PrintOptionsDialog(this);
    print_options_->hide();

    level_window_ = new tools::LevelWindow(dialogs_, this);
    level_window_->hide();

    study_ = new tools::StudyWindow(this);
    study_->hide();

    splitter_price_window_ = new tools::SplitterPriceWindow(dialogs_, this);
    splitter_price_window_->hide();
}

// Each panel's context menu copies its results; its inner boxes are named
// for themselves, so that a screen reader does not hear the panel's name
// again in each of them.
void MainWindow::build_panel_menus() {
    for (auto [name, family] : {std::pair{"Box_blx", calc::Family::blx}, std::pair{"Box_dmq", calc::Family::dmq},
                                std::pair{"Box_dmqk", calc::Family::dmqk}, std::pair{"Box_blxv", calc::Family::blxv}}) {
        auto* box = page_->findChild<QGroupBox*>(name);
        auto* copy = new QAction(u8(copy_results_text), box);
        copy->setObjectName(QString("copy_") + name);
        box->addAction(copy);
        box->setContextMenuPolicy(Qt::ActionsContextMenu);
        on(copy, &QAction::triggered, [this, family] { copy_results(family); });
        box->setAccessibleName(box->title().trimmed());
        for (QGroupBox* inner : box->findChildren<QGroupBox*>()) {
            inner->setAccessibleName(inner->title().trimmed());
            inner->setAccessibleDescription(box->title().trimmed());
        }
    }
}

void MainWindow::collect_text_widgets() {
    for (int i = 0; i < calc::text_count; ++i) {
        const auto id = static_cast<calc::TextId>(i);
        const char* name = calc::text_name(id);
        // Tool windows have fields of the same names (Edit1 ...): look only
        // in the panels and the study window.
        QWidget* w = centralWidget()->findChild<QWidget*>(name);
        if (!w) w = study_->findChild<QWidget*>(name);
        text_widgets_[static_cast<std::size_t>(i)] = w;
    }
}

// ---------------------------------------------------------------------------
// Start, showing, the window's size

void MainWindow::start() {
    // Default sizes; selecting them raises no change events.
    combo_b_blx_->setCurrentIndex(calc::default_blx_width_index);
    combo_h_blx_->setCurrentIndex(calc::default_blx_height_index);
    combo_l_blx_->setCurrentIndex(calc::default_blx_length_index);
    combo_dn_dmq_->setCurrentIndex(calc::default_dmq_dn_index);
    combo_l_dmq_->setCurrentIndex(calc::default_dmq_length_index);
    combo_dn_dmqk_->setCurrentIndex(calc::default_dmqk_dn_index);
    combo_l_dmqk_->setCurrentIndex(calc::default_dmqk_length_index);
    const calc::Selection sel = read_selection();
    run([&] { engine_.recalculate(calc::Steps::families, sel); });
    fit_to_screen(window_height);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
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
    const int menu_height = menuBar()->sizeHint().height();
    page_->setFixedSize(window_width, wanted_height - menu_height);
    QSize size(window_width, wanted_height);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect available = s->availableGeometry();
        // Title bar and borders, as far as the window manager has told.
        const QSize decoration = frameGeometry().size() - geometry().size();
        const QSize room = available.size() - decoration;
        // Scrolling up and down, the page needs the scroll bar's width
        // beside it, so that it does not scroll sideways as well.
        if (size.height() > room.height()) size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        size = size.boundedTo(room);
    }
    resize(size);
    centre_on_screen();
}

void MainWindow::centre_on_screen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    const QRect frame = frameGeometry();
    // Integer halves, rounded toward zero; never above or left of the free
    // area, so that the title bar and the menu stay reachable.
    move(std::max(r.x(), r.x() + (r.width() - frame.width()) / 2),
         std::max(r.y(), r.y() + (r.height() - frame.height()) / 2));
}

// ---------------------------------------------------------------------------
// Running the engine

calc::Selection MainWindow::read_selection() const {
    calc::Selection s;
    s.volume_flow = edit_vol_->text().toStdString();
    s.blx.variant = blx_typ_->checkedId();
    s.blx.width_index = combo_b_blx_->currentIndex();
    s.blx.height_index = combo_h_blx_->currentIndex();
    s.blx.length_index = combo_l_blx_->currentIndex();
    if (!edit_h_blx_->isHidden()) s.blx.free_height = edit_h_blx_->text().toStdString();
    if (!edit_l_blx_->isHidden()) s.blx.free_length = edit_l_blx_->text().toStdString();
    s.dmq.packing = dmq_typ_->checkedId();
    s.dmq.dn_index = combo_dn_dmq_->currentIndex();
    s.dmq.length_index = combo_l_dmq_->currentIndex();
    if (!edit_l_dmq_->isHidden()) s.dmq.free_length = edit_l_dmq_->text().toStdString();
    s.dmqk.dn_index = combo_dn_dmqk_->currentIndex();
    s.dmqk.length_index = combo_l_dmqk_->currentIndex();
    if (!edit_l_dmqk_->isHidden()) s.dmqk.free_length = edit_l_dmqk_->text().toStdString();
    s.blxv.thickness = blxv_typ_->checkedId();
    s.blxv.b = edit_b_blxv_->text().toStdString();
    s.blxv.h = edit_h_blxv_->text().toStdString();
    s.blxv.l = edit_l_blxv_->text().toStdString();
    s.blxv.n = edit_n_kulv_->text().toStdString();
    return s;
}

// Runs one engine step; a failure ends the event there: what was written
// before it is shown, then the message.
template <class F>
bool MainWindow::run(F&& step) {
    bool ok = true;
    try {
        step();
    } catch (const calc::CalcError& e) {
        sync();
        dialogs_.error(this, QString::fromUtf8(e.what()));
        ok = false;
    }
    if (ok) sync();
    // A pod length back at or below the limit warns again when it next
    // exceeds it.
    if (!engine_.dmqk_length_warning) warned_dmqk_length_.reset();
    return ok;
}

bool MainWindow::recalc_all() {
    const calc::Selection sel = read_selection();
    return run([&] { engine_.recalc_all(sel); });
}

void MainWindow::sync() {
    const auto written = engine_.texts.take_written();
    for (int i = 0; i < calc::text_count; ++i) {
        if (!written.test(static_cast<std::size_t>(i))) continue;
        QWidget* w = text_widgets_[static_cast<std::size_t>(i)];
        const QString text = QString::fromStdString(engine_.texts[static_cast<calc::TextId>(i)]);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() != text) l->setText(text);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != text) e->setText(text);
        }
    }
    proposal_->show_proposal(engine_.proposal);
    update_variable_panel_view();
}

// The variable panel's results, warnings and print entries follow its gap
// check; the warnings beside it and every way to print its sheet exist only
// while the panel is open and has been calculated.
void MainWindow::update_variable_panel_view() {
    const calc::BlxvView& v = engine_.blxv_view;
    const bool open = !box_blxv_->isHidden();
    for (QWidget* w : gap_width_labels_) w->setVisible(open && v.gap_warning);
    for (QWidget* w : gap_check_labels_) w->setVisible(open && !v.gap_ok);
    for (QWidget* w : blxv_results_) w->setVisible(v.gap_ok);
    const bool printable = open && engine_.status(calc::Family::blxv).calculated && v.gap_ok;
    drucken_blxv_de_->setEnabled(printable);
    drucken_blxv_en_->setEnabled(printable);
    pdf_blxv_->setEnabled(printable);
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
    bool too_large = false;
    try {
        too_large = engine_.read_volume_flow(edit_vol_->text().toStdString());
    } catch (const calc::CalcError& e) {
        dialogs_.error(this, QString::fromUtf8(e.what()));
        return;
    }
    if (too_large) {
        dialogs_.message(this, u8(calc::volume_flow_warning_text));
        edit_vol_->setFocus();
    }
    recalc_all();
}

// Key-down in the volume flow: while the stored flow is too large, every key
// repeats the warning; otherwise Enter moves on to the width list.
bool MainWindow::volume_flow_key(QKeyEvent* e) {
    if (engine_.volume_flow > calc::volume_flow_limit) {
        dialogs_.message(this, u8(calc::volume_flow_warning_text));
        edit_vol_->setFocus();
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        combo_b_blx_->setFocus(Qt::TabFocusReason);
    }
    return false;  // the key itself goes on
}

void MainWindow::fill_width_list(int variant) {
    fill_list(combo_b_blx_, calc::blx_widths[static_cast<std::size_t>(variant)]);
}

void MainWindow::splitter_variant_clicked() {
    const int t = blx_typ_->checkedId();
    if (t < 0 || t > 3) return;
    fill_width_list(t);
    // 600, 630 or 800 mm for the first three variants, 500 mm for 240/260.
    combo_b_blx_->setCurrentIndex(t == 3 ? 0 : 1);
    recalc_all();
}

void MainWindow::size_list_picked(QComboBox* list) {
    // Picking from a length or height list hides its free entry.
    if (list == combo_h_blx_) {
        edit_h_blx_->hide();
        hidden_.list_picked(FreeEntry::blx_height);
    } else if (list == combo_l_blx_) {
        edit_l_blx_->hide();
        hidden_.list_picked(FreeEntry::blx_length);
    } else if (list == combo_l_dmq_) {
        edit_l_dmq_->hide();
        hidden_.list_picked(FreeEntry::dmq_length);
    } else if (list == combo_l_dmqk_) {
        edit_l_dmqk_->hide();
        hidden_.list_picked(FreeEntry::dmqk_length);
    }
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
    if (edit == edit_l_blx_ || edit == edit_l_blxv_ || edit == edit_n_kulv_) {
        normalise(edit_l_blx_, "0");
        normalise(edit_n_kulv_, "1");
        if (!replaced && edit_n_kulv_->text() == "0") replace(edit_n_kulv_, "1");
        normalise(edit_l_blxv_, "0");
    } else if (edit == edit_h_blx_ || edit == edit_h_blxv_ || edit == edit_b_blxv_) {
        normalise(edit_h_blx_, "0");
        normalise(edit_b_blxv_, "0");
        normalise(edit_h_blxv_, "0");
    } else {
        normalise(edit, "0");
    }
    if (!replaced) recalc_all();
}

void MainWindow::toggle_internal_mode() {
    const bool internal = hidden_.toggle_internal_mode();
    for (QWidget* w : montage_labels_) w->setVisible(internal);
    print_options_->set_internal_mode(internal);
    kulissenpreis_action_->setEnabled(internal);
    recalc_all();
}

void MainWindow::show_free_edit(QLineEdit* edit) {
    const FreeEntry entry = edit == edit_h_blx_   ? FreeEntry::blx_height
                            : edit == edit_l_blx_ ? FreeEntry::blx_length
                            : edit == edit_l_dmq_ ? FreeEntry::dmq_length
                                                  : FreeEntry::dmqk_length;
    if (!hidden_.may_show(entry) || !edit->isHidden()) return;
    // From now on the field's text replaces the list value: the panel shows
    // its results at once.
    edit->show();
    recalc_all();
}

void MainWindow::open_variable_panel() {
    box_blxv_->show();
    box_blxv_->raise();  // over the small splitter image
    fit_to_screen(window_height_with_variable_panel);
    run([&] { engine_.recalculate(calc::Steps::variable, read_selection()); });
    update_variable_panel_view();
}

void MainWindow::close_variable_panel() {
    hidden_.panel_closed();
    box_blxv_->hide();
    update_variable_panel_view();
    fit_to_screen(window_height);
    image_blxv_->unsetCursor();
}

void MainWindow::show_proposal() {
    // The proposal window stays behind the user's typing: it does not take
    // the focus, and the flow field gets it back with its text selected.
    proposal_->setAttribute(Qt::WA_ShowWithoutActivating);
    proposal_->show();
    proposal_->raise();
    const calc::Selection sel = read_selection();
    run([&] { engine_.recalculate(calc::Steps::catalog, sel); });
    activateWindow();
    focus_volume_flow();
}

QList<ShownInput> MainWindow::shown_inputs(calc::Family family) const {
    QList<ShownInput> in{{calc::Input::volume_flow, edit_vol_->text()}};
    auto free_entry = [&](calc::Input input, const QLineEdit* e) {
        if (!e->isHidden()) in.append({input, e->text()});
    };
    switch (family) {
        case calc::Family::blx:
            free_entry(calc::Input::free_height, edit_h_blx_);
            free_entry(calc::Input::free_length, edit_l_blx_);
            break;
        case calc::Family::dmq:
            free_entry(calc::Input::free_length, edit_l_dmq_);
            break;
        case calc::Family::dmqk:
            free_entry(calc::Input::free_length, edit_l_dmqk_);
            break;
        case calc::Family::blxv:
            in.append({calc::Input::width, edit_b_blxv_->text()});
            in.append({calc::Input::height, edit_h_blxv_->text()});
            in.append({calc::Input::length, edit_l_blxv_->text()});
            in.append({calc::Input::splitter_count, edit_n_kulv_->text()});
            break;
    }
    return in;
}

void MainWindow::print_datasheet(print::Kind kind, Output output) {
    // A sheet shows the record of the last calculation; while that failed,
    // the record belongs to other inputs than the fields show.
    const calc::Family family = family_of(kind);
    const QString refusal = print_refusal_text(family, engine_.status(family), engine_.blxv_view.gap_ok,
                                               shown_inputs(family));
    if (!refusal.isEmpty()) {
        dialogs_.error(this, refusal);
        return;
    }
    // The variable panel's band fields, typed or computed, go into its
    // record first; a field that is no number stops every print here.
    std::array<std::string, 8> bands;
    for (std::size_t i = 0; i < 8; ++i)
        bands[i] = qobject_cast<QLineEdit*>(text_widgets_[static_cast<std::size_t>(calc::blxv_band_texts[i])])
                       ->text()
                       .toStdString();
    try {
        print::read_variable_bands(engine_.BLXV, bands);
    } catch (const calc::CalcError& e) {
        dialogs_.error(this, QString::fromUtf8(e.what()));
        return;
    }
    const print::PrintOptions options = print_options_->options();
    const QString object = findChild<QLineEdit*>("edit_objekt")->text();
    const QString date = print::today_text();

    // Called from inside the print and preview dialogs: nothing may leave it.
    auto paint = [&](QPrinter* printer) {
        guarded(dialogs_, this, [&] {
            QPainter painter;
            if (!painter.begin(printer)) {
                dialogs_.error(this, u8("Der Druck konnte nicht begonnen werden."));
                return;
            }
            // The printable area in whole millimetres, in 0.1 mm units.
            const QRectF mm = printer->pageLayout().paintRect(QPageLayout::Millimeter);
            const print::PageSize page{static_cast<int>(mm.width()) * 10, static_cast<int>(mm.height()) * 10};
            print::QPainterCanvas canvas(painter, printer->resolution());
            print::draw_datasheet(canvas, kind, options, page, engine_, object.toStdString(), date.toStdString());
            painter.end();
        });
    };

    switch (output) {
        case Output::printer:
            if (!printing_->setup(this, *printer_)) return;  // cancelled: nothing printed
            paint(printer_.get());
            break;
        case Output::preview:
            printing_->preview(this, *printer_, paint);
            break;
        case Output::pdf: {
            const QString file = printing_->pdf_file_name(this, u8("Datenblatt.pdf"));
            if (file.isEmpty()) return;
            const QString error = print::write_datasheet_pdf(file, kind, options, engine_, object, date);
            if (!error.isEmpty()) dialogs_.error(this, error);
            break;
        }
    }
}

void MainWindow::open_link(const WebLink& link) {
    if (!opener_->open(QUrl(QString::fromUtf8(link.url)))) dialogs_.message(this, u8(link_failure_text));
}

// ---------------------------------------------------------------------------
// Copying a panel's results

namespace {

struct PanelTexts {
    calc::TextId designation;
    std::vector<calc::TextId> lines;
    std::array<calc::TextId, 8> bands;
};

PanelTexts panel_texts(calc::Family family) {
    using calc::TextId;
    switch (family) {
        case calc::Family::blx:
            return {TextId::lab_bezeichnung_blx,
                    {TextId::Lab_c0_blx, TextId::Lab_cspalt_blx, TextId::lab_dpv_blx, TextId::lab_lw_blx,
                     TextId::lab_n_kul, TextId::m_PVC_blx, TextId::m_PPs_blx},
                    calc::blx_band_texts};
        case calc::Family::blxv:
            return {TextId::lab_bezeichnung_blxv,
                    {TextId::Lab_c0_blxv, TextId::Lab_cspalt_blxv, TextId::lab_dpv_blxv, TextId::lab_lw_blxv,
                     TextId::Lab_spalt_blxv, TextId::m_PVC_blxv, TextId::m_PPs_blxv},
                    calc::blxv_band_texts};
        case calc::Family::dmq:
            return {TextId::lab_bezeichnung_dmq,
                    {TextId::Lab_da_dmq, TextId::Lab_c0_dmq, TextId::lab_dpv_dmq, TextId::m_PVC_dmq,
                     TextId::m_PPs_dmq},
                    calc::dmq_band_texts};
        case calc::Family::dmqk:
            return {TextId::lab_bezeichnung_dmqk,
                    {TextId::Lab_da_dmqk, TextId::Lab_c0_dmqk, TextId::lab_dpv_dmqk, TextId::Lab_lw_dmqk,
                     TextId::m_PVC_dmqk, TextId::m_PPs_dmqk},
                    calc::dmqk_band_texts};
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
QString MainWindow::results_text(calc::Family family) const {
    const PanelTexts t = panel_texts(family);
    auto widget = [&](calc::TextId id) { return text_widgets_[static_cast<std::size_t>(id)]; };
    auto visible = [&](const QWidget* w) {
        return w && w->isVisibleTo(page_);
    };
    QStringList lines;
    for (calc::TextId id : t.lines)
        if (visible(widget(id))) lines << shown_text(widget(id));
    QStringList bands;
    if (visible(widget(t.bands[0])))
        for (calc::TextId id : t.bands) bands << shown_text(widget(id)).trimmed();
    return app::results_as_text(shown_text(widget(t.designation)), lines, bands);
}

void MainWindow::copy_results(calc::Family family) {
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
    if (enter && (watched->objectName() == "drucken_blx_de" || watched->objectName() == "drucken_blxv_de")) {
        focus_volume_flow();
        return false;
    }
    // Number fields check their text through their validator, typed and
    // pasted alike; the standard editing keys pass.
    return false;
}

}  // namespace app
