#include "texto.h"

#include <QIODevice>

#include <functional>

namespace {

// Appends texto to destino as the sheet's text may hold it. A character that
// XML 1.0 does not allow, or that HTML takes for a control or a noncharacter
// (the C0 controls but tab, LF and CR; DEL and the C1 controls; a lone
// surrogate; U+FDD0 to U+FDEF and the last two code points of every plane),
// becomes U+FFFD. An ASCII character for which marca gives a text becomes that
// text; the runs between go in whole.
template <QStringView (*marca)(char16_t)>
void anade(QString &destino, QStringView texto)
{
    constexpr QStringView sustituto = u"\uFFFD";
    const QChar *datos = texto.data();
    const qsizetype largo = texto.size();
    qsizetype desde = 0;
    const auto cambia = [&](qsizetype i, qsizetype cuantos, QStringView por) {
        destino.append(QStringView(datos + desde, i - desde));
        destino.append(por);
        desde = i + cuantos;
    };
    for (qsizetype i = 0; i < largo; ++i) {
        const char16_t c = datos[i].unicode();
        if (c < 0x80) {
            if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                cambia(i, 1, sustituto);
            else if (const QStringView por = marca(c); !por.isNull())
                cambia(i, 1, por);
            else if (c == 0x7F)
                cambia(i, 1, sustituto);
        } else if (c < 0xA0) {
            cambia(i, 1, sustituto);
        } else if (c < 0xD800) {
            continue;
        } else if (QChar::isHighSurrogate(c) && i + 1 < largo && datos[i + 1].isLowSurrogate()) {
            if ((QChar::surrogateToUcs4(c, datos[i + 1].unicode()) & 0xFFFE) == 0xFFFE)
                cambia(i, 2, sustituto);
            ++i;
        } else if (QChar::isSurrogate(c) || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE) {
            cambia(i, 1, sustituto);
        }
    }
    destino.append(QStringView(datos + desde, largo - desde));
}

// What a character is written as in Markdown's text: a backslash before every
// mark that CommonMark, GitHub's tables, strike-through and mathematics would
// read, '&' as an entity so that no entity is read, and a line break as a
// blank, since a table row or a heading is one line.
QStringView enMarkdown(char16_t c)
{
    switch (c) {
    case u'\\':
        return u"\\\\";
    case u'`':
        return u"\\`";
    case u'*':
        return u"\\*";
    case u'_':
        return u"\\_";
    case u'[':
        return u"\\[";
    case u']':
        return u"\\]";
    case u'<':
        return u"\\<";
    case u'>':
        return u"\\>";
    case u'#':
        return u"\\#";
    case u'|':
        return u"\\|";
    case u'~':
        return u"\\~";
    case u'$':
        return u"\\$";
    case u'&':
        return u"&amp;";
    case u'\n':
    case u'\r':
        return u" ";
    default:
        return {};
    }
}

QStringView enHtml(char16_t c)
{
    switch (c) {
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'&':
        return u"&amp;";
    case u'"':
        return u"&quot;";
    default:
        return {};
    }
}

void anadeMarkdown(QString &md, QStringView texto)
{
    anade<enMarkdown>(md, texto);
}

void anadeHtml(QString &html, QStringView texto)
{
    anade<enHtml>(html, texto);
}

// A paragraph of one line: what would open a list at its head ("1. Mercado",
// "- x", "+ x") is escaped as well; the rest of the marks that could open a
// block ('#', '>', '*', '_', '`', '~', '<') are escaped wherever they stand.
void parrafoMarkdown(QString &md, QStringView texto)
{
    const qsizetype inicio = md.size();
    anadeMarkdown(md, texto.trimmed());
    const QStringView linea = QStringView(md).sliced(inicio);
    if (linea.startsWith(u'-') || linea.startsWith(u'+')) {
        md.insert(inicio, u'\\');
        return;
    }
    qsizetype cifras = 0;
    while (cifras < linea.size() && linea[cifras] >= u'0' && linea[cifras] <= u'9')
        ++cifras;
    if (cifras > 0 && cifras < linea.size() && (linea[cifras] == u'.' || linea[cifras] == u')'))
        md.insert(inicio + cifras, u'\\');
}

// The first cell of a row: the name, and under it, after a line break, the
// description in italics (without a name, the description alone). Each
// description line is trimmed, so that the emphasis opens and closes next to
// a letter, and the lines are joined by a blank. The blank before "<br>" keeps
// the name apart where a reader drops inline HTML.
void nombreMarkdown(QString &md, QStringView nombre, const QList<QStringView> &descripcion)
{
    anadeMarkdown(md, nombre);
    if (descripcion.isEmpty())
        return;
    md.append(nombre.isEmpty() ? QStringLiteral("*") : QStringLiteral(" <br>*"));
    for (qsizetype i = 0; i < descripcion.size(); ++i) {
        if (i > 0)
            md.append(QLatin1Char(' '));
        anadeMarkdown(md, descripcion[i].trimmed());
    }
    md.append(QLatin1Char('*'));
}

template <typename A, typename B>
void filaMarkdown(QString &md, const QList<A> &celdas, const QList<B> &mas, const QList<QStringView> &descripcion = {})
{
    md.append(QLatin1Char('|'));
    bool primera = true;
    const auto anade = [&](QStringView celda) {
        md.append(QLatin1Char(' '));
        if (primera)
            nombreMarkdown(md, celda, descripcion);
        else
            anadeMarkdown(md, celda);
        primera = false;
        md.append(QStringLiteral(" |"));
    };
    for (const A &celda : celdas)
        anade(celda);
    for (const B &celda : mas)
        anade(celda);
    md.append(QLatin1Char('\n'));
}

// Where the text goes as it is written: vacia, when given, takes what has
// been written so far once it passes a block, so a long sheet is never held whole.
struct Escrito
{
    QString texto;
    std::function<void(QString &)> vacia;

