// SPDX-License-Identifier: MIT
// The open project as the window holds it: its positions with their
// computed results as a table (one row per position), every change to the
// list as one step of an undo stack, whether it has unsaved changes, and
// which position is loaded into the panels. The number, the name and the
// quantity are edited in place; a wrong entry is refused with a German
// message and changes nothing. Results are plain numbers, whole however
// large; messages and warnings are those the position was computed with,
// in the interface's language.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <vector>

#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace app {

class ProjectModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        number_column,
        name_column,
        quantity_column,
        family_column,
        designation_column,
        flow_column,
        pressure_loss_column,
        self_noise_column,
        first_band_column,
        mass_pvc_column = first_band_column + 8,
        mass_pps_column,
        message_column,  // why a position has no values, or what a computed one warns of
        column_count
    };

    explicit ProjectModel(QObject* parent = nullptr);
    ~ProjectModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of the number, the name or the quantity: one undo step, or
    // refused (refused() says why).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The project with its positions in their order, as a file keeps it.
    project::Project project() const;
    // The result of every position, in the same order.
    std::vector<project::ComputedPosition> computed() const;
    const project::Head& head() const { return rest_.head; }
    int count() const { return static_cast<int>(rows_.size()); }
    const project::Position& position(int row) const { return rows_.at(static_cast<std::size_t>(row)).position; }
    const project::ComputedPosition& result(int row) const { return rows_.at(static_cast<std::size_t>(row)).result; }
    // Every position's number, in order.
    std::vector<std::string> numbers() const;

    // A new, opened or restored project: every position is computed, the
    // undo stack starts empty and no position is loaded. `modified`: it
    // has changes no file holds (a restored project).
    void reset(project::Project project, bool modified = false);
    // The project as it is now is what its file holds.
    void mark_saved();
    bool modified() const;

    QUndoStack& undo_stack() { return undo_; }

    // Changes, each one undo step. Row numbers are those of the table.
    // Refused (false, refused() emitted) when the project is full.
    bool append(project::Position position);
    void duplicate(int row);
    void remove(int row);
    void move(int row, int to);
    // The project's head (name, object, planner, date, note), one step.
    void set_head(const project::Head& head);
    // The loaded position's silencer follows the panel: consecutive updates
    // of one loading are one undo step.
    void update_silencer(int row, project::Json silencer);

    // The position whose inputs the panels show, if any; shown in bold.
    std::optional<int> loaded_row() const;
    void set_loaded(std::optional<int> row);

    // The same checks as an edit in the table; empty when the value is
    // accepted, otherwise the German reason.
    QString edit_problem(int row, int column, const QString& text) const;

signals:
    void refused(const QString& message);
    void head_changed();
    void modified_changed(bool modified);
    // The loaded position went away, or another one was loaded.
    void loaded_changed();
    // Undo or redo changed the silencer of the loaded position: the panels
    // should show it again.
    void loaded_silencer_restored();

private:
    struct Row {
        project::Position position;
        project::ComputedPosition result;
        quint64 id = 0;
    };
    friend class ProjectCommand;
    friend class InsertCommand;
    friend class RemoveCommand;
    friend class MoveCommand;
    friend class FieldCommand;
    friend class SilencerCommand;
    friend class HeadCommand;

    QVariant cell(const QModelIndex& index, int role) const;
    bool edit(const QModelIndex& index, const QVariant& value, int role);
    project::ComputedPosition compute(const project::Position& p);
    int row_of(quint64 id) const;
    void insert_row(int row, Row r);
    Row take_row(int row);
    void move_row(int from, int to);
    void set_field(int row, int column, const QString& text);
    void set_silencer(int row, const project::Json& silencer, bool restored);
    void emit_row_changed(int row);
    void update_modified();
    Row new_row(project::Position p);

    std::vector<Row> rows_;
    project::Project rest_;  // head and unknown keys; the positions are in rows_
    std::unique_ptr<project::PositionCalculator> calculator_;  // made at the first position
    QUndoStack undo_;
    bool dirty_ = false;          // changes that no undo step holds (a restored project)
    bool last_modified_ = false;  // as last reported
    quint64 next_id_ = 1;
    std::optional<quint64> loaded_;
    int loading_ = 0;  // which loading an update belongs to: updates of one loading merge
};

}  // namespace app
