// SPDX-License-Identifier: MIT
#include "widgets/links.hpp"

#include <QDesktopServices>
#include <QUrl>

namespace widgets {

// Passes QDesktopServices::openUrl's result through unchanged; showing a failure message is left
// to the caller.
bool UrlOpener::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace widgets
