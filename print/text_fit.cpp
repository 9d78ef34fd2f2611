// SPDX-License-Identifier: MIT
#include "print/text_fit.hpp"

namespace print {

namespace {

// The mark fit_line appends. It is several bytes long, so its width is measured together with the
// text rather than counted.
const std::string ellipsis = "\xE2\x80\xA6";

// True for a UTF-8 continuation byte (10xxxxxx). Cuts are made only before a byte for which this
// is false, so no code point is split.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest start of `word` (whole code points, at least one) that fits.
std::size_t fitting_prefix(Canvas& c, const std::string& word, int width) {
    std::size_t end = 0;
    // next walks byte offsets and skips those inside a code point. The first code point is taken
    // unmeasured while end is 0, so the result is never 0 and wrap_lines always moves on. Example:
    // for "abc" where only "ab" fits, next 1 gives end 1, next 2 measures "ab" and gives 2, and
    // next 3 measures "abc", which is too wide, so 2 is returned.
    for (std::size_t next = 1; next <= word.size(); ++next) {
        if (next < word.size() && continuation(word[next])) continue;
        if (end > 0 && c.text_width(word.substr(0, next)) > width) break;
        end = next;
    }
    return end;
}

}  // namespace

std::string one_line(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Bytes below 0x20 and DEL are one byte each, so each becomes one blank.
        if (c < 0x20 || c == 0x7F) {
            out.push_back(' ');
            ++i;
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            out.push_back(' ');  // the C1 controls U+0080 ... U+009F
            i += 2;
        } else if (utf8.substr(i, 3) == "\xE2\x80\xA8" || utf8.substr(i, 3) == "\xE2\x80\xA9") {
            out.push_back(' ');  // line and paragraph separators
            i += 3;
        } else {
            // Every other byte is copied unchanged, so the output is never longer than the input.
            out.push_back(static_cast<char>(c));
            ++i;
        }
    }
    return out;
}

std::string fit_line(Canvas& c, const std::string& head, std::string text, int width) {
    if (c.text_width(head + text) <= width) return head + text;
    while (!text.empty()) {
        // Each round drops the last code point by stepping cut back over continuation bytes, then
        // drops trailing blanks so the ellipsis follows a word. If head and ellipsis alone are too
        // wide, text empties and head plus ellipsis is returned anyway.
        std::size_t cut = text.size() - 1;
        while (cut > 0 && continuation(text[cut])) --cut;
        text.erase(cut);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (c.text_width(head + text + ellipsis) <= width) break;
    }
    return head + text + ellipsis;
}

std::vector<std::string> wrap_lines(Canvas& c, std::string_view text, int width, int max_lines) {
    std::vector<std::string> lines;
    // A zero or negative count gives no lines, even for a non-empty text.
    if (max_lines <= 0) return lines;
    const std::string flat = one_line(text);
    std::string line;
    std::size_t i = 0;
    // Everything from a byte offset on, with leading blanks dropped. It is handed to fit_line for
    // the last permitted line.
    auto rest = [&](std::size_t from) {
        std::string r = flat.substr(from);
        const std::size_t first = r.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : r.substr(first);
    };
    while (i < flat.size()) {
        if (flat[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(flat.find(' ', i), flat.size());
        std::string word = flat.substr(i, end - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (c.text_width(candidate) <= width) {
            line = candidate;
            i = end;
            continue;
        }
        if (!line.empty()) {
            // The line is full; the word starts the next one.
            if (static_cast<int>(lines.size()) + 1 == max_lines) {
                // On the last permitted line, the full line plus all unplaced text goes to
                // fit_line, so the ellipsis shows that text was left over.
                lines.push_back(fit_line(c, "", line + " " + rest(i), width));
                return lines;
            }
            lines.push_back(line);
            line.clear();
            // i stays put, so the same word is tried again on the now empty line.
            continue;
        }
        // A word wider than the line: as much of it as fits.
        const std::size_t cut = fitting_prefix(c, word, width);
        // On the last permitted line, an over-wide word and all text after it are shortened rather
        // than broken.
        if (static_cast<int>(lines.size()) + 1 == max_lines) {
            lines.push_back(fit_line(c, "", rest(i), width));
            return lines;
        }
        lines.push_back(word.substr(0, cut));
        i += cut;
    }
    // A blank-only text never starts a line, so it yields no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace print
