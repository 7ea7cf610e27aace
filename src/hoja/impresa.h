#pragma once

#include "hoja.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

class QIODevice;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The sheet on paper, for the print preview and the PDF alike: laid out from
// the sheet's model for one device, measured with that device's font
// metrics, and painted a page at a time. The text is in the metric-compatible
// Liberation faces, its sizes in points. Each list is a table with fixed
// column widths, chosen from its widest cells; a row's name and price stay on
// one line, and where a list is wider than the page the columns between them
// take a smaller font and then wrap, so nothing runs past the page's edge. A
// row never breaks across pages, each page that goes on with a list starts
// with the list's heading row, and every page has its number at the foot.
// The work grows with the number of rows and nothing else.

enum class Papel { a4, carta };

QPageSize tamanoPapel(Papel papel);
// The page's margins, in millimetres, that the PDF and the preview both use.
QMarginsF margenesHoja();

// What stands on a page, and where: a heading, or one list's heading row or
// article row (with its description under it). A page that goes on with a
// list starts with the list's caption as a reminder ("sigue"), then its
// heading row.
struct PiezaHoja
{
    enum class Tipo { titulo, carpeta, familia, lista, sigue, cabecera, fila };
    Tipo tipo = Tipo::titulo;
    int familia = -1; // into Hoja::familias
    int lista = -1;   // into the family's listas
    int fila = -1;    // into the list's filas
    double y = 0;     // the top, in the device's pixels from the page's body
    double alto = 0;
    quint32 partidas = 0; // the columns whose cell wraps, a bit each
};

// One list's columns: their widths in the device's pixels, the name first and
// the prices last, and the size of the columns between.
struct ColumnasHoja
{
    QList<double> anchos;
    double puntosEntre = 0;
    double ancho() const;
};

class MaquetaHoja
{
public:
    // Lays hoja out for pages of the device's paint area (QPaintDevice's
    // width and height), measured with the device's fonts. The sheet and the
    // device must outlive the layout.
    MaquetaHoja(const Hoja &hoja, const QPaintDevice &dispositivo);

    // The pieces of each page, in order; their tops are under altoCuerpo().
    const QList<QList<PiezaHoja>> &paginas() const { return m_paginas; }
    // The columns of the list lista of the family familia.
    const ColumnasHoja &columnas(int familia, int lista) const;
    double anchoPagina() const { return m_ancho; }
    // The height for the pieces; the page number stands below it.
    double altoCuerpo() const { return m_alto; }
    // The pieces' fonts, the page number's among them.
    QFont letra(PiezaHoja::Tipo tipo) const;

    // Paints page pagina, with its number, on a painter begun on the device.
    void pinta(QPainter &pintor, int pagina) const;

private:
    void colocaLista(int familia, int lista);
    void paginaNueva();
    void coloca(PiezaHoja pieza, double antes = 0);

    const Hoja &m_hoja;
    const QPaintDevice &m_dispositivo;
    double m_ancho = 0;
    double m_alto = 0;
    double m_punto = 1; // a point, in the device's pixels
    QList<QList<ColumnasHoja>> m_columnas;
    QList<QList<PiezaHoja>> m_paginas;
    double m_y = 0;
};

// Lays the sheet out for the device (a QPdfWriter, a QPrinter) and paints its
// pages there.
void imprimeHoja(const Hoja &hoja, QPagedPaintDevice &dispositivo);

// The sheet as a PDF with its fonts embedded, written to destino (open for
// writing; a QSaveFile tells on commit whether it failed).
void escribePdf(const Hoja &hoja, Papel papel, QIODevice &destino);
