#include "texto.h"

namespace {

QString escapaMarkdown(const QString &texto)
{
    static const QString marcas = QStringLiteral("\\|*_`<>[]#");
    QString escapado;
    escapado.reserve(texto.size() + 8);
    for (QChar c : texto) {
        if (marcas.contains(c))
            escapado.append(QLatin1Char('\\'));
        escapado.append(c);
    }
    return escapado;
}

void filaMarkdown(QString &md, const QStringList &celdas)
{
    md.append(QLatin1Char('|'));
    for (const QString &celda : celdas) {
        md.append(QLatin1Char(' '));
        md.append(escapaMarkdown(celda));
        md.append(QStringLiteral(" |"));
    }
    md.append(QLatin1Char('\n'));
}

void tablaMarkdown(QString &md, const FamiliaHoja &familia, const ListaHoja &lista)
{
    const QStringList encabezados = familia.encabezados + familia.encabezadosPrecio;
    filaMarkdown(md, encabezados);
    md.append(QLatin1Char('|'));
    for (qsizetype i = 0; i < encabezados.size(); ++i)
        md.append(i >= familia.encabezados.size() ? QStringLiteral(" ---: |") : QStringLiteral(" --- |"));
    md.append(QLatin1Char('\n'));
    for (const FilaHoja &fila : lista.filas) {
        filaMarkdown(md, fila.celdas + fila.precios);
        if (fila.descripcion.isEmpty())
            continue;
        md.append(QStringLiteral("| *"));
        md.append(escapaMarkdown(fila.descripcion.join(QLatin1Char(' '))));
        md.append(QStringLiteral("* |"));
        for (qsizetype i = 1; i < encabezados.size(); ++i)
            md.append(QStringLiteral("  |"));
        md.append(QLatin1Char('\n'));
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

QString hojaMarkdown(const Hoja &hoja)
{
    QString md;
    md.append(QStringLiteral("# ") + escapaMarkdown(hoja.titulo) + QStringLiteral("\n\n"));
    if (!hoja.carpeta.isEmpty())
        md.append(escapaMarkdown(hoja.carpeta) + QStringLiteral("\n\n"));
    for (const FamiliaHoja &familia : hoja.familias) {
        md.append(QStringLiteral("## ") + escapaMarkdown(familia.titulo) + QStringLiteral("\n\n"));
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                md.append(QStringLiteral("### ") + escapaMarkdown(tituloLista(lista)) + QStringLiteral("\n\n"));
            tablaMarkdown(md, familia, lista);
            md.append(QLatin1Char('\n'));
        }
    }
    return md;
}

namespace {

void celdaHtml(QString &html, const char *etiqueta, const QString &texto, bool precio)
{
    html.append(QLatin1Char('<') + QLatin1String(etiqueta));
    if (precio)
        html.append(QStringLiteral(" class=\"precio\""));
    html.append(QLatin1Char('>') + texto.toHtmlEscaped() + QStringLiteral("</") + QLatin1String(etiqueta)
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
        for (const QString &c : fila.celdas)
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
            html.append(fila.descripcion[i].toHtmlEscaped());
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
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                html.append(QStringLiteral("<h3>") + tituloLista(lista).toHtmlEscaped() + QStringLiteral("</h3>\n"));
            tablaHtml(html, familia, lista);
        }
    }
    html.append(QStringLiteral("</body>\n</html>\n"));
    return html;
}
