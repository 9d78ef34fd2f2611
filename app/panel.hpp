// SPDX-License-Identifier: MIT
// What every family panel has in common: a titled box on the window's page
// that reports what the user did there. The window decides what follows
// (a recalculation, a free entry shown, a print); a panel holds no state of
// the calculation.
#pragma once

#include "widgets/group_box.hpp"
#include <initializer_list>
#include <vector>

#include "app/hidden_features.hpp"
#include "app/printing.hpp"
#include "print/datasheet.hpp"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class Panel : public widgets::GroupBox {
    Q_OBJECT
public:
    Panel(const QString& title, const char* name, QRect geometry, QWidget* page);

    // The panel's number fields: the window gives them the number rule.
    const std::vector<QLineEdit*>& number_fields() const { return number_fields_; }
    // The installation price lines, shown only in internal mode.
    const std::vector<QWidget*>& installation_labels() const { return installation_labels_; }

signals:
    void recalculation_wanted();
    void size_picked(QComboBox* list);
    void number_edited(QLineEdit* field);
    void free_entry_armed(app::FreeEntry entry);
    void free_entry_wanted(app::FreeEntry entry);
    void print_requested(print::Kind kind, app::PrintOutput output);
    // An input of the panel changed (a pick, a typed character, a free
    // entry shown or hidden): the window hands the panel's selection to its
    // model before anything reacts to the change.
    void selection_changed();

protected:
    // "drucken (deutsch)", the English button and "PDF…" in one row.
    struct PrintRow {
        QPushButton* de;
        QPushButton* en;
        QPushButton* pdf;
    };
    PrintRow add_print_row(const char* family, const char* english, int top, print::Kind de, print::Kind en);
    // The hidden price box (five lines, the frame prices indented) and the
    // mass box of a splitter panel.
    void add_splitter_cost_boxes(const QString& suffix, int top, int height, int row_step);
    // Reports the user's picks from these lists.
    void report_picks(std::initializer_list<QComboBox*> lists);
    // Reports every change of a number field.
    QLineEdit* add_number_field(QLineEdit* field);
    // Reports every change of these inputs as a change of the selection.
    void watch_selection(std::initializer_list<QComboBox*> lists);
    void watch_selection(QButtonGroup* group);
    // A free entry counts while it is shown: showing or hiding it changes
    // the selection.
    void watch_shown(QLineEdit* free_entry);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<QWidget*> installation_labels_;

private:
    std::vector<QLineEdit*> number_fields_;
};

}  // namespace app
