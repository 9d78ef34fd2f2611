// SPDX-License-Identifier: MIT
#include "app/project_model.hpp"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QUndoCommand>
#include <cmath>

#include "app/position_inputs.hpp"
#include "calc/numeric.hpp"
#include "widgets/guard.hpp"
#include "widgets/ui_language.hpp"

namespace app {

namespace {

QString u8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Characters as the project file counts them (code points).
std::size_t characters(const QString& s) { return static_cast<std::size_t>(s.toUcs4().size()); }

// A result as the list shows it: the interface's decimal mark, whole
// however large (30283 Pa, never 3,028E4, which the narrow column would cut
// to a "3,02…" read as 3 Pa). The column widens for it.
QString number_text(double v, int decimals) {
    if (!std::isfinite(v)) return QStringLiteral("–");
    return ui::field_text(calc::fmt_plain(v, 15, decimals));
}

// Why a position has no values, or what its results warn of, in the
// interface's language: each text was made whole in both languages.
QString message_text(const project::ComputedPosition& c) {
    const bool english = ui::english();
    if (!c.ok) return u8(english ? c.message_en : c.message);
    return u8(project::joined_warnings(english ? c.warnings_en : c.warnings));
}

QString family_text(const project::ComputedPosition& c) {
    if (!c.family) return u8(c.family_key);
    switch (*c.family) {
        case project::PositionFamily::blx: return QStringLiteral("BLX");
        case project::PositionFamily::blxv: return QStringLiteral("BLXV");
        case project::PositionFamily::dmq: return QStringLiteral("DMQ");
        case project::PositionFamily::dmqk: return QStringLiteral("DMQ-K");
    }
    return {};
}

constexpr const char* band_headings[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};

// Updates of one loading's silencer merge into one undo step.
constexpr int silencer_command_id = 1;

}  // namespace

// ---------------------------------------------------------------------------
// The undo steps. Each names its position by its id, which stays with the
// position while rows come and go.

class ProjectCommand : public QUndoCommand {
public:
    ProjectCommand(ProjectModel& model, const QString& text) : QUndoCommand(text), m_(model) {}

protected:
    ProjectModel& m_;
};

class InsertCommand : public ProjectCommand {
public:
    InsertCommand(ProjectModel& m, int at, ProjectModel::Row row, const QString& text)
        : ProjectCommand(m, text), at_(at), row_(std::move(row)) {}
    void redo() override { m_.insert_row(at_, row_); }
    void undo() override { row_ = m_.take_row(m_.row_of(row_.id)); }

private:
    int at_;
    ProjectModel::Row row_;
};

class RemoveCommand : public ProjectCommand {
public:
    RemoveCommand(ProjectModel& m, quint64 id) : ProjectCommand(m, QStringLiteral("Position löschen")), id_(id) {}
    void redo() override {
        at_ = m_.row_of(id_);
        row_ = m_.take_row(at_);
    }
    void undo() override { m_.insert_row(at_, row_); }

private:
    quint64 id_;
    int at_ = 0;
    ProjectModel::Row row_;
};

class MoveCommand : public ProjectCommand {
public:
    MoveCommand(ProjectModel& m, quint64 id, int to)
        : ProjectCommand(m, QStringLiteral("Position verschieben")), id_(id), to_(to) {}
    void redo() override {
        from_ = m_.row_of(id_);
        m_.move_row(from_, to_);
    }
    void undo() override { m_.move_row(m_.row_of(id_), from_); }

private:
    quint64 id_;
    int to_;
    int from_ = 0;
};

class FieldCommand : public ProjectCommand {
public:
    FieldCommand(ProjectModel& m, quint64 id, int column, QString before, QString after, const QString& text)
        : ProjectCommand(m, text), id_(id), column_(column), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { m_.set_field(m_.row_of(id_), column_, after_); }
    void undo() override { m_.set_field(m_.row_of(id_), column_, before_); }

private:
    quint64 id_;
    int column_;
    QString before_, after_;
};

class SilencerCommand : public ProjectCommand {
public:
    SilencerCommand(ProjectModel& m, quint64 id, int loading, project::Json before, project::Json after)
        : ProjectCommand(m, QStringLiteral("Position aus den Eingaben ändern")), id_(id), loading_(loading),
          before_(std::move(before)), after_(std::move(after)) {}
    int id() const override { return silencer_command_id; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = dynamic_cast<const SilencerCommand*>(other);
        if (!o || o->id_ != id_ || o->loading_ != loading_) return false;
        after_ = o->after_;
        return true;
    }
    // The first run is the panel's own change; every later one comes from
    // undo or redo, and the panel is to show it.
    void redo() override {
        m_.set_silencer(m_.row_of(id_), after_, pushed_);
        pushed_ = true;
    }
    void undo() override { m_.set_silencer(m_.row_of(id_), before_, true); }

private:
    quint64 id_;
    int loading_;
    project::Json before_, after_;
    bool pushed_ = false;
};

class HeadCommand : public ProjectCommand {
public:
    HeadCommand(ProjectModel& m, project::Head before, project::Head after)
        : ProjectCommand(m, QStringLiteral("Projektangaben ändern")), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { set(after_); }
    void undo() override { set(before_); }

private:
    void set(const project::Head& h) {
        m_.rest_.head = h;
        emit m_.head_changed();
    }
    project::Head before_, after_;
};

// ---------------------------------------------------------------------------

ProjectModel::ProjectModel(QObject* parent) : QAbstractTableModel(parent) {
    connect(&undo_, &QUndoStack::indexChanged, this, [this] { update_modified(); });
    connect(&undo_, &QUndoStack::cleanChanged, this, [this] { update_modified(); });
    // The headers, the results and the messages in the list follow the
    // interface's language.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        emit headerDataChanged(Qt::Horizontal, 0, column_count - 1);
        if (count() > 0) emit dataChanged(index(0, 0), index(count() - 1, column_count - 1));
    });
}

