// SPDX-License-Identifier: MIT
// One-page datasheets of the four silencer families, in German and English,
// drawn onto a Canvas from the records as the last recalculation left them:
// the text lines, and in the lower half the band chart and the dimensioned
// drawing (print/figures.hpp). Nothing acoustic is computed here.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "presentation/engine.hpp"
#include "print/canvas.hpp"

namespace print {

enum class Kind { blx_de, blx_en, blxv_de, blxv_en, dmq_de, dmq_en, dmqk_de, dmqk_en };

bool is_english(Kind k);
bool is_variable(Kind k);

// The print options of the dialog "Druckauswahl".
struct PrintOptions {
    bool company = true;  // company block and series line
    bool datumdruck = true;     // the date option: kept, the date follows the company block
    bool prices = false;    // prices block
    bool installation = false;     // installation price line (with prices)
};

// Printable width and height in 0.1 mm (whole millimetres times ten).
struct PageSize {
    int width;
    int height;
    bool operator==(const PageSize&) const = default;
};

// Positions that follow from the page size. R(f * W) rounds the product,
// taken at extended precision, to the nearest integer, ties to even.
struct LayoutGrid {
    int x0;         // left edge of the text column, origin of the band table
    int y0;         // y of the first line (negative)
    int dx;         // column unit
    int dy;         // line step (negative)
    int band_step;  // distance of the band table columns
    int value_column;         // offset of the value column from x0
    int mass_column;          // offset of the mass material name
    int price_label_column;   // offset of the price labels
};
LayoutGrid layout_grid(PageSize page);
// Offset of the price values: 2.3 DX on German splitter datasheets, 2.1 DX on
// English ones, 1.5 DX on the cylindrical ones.
int price_value_column(const LayoutGrid& g, Kind kind);

// The blanks between a price label's colon and the price: each further
// integer digit takes the place of two blanks.
std::string colon_padding(double price);

// The maker's block at the top and bottom of the page.
inline constexpr const char* maker_name = "TERVANIK";
inline constexpr const char* company_line = "TERVANIK GmbH Lufttechnik  Neustadt  + www.tervanik.de";
inline constexpr const char* edition_text = "17.1";

// The records a sheet shows: the engine's, where the variable panel's
// record may be replaced by a copy that holds the bands the user typed.
struct SheetRecords {
    SheetRecords(const presentation::Engine& e)  // NOLINT: every engine is a set of records
        : blx(&e.BLX), blxv(&e.BLXV), dmq(&e.DMQ), dmqk(&e.DMQK), volume_flow(e.volume_flow) {}
    // Records computed elsewhere (a project's positions): the sheet's kind
    // decides which of them it reads.
    SheetRecords(const calc::SplitterState& fixed, const calc::SplitterState& variable, const calc::DmqState& cylinder,
                 const calc::DmqkState& pod, double flow)
        : blx(&fixed), blxv(&variable), dmq(&cylinder), dmqk(&pod), volume_flow(flow) {}
    const calc::SplitterState* blx;
    const calc::SplitterState* blxv;
    const calc::DmqState* dmq;
    const calc::DmqkState* dmqk;
    double volume_flow;  // m³/h
};

// Draws the page: company block (if chosen), the three head lines and the
// body of the kind. `object_text` is the object or offer reference,
// `date_text` today's date in the short form.
void draw_datasheet(Canvas& canvas, Kind kind, const PrintOptions& options, PageSize page, const SheetRecords& records,
                    std::string_view object_text, std::string_view date_text);

// What a sheet inside a project document adds: the project's name and the
// position's number on the line under the object, and the page number
// ("Seite n von N") in the footer.
struct SheetFrame {
    std::string project;   // the project's name
    std::string position;  // the position's number, "1.01"
    int page = 0;          // this sheet's page in the document
    int pages = 0;         // the document's pages; 0: no page number
    std::string name;      // the position's name (room or system); may be empty
    long long quantity = 0;  // the position's quantity; 0: not said
};
void draw_datasheet(Canvas& canvas, Kind kind, const PrintOptions& options, PageSize page, const SheetRecords& records,
                    std::string_view object_text, std::string_view date_text, const SheetFrame& frame);

// "Seite 2 von 7", "Page 2 of 7".
std::string page_number_text(int page, int pages, bool english);

// Every print starts by reading the variable panel's eight band fields into
// a copy of its record, so that typed values are what the variable datasheet
// prints. A field that is no number ends the print before anything else
// happens.
void read_variable_bands(calc::SplitterState& blxv, std::span<const std::string, 8> field_texts);

}  // namespace print
