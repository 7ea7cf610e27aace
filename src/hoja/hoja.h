#pragma once

#include "articulo.h"
#include "cargadores.h"
#include "preciolinea.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// The price sheet for the players: one model of what the sheet holds, which
// the Markdown, the HTML and the printed document are all written from. The
// window and ferivo-precios differ only in how they ask for its options.
//
// It lists a loaded catalogue as the main window shows it: the families in the
// order of the tabs, each list box with at least one line under the captions
// of its pages, its lines in file order with their columns under the
// headings of the list, and each line's price text as the window shows it.

// One family as it was loaded: its records and its display lines.
struct FuenteHoja
{
    Familia familia;
    const ListaArticulos &lista;
    const LineasCarga &lineas;
};

// One display line: its columns (the name first) under the list's headings,
// its price texts (one, or the three places), and the description lines the
// window shows of its record (an armour's, a herb's two), blank ones left out.
// The columns are views of their family's lines (FamiliaHoja::lineas), the
// description of the catalogue's records, so a sheet lives no longer than the
// lists it was made from.
struct FilaHoja
{
    QList<QStringView> celdas;
    QStringList precios;
    QList<QStringView> descripcion;
};

// One list box with its lines; paginas are the captions of the pages from
// the family's tab down to the box, empty for a family with one box.
struct ListaHoja
{
    QStringList paginas;
    QList<FilaHoja> filas;
};

struct FamiliaHoja
{
    Familia familia = Familia::accesorios;
    QString titulo;                // the tab's caption; "Accesorios: ningún artículo" without lists
    QStringList encabezados;       // the list's headings, trimmed
    QStringList encabezadosPrecio; // "Precio", or "Granja", "Pueblo", "Ciudad"
    QString lineas;                // the display lines' text, which the rows' columns view
    QList<ListaHoja> listas;       // only lists with lines; none for a family without articles
    // The line under the caption: that a family with one price asks it in
    // every place, when the sheet prices the three; else empty.
    QString nota;
};

struct Hoja
{
    QString titulo;  // "Precios en el pueblo"
    QString carpeta; // the catalogue folder's name
    QList<FamiliaHoja> familias;
    QString aviso; // a line after carpeta for a sheet with nothing to list: "Esta tienda no vende nada"
};

// The places a sheet prices: one, or the three in their order.
QList<Lugar> todosLosLugares();
// "Precios en la granja", … ; with the three places "Precios en la granja, el
// pueblo y la ciudad".
QString tituloHoja(const QList<Lugar> &lugares);

// The sheet of the given families (in whatever order: the sheet keeps the
// tabs'), priced at the given places. Accessories and transports get one price
// column per place; the families with one price get one column whatever the
// places. A family given without a line in any list stays on the sheet, with
// no list, to say so. carpeta is the line shown under the title: the folder's
// name, or a subtitle of the user's.
Hoja hazHoja(const QList<FuenteHoja> &fuentes, const QList<Lugar> &lugares, const QString &carpeta);

// One display line of a family for a sheet of some lines only, with the one
// price text it shows.
struct LineaElegida
{
    qsizetype linea = 0; // among the family's display lines
    QString precio;
};

// The sheet of some lines only, each at its one price: every family given
// (the sheet keeps the tabs' order) with the lines chosen of it, in their
// order, in its lists; one price column, "Precio"; a family with no line
// chosen is left out. elegidas[f] are the lines of Familia f.
Hoja hazHojaDe(const QList<FuenteHoja> &fuentes, const std::array<QList<LineaElegida>, numeroFamilias> &elegidas,
               const QString &titulo, const QString &carpeta);

// The captions of a list's pages as one heading: "Veneno › Respiratorio".
QString tituloLista(const ListaHoja &lista);

// A display line cut into its columns under the family's headings: at the
// '|' fields, or, for accessories and transports, where the headings' columns
// start; where such a cut would split a word, the rest of the line stays one
// cell. Cells are trimmed; missing ones are empty.
QList<QStringView> celdasDeLinea(Familia familia, QStringView linea);