ProjectModel::~ProjectModel() = default;

int ProjectModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int ProjectModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : column_count; }

// Asked from inside the view's paint events: nothing may leave it.
QVariant ProjectModel::data(const QModelIndex& index, int role) const {
    try {
        return cell(index, role);
    } catch (...) {
        return {};
    }
}

QVariant ProjectModel::cell(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    const project::Position& p = r.position;
    const project::ComputedPosition& c = r.result;
    const int col = index.column();
    const bool editable = col == number_column || col == name_column || col == quantity_column;

    if (role == Qt::DisplayRole || (role == Qt::EditRole && editable)) {
        switch (col) {
            case number_column: return u8(p.number);
            case name_column: return u8(p.name);
            case quantity_column: return QString::number(p.quantity);
            case family_column: return family_text(c);
            case designation_column: return c.ok ? ui::shown(c.designation) : message_text(c);
            case message_column: return message_text(c);
            default: break;
        }
        if (!c.ok) return {};
        if (col == flow_column) return number_text(c.volume_flow, 0);
        if (col == pressure_loss_column) return number_text(c.dpv, 0);
        if (col == self_noise_column) return c.lw ? number_text(*c.lw, 0) : QStringLiteral("–");
        if (col >= first_band_column && col < first_band_column + 8)
            return number_text(c.de[static_cast<std::size_t>(col - first_band_column)], 0);
        if (col == mass_pvc_column) return number_text(c.m_pvc, 0);
        if (col == mass_pps_column) return number_text(c.m_pps, 0);
        return {};
    }
    switch (role) {
        case Qt::ForegroundRole:
            if (!c.ok && (col == designation_column || col == message_column)) return QBrush(QColor(0xC0, 0x00, 0x00));
            if (col == message_column) return QBrush(QColor(0x9A, 0x52, 0x00));  // a warning: dark orange
            return {};
        case Qt::FontRole:
            if (loaded_ && *loaded_ == r.id) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::TextAlignmentRole:
            if (col == quantity_column || (col >= flow_column && col < message_column))
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            return {};
        case Qt::ToolTipRole: {
            if ((col == designation_column && !c.ok) || col == message_column) {
                const QString text = message_text(c);
                if (!text.isEmpty()) return text;
            }
            QStringList notes;
            if (c.flow_warning) notes << ui::tr("Der Volumenstrom liegt über der Warngrenze des Fensters.");
            if (c.length_warning)
                notes << ui::tr("Über 1500 mm Länge liefert der Rohrschalldämpfer mit Kern unzuverlässige Werte.");
            if (loaded_ && *loaded_ == r.id)
                notes << ui::tr("In die Eingaben geladen: Änderungen im Fenster ändern diese Position.");
            return notes.isEmpty() ? QVariant() : QVariant(notes.join('\n'));
        }
        default: return {};
    }
}

QVariant ProjectModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case number_column: return ui::tr("Pos.");
        case name_column: return ui::tr("Bezeichnung");
        case quantity_column: return ui::tr("Stück");
        case family_column: return ui::tr("Bauart");
        case designation_column: return ui::tr("Typ");
        case flow_column: return ui::tr("Volumenstrom\n[m³/h]");
        case pressure_loss_column: return ui::tr("Δp\n[Pa]");
        case self_noise_column: return ui::tr("LWA\n[dB(A)]");
        case mass_pvc_column: return ui::tr("Masse PVC\n[kg]");
        case mass_pps_column: return ui::tr("Masse PPs\n[kg]");
        case message_column: return ui::tr("Meldung");
        default: break;
    }
    if (section >= first_band_column && section < first_band_column + 8)
        return QString::fromUtf8(band_headings[section - first_band_column]) + QStringLiteral("\n[dB]");
    return {};
}

