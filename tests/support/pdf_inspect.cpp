/*
 * Hands a PDF held in memory to poppler's command-line tools and turns what they print, or the
 * picture they write, into Qt values. Each query goes through one runner, which puts the bytes
 * into a temporary directory, starts the tool and waits for it. A tool that fails leaves a warning
 * and an empty answer, so the queries then give empty text, lists or maps instead of an error.
 * Page texts build on the plain text query, and the page count on the info map.
 */
#include "support/pdf_inspect.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs a poppler tool on a copy of the document and gives its standard output.
QByteArray run(const QString& tool, QStringList arguments, const QByteArray& pdf,
               QTemporaryDir& dir) {
    // The directory belongs to the caller, so a file that the tool writes there can still be read
    // after this returns.
    const QString path = dir.filePath(QStringLiteral("in.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        // This ends the whole test process: without its input no tool could give a meaningful
        // answer.
        qFatal("cannot write %s", qPrintable(path));
    }
    // Closing flushes the buffered bytes, so that the tool reads the complete document.
    file.close();
    for (QString& argument : arguments) {
        // Callers write "%in" where the document's path belongs, since the path is known only
        // here.
        argument.replace(QStringLiteral("%in"), path);
    }
    QProcess process;
    process.start(tool, arguments);
    // Waiting also fails when the tool could not be started, for instance when it is not
    // installed. The limit is two minutes.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// For tools that answer on standard output alone: the directory is deleted before the caller sees
// the answer.
QByteArray run(const QString& tool, const QStringList& arguments, const QByteArray& pdf) {
    QTemporaryDir dir;
    return run(tool, arguments, pdf, dir);
}

} // namespace

QString PdfInspect::text(const QByteArray& pdf, int first, int last) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    // A bound of 0 leaves its option out, and the tool then starts at the first page or runs to
    // the last.
    if (first > 0) {
        arguments << QStringLiteral("-f") << QString::number(first);
    }
    if (last > 0) {
        arguments << QStringLiteral("-l") << QString::number(last);
    }
    arguments << QStringLiteral("%in") << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments, pdf));
}

QList<PdfInspect::Word> PdfInspect::words(const QByteArray& pdf) {
    const QString html =
        QString::fromUtf8(run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                               QStringLiteral("UTF-8"), QStringLiteral("%in"), QStringLiteral("-")},
                              pdf));
    // Page tags and words are matched in one pass, in document order, so a word belongs to the
    // page tag last seen before it.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand must come last: the escaped text "&amp;lt;" stands for "&lt;", and
        // decoding the ampersand first would turn it into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        found.append({page, text, QRectF(topLeft, bottomRight)});
    }
    return found;
}

QStringList PdfInspect::pageTexts(const QByteArray& pdf) {
    QStringList pages = text(pdf).split(u'\f');
    // A form feed ends each page, so two pages "A\fB\f" split into "A", "B" and an empty rest,
    // which is dropped. Only one entry goes, so a blank last page is still counted.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

QMap<QString, QString> PdfInspect::info(const QByteArray& pdf) {
    QMap<QString, QString> out;
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdfinfo"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("%in")}, pdf));
    for (const QString& line : text.split(u'\n')) {
        // Only the first colon divides key from value, so a time such as 10:15:00 stays whole in
        // the value.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0) {
            out.insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
    }
    return out;
}

int PdfInspect::pageCount(const QByteArray& pdf) {
    // Gives 0 when the tool failed, as the key is then missing.
    return info(pdf).value(QStringLiteral("Pages")).toInt();
}

QStringList PdfInspect::fonts(const QByteArray& pdf) {
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdffonts"), {QStringLiteral("%in")}, pdf))
            .split(u'\n', Qt::SkipEmptyParts);
    QStringList out;
    // The first two lines are the column titles and the dashes below them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields =
            lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // name, type (two words for "Type 1"), encoding, emb, sub, uni, object, id
        if (fields.size() >= 8) {
            // For example, "Sans CID TrueType Identity-H yes yes yes 12 0" gives "Sans CID
            // TrueType Identity-H yes".
            out.append(
                QStringList{fields[0], fields[1] + u' ' + fields[2], fields[3], fields[4]}.join(
                    u' '));
        }
    }
    return out;
}

QStringList PdfInspect::images(const QByteArray& pdf) {
    const QStringList lines =
        QString::fromUtf8(
            run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("%in")}, pdf))
            .split(u'\n', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields =
            lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() >= 5) {
            // The first two fields are the page and the image number: "1 0 image 640 480" gives
            // "image 640 480".
            out.append(QStringList{fields[2], fields[3], fields[4]}.join(u' '));
        }
    }
    return out;
}

QImage PdfInspect::render(const QByteArray& pdf, int page, int dpi) {
    // Must live until the picture is loaded at the end, hence the runner that takes a directory.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the name, so the result is exactly the
    // prefix plus ".png". If it fails, the file is missing and the image is null.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), QStringLiteral("%in"), prefix},
        pdf, dir);
    return QImage(prefix + QStringLiteral(".png"));
}
