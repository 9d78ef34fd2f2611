// SPDX-License-Identifier: MIT
#include "app/position_dock.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/project_model.hpp"
#include "widgets/ui_language.hpp"

namespace app {

// The table of positions. A view that gets the keyboard without a current
// row makes its first row current: that is no choice of the user's.
class PositionTable : public QTableView {
public:
    // Raised only while focusInEvent runs. The dock's current-row handler reads it and emits no
    // row_chosen for a row the view made current on its own.
    bool focusing = false;

protected:
    // The flag brackets the base call because the current-row change that call may cause reaches
    // the dock's handler through a direct connection before the call returns. Afterwards keys and
    // clicks load rows again.
    void focusInEvent(QFocusEvent* event) override {
        focusing = true;
        QTableView::focusInEvent(event);
        focusing = false;
    }
};

namespace {

// Made without a parent: the layout the button is added to gives it one. Auto-default is off, so a
// focused button never becomes the default that Enter presses.
QPushButton* make_button(const char* name, const char* text, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Keeps a reference to the model, so the model must outlive the dock. The list docks only at the
// top or bottom.
PositionDock::PositionDock(ProjectModel& model, QWidget* parent)
    : QDockWidget(ui::tr("Positionen"), parent), model_(model) {
    setObjectName("positionen");
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(3);

    table_ = new PositionTable;
    table_->setObjectName("positionen_tabelle");
    // The selection model exists only after setModel, and the connections further down use it, so
    // this step must come first.
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click on an unselected cell only selects it. Editing starts by double click, the
    // edit key or a click on a cell already selected.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Starting widths: the texts are not measured row by row, however long
    // the list; a number column widens where a value needs more (refit()).
    const int digit = table_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A column is its digit count times the width of "0", plus 12 pixels: with a 7-pixel "0", six
    // digits give 54 pixels. number_width also records that width as the column's floor for
    // refit().
    auto width = [&](int column, int digits) { table_->setColumnWidth(column, digits * digit + 12); };
    auto number_width = [&](int column, int digits) {
        width(column, digits);
        number_widths_.emplace_back(column, table_->columnWidth(column));
    };
    width(ProjectModel::number_column, 6);
    width(ProjectModel::name_column, 22);
    number_width(ProjectModel::quantity_column, 5);
    width(ProjectModel::family_column, 6);
    width(ProjectModel::designation_column, 28);
    number_width(ProjectModel::flow_column, 11);
    number_width(ProjectModel::pressure_loss_column, 5);
    number_width(ProjectModel::self_noise_column, 7);
    for (int b = 0; b < 8; ++b) number_width(ProjectModel::first_band_column + b, 6);
    number_width(ProjectModel::mass_pvc_column, 9);
    number_width(ProjectModel::mass_pps_column, 9);
    width(ProjectModel::message_column, 40);
    column->addWidget(table_, 1);

    auto* row = new QHBoxLayout;
    duplicate_ = make_button("duplizieren", "Duplizieren", "Die gewählte Position als neue Position kopieren");
    remove_ = make_button("loeschen", "Löschen", "Die gewählte Position löschen");
    up_ = make_button("nach_oben", "Nach oben", "Die gewählte Position eine Zeile nach oben schieben");
    down_ = make_button("nach_unten", "Nach unten", "Die gewählte Position eine Zeile nach unten schieben");
    release_ = make_button("loesen", "Lösen",
                           "Die geladene Position von den Eingaben lösen: Änderungen im Fenster ändern sie nicht mehr");
    // The four buttons act on the current row. release_ stands apart behind a gap, and the status
    // label's stretch takes the rest of the row.
    for (QPushButton* b : {duplicate_, remove_, up_, down_}) row->addWidget(b);
    row->addSpacing(12);
    row->addWidget(release_);
    status_ = new QLabel;
    status_->setObjectName("positionen_status");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(status_, 1);
    column->addLayout(row);
    setWidget(inner);

    // Rows the program adds, removes or moves may move the current row:
    // only the user's own choice loads a position.
    auto hold = [this] { choosing_ = true; };
    // After a structural change both the count and the current row may differ, so the buttons are
    // enabled anew.
    auto release = [this] {
        choosing_ = false;
        enable_buttons();
    };
    // Each about-to signal raises choosing_ and its matching done signal lowers it. A current-row
    // change the view makes while rows come and go then loads nothing.
    connect(&model_, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(&model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(&model_, &QAbstractItemModel::rowsAboutToBeMoved, this, hold);
    connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this, hold);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, release);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, release);
    connect(&model_, &QAbstractItemModel::rowsMoved, this, release);
    connect(&model_, &QAbstractItemModel::modelReset, this, release);
    connect(&model_, &ProjectModel::loaded_changed, this, [this] { enable_buttons(); });
    // Reset and removal call refit(), which can narrow columns back to their floor. Insertion and
    // edits only ever widen, and only over the rows they touched.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { refit(); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this] { refit(); });
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widen(first, last); });
    // The columns of the change are ignored: widen() looks at every number column in the changed
    // rows.
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top_left, const QModelIndex& bottom_right) {
                widen(top_left.row(), bottom_right.row());
            });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                enable_buttons();
                // The buttons follow every change of current row. A position is loaded only on a
                // change that neither the program nor the focus-in made.
                if (!choosing_ && !table_->focusing && current.isValid()) emit row_chosen(current.row());
            });
    // A click on the row that is already current loads it as well.
    connect(table_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (!choosing_ && index.isValid()) emit row_chosen(index.row());
    });
    // At first there is no current row, so only the release button can be enabled, and only while
    // the model has a loaded row.
    enable_buttons();

    // Made in English into a window already shown: no first showing of a
    // window translates its buttons and tips.
    if (ui::english()) ui::retranslate(this);
    // The title of a docked list is no window's title: the walk over the
    // windows does not reach it. The status line is written anew.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        setWindowTitle(ui::tr("Positionen"));
        if (status_text_) status_->setText(status_text_());
        // Every row is measured again from the starting widths.
        refit();
    });
    refit();
}