Qt::ItemFlags ProjectModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int col = index.column();
    if (col == number_column || col == name_column || col == quantity_column) f |= Qt::ItemIsEditable;
    return f;
}

QString ProjectModel::edit_problem(int row, int column, const QString& text) const {
    const auto limit = QString::number(project::max_text_chars);
    switch (column) {
        case number_column: {
            const QString t = text.trimmed();
            if (t.isEmpty()) return ui::tr("Die Positionsnummer darf nicht leer sein.");
            if (characters(t) > project::max_text_chars)
                return ui::tr("Die Positionsnummer ist zu lang (höchstens %1 Zeichen).").arg(limit);
            const std::string s = t.toStdString();
            for (int i = 0; i < count(); ++i)
                if (i != row && rows_[static_cast<std::size_t>(i)].position.number == s)
                    return ui::tr("Die Positionsnummer „%1“ ist schon vergeben.").arg(t);
            return {};
        }
        case name_column:
            if (characters(text) > project::max_text_chars)
                return ui::tr("Die Bezeichnung ist zu lang (höchstens %1 Zeichen).").arg(limit);
            return {};
        case quantity_column: {
            const QString t = text.trimmed();
            bool digits = !t.isEmpty() && t.size() <= 9;
            for (QChar ch : t) digits = digits && ch >= u'0' && ch <= u'9';
            const long long v = digits ? t.toLongLong() : 0;
            if (v < 1 || v > project::max_quantity)
                return ui::tr("Die Stückzahl muss eine ganze Zahl von 1 bis %1 sein; „%2“ ist keine.")
                    .arg(project::max_quantity)
                    .arg(text);
            return {};
        }
        default: return ui::tr("Diese Spalte wird aus dem Schalldämpfer berechnet.");
    }
}

// Called by the table's editor from inside an event: a failure is told as a
// refusal, nothing leaves it.
bool ProjectModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    try {
        return edit(index, value, role);
    } catch (const std::exception& e) {
        emit refused(widgets::internal_error_text(e.what()));
    } catch (...) {
        emit refused(widgets::internal_error_text(nullptr));
    }
    return false;
}

bool ProjectModel::edit(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= count()) return false;
    const int col = index.column();
    const QString text = value.toString();
    if (const QString problem = edit_problem(index.row(), col, text); !problem.isEmpty()) {
        emit refused(problem);
        return false;
    }
    const QString before = data(index, Qt::EditRole).toString();
    QString after = col == name_column ? text : text.trimmed();
    if (col == quantity_column) after = QString::number(after.toLongLong());
    if (after == before) return true;
    const char* what = col == number_column ? "Positionsnummer ändern"
                       : col == name_column ? "Bezeichnung ändern"
                                            : "Stückzahl ändern";
    undo_.push(new FieldCommand(*this, rows_[static_cast<std::size_t>(index.row())].id, col, before, after,
                                QString::fromUtf8(what)));
    return true;
}

// ---------------------------------------------------------------------------

project::Project ProjectModel::project() const {
    project::Project p = rest_;
    p.positions.reserve(rows_.size());
    for (const Row& r : rows_) p.positions.push_back(r.position);
    return p;
}

std::vector<std::string> ProjectModel::numbers() const {
    std::vector<std::string> n;
    n.reserve(rows_.size());
    for (const Row& r : rows_) n.push_back(r.position.number);
    return n;
}

std::vector<project::ComputedPosition> ProjectModel::computed() const {
    std::vector<project::ComputedPosition> c;
    c.reserve(rows_.size());
    for (const Row& r : rows_) c.push_back(r.result);
    return c;
}

project::ComputedPosition ProjectModel::compute(const project::Position& p) {
    if (!calculator_) calculator_ = std::make_unique<project::PositionCalculator>();
    return calculator_->compute(p);
}

ProjectModel::Row ProjectModel::new_row(project::Position p) {
    Row r;
    r.result = compute(p);
    r.position = std::move(p);
    r.id = next_id_++;
    return r;
}

void ProjectModel::reset(project::Project p, bool modified) {
    std::vector<Row> rows;
    rows.reserve(p.positions.size());
    for (project::Position& pos : p.positions) rows.push_back(new_row(std::move(pos)));
    p.positions.clear();
    beginResetModel();
    rows_ = std::move(rows);
    rest_ = std::move(p);
    const bool was_loaded = loaded_.has_value();
    loaded_.reset();
    endResetModel();
    emit head_changed();
    undo_.clear();
    dirty_ = modified;
    update_modified();
    if (was_loaded) emit loaded_changed();
}

void ProjectModel::mark_saved() {
    undo_.setClean();
    dirty_ = false;
    update_modified();
}

