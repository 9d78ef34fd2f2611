// SPDX-License-Identifier: MIT
// What a user reaches with the keyboard, as the tests read it off texts.
#pragma once

#include <QString>
#include <optional>

namespace test_support {

// The letter after the '&' of a menu, button or label text, in lower case
// ("&&" is a literal ampersand); none without one.
inline std::optional<QChar> mnemonic_of(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return std::nullopt;
}

}  // namespace test_support