// Restoring the starting widths first lets a column shrink once its widest value is gone. An empty
// model keeps the starting widths.
void PositionDock::refit() {
    for (const auto& [column, width] : number_widths_) table_->setColumnWidth(column, width);
    if (model_.count() > 0) widen(0, model_.count() - 1);
}

void PositionDock::widen(int first, int last) {
    // Bad or empty ranges do nothing. The row < count test below also cuts a range that runs past
    // the end.
    if (first < 0 || last < first) return;
    // The loaded row is bold: measured bold, every row has room for it.
    QFont bold = table_->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (const auto& [column, start] : number_widths_) {
        // Digits take the same room each: the longest text is the widest.
        QString widest;
        for (int row = first; row <= last && row < model_.count(); ++row) {
            const QString text = model_.index(row, column).data().toString();
            // Ties keep the first text met. Of "7,5" and "12,25" the five-character one is
            // measured: its bold advance plus 12 pixels. The column grows only if that exceeds its
            // current width, so widen() never narrows.
            if (text.size() > widest.size()) widest = text;
        }
        // A column whose texts are all empty in these rows keeps its width.
        if (widest.isEmpty()) continue;
        const int wanted = metrics.horizontalAdvance(widest) + 12;
        if (wanted > table_->columnWidth(column)) table_->setColumnWidth(column, wanted);
    }
}

QTableView* PositionDock::table() const { return table_; }

int PositionDock::current_row() const {
    const QModelIndex i = table_->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void PositionDock::choose_row(int row) {
    // choosing_ is raised first, so the current-row change signalled by setCurrentIndex or clear()
    // emits no row_chosen. The buttons are enabled after it is lowered. A row out of range, such
    // as -1, clears both the selection and the current index.
    choosing_ = true;
    if (row >= 0 && row < model_.count()) {
        const QModelIndex i = model_.index(row, ProjectModel::number_column);
        // With row selection the whole row is selected; number_column is the cell scrolled to.
        table_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollTo(i);
    } else {
        table_->selectionModel()->clear();
    }
    choosing_ = false;
    enable_buttons();
}

void PositionDock::show_row(int row) {
    // Only scrolls, so there is no current-row change and no load. Out-of-range rows are ignored.
    if (row >= 0 && row < model_.count()) table_->scrollTo(model_.index(row, ProjectModel::number_column));
}

void PositionDock::show_status(std::function<QString()> text, bool problem) {
    // The function is kept so that the language handler can call it again; an empty function
    // leaves a blank line. A problem turns red through a style sheet, and any other call clears
    // it.
    status_text_ = std::move(text);
    status_->setText(status_text_ ? status_text_() : QString());
    status_->setStyleSheet(problem ? QStringLiteral("color: #c00000;") : QString());
}

void PositionDock::clear_status() { show_status({}, false); }

void PositionDock::enable_buttons() {
    const int row = current_row();
    const bool chosen = row >= 0 && row < model_.count();
    duplicate_->setEnabled(chosen);
    remove_->setEnabled(chosen);
    up_->setEnabled(chosen && row > 0);
    // With three rows and row 2 current, up is enabled and down is not, since 3 < 3 fails; row 0
    // disables up. Release depends only on there being a loaded row, whatever is current.
    down_->setEnabled(chosen && row + 1 < model_.count());
    release_->setEnabled(model_.loaded_row().has_value());
}

}  // namespace app
