#pragma once

#include "articulo.h"
#include "cargadores.h"
#include "lectura.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// What a shop carries from a loaded catalogue, at what price, and its stock:
// the logic behind the "Tiendas" window, the checker's look at the targets and
// a shop's price sheet, none of which it knows.
//
// The catalogue's articles are taken in the price sheet's order: the families
// in the order of the tabs, each family's lists in the order of their pages
// (the weapons by sub-tab, the herbs by page and then the poison pages), the
// display lines in file order within a list. Lines that stand in no list are
// left out, as the window never shows them.

// One family as it was loaded: its records and its display lines.
struct FuenteTienda
{
    Familia familia;
    const ListaArticulos &lista;
    const LineasCarga &lineas;
};

// One display line of the catalogue.
struct ArticuloTienda
{
    Familia familia = Familia::accesorios;
    int caja = 0;                        // its list box
    qsizetype linea = 0;                 // its index among its family's display lines
    const TArticulo *registro = nullptr; // the record the main window prices it by; nullptr if none
};

// The catalogue as the shops see it, made once per load. It keeps views of the
// lists and lines it was made from, which must outlive it.
class CatalogoTiendas
{
public:
    explicit CatalogoTiendas(const QList<FuenteTienda> &fuentes);

    // Every article, in the sheet's order.
    const QList<ArticuloTienda> &articulos() const { return m_articulos; }
    // Its display line, its name as the search shows it ("Hacha de mano"),
    // and its place ("Armas › Filo").
    QString linea(qsizetype i) const;
    QString nombre(qsizetype i) const;
    QString lugar(qsizetype i) const;

    // What a target names, its most specific reading first: a family by its
    // tab's caption, a list as the search names it ("Armas › Filo", '>' for
    // '›'), the seven poison pages together ("Hierbas › Veneno"), else every
    // line whose name it is. Compared without case or accents, blanks trimmed.
    enum class Nivel { ninguno, familia, venenos, lista, articulo };
    struct Alcance
    {
        Nivel nivel = Nivel::ninguno;
        Familia familia = Familia::accesorios; // of a family or a list
        int caja = 0;                          // of a list
        qsizetype desde = 0;                   // a family or a list: the articles [desde, hasta)
        qsizetype hasta = 0;
        QList<qsizetype> articulos; // an article name: its lines, in order
    };
    Alcance busca(QStringView objetivo) const;
    // The same, article names only.
    Alcance buscaArticulo(QStringView objetivo) const;
    // The name nearest to a target that names nothing, among the families,
    // lists and article names (or article names only); empty if none is clearly nearest.
    QString sugerencia(QStringView objetivo, bool soloArticulos) const;
    // The largest price, at any place, of the records behind the articles.
    long double mayorPrecio() const { return m_mayorPrecio; }

private:
    const FuenteTienda *fuente(Familia familia) const;

    QList<FuenteTienda> m_fuentes;
    QList<ArticuloTienda> m_articulos;
    QHash<QString, Alcance> m_listas;                   // folded caption or list name: its range
    QList<std::pair<QString, QString>> m_nombresListas; // folded and as written, for suggestions
    QHash<QString, qsizetype> m_porNombre;              // folded article name: its first line
    QList<qsizetype> m_siguiente;                       // the next line of the same name, -1 after the last
    long double m_mayorPrecio = 0;
};

// One article a shop carries.
struct FilaTienda
{
    qsizetype articulo = 0;          // its index in CatalogoTiendas::articulos()
    std::optional<Real> precioLista; // the value behind the main window's price at the shop's place
    std::optional<Real> precio;      // the shop's price
    bool fijo = false;               // precio is the shop's fixed price for it
};

// "12.5000 mo", empty without a price.
QString textoPrecioFila(const std::optional<Real> &precio);

// What the shop carries, in the sheet's order, with its prices. Each price is
// the list price × (100 + P) / 100, P being the markup of the most specific
// target that names the article (article, list, the poison pages, family, the
// shop's own), or the article's fixed price. A markup that would make a price
// too large for one is passed over for the next one. hallazgos, when given,
// gets the targets that name nothing and the markups passed over.
QList<FilaTienda> filasTienda(const Tienda &tienda, const CatalogoTiendas &catalogo,
                              QList<HallazgoTienda> *hallazgos = nullptr);

// The shop's stock for number n: with existencias K, K of its rows drawn by
// a std::mt19937 seeded with n (a Fisher–Yates shuffle of the rows' indices,
// for i from the last down to 1 swapping i with
// std::uniform_int_distribution<int>(0, i)), in the rows' order; all of them
// when the shop has no existencias or K is not below their number.
QList<FilaTienda> existenciasTienda(const Tienda &tienda, const QList<FilaTienda> &filas, quint32 numero);

// What the checker reports of the shops against a catalogue: the reader's
// findings and every shop's targets, in the order of their lines.
QList<HallazgoTienda> revisaTiendas(const LecturaTiendas &lectura, const CatalogoTiendas &catalogo);

// The line under a shop's name: "Pueblo · recargo +20 % · 12 artículos en
// existencias"; mostradas is how many rows it shows (its stock, or all it carries).
QString descripcionTienda(const Tienda &tienda, qsizetype mostradas);
