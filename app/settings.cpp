// SPDX-License-Identifier: MIT
#include "app/settings.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "widgets/tool_window.hpp"

namespace app::settings {

namespace {

const char* const language_key = "Sprache";
const char* const company_key = "Druck/Firmenangaben";
const char* const date_key = "Druck/Datum";
const char* const geometry_key = "Fenster/Geometrie";
const char* const efficiency_key = "Energie/Wirkungsgrad";
const char* const hours_key = "Energie/Betriebsstunden";
const char* const price_key = "Energie/Strompreis";
const char* const pressure_loss_key = "Grenzen/Druckverlust";
const char* const inlet_velocity_key = "Grenzen/Eintrittsgeschwindigkeit";
const char* const gap_velocity_key = "Grenzen/Spaltgeschwindigkeit";
constexpr std::array<const char*, dialog_folder_count> folder_keys{"Ordner/Datenblatt", "Ordner/Projekt",
                                                                   "Ordner/Export"};

// No screen is this large; a frame beyond it is a broken file.
constexpr int largest_side = 100000;
// Smaller than this no window of the program can show anything: a stored
// geometry of 1 × 1 (a window manager that lost the window, a hand-edited
// file) would bring back a window too small to find at every start.
constexpr int smallest_width = 320, smallest_height = 240;

// A switch is "true" or "false" (INI files hold text), nothing else.
std::optional<bool> read_bool(const QSettings& s, const char* key) {
    const QVariant v = s.value(QString::fromLatin1(key));
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true")) return true;
    if (t == QLatin1String("false")) return false;
    return std::nullopt;
}

// A number written by this program: a double, or its text with a decimal
// point; NaN and infinities are no numbers here.
std::optional<double> read_number(const QSettings& s, const char* key) {
    const QVariant v = s.value(QString::fromLatin1(key));
    bool ok = false;
    double d = 0;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            d = v.toDouble(&ok);
            break;
        case QMetaType::QString:
            d = v.toString().trimmed().toDouble(&ok);
            break;
        default:
            return std::nullopt;
    }
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// A plausibility limit: its default where the key is missing or makes no
// sense, lifted where the value is empty, else the number.
std::optional<double> read_limit(const QSettings& s, const char* key, std::optional<double> fallback) {
    const QVariant v = s.value(QString::fromLatin1(key));
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return std::nullopt;
    if (const auto d = read_number(s, key); d && valid_limit(*d)) return d;
    return fallback;
}

std::optional<QRect> read_geometry(const QSettings& s) {
    const QVariant v = s.value(QString::fromLatin1(geometry_key));
    if (v.typeId() != QMetaType::QRect) return std::nullopt;
    const QRect r = v.toRect();
    if (r.width() < smallest_width || r.height() < smallest_height || r.width() > largest_side ||
        r.height() > largest_side)
        return std::nullopt;
    if (std::abs(r.x()) > largest_side || std::abs(r.y()) > largest_side) return std::nullopt;
    return r;
}

QString read_folder(const QSettings& s, const char* key) {
    const QVariant v = s.value(QString::fromLatin1(key));
    if (v.typeId() != QMetaType::QString) return {};
    const QString path = v.toString();
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !QFileInfo(path).isDir()) return {};
    return QDir::cleanPath(path);
}

}  // namespace

QSettings open() {
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty()) organisation = QStringLiteral("TERVANIK");
    return QSettings(organisation, QCoreApplication::applicationName());
}

bool valid_efficiency(double v) { return std::isfinite(v) && v > 0 && v <= 1; }
bool valid_hours(double v) { return std::isfinite(v) && v >= 0 && v <= 8760; }
bool valid_price(double v) { return std::isfinite(v) && v >= 0 && v <= 1000; }
bool valid_limit(double v) { return std::isfinite(v) && v > 0; }

