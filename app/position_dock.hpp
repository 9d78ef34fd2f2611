// SPDX-License-Identifier: MIT
// The project's positions beside the panels: a table of the positions
// (number, name and quantity edited in place; a faulty position in red with
// its message; the loaded one in bold), the buttons that change the list,
// and a line that says which position the panels show.
#pragma once

#include <QDockWidget>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace app {

class ProjectModel;
class PositionTable;

class PositionDock : public QDockWidget {
    Q_OBJECT
public:
    PositionDock(ProjectModel& model, QWidget* parent);

    QTableView* table() const;
    QPushButton* duplicate_button() const { return duplicate_; }
    QPushButton* remove_button() const { return remove_; }
    QPushButton* up_button() const { return up_; }
    QPushButton* down_button() const { return down_; }
    QPushButton* release_button() const { return release_; }
    QLabel* status() const { return status_; }

    // The row the buttons act on; -1 when none is chosen.
    int current_row() const;
    // Chooses a row without loading it (after it was added or moved).
    void choose_row(int row);
    // Scrolls a row into view without choosing it.
    void show_row(int row);
    // A line under the table; red for a problem. The text is made by
    // `text` in the interface's language, now and again after a switch.
    void show_status(std::function<QString()> text, bool problem);
    // No line.
    void clear_status();

signals:
    // The user chose a row, by click or by key: its inputs are to be loaded.
    void row_chosen(int row);

private:
    void enable_buttons();
    // The number columns are as wide as their widest value needs, at least
    // their starting widths: refit() measures every row (a new list, rows
    // gone, another language), widen() only the rows that changed, so that
    // a keystroke in a loaded panel measures one row.
    void refit();
    void widen(int first, int last);

    ProjectModel& model_;
    PositionTable* table_ = nullptr;
    QPushButton* duplicate_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* release_ = nullptr;
    QLabel* status_ = nullptr;
    std::function<QString()> status_text_;
    std::vector<std::pair<int, int>> number_widths_;  // column, starting width
    bool choosing_ = false;  // the program chooses a row: nothing is loaded
};

}  // namespace app
