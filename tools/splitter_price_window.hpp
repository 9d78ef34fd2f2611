// SPDX-License-Identifier: MIT
// The price of one loose splitter, for the maker's staff: thickness, height
// and length in, the PVC/PPs and the PPsX gross price out.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <utility>

class QLabel;
class QLineEdit;

namespace widgets {
class Dialogs;
}

namespace tools {

class SplitterPriceWindow : public QWidget {
    Q_OBJECT
public:
    SplitterPriceWindow(widgets::Dialogs& dialogs, QWidget* parent = nullptr);
    // Reads the three fields and writes both prices; a field that is no
    // number (or a negative thickness) leaves both labels as they were.
    void calculate();

private:
    widgets::Dialogs& dialogs_;
    QLineEdit* thickness_;
    QLineEdit* height_;
    QLineEdit* length_;
    QLabel* price_;
    QLabel* price_x_;
    // Both price lines as the calculation wrote them, once calculated.
    std::optional<std::pair<std::string, std::string>> prices_;
};

}  // namespace tools