StoredSettings read(QSettings& s) {
    StoredSettings r;
    // A file that cannot be read or parsed is as good as none.
    if (s.status() != QSettings::NoError) return r;
    if (const QVariant v = s.value(QString::fromLatin1(language_key)); v.typeId() == QMetaType::QString)
        ui::language_from_code(v.toString().trimmed(), r.language);  // anything else: German
    if (const auto b = read_bool(s, company_key)) r.print_company = *b;
    if (const auto b = read_bool(s, date_key)) r.print_date = *b;
    r.window_geometry = read_geometry(s);
    if (const auto e = read_number(s, efficiency_key); e && valid_efficiency(*e)) r.energy.efficiency = *e;
    if (const auto h = read_number(s, hours_key); h && valid_hours(*h)) r.energy.hours_per_year = *h;
    if (const auto p = read_number(s, price_key); p && valid_price(*p)) r.energy.price_per_kwh = *p;
    const PlausibilityLimits d;
    r.limits.pressure_loss = read_limit(s, pressure_loss_key, d.pressure_loss);
    r.limits.inlet_velocity = read_limit(s, inlet_velocity_key, d.inlet_velocity);
    r.limits.gap_velocity = read_limit(s, gap_velocity_key, d.gap_velocity);
    for (std::size_t i = 0; i < dialog_folder_count; ++i) r.folders[i] = read_folder(s, folder_keys[i]);
    return r;
}

StoredSettings read() {
    QSettings s = open();
    return read(s);
}

void write_language(QSettings& s, ui::Language language) {
    s.setValue(QString::fromLatin1(language_key), QString::fromLatin1(ui::language_code(language)));
}

void write_print_options(QSettings& s, bool company, bool date) {
    s.setValue(QString::fromLatin1(company_key), company);
    s.setValue(QString::fromLatin1(date_key), date);
}

void write_window_geometry(QSettings& s, const QRect& frame) { s.setValue(QString::fromLatin1(geometry_key), frame); }

void write_energy(QSettings& s, const calc::acoustics::EnergyAssumptions& e) {
    if (valid_efficiency(e.efficiency)) s.setValue(QString::fromLatin1(efficiency_key), e.efficiency);
    if (valid_hours(e.hours_per_year)) s.setValue(QString::fromLatin1(hours_key), e.hours_per_year);
    if (valid_price(e.price_per_kwh)) s.setValue(QString::fromLatin1(price_key), e.price_per_kwh);
}

void write_limits(QSettings& s, const PlausibilityLimits& limits) {
    for (auto [key, value] : {std::pair{pressure_loss_key, limits.pressure_loss},
                              {inlet_velocity_key, limits.inlet_velocity}, {gap_velocity_key, limits.gap_velocity}}) {
        if (!value) s.setValue(QString::fromLatin1(key), QString());
        else if (valid_limit(*value)) s.setValue(QString::fromLatin1(key), *value);
    }
}

void write_folder(QSettings& s, DialogFolder f, const QString& directory) {
    if (directory.isEmpty()) return;
    s.setValue(QString::fromLatin1(folder_keys[static_cast<std::size_t>(f)]), QDir::cleanPath(directory));
}

void clear(QSettings& s) { s.clear(); }

namespace {

bool failure_told = false;

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

bool write_now(QSettings& s) {
    // A file that cannot be parsed is written over by the sync, but the
    // sync reads it first and the status then says FormatError, whether
    // the write went through or not: that shows in the file itself.
    const QByteArray before = file_bytes(s.fileName());
    s.sync();
    const QSettings::Status status = s.status();
    return status == QSettings::NoError || (status == QSettings::FormatError && file_bytes(s.fileName()) != before);
}

QString save(QSettings& s) {
    const bool written = write_now(s);
    if (written) {
        failure_told = false;
        return {};
    }
    if (failure_told) return {};
    failure_told = true;
    return ui::tr("Die Einstellungen konnten nicht gespeichert werden: Die Einstellungsdatei „%1“ kann nicht "
                  "geschrieben werden.")
        .arg(s.fileName());
}

QRect clamped(const QRect& frame, const QRect& available) { return widgets::clamped(frame, available); }

}  // namespace app::settings