bool ProjectModel::modified() const { return dirty_ || !undo_.isClean(); }

void ProjectModel::update_modified() {
    const bool now = modified();
    if (now == last_modified_) return;
    last_modified_ = now;
    emit modified_changed(now);
}

int ProjectModel::row_of(quint64 id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id) return static_cast<int>(i);
    throw std::logic_error("position not in the list");
}

void ProjectModel::insert_row(int row, Row r) {
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, std::move(r));
    endInsertRows();
}

ProjectModel::Row ProjectModel::take_row(int row) {
    beginRemoveRows({}, row, row);
    Row r = std::move(rows_[static_cast<std::size_t>(row)]);
    rows_.erase(rows_.begin() + row);
    const bool was_loaded = loaded_ && *loaded_ == r.id;
    if (was_loaded) loaded_.reset();
    endRemoveRows();
    if (was_loaded) emit loaded_changed();
    return r;
}

void ProjectModel::move_row(int from, int to) {
    if (from == to) return;
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    Row r = std::move(rows_[static_cast<std::size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(r));
    endMoveRows();
}

void ProjectModel::emit_row_changed(int row) {
    emit dataChanged(index(row, 0), index(row, column_count - 1));
}

void ProjectModel::set_field(int row, int column, const QString& text) {
    project::Position& p = rows_[static_cast<std::size_t>(row)].position;
    switch (column) {
        case number_column: p.number = text.toStdString(); break;
        case name_column: p.name = text.toStdString(); break;
        case quantity_column: p.quantity = text.toLongLong(); break;
        default: return;
    }
    emit_row_changed(row);
}

void ProjectModel::set_silencer(int row, const project::Json& silencer, bool restored) {
    Row& r = rows_[static_cast<std::size_t>(row)];
    project::Position p = r.position;
    p.silencer = silencer;
    r.result = compute(p);
    r.position = std::move(p);
    emit_row_changed(row);
    if (restored && loaded_ && *loaded_ == r.id) emit loaded_silencer_restored();
}

// ---------------------------------------------------------------------------

bool ProjectModel::append(project::Position position) {
    if (rows_.size() >= project::max_positions) {
        emit refused(ui::tr("Das Projekt hat schon %1 Positionen; mehr nimmt eine Projektdatei nicht auf.")
                         .arg(project::max_positions));
        return false;
    }
    undo_.push(new InsertCommand(*this, count(), new_row(std::move(position)), QStringLiteral("Position hinzufügen")));
    return true;
}

void ProjectModel::duplicate(int row) {
    if (row < 0 || row >= count()) return;
    if (rows_.size() >= project::max_positions) {
        emit refused(ui::tr("Das Projekt hat schon %1 Positionen; mehr nimmt eine Projektdatei nicht auf.")
                         .arg(project::max_positions));
        return;
    }
    project::Position copy = rows_[static_cast<std::size_t>(row)].position;
    copy.number = next_position_number(numbers());
    Row r;
    r.result = rows_[static_cast<std::size_t>(row)].result;
    r.position = std::move(copy);
    r.id = next_id_++;
    undo_.push(new InsertCommand(*this, row + 1, std::move(r), QStringLiteral("Position duplizieren")));
}

void ProjectModel::remove(int row) {
    if (row < 0 || row >= count()) return;
    undo_.push(new RemoveCommand(*this, rows_[static_cast<std::size_t>(row)].id));
}

void ProjectModel::move(int row, int to) {
    if (row < 0 || row >= count() || to < 0 || to >= count() || row == to) return;
    undo_.push(new MoveCommand(*this, rows_[static_cast<std::size_t>(row)].id, to));
}

void ProjectModel::set_head(const project::Head& head) {
    const project::Head& now = rest_.head;
    if (head.name == now.name && head.object == now.object && head.planner == now.planner && head.date == now.date &&
        head.note == now.note)
        return;
    undo_.push(new HeadCommand(*this, now, head));
}

void ProjectModel::update_silencer(int row, project::Json silencer) {
    if (row < 0 || row >= count()) return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (r.position.silencer == silencer) return;
    undo_.push(new SilencerCommand(*this, r.id, loading_, r.position.silencer, std::move(silencer)));
}

std::optional<int> ProjectModel::loaded_row() const {
    if (!loaded_) return std::nullopt;
    return row_of(*loaded_);
}

void ProjectModel::set_loaded(std::optional<int> row) {
    const std::optional<int> before = loaded_row();
    loaded_.reset();
    if (row && *row >= 0 && *row < count()) loaded_ = rows_[static_cast<std::size_t>(*row)].id;
    ++loading_;
    if (before) emit_row_changed(*before);
    if (loaded_) emit_row_changed(*row);
    if (before != loaded_row()) emit loaded_changed();
}

}  // namespace app
