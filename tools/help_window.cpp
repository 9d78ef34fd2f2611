// SPDX-License-Identifier: MIT
#include "tools/help_window.hpp"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "widgets/tool_window.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

// The Qt::Window flag makes this a window of its own although it has a parent. The browser fills
// it without margins, the guide of the current language is loaded at once, and it is loaded again
// after each language switch.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("hilfe");
    widgets::close_with_keys(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("hilfe_text");
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // The guide of the interface's language, the other one after a switch.
    auto interface_language = [] { return ui::english() ? Language::english : Language::german; };
    show_guide(interface_language());
    connect(&ui::events(), &ui::LanguageEvents::changed, this,
            [this, interface_language] { show_guide(interface_language()); });
}

void HelpWindow::open() {
    widgets::place_on_screen(this, QSize(640, 560));
    show();
    // Raising and activating also bring forward a guide that is already open behind other windows,
    // and give it the keyboard.
    raise();
    activateWindow();
}

void HelpWindow::show_guide(Language language) {
    // Recorded first, so language() names the guide last asked for.
    language_ = language;
    const bool english = language == Language::english;
    setWindowTitle(english ? QStringLiteral("Help") : QStringLiteral("Hilfe"));
    // A new source replaces the page, so the guide opens at its top.
    browser_->setSource(QUrl(english ? QStringLiteral("qrc:/help/help_en.html") : QStringLiteral("qrc:/help/help_de.html")));
}

}  // namespace tools
