// SPDX-License-Identifier: MIT
#include "presentation/messages.hpp"

namespace presentation {

namespace {

using calc::Fault;
using calc::Size;

// The size in the message's nominative: "Die Höhe muss ...", "The height
// must ...".
Message size_subject(Size s) {
    // Size::none and any value outside the listed cases leave the switch and get the generic
    // subject after it.
    switch (s) {
        case Size::width: return {"Die Breite", "The width"};
        case Size::height: return {"Die Höhe", "The height"};
        case Size::length: return {"Die Länge", "The length"};
        case Size::nominal_diameter: return {"Der Nenndurchmesser", "The nominal diameter"};
        case Size::splitter_thickness: return {"Die Kulissendicke", "The splitter thickness"};
        case Size::splitter_height: return {"Die Kulissenhöhe", "The splitter height"};
        case Size::splitter_length: return {"Die Kulissenlänge", "The splitter length"};
        case Size::none: break;
    }
    return {"Das Maß", "The dimension"};
}

// Reserves the combined length first, so head, text and tail are joined with one allocation. The
// text is a string_view with its own length, so embedded NUL characters are copied too.
std::string quoted(std::string_view head, std::string_view text, std::string_view tail) {
    std::string m;
    m.reserve(head.size() + text.size() + tail.size());
    m.append(head).append(text).append(tail);
    return m;
}

}  // namespace

// Holds only for Conversion, IntegerConversion and CountRange; every other fault gives false.
bool quotes_text(Fault fault) {
    return fault == Fault::Conversion || fault == Fault::IntegerConversion || fault == Fault::CountRange;
}

// Quotes the text that the error itself carries.
std::string message(const calc::CalcError& e) { return message(e, e.text()); }

// Returns only the German half of the pair.
std::string message(const calc::CalcError& e, std::string_view text) { return fault_message(e, text).german; }

Message fault_message(const calc::CalcError& e, std::string_view text) {
    // InvalidOperation breaks out of the switch, so it shares the closing "Ungültige
    // Gleitkommaoperation" pair with any fault value not listed here.
    switch (e.fault()) {
        case Fault::Conversion:
            return {quoted("'", text, "' ist kein gültiger Gleitkommawert"),
                    quoted("'", text, "' is not a valid floating-point value")};
        case Fault::IntegerConversion:
            return {quoted("'", text, "' ist kein gültiger Integerwert"),
                    quoted("'", text, "' is not a valid integer value")};
        case Fault::DivisionByZero: return {"Gleitkommadivision durch Null", "Floating-point division by zero"};
        case Fault::InvalidOperation: break;
        case Fault::Overflow: return {"Gleitkommaüberlauf", "Floating-point overflow"};
        case Fault::ListIndex:
            return {quoted("Listenindex überschreitet das Maximum (", text, ")"),
                    quoted("List index exceeds the maximum (", text, ")")};
        case Fault::CountRange:
            return {quoted("'", text, "' ist keine gültige Kulissenanzahl (0 bis 255)"),
                    quoted("'", text, "' is not a valid number of splitters (0 to 255)")};
        case Fault::NegativeFlow: return {negative_flow_text, "The volume flow must not be negative."};
        // The sentence is built from the size's subject: Size::height gives "Die Höhe muss größer
        // als 0 mm sein." and "The height must be greater than 0 mm.".
        case Fault::NonPositiveSize: {
            const Message subject = size_subject(e.size());
            return {subject.german + " muss größer als 0 mm sein.", subject.english + " must be greater than 0 mm."};
        }
    }
    return {"Ungültige Gleitkommaoperation", "Invalid floating-point operation"};
}

}  // namespace presentation
