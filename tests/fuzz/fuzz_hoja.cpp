// libFuzzer target over the price sheet's texts: the bytes of a catalogue file
// are loaded as the programs load them, made into a sheet, and written as
// Markdown and as HTML; every promise of texto.h is checked on the result.
//
// The first byte b chooses the input's meaning:
//   b % 5       the family, in the order of Familia;
//   b / 5 % 4   the places: the farm, the village, the city, or all three;
//   b / 20 % 2  how the folder's name is read: 0, as UTF-8; 1, as UTF-16
//               (little-endian, lone surrogates and all).
// The second byte is the length n of the folder's name, which the next n bytes
// hold (fewer if the input ends first); the rest is the file.
#include "cargadores.h"
#include "hoja.h"
#include "secciones.h"
#include "texto.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A line is at most 255 characters: 4 KiB hold every case worth trying.
constexpr std::size_t largoMaximo = 4096;

[[noreturn]] void falla(const char *promesa, const QString &texto = {})
{
    std::fprintf(stderr, "fuzz_hoja: broken promise: %s\n%s\n", promesa, qUtf8Printable(texto));
    std::abort();
}

void comprueba(bool cierto, const char *promesa, const QString &texto = {})
{
    if (!cierto)
        falla(promesa, texto);
}

// Whether the code point c may stand in the sheet's text as it is: a
// character of XML 1.0 that HTML takes for neither a control nor a
// noncharacter.
bool admitido(char32_t c)
{
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (c >= 0x7F && c < 0xA0)
        return false;
    if ((c >= 0xD800 && c < 0xE000) || (c >= 0xFDD0 && c <= 0xFDEF))
        return false;
    return (c & 0xFFFE) != 0xFFFE && c <= 0x10FFFF;
}

// texto as the sheet writes it: what it does not admit as U+FFFD; for
// Markdown, a line break as a blank.
QString comoEnHoja(QStringView texto, bool markdown)
{
    QString limpio;
    for (char32_t c : texto.toUcs4()) {
        if (!admitido(c))
            c = 0xFFFD;
        else if (markdown && (c == u'\n' || c == u'\r'))
            c = u' ';
        limpio += QString::fromUcs4(&c, 1);
    }
    return limpio;
}

bool todoAdmitido(const QString &texto)
{
    const QList<uint> puntos = texto.toUcs4();
    // toUcs4 gives a lone surrogate as itself, which admitido refuses.
    return std::all_of(puntos.begin(), puntos.end(), [](uint c) { return admitido(c); });
}

// A cell of a Markdown table row as GitHub cuts it: at each '|' that no
// backslash escapes.
QStringList celdas(QStringView fila)
{
    QStringList lista;
    QString celda;
    for (qsizetype i = 1; i < fila.size(); ++i) {
        if (fila[i] == u'\\' && i + 1 < fila.size()) {
            celda += fila.sliced(i, 2);
            ++i;
        } else if (fila[i] == u'|') {
            lista << celda.trimmed();
            celda.clear();
        } else {
            celda += fila[i];
        }
    }
    comprueba(celda.isEmpty(), "a Markdown row ends with '|'", fila.toString());
    return lista;
}

// A cell's text as a Markdown reader reads it: the backslash escapes and the
// one entity the sheet writes undone.
QString leeMarkdown(QStringView celda)
{
    QString texto;
    for (qsizetype i = 0; i < celda.size(); ++i) {
        if (celda[i] == u'\\' && i + 1 < celda.size()) {
            const char16_t c = celda[i + 1].unicode();
            comprueba(c < 0x80 && std::ispunct(c), "a backslash escapes ASCII punctuation only", celda.toString());
            texto += celda[++i];
        } else if (celda[i] == u'&') {
            comprueba(celda.sliced(i).startsWith(u"&amp;"), "'&' is written as \"&amp;\"", celda.toString());
            texto += u'&';
            i += 4;
        } else {
            texto += celda[i];
        }
    }
    return texto;
}

// The first cell of every row of the sheet, in order, as loaded: each display
// line with a list, under its list, in file order.
QStringList nombresCargados(Familia familia, const LineasCarga &lineas)
{
    QStringList nombres;
    for (int caja = 0; caja < numeroCajas(familia); ++caja) {
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            if (lineas.caja(i) == caja)
                nombres << celdasDeLinea(familia, lineas.linea(i)).value(0).toString();
        }
    }
    return nombres;
}

QStringList nombresHoja(const Hoja &hoja)
{
    QStringList nombres;
    for (const FamiliaHoja &f : hoja.familias) {
        for (const ListaHoja &l : f.listas) {
            for (const FilaHoja &fila : l.filas)
                nombres << fila.celdas.value(0).toString();
        }
    }
    return nombres;
}

