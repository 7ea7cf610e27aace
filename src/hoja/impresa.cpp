#include "impresa.h"

#include <QAbstractTextDocumentLayout>
#include <QIODevice>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

constexpr double puntosTexto = 9;
constexpr double puntosDescripcion = 8;
// A cell longer than this may wrap even where the row keeps to one line
// (an accessory line that could not be cut stands whole in its name cell).
constexpr qsizetype largoSinCorte = 40;
constexpr qsizetype largoCorto = 12;
// With three price columns, the columns between the name and the prices
// shrink a little to leave them room.
constexpr double puntosEntre = 8;

QTextCharFormat letra(double puntos, bool negrita = false, bool cursiva = false)
{
    QTextCharFormat formato;
    formato.setFontFamilies({QStringLiteral("Liberation Sans")});
    formato.setFontPointSize(puntos);
    formato.setFontWeight(negrita ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(cursiva);
    return formato;
}

void encabezado(QTextCursor &cursor, const QString &texto, double puntos, double arriba)
{
    QTextBlockFormat bloque;
    bloque.setTopMargin(arriba);
    bloque.setBottomMargin(puntos / 3);
    // A heading stays with what follows it.
    bloque.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    cursor.insertBlock(bloque, letra(puntos, true));
    cursor.insertText(texto);
}

void celda(QTextCursor &cursor, const QString &texto, const QTextCharFormat &formato, bool derecha, bool seguida)
{
    QTextBlockFormat bloque;
    bloque.setAlignment(derecha ? Qt::AlignRight : Qt::AlignLeft);
    // A short value ("+10", "1.5/450") is never broken; longer texts wrap.
    bloque.setNonBreakableLines(texto.size() <= largoCorto || (seguida && texto.size() <= largoSinCorte));
    cursor.setBlockFormat(bloque);
    cursor.insertText(texto, formato);
}

void tabla(QTextCursor &cursor, const FamiliaHoja &familia, const ListaHoja &lista)
{
    const int columnas = int(familia.encabezados.size() + familia.encabezadosPrecio.size());
    int filas = 1;
    for (const FilaHoja &fila : lista.filas)
        filas += fila.descripcion.isEmpty() ? 1 : 2;

    QTextTableFormat formato;
    formato.setHeaderRowCount(1);
    formato.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    formato.setCellPadding(2);
    formato.setCellSpacing(0);
    formato.setBorder(0.5);
    formato.setBorderBrush(QColor(0xaa, 0xaa, 0xaa));
    // Collapsed borders make Qt's table layout several times slower.
    formato.setTopMargin(2);
    formato.setBottomMargin(6);
    QTextTable *t = cursor.insertTable(filas, columnas, formato);

    const QTextCharFormat cabecera = letra(puntosTexto, true);
    const QTextCharFormat texto = letra(puntosTexto);
    const QTextCharFormat entre = familia.encabezadosPrecio.size() > 1 ? letra(puntosEntre) : texto;
    const QTextCharFormat desc = letra(puntosDescripcion, false, true);
    const int nombres = int(familia.encabezados.size());
    QTextCursor c = t->cellAt(0, 0).firstCursorPosition();
    for (int i = 0; i < columnas; ++i) {
        const bool precio = i >= nombres;
        celda(c, precio ? familia.encabezadosPrecio[i - nombres] : familia.encabezados[i], cabecera, precio, true);
        c.movePosition(QTextCursor::NextCell);
    }
    QList<int> conDescripcion;
    int fila = 1;
    for (const FilaHoja &f : lista.filas) {
        for (int i = 0; i < columnas; ++i) {
            const bool precio = i >= nombres;
            celda(c, precio ? f.precios.value(i - nombres) : f.celdas.value(i).toString(),
                  i == 0 || precio ? texto : entre, precio, i == 0 || precio);
            c.movePosition(QTextCursor::NextCell);
        }
        ++fila;
        if (f.descripcion.isEmpty())
            continue;
        QStringList lineas;
        for (QStringView l : f.descripcion)
            lineas << l.toString();
        celda(c, lineas.join(QChar::LineSeparator), desc, false, false);
        for (int i = 0; i < columnas; ++i)
            c.movePosition(QTextCursor::NextCell);
        conDescripcion.append(fila++);
    }
    for (int r : std::as_const(conDescripcion))
        t->mergeCells(r, 0, 1, columnas);
    cursor.movePosition(QTextCursor::End);
}

} // namespace

QPageSize tamanoPapel(Papel papel)
{
    return QPageSize(papel == Papel::carta ? QPageSize::Letter : QPageSize::A4);
}

std::unique_ptr<QTextDocument> documentoHoja(const Hoja &hoja)
{
    auto documento = std::make_unique<QTextDocument>();
    QFont base(QStringLiteral("Liberation Sans"));
    base.setPointSizeF(puntosTexto);
    documento->setDefaultFont(base);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    documento->setDefaultTextOption(opcion);
    documento->setMetaInformation(QTextDocument::DocumentTitle, hoja.titulo);

    QTextCursor cursor(documento.get());
    cursor.setBlockCharFormat(letra(16, true));
    cursor.insertText(hoja.titulo);
    if (!hoja.carpeta.isEmpty()) {
        cursor.insertBlock(QTextBlockFormat(), letra(10));
        cursor.insertText(hoja.carpeta);
    }
    for (const FamiliaHoja &familia : hoja.familias) {
        encabezado(cursor, familia.titulo, 13, 12);
        for (const ListaHoja &lista : familia.listas) {
            if (!lista.paginas.isEmpty())
                encabezado(cursor, tituloLista(lista), 11, 6);
            tabla(cursor, familia, lista);
        }
    }
    return documento;
}

void imprimeHoja(const QTextDocument &documento, QPagedPaintDevice &dispositivo)
{
    // Left without a page size, the document is laid out on a copy for the
    // device's page, with margins, and each page gets its number.
    documento.print(&dispositivo);
}

void escribePdf(const Hoja &hoja, Papel papel, QIODevice &destino)
{
    QPdfWriter pdf(&destino);
    pdf.setPageSize(tamanoPapel(papel));
    pdf.setTitle(hoja.titulo);
    pdf.setCreator(QStringLiteral("Ferivo"));
    pdf.setResolution(300);
    const std::unique_ptr<QTextDocument> documento = documentoHoja(hoja);
    imprimeHoja(*documento, pdf);
}
