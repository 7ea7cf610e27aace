#pragma once

#include "hoja.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

// The sheet on paper, for the print preview and the PDF alike: laid out in
// points from the sheet's model and the page's size, and painted a page at a
// time. The text is in the metric-compatible Liberation faces; their metrics
// are taken at one fixed size (see unidadesPorPunto), so a preview at the
// printer's resolution and a PDF at its own give the same pages. Each family
// has one set of column widths for all its lists, chosen from its widest
// cells; a row's name and price stay on one line, and where the lists are
// wider than the page the columns between them take a smaller font and then
// wrap, so nothing runs past the page's edge. A row never breaks across
// pages; a caption keeps at least two rows with it, and a list that goes on
// with one row on the next page takes another along where that leaves two
// behind. Each page that goes on with a list starts with a reminder of the
// list and its heading row, a page that starts a list of a family begun
// earlier names the family, and every page has "3 de 12" at its foot. The
// work grows with the number of rows and nothing else.

enum class Papel { a4, carta };

QPageSize tamanoPapel(Papel papel);
// The page's margins, in millimetres, that the PDF and the preview both use.
QMarginsF margenesHoja();

// The sheet's fonts are sized in pixels, this many to a point, and painted on
// a painter scaled to match: a font's metrics then depend on its pixel size
// only, never on the device's resolution, which would round the size of a
// font given in points to whole pixels of its own.
constexpr double unidadesPorPunto = 10;
// A text's width, in points, in one of the sheet's fonts (MaquetaHoja::letra).
double anchoEnPuntos(const QFont &letra, const QString &texto);

// What stands on a page, and where: a heading, the sheet's or a family's note, or one list's
// heading row or article row (with its description under it). A page that
// goes on with a list starts with the list's caption as a reminder ("sigue"),
// then its heading row.
struct PiezaHoja
{
    enum class Tipo { titulo, carpeta, aviso, familia, nota, lista, sigue, cabecera, fila };
    Tipo tipo = Tipo::titulo;
    int familia = -1; // into Hoja::familias
    int lista = -1;   // into the family's listas
    int fila = -1;    // into the list's filas
    double y = 0;     // the top, in points from the page's body
    double alto = 0;
    quint32 partidas = 0; // the columns whose cell wraps, a bit each
};

// A family's columns: their widths in points, the name first and the prices
// last, and the size of the columns between.
struct ColumnasHoja
{
    QList<double> anchos;
    double puntosEntre = 0;
    double ancho() const;
};

class MaquetaHoja
{
public:
    // Lays hoja out for pages of the paint area of the device's page layout,
    // in points; nothing else of the device counts. The sheet must outlive
    // the layout.
    MaquetaHoja(const Hoja &hoja, const QPagedPaintDevice &dispositivo);

    // The pieces of each page, in order; their tops are under altoCuerpo().
    const QList<QList<PiezaHoja>> &paginas() const { return m_paginas; }
    // The columns of the family familia, which has lists.
    const ColumnasHoja &columnas(int familia) const;
    double anchoPagina() const { return m_ancho; }
    // The height for the pieces; the page number stands below it.
    double altoCuerpo() const { return m_alto; }
    // The pieces' fonts, the page number's among them.
    static QFont letra(PiezaHoja::Tipo tipo);
    // The text of the piece pieza of page pagina, one that is not a row nor a
    // heading row: "Precios en el pueblo", "Armas › Contundentes",
    // "Armas › Filo (continuación)".
    QString rotulo(int pagina, qsizetype pieza) const;
    // The number at the page's foot: "3 de 12".
    QString pie(int pagina) const;

    // Paints page pagina, with its number, on a painter begun on a device
    // whose page has the layout's size.
    void pinta(QPainter &pintor, int pagina) const;

private:
    struct Medidas;
    void colocaFamilia(int familia);
    void colocaLista(int familia, int lista, const Medidas &medidas);
    void paginaNueva();
    void coloca(PiezaHoja pieza, double antes = 0);

    const Hoja &m_hoja;
    double m_ancho = 0;
    double m_alto = 0;
    double m_altoPagina = 0;
    QList<ColumnasHoja> m_columnas;
    QList<QList<PiezaHoja>> m_paginas;
    double m_y = 0;
};

// Lays the sheet out for the device (a QPdfWriter, a QPrinter) and paints its
// pages there.
void imprimeHoja(const Hoja &hoja, QPagedPaintDevice &dispositivo);

// The sheet as a PDF with its fonts embedded, written to destino (open for
// writing; a QSaveFile tells on commit whether it failed).
void escribePdf(const Hoja &hoja, Papel papel, QIODevice &destino);