    void quizaVacia()
    {
        constexpr qsizetype bloque = 1 << 20;
        if (vacia && texto.size() > bloque) {
            vacia(texto);
            texto.resize(0);
        }
    }
};

void tablaMarkdown(Escrito &escrito, const FamiliaHoja &familia, const ListaHoja &lista)
{
    QString &md = escrito.texto;
    filaMarkdown(md, familia.encabezados, familia.encabezadosPrecio);
    const qsizetype columnas = familia.encabezados.size() + familia.encabezadosPrecio.size();
    md.append(QLatin1Char('|'));
    for (qsizetype i = 0; i < columnas; ++i)
        md.append(i >= familia.encabezados.size() ? QStringLiteral(" ---: |") : QStringLiteral(" --- |"));
    md.append(QLatin1Char('\n'));
    for (const FilaHoja &fila : lista.filas) {
        filaMarkdown(md, fila.celdas, fila.precios, fila.descripcion);
        escrito.quizaVacia();
    }
}

// The CSS of the page: the rows stay on one line; the description may wrap.
constexpr QStringView estilo =
    u"body { font-family: 'Liberation Sans', Arial, sans-serif; margin: 2em; color: #000; }\n"
    "h1 { font-size: 1.6em; margin-bottom: 0.1em; }\n"
    "p.carpeta { margin-top: 0; color: #444; }\n"
    "h2 { font-size: 1.3em; margin-top: 1.5em; }\n"
    "h3 { font-size: 1.1em; }\n"
    "table { border-collapse: collapse; margin-bottom: 1em; }\n"
    "th, td { border: 1px solid #999; padding: 0.15em 0.5em; text-align: left; "
    "white-space: nowrap; vertical-align: top; }\n"
    "th { background: #e8e8e8; }\n"
    "td.precio, th.precio { text-align: right; }\n"
    "tr.descripcion td { white-space: normal; font-style: italic; color: #333; "
    "border-top: none; }\n";

} // namespace

namespace {

// A heading of the given level, its text on one line.
void encabezadoMarkdown(QString &md, const char *nivel, QStringView texto)
{
    md.append(QLatin1String(nivel));
    anadeMarkdown(md, texto);
    md.append(QStringLiteral("\n\n"));
}

void markdown(const Hoja &hoja, Escrito &escrito)
{
    QString &md = escrito.texto;
    encabezadoMarkdown(md, "# ", hoja.titulo);
    if (!hoja.carpeta.trimmed().isEmpty()) {
        parrafoMarkdown(md, hoja.carpeta);
        md.append(QStringLiteral("\n\n"));
    }
    if (!hoja.aviso.isEmpty()) {
        parrafoMarkdown(md, hoja.aviso);
        md.append(QStringLiteral("\n\n"));
    }
    for (const FamiliaHoja &familia : hoja.familias) {
        encabezadoMarkdown(md, "## ", familia.titulo);
        if (!familia.nota.isEmpty()) {
            parrafoMarkdown(md, familia.nota);
            md.append(QStringLiteral("\n\n"));
        }
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                encabezadoMarkdown(md, "### ", tituloLista(lista));
            tablaMarkdown(escrito, familia, lista);
            md.append(QLatin1Char('\n'));
        }
    }
}

} // namespace