// Every table row has its heading row's cells; gives each body row's name.
QStringList nombresMarkdown(const QString &md)
{
    comprueba(todoAdmitido(md), "Markdown holds only admitted characters");
    QStringList nombres;
    const QStringList lineas = md.split(u'\n');
    comprueba(lineas.value(0).startsWith(u"# "), "Markdown starts with the title");
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QString &linea = lineas[i];
        comprueba(!linea.contains(u'\r'), "Markdown has no CR", linea);
        if (!linea.startsWith(u'|')) {
            // Headings, blank lines, and the folder's line and a family's
            // note under its heading, which open no block but a paragraph.
            static const QRegularExpression bloque(QStringLiteral("^(?:[0-9]{1,9}[.)]|[-+*>#_~`<|]|[ \\t])"));
            comprueba(linea.isEmpty() || linea.startsWith(u"# ") || linea.startsWith(u"## ")
                          || linea.startsWith(u"### ")
                          || ((i == 2 || lineas[i - 2].startsWith(u"## ")) && !bloque.match(linea).hasMatch()),
                      "a line is a heading, a blank, a table row or the folder's paragraph", linea);
            continue;
        }
        comprueba(lineas[i - 1].isEmpty(), "a table follows a blank line", linea);
        const qsizetype columnas = celdas(linea).size();
        comprueba(i + 1 < lineas.size() && celdas(lineas[i + 1]).size() == columnas
                      && lineas[i + 1].startsWith(u"| --- |"),
                  "a heading row, then its delimiter row", linea);
        for (i += 2; i < lineas.size() && lineas[i].startsWith(u'|'); ++i) {
            const QStringList c = celdas(lineas[i]);
            comprueba(c.size() == columnas, "every row has its heading row's cells", lineas[i]);
            // The name, then " <br>" and the description in italics; a
            // name's '*' is escaped, so a cell that starts with one holds a
            // description alone.
            const qsizetype br = c[0].startsWith(u'*') ? 0 : c[0].indexOf(u" <br>*");
            nombres << leeMarkdown(br < 0 ? QStringView(c[0]) : QStringView(c[0]).first(br));
            if (br < 0)
                continue;
            // The emphasis opens and closes next to its text, and its closing
            // mark is not escaped.
            const QStringView enfasis = QStringView(c[0]).sliced(br == 0 ? 1 : br + 6);
            qsizetype barras = 0;
            while (barras + 1 < enfasis.size() && enfasis[enfasis.size() - 2 - barras] == u'\\')
                ++barras;
            comprueba(enfasis.size() >= 2 && enfasis.endsWith(u'*') && !enfasis.front().isSpace()
                          && !enfasis[enfasis.size() - 2].isSpace() && barras % 2 == 0,
                      "a description's emphasis is read as one", lineas[i]);
        }
        comprueba(i == lineas.size() || lineas[i].isEmpty(), "a blank line follows a table", lineas.value(i));
    }
    return nombres;
}

// Well-formed; gives each body row's first cell.
QStringList nombresHtml(const QString &html)
{
    comprueba(todoAdmitido(html), "HTML holds only characters of XML 1.0 that HTML admits");
    QStringList nombres;
    QXmlStreamReader xml(html.toUtf8());
    bool enCuerpo = false;
    bool primera = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"tbody")
                enCuerpo = true;
            else if (xml.name() == u"tr")
                primera = enCuerpo && xml.attributes().isEmpty();
            else if (xml.name() == u"td" && primera) {
                nombres << xml.readElementText();
                primera = false;
            }
        } else if (xml.isEndElement() && xml.name() == u"tbody") {
            enCuerpo = false;
        }
    }
    comprueba(!xml.hasError(), "HTML is well-formed XML", xml.errorString());
    return nombres;
}

QString carpetaDe(QByteArrayView bytes, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(bytes);
    QString texto;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        texto += QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8));
    return texto;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2 || size > largoMaximo + 2 + 255)
        return -1;
    const auto familia = Familia(data[0] % 5);
    const int lugar = data[0] / 5 % 4;
    const QList<Lugar> lugares = lugar == 3 ? todosLosLugares() : QList<Lugar>{Lugar(lugar)};
    const std::size_t largoCarpeta = std::min<std::size_t>(data[1], size - 2);
    const QString carpeta = carpetaDe(QByteArrayView(data + 2, qsizetype(largoCarpeta)), data[0] / 20 % 2 == 1);
    const QByteArrayView bytes(data + 2 + largoCarpeta, qsizetype(size - 2 - largoCarpeta));

    ListaArticulos lista;
    const ResultadoCarga carga = cargaDatos(familia, bytes, lista);
    const Hoja hoja = hazHoja({{familia, lista, carga.lineas}}, lugares, carpeta);

    // Every article once, in its list, in file order.
    const QStringList nombres = nombresHoja(hoja);
    comprueba(nombres == nombresCargados(familia, carga.lineas), "every display line with a list is one row");
    QStringList enMarkdown;
    QStringList enHtml;
    for (const QString &nombre : nombres) {
        enMarkdown << comoEnHoja(nombre, true);
        enHtml << comoEnHoja(nombre, false);
    }

    const QString md = hojaMarkdown(hoja);
    comprueba(nombresMarkdown(md) == enMarkdown, "every row is in the Markdown once, in order", md);
    comprueba(nombresHtml(hojaHtml(hoja)) == enHtml, "every row is in the HTML once, in order");
    return 0;
}
