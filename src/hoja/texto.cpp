#include "texto.h"

#include <QIODevice>

#include <functional>

namespace {

// Appends texto with a backslash before every mark that Markdown would read.
void anadeEscapado(QString &md, QStringView texto)
{
    const auto marca = [](QChar c) {
        switch (c.unicode()) {
        case u'\\':
        case u'|':
        case u'*':
        case u'_':
        case u'`':
        case u'<':
        case u'>':
        case u'[':
        case u']':
        case u'#':
            return true;
        default:
            return false;
        }
    };
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (marca(texto[i])) {
            md.append(texto.sliced(desde, i - desde));
            md.append(QLatin1Char('\\'));
            desde = i;
        }
    }
    md.append(texto.sliced(desde));
}

QString escapaMarkdown(QStringView texto)
{
    QString escapado;
    anadeEscapado(escapado, texto);
    return escapado;
}

template <typename A, typename B>
void filaMarkdown(QString &md, const QList<A> &celdas, const QList<B> &mas)
{
    md.append(QLatin1Char('|'));
    const auto anade = [&md](QStringView celda) {
        md.append(QLatin1Char(' '));
        anadeEscapado(md, celda);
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
        filaMarkdown(md, fila.celdas, fila.precios);
        if (fila.descripcion.isEmpty()) {
            escrito.quizaVacia();
            continue;
        }
        md.append(QStringLiteral("| *"));
        for (qsizetype i = 0; i < fila.descripcion.size(); ++i) {
            if (i > 0)
                md.append(QLatin1Char(' '));
            anadeEscapado(md, fila.descripcion[i]);
        }
        md.append(QStringLiteral("* |"));
        for (qsizetype i = 1; i < columnas; ++i)
            md.append(QStringLiteral("  |"));
        md.append(QLatin1Char('\n'));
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

void markdown(const Hoja &hoja, Escrito &escrito)
{
    QString &md = escrito.texto;
    md.append(QStringLiteral("# ") + escapaMarkdown(hoja.titulo) + QStringLiteral("\n\n"));
    if (!hoja.carpeta.isEmpty())
        md.append(escapaMarkdown(hoja.carpeta) + QStringLiteral("\n\n"));
    for (const FamiliaHoja &familia : hoja.familias) {
        md.append(QStringLiteral("## ") + escapaMarkdown(familia.titulo) + QStringLiteral("\n\n"));
        if (!familia.nota.isEmpty())
            md.append(escapaMarkdown(familia.nota) + QStringLiteral("\n\n"));
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                md.append(QStringLiteral("### ") + escapaMarkdown(tituloLista(lista)) + QStringLiteral("\n\n"));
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
    html.append(QLatin1Char('>') + texto.toString().toHtmlEscaped() + QStringLiteral("</") + QLatin1String(etiqueta)
                + QLatin1Char('>'));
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
            html.append(fila.descripcion[i].toString().toHtmlEscaped());
        }
        html.append(QStringLiteral("</td></tr>\n"));
    }
    html.append(QStringLiteral("</tbody>\n</table>\n"));
}

} // namespace

QString hojaHtml(const Hoja &hoja)
{
    QString html;
    html.append(QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>"));
    html.append(hoja.titulo.toHtmlEscaped());
    html.append(QStringLiteral("</title>\n<style>\n"));
    html.append(estilo);
    html.append(QStringLiteral("</style>\n</head>\n<body>\n<h1>"));
    html.append(hoja.titulo.toHtmlEscaped());
    html.append(QStringLiteral("</h1>\n"));
    if (!hoja.carpeta.isEmpty())
        html.append(QStringLiteral("<p class=\"carpeta\">") + hoja.carpeta.toHtmlEscaped() + QStringLiteral("</p>\n"));
    for (const FamiliaHoja &familia : hoja.familias) {
        html.append(QStringLiteral("<h2>") + familia.titulo.toHtmlEscaped() + QStringLiteral("</h2>\n"));
        if (!familia.nota.isEmpty())
            html.append(QStringLiteral("<p class=\"nota\">") + familia.nota.toHtmlEscaped() + QStringLiteral("</p>\n"));
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                html.append(QStringLiteral("<h3>") + tituloLista(lista).toHtmlEscaped() + QStringLiteral("</h3>\n"));
            tablaHtml(html, familia, lista);
        }
    }
    html.append(QStringLiteral("</body>\n</html>\n"));
    return html;
}