QString hojaMarkdown(const Hoja &hoja)
{
    Escrito escrito;
    markdown(hoja, escrito);
    return escrito.texto;
}

bool escribeMarkdown(const Hoja &hoja, QIODevice &destino)
{
    bool bien = true;
    Escrito escrito;
    escrito.vacia = [&](QString &texto) { bien = destino.write(texto.toUtf8()) >= 0 && bien; };
    markdown(hoja, escrito);
    escrito.vacia(escrito.texto);
    return bien;
}

namespace {

void celdaHtml(QString &html, const char *etiqueta, QStringView texto, bool precio)
{
    html.append(QLatin1Char('<') + QLatin1String(etiqueta));
    if (precio)
        html.append(QStringLiteral(" class=\"precio\""));
    html.append(QLatin1Char('>'));
    anadeHtml(html, texto);
    html.append(QStringLiteral("</") + QLatin1String(etiqueta) + QLatin1Char('>'));
}

// An element holding one text: "<h2>Armas</h2>".
void elementoHtml(QString &html, const char *apertura, QStringView texto, const char *cierre)
{
    html.append(QLatin1String(apertura));
    anadeHtml(html, texto);
    html.append(QLatin1String(cierre));
}

void tablaHtml(QString &html, const FamiliaHoja &familia, const ListaHoja &lista)
{
    const qsizetype columnas = familia.encabezados.size() + familia.encabezadosPrecio.size();
    html.append(QStringLiteral("<table>\n<thead><tr>"));
    for (const QString &e : familia.encabezados)
        celdaHtml(html, "th", e, false);
    for (const QString &e : familia.encabezadosPrecio)
        celdaHtml(html, "th", e, true);
    html.append(QStringLiteral("</tr></thead>\n<tbody>\n"));
    for (const FilaHoja &fila : lista.filas) {
        html.append(QStringLiteral("<tr>"));
        for (QStringView c : fila.celdas)
            celdaHtml(html, "td", c, false);
        for (const QString &p : fila.precios)
            celdaHtml(html, "td", p, true);
        html.append(QStringLiteral("</tr>\n"));
        if (fila.descripcion.isEmpty())
            continue;
        html.append(QStringLiteral("<tr class=\"descripcion\"><td colspan=\"%1\">").arg(columnas));
        for (qsizetype i = 0; i < fila.descripcion.size(); ++i) {
            if (i > 0)
                html.append(QStringLiteral("<br/>"));
            anadeHtml(html, fila.descripcion[i]);
        }
        html.append(QStringLiteral("</td></tr>\n"));
    }
    html.append(QStringLiteral("</tbody>\n</table>\n"));
}

} // namespace

QString hojaHtml(const Hoja &hoja)
{
    QString html;
    html.append(QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\"/>\n"));
    elementoHtml(html, "<title>", hoja.titulo, "</title>\n<style>\n");
    html.append(estilo);
    html.append(QStringLiteral("</style>\n</head>\n<body>\n"));
    elementoHtml(html, "<h1>", hoja.titulo, "</h1>\n");
    if (!hoja.carpeta.isEmpty())
        elementoHtml(html, "<p class=\"carpeta\">", hoja.carpeta, "</p>\n");
    if (!hoja.aviso.isEmpty())
        elementoHtml(html, "<p class=\"nota\">", hoja.aviso, "</p>\n");
    for (const FamiliaHoja &familia : hoja.familias) {
        elementoHtml(html, "<h2>", familia.titulo, "</h2>\n");
        if (!familia.nota.isEmpty())
            elementoHtml(html, "<p class=\"nota\">", familia.nota, "</p>\n");
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                elementoHtml(html, "<h3>", tituloLista(lista), "</h3>\n");
            tablaHtml(html, familia, lista);
        }
    }
    html.append(QStringLiteral("</body>\n</html>\n"));
    return html;
}
