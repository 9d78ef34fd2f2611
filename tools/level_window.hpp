// SPDX-License-Identifier: MIT
// The level addition "Pegeladdition": up to eight sound levels added
// logarithmically. A tool window of its own, not modal, always on top.
#pragma once

#include <QWidget>
#include <array>
#include <string>

class QLabel;
class QLineEdit;

namespace widgets {
class Dialogs;
}

namespace tools {

class LevelWindow : public QWidget {
    Q_OBJECT
public:
    LevelWindow(widgets::Dialogs& dialogs, QWidget* parent = nullptr);

    // Shown from the main window's menu: the result label gets its size, the
    // first field the focus; the fields keep their texts, nothing is computed.
    void open();
    // Adds the eight fields and shows the total; a field that is no number
    // leaves the previous total (and returns false).
    bool calculate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    widgets::Dialogs& dialogs_;
    std::array<QLineEdit*, 8> fields_{};
    QLabel* result_;
    std::string total_ = "53";  // the total as the calculation wrote it
};

}  // namespace tools
