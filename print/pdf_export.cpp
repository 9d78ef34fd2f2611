// SPDX-License-Identifier: MIT
#include "print/pdf_export.hpp"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "calc/numeric.hpp"
#include "print/qpainter_canvas.hpp"

namespace print {

namespace {

std::string sizes(std::initializer_list<double> values) {
    std::string s;
    for (double v : values) {
        if (!s.empty()) s += " x ";
        s += calc::fmt_fixed(v, 4, 0);
    }
    return s;
}

// A text string of the document information: UTF-16BE with its byte order
// mark, in hex, so that no byte of the text needs escaping.
QByteArray pdf_text(const QString& text) {
    QByteArray hex("<FEFF");
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

}  // namespace

// QPdfWriter (Qt 6.4) writes a title and a creator but no author. The
// document information is therefore given anew in an incremental update
// appended to the file: a new information dictionary, a cross-reference
// section for it and a trailer that points to it and back to Qt's. Readers
// take the last trailer; nothing Qt wrote is changed. Empty if Qt's trailer
// is not where a PDF keeps it.
QByteArray with_document_info(const QByteArray& pdf, const QString& title, const QString& author) {
    const qsizetype at = pdf.lastIndexOf("trailer");
    if (at < 0) return {};
    const QString trailer = QString::fromLatin1(pdf.mid(at));
    static const QRegularExpression shape(
        QStringLiteral(R"(^trailer\s*<<(.*)>>\s*startxref\s+(\d+)\s*%%EOF\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression size(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression root(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))"));
    static const QRegularExpression id(QStringLiteral(R"(/ID\s*\[[^\]]*\])"));
    const QRegularExpressionMatch whole = shape.match(trailer);
    if (!whole.hasMatch()) return {};
    const QString dictionary = whole.captured(1);
    const QRegularExpressionMatch s = size.match(dictionary);
    const QRegularExpressionMatch r = root.match(dictionary);
    if (!s.hasMatch() || !r.hasMatch()) return {};
    const QByteArray object = s.captured(1).toLatin1();  // the next free object number
    const QByteArray previous = whole.captured(2).toLatin1();

    QByteArray out = pdf;
    if (!out.endsWith('\n')) out += '\n';
    const qsizetype info_at = out.size();
    out += object + " 0 obj\n<<\n/Title " + pdf_text(title) + '\n';
    if (!author.isEmpty()) out += "/Author " + pdf_text(author) + '\n';
    out += "/Creator " + pdf_text(QStringLiteral("silencer")) + '\n';
    out += "/Producer " + pdf_text(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + '\n';
    out += "/CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)\n";
    out += ">>\nendobj\n";
    const qsizetype xref_at = out.size();
    out += "xref\n" + object + " 1\n" + QByteArray::number(info_at).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root " +
           r.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " + previous + '\n';
    if (const QRegularExpressionMatch i = id.match(dictionary); i.hasMatch()) out += i.captured(0).toLatin1() + '\n';
    out += ">>\nstartxref\n" + QByteArray::number(xref_at) + "\n%%EOF\n";
    return out;
}

QString datasheet_title(Kind kind, const SheetRecords& records, const QString& object_text) {
    // The designation line of the sheet, without its materials.
    std::string designation;
    switch (kind) {
        case Kind::blx_de:
        case Kind::blx_en:
        case Kind::blxv_de:
        case Kind::blxv_en: {
            const calc::SplitterState& s = is_variable(kind) ? *records.blxv : *records.blx;
            designation = s.designation + " - " + sizes({s.b, s.h, s.l});
            break;
        }
        case Kind::dmq_de:
        case Kind::dmq_en:
            designation = records.dmq->prefix + " - " + sizes({records.dmq->dn, records.dmq->l});
            break;
        case Kind::dmqk_de:
        case Kind::dmqk_en:
            designation = "DMQ-K - " + sizes({records.dmqk->dn, records.dmqk->l});
            break;
    }
    QString title = is_english(kind) ? QStringLiteral("Data sheet ") : QStringLiteral("Datenblatt ");
    title += QString::fromStdString(designation).simplified();
    if (const QString object = object_text.simplified(); !object.isEmpty()) title += QStringLiteral(" – ") + object;
    return title;
}

QByteArray datasheet_pdf(Kind kind, const PrintOptions& options, const SheetRecords& records,
                         const QString& object_text, const QString& date_text) {
    const QString title = datasheet_title(kind, records, object_text);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return {};
        QPdfWriter writer(&buffer);
        const QMarginsF margins(pdf_margin_mm, pdf_margin_mm, pdf_margin_mm, pdf_margin_mm);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter));
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("silencer"));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        // The painter's origin is the top left corner inside the margins.
        QPainterCanvas canvas(painter, writer.resolution());
        draw_datasheet(canvas, kind, options, pdf_page, records, object_text.toStdString(), date_text.toStdString());
        if (!painter.end()) return {};
    }
    // The company is the author only of sheets that name it: a sheet without
    // the company block is meant to be neutral.
    return with_document_info(bytes, title, options.company ? QString::fromLatin1(pdf_author) : QString());
}

files::Result write_datasheet_pdf(const std::string& path, Kind kind, const PrintOptions& options,
                                  const SheetRecords& records, const QString& object_text, const QString& date_text,
                                  files::Syscalls* syscalls) {
    files::SafeFile file(path, syscalls);
    if (files::Result r = file.open(); !r) return r;
    const QByteArray pdf = datasheet_pdf(kind, options, records, object_text, date_text);
    if (pdf.isEmpty()) {
        file.cancel();
        return files::failure(path, {"Das Datenblatt konnte nicht als PDF gezeichnet werden.",
                                     "The datasheet could not be drawn as a PDF."});
    }
    if (files::Result r = file.write({pdf.constData(), static_cast<std::size_t>(pdf.size())}); !r) return r;
    return file.commit();
}

files::Result write_datasheet_pdf(const QString& path, Kind kind, const PrintOptions& options,
                                  const SheetRecords& records, const QString& object_text, const QString& date_text) {
    return write_datasheet_pdf(QFile::encodeName(path).toStdString(), kind, options, records, object_text, date_text,
                               nullptr);
}

QString today_text() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace print
