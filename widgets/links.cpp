#include "widgets/links.hpp"

#include <QDesktopServices>
#include <QUrl>

namespace app {

bool UrlOpener::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace app
