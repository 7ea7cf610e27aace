#pragma once

#include "articulo.h"
#include "cargadores.h"
#include "secciones.h"
#include "tablatextos.h"
#include "textos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Finding articles of the whole catalogue from a few words.
//
// An article's text is its display line, plus the description of an armour or
// the two description lines of a herb. Texts are folded once, when the index
// is built: decomposed, their non-spacing marks dropped and case-folded, so
// that "pocion" finds "Poción" and "n" finds "ñ". A query matches an article
// when each of its words (split at blanks and control characters) stands
// somewhere in the article's folded text, in any order.

// The words of a query, folded; none for an empty or all-blank query.
QStringList palabrasConsulta(QStringView consulta);

// The words of a text around the first place where one of the folded words
// stands in it, whole words only, blanks run together: "…de raíz amarga que…",
// with "…" where the text goes on. Empty when none of them stands in it.
QString fragmento(QStringView texto, const QStringList &palabras);

// A text cut short: "…" in place of the punctuation it ends in.
QString conPuntosSuspensivos(QStringView cortado);

// What shows why an article was found when some of the folded words do not
// stand in its name: the words around them in its description (an armour's, a
// herb's two lines) or else in the columns of its display line after its name.
// Empty when every word stands in its name, or the words stand in neither.
QString fragmentoResultado(Familia familia, const TArticulo *articulo, QStringView linea, const QStringList &palabras);

// One article that a search found, as a reference into its index.
struct Coincidencia
{
    int seccion = 0; // the family's place in the tabs' order (familiasEnPestanas)
    int entrada = 0; // its display line, in file order
};

// What the main window needs to show a found article.
struct ResultadoBusqueda
{
    Familia familia = Familia::accesorios;
    int caja = 0;                        // its list box (LineaCatalogo::caja)
    int fila = 0;                        // its line within that box
    int entrada = 0;                     // its display line, in file order (Coincidencia::entrada)
    QString lugar;                       // "Armas › Proyectiles": the captions of its tab and pages
    const TArticulo *articulo = nullptr; // the record whose price the window shows; nullptr if none
    QString nombre;                      // its name (nombreResultado), filled in by whoever holds the lines
};

// The name a result shows: the part of its display line that the loaders take
// as its name, without filler blanks.
QString nombreResultado(Familia familia, QStringView linea);

// "Accesorios", "Armas › Proyectiles", "Hierbas › Veneno › Respiratorio".
QString lugarDeCaja(Familia familia, int caja);

// The folded texts of a catalogue, one family at a time. It keeps no display
// line: a result names its place among the family's lines, where whoever
// holds them finds it, and its box and line within the box, where the window
// shows it. It keeps pointers to the records it was built from: they must live as
// long as it does, or until the family is indexed again.
//
// Memory: a family's folded texts are kept as words (runs of characters
// between blanks), each distinct word once in the family's vocabulary and
// every text as the numbers of its words, one byte each for the first 128
// words met, two up to 16,384; per display line where its numbers start, its
// box and line within the box, the length of its folded name and its record.
class IndiceBusqueda
{
public:
    // Indexes one family's display lines, each with its box, in the order the
    // family's results are to follow, in place of what the index held of it.
    void indexa(Familia familia, const ListaArticulos &lista, const LineasCarga &lineas);
    // Forgets every family.
    void vacia();

    // The articles that match the query, best first: names that start with the
    // query's first word, then names that contain a word of the query, then
    // the other matches; within each group in the tabs' order, then file
    // order. Lines that stand in no box are never found.
    QList<Coincidencia> busca(QStringView consulta) const;
    // The same for a query's words, as palabrasConsulta gives them.
    QList<Coincidencia> busca(const QStringList &palabras) const;
    ResultadoBusqueda resultado(Coincidencia coincidencia) const;

    // How many display lines are indexed, and the bytes the index takes.
    qsizetype size() const;
    qsizetype memoria() const;

private:
    struct Seccion
    {
        Familia familia = Familia::accesorios;
        TablaTextos vocabulario;     // every distinct word of the family's texts, by its number
        QByteArray numeros;          // the numbers of each line's words, in order (LEB128)
        QList<quint32> inicios;      // line i's numbers start at inicios[i] and end where line i + 1's start
        QList<qint32> filas;         // its line within its box
        QList<qint8> cajas;          // its box, -1 for none
        QList<quint16> largoNombres; // its folded name's length, at the start of its text
        QList<const TArticulo *> articulos;

        qsizetype memoria() const;
        void busca(const QStringList &consulta, int seccion, std::array<QList<Coincidencia>, 3> &grupos) const;
    };

    std::array<Seccion, familiasEnPestanas.size()> m_secciones{};
};
