// SPDX-License-Identifier: MIT
// "Hilfe": the short user guide, German or English, kept in the program's
// resources and shown in a text browser; the one of the interface's
// language, switched with it.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace tools {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    enum class Language { german, english };

    explicit HelpWindow(QWidget* parent = nullptr);

    // Shown and raised, within the screen.
    void open();

    // Shows the guide in that language, at its beginning.
    void show_guide(Language language);
    Language language() const { return language_; }
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    Language language_ = Language::german;
};

}  // namespace tools
