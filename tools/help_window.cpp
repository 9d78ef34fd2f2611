#include "tools/help_window.hpp"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tools {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("hilfe");
    resize(640, 560);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("hilfe_text");
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    show_guide(Language::german);
}

void HelpWindow::show_guide(Language language) {
    language_ = language;
    const bool english = language == Language::english;
    setWindowTitle(english ? QStringLiteral("Help") : QStringLiteral("Hilfe"));
    browser_->setSource(QUrl(english ? QStringLiteral("qrc:/help/help_en.html") : QStringLiteral("qrc:/help/help_de.html")));
}

}  // namespace tools
