#include "presentation/messages.hpp"

namespace presentation {

namespace {

using calc::Fault;
using calc::Size;

// The size in the message's nominative: "Die Höhe muss ...".
const char* size_subject(Size s) {
    switch (s) {
        case Size::width: return "Die Breite";
        case Size::height: return "Die Höhe";
        case Size::length: return "Die Länge";
        case Size::nominal_diameter: return "Der Nenndurchmesser";
        case Size::splitter_thickness: return "Die Kulissendicke";
        case Size::splitter_height: return "Die Kulissenhöhe";
        case Size::splitter_length: return "Die Kulissenlänge";
        case Size::none: break;
    }
    return "Das Maß";
}

std::string quoted(std::string_view head, std::string_view text, std::string_view tail) {
    std::string m;
    m.reserve(head.size() + text.size() + tail.size());
    m.append(head).append(text).append(tail);
    return m;
}

}  // namespace

bool quotes_text(Fault fault) {
    return fault == Fault::Conversion || fault == Fault::IntegerConversion || fault == Fault::CountRange;
}

std::string message(const calc::CalcError& e) { return message(e, e.text()); }

std::string message(const calc::CalcError& e, std::string_view text) {
    switch (e.fault()) {
        case Fault::Conversion: return quoted("'", text, "' ist kein gültiger Gleitkommawert");
        case Fault::IntegerConversion: return quoted("'", text, "' ist kein gültiger Integerwert");
        case Fault::DivisionByZero: return "Gleitkommadivision durch Null";
        case Fault::InvalidOperation: return "Ungültige Gleitkommaoperation";
        case Fault::Overflow: return "Gleitkommaüberlauf";
        case Fault::ListIndex: return quoted("Listenindex überschreitet das Maximum (", text, ")");
        case Fault::CountRange: return quoted("'", text, "' ist keine gültige Kulissenanzahl (0 bis 255)");
        case Fault::NegativeFlow: return negative_flow_text;
        case Fault::NonPositiveSize: return std::string(size_subject(e.size())) + " muss größer als 0 mm sein.";
    }
    return "Ungültige Gleitkommaoperation";
}

}  // namespace presentation
