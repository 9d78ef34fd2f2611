// SPDX-License-Identifier: MIT
// The maker's pages the "Internet" menu opens, and the desktop's way of
// opening an address (replaceable, so that tests need no browser).
#pragma once

#include <array>

class QUrl;

namespace widgets {

struct WebLink {
    const char* name;     // object name of the menu entry
    const char* caption;  // menu text
    const char* url;
};

// All addresses of the program, in one place.
inline constexpr std::array<WebLink, 3> web_links{{
    {"www_tervanik", "www.tervanik.de", "https://www.tervanik.de/"},
    {"downloads", "Download", "https://www.tervanik.de/download/"},
    {"i_schall", "Schallschutz-Info", "https://www.tervanik.de/download/schallschutz-info.pdf"},
}};

// (The "\?" keeps the two question marks from reading as a trigraph.)
inline constexpr const char* link_failure_text = "Internetzugang klappt nicht ?\?!!";

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands the address to the desktop (default browser or viewer); false
    // when the desktop reports that it could not.
    virtual bool open(const QUrl& url);
};

}  // namespace widgets
