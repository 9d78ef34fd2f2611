// SPDX-License-Identifier: MIT
// Texts made to fit their place on a page: one printable line, shortened
// with an ellipsis, or wrapped onto a few lines. Widths are measured with
// the canvas's current font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/canvas.hpp"

namespace print {

// A text as one printable line: control characters and line or paragraph
// breaks become blanks (a font shows them as boxes, a printer may start a
// new line).
std::string one_line(std::string_view utf8);

// `head` + `text` shortened with "…" until it fits `width`; whole code
// points are taken off, never half a character.
std::string fit_line(Canvas& c, const std::string& head, std::string text, int width);

// `text` (made one line first) broken at blanks into lines no wider than
// `width`; a word wider than the width is broken between characters. At
// most `max_lines` lines: the last one ends in "…" when text is left over.
// An empty or blank text gives no lines.
std::vector<std::string> wrap_lines(Canvas& c, std::string_view text, int width, int max_lines);

}  // namespace print
