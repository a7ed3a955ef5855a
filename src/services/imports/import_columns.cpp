#include "services/imports/import_columns.h"

#include "services/imports/excel_import_service.h"

#include <cmath>

namespace {
QStringList list(std::initializer_list<const char16_t*> words) {
    QStringList out;
    for (const char16_t* word : words) {
        out << QString::fromUtf16(word);
    }
    return out;
}
} // namespace

const QStringList& ImportColumns::keywords(Column column) {
    static const std::array<QStringList, count> table{
        list({u"description", u"désignation", u"descrizione", u"designation", u"item", u"libellé",
              u"libelle"}),
        list({u"unit price", u"prix unitaire", u"prezzo unitario", u"price", u"prix", u"prezzo",
              u"pu", u"p.u.", u"p.u"}),
        list({u"quantity", u"quantité", u"quantita", u"quantità", u"qty", u"qté", u"qte"}),
        list({u"length", u"longueur", u"lunghezza", u"long", u"l"}),
        list({u"width", u"largeur", u"larghezza", u"larg", u"w"}),
        list({u"height", u"hauteur", u"altezza", u"haut", u"h"}),
        list({u"unit", u"unité", u"unita", u"unità", u"u"}),
        list({u"notes", u"remarques", u"note", u"comments", u"commentaire", u"commenti", u"obs"}),
        list({u"section", u"catégorie", u"sezione", u"category", u"categorie", u"lot"}),
        list({u"total", u"montant", u"totale", u"amount"}),
    };
    return table[column];
}

ImportColumns ImportColumns::find(const QStringList& headerCells) {
    // Cleaned once for all ten columns: a sheet's header may run to column XFD.
    const QStringList cleaned = cleanHeader(headerCells);
    ImportColumns columns;
    for (int column = 0; column < count; ++column) {
        columns.index[column] = findCleaned(cleaned, keywords(static_cast<Column>(column)));
    }
    return columns;
}

QStringList ImportColumns::cleanHeader(const QStringList& headerCells) {
    QStringList out;
    out.reserve(headerCells.size());
    for (const QString& cell : headerCells) {
        QString cleaned;
        for (const QChar c : cell) {
            const char16_t u = c.unicode();
            if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFF) || (u >= u'0' && u <= u'9') ||
                u == u'.' || u == u' ') {
                cleaned += c;
            }
        }
        out << cleaned.trimmed();
    }
    return out;
}

int ImportColumns::findCleaned(const QStringList& cleanedCells, const QStringList& keywords) {
    for (qsizetype i = 0; i < cleanedCells.size(); ++i) {
        if (cleanedCells[i].isEmpty()) {
            continue;
        }
        for (const QString& keyword : keywords) {
            if (cleanedCells[i].startsWith(keyword)) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

ImportedRow ImportColumns::buildRow(const QString& description,
                                    const std::array<QStringView, count>& cells) {
    const double unitPrice = ExcelImportService::_parseNum(cells[ImportColumns::unitPrice]);
    const double quantity = ExcelImportService::_parseNum(cells[ImportColumns::quantity]);
    const double length = ExcelImportService::_parseNum(cells[ImportColumns::length]);
    const double width = ExcelImportService::_parseNum(cells[ImportColumns::width]);
    const double height = ExcelImportService::_parseNum(cells[ImportColumns::height]);
    const double total = ExcelImportService::_parseNum(cells[ImportColumns::total]);

    ImportedRow row;
    row.description = description;
    row.unitPrice = unitPrice;
    if (unitPrice == 0.0 && total > 0.0) {
        double divisor = 1.0;
        if (quantity > 0.0) {
            divisor = quantity;
        } else if (length > 0.0 && width > 0.0) {
            divisor = length * width;
        }
        // A huge total over a tiny quantity can overflow; an infinite price would poison every
        // sum it enters, so it is read like any other unreadable number.
        const double derived = total / divisor;
        row.unitPrice = std::isfinite(derived) ? derived : 0.0;
    }
    auto positive = [](double value) {
        return value > 0.0 ? std::optional<double>(value) : std::nullopt;
    };
    row.length = positive(length);
    row.width = positive(width);
    row.height = positive(height);
    row.quantity = positive(quantity);
    row.unitType = ExcelImportService::_parseUnit(cells[ImportColumns::unit].toString());
    row.notes = cells[ImportColumns::notes].trimmed().toString();
    row.sectionName = cells[ImportColumns::section].trimmed().toString();
    return row;
}
