#include "print/pdf_export.hpp"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "print/qpainter_canvas.hpp"

namespace print {

QString write_datasheet_pdf(const QString& path, Kind kind, const PrintOptions& options, const calc::Engine& engine,
                            const QString& object_text, const QString& date_text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(1200);
        writer.setTitle(QStringLiteral("Datenblatt"));
        writer.setCreator(QStringLiteral("silencer"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(path);
        }
        QPainterCanvas canvas(painter, writer.resolution());
        draw_datasheet(canvas, kind, options, pdf_page, engine, object_text.toStdString(), date_text.toStdString());
        painter.end();
    }
    if (!file.commit())
        return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString());
    return {};
}

QString today_text() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace print
