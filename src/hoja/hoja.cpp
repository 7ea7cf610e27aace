/*
 * Builds the price sheet in memory from loaded catalogues. hazHoja and hazHojaDe walk the families
 * in tab order and leave each one to hazFamilia, which sorts the display lines into their list
 * boxes, cuts them into cells and adds price texts and descriptions. The cells are views into the
 * text kept in FamiliaHoja, and the descriptions are views into the records, so the records must
 * outlive the sheet.
 */
#include "hoja.h"

#include "columnas.h"
#include "secciones.h"

#include <QHash>

#include <algorithm>

namespace {

// The families cut by position are also the ones with a price for each place; both facts rest on
// this one test.
bool tienePrecioPorLugar(Familia familia)
{
    return columnasPorPosicion(familia);
}

// Cuts the line at the starts of the second and later headings. It may return fewer cells than
// headings; celdasDeLinea adds the missing ones.
QList<QStringView> porPosicion(QStringView linea, std::span<const EncabezadoColumna> encabezados)
{
    QList<QStringView> celdas;
    celdas.reserve(qsizetype(encabezados.size()));
    qsizetype inicio = 0;
    for (size_t i = 1; i < encabezados.size(); ++i) {
        const qsizetype corte = encabezados[i].columna;
        // Stops when the line ends before the column, or when the characters on both sides of the
        // cut are not blank, which means a word runs across it. An accessory whose name covers
        // characters 18 and 19 is thus kept whole, together with all that follows. The length is
        // tested first, so linea[corte] is always within the line.
        if (corte >= linea.size() || (!linea[corte - 1].isSpace() && !linea[corte].isSpace()))
            break;
        celdas.append(linea.sliced(inicio, corte - inicio).trimmed());
        inicio = corte;
    }
    celdas.append(linea.sliced(inicio).trimmed());
    return celdas;
}

// The line's first fields; the first always takes its first character, even a
// '|', as the loaders read the name.
QList<QStringView> porCampos(QStringView linea, qsizetype cuantos)
{
    QList<QStringView> celdas;
    celdas.reserve(cuantos);
    qsizetype inicio = 0;
    // The <= lets a line that ends in '|' give a last empty field: "a|" yields "a" and "".
    while (celdas.size() < cuantos && inicio <= linea.size()) {
        // For the first field the search starts at character 1, so "|a|b" gives "|a" and "b". qMin
        // keeps the start within an empty line.
        const qsizetype desde = celdas.isEmpty() ? qMin<qsizetype>(1, linea.size()) : inicio;
        qsizetype fin = linea.indexOf(QLatin1Char('|'), desde);
        if (fin < 0)
            fin = linea.size();
        celdas.append(linea.sliced(inicio, fin - inicio).trimmed());
        // Steps over the '|'. After the last field this lands beyond the end of the line, which
        // ends the loop.
        inicio = fin + 1;
    }
    return celdas;
}

// Gives views of the record's own strings, not copies. A null record, or a family other than
// armour and herbs, has no description.
QList<QStringView> descripcion(Familia familia, const TArticulo *articulo)
{
    QList<QStringView> lineas;
    if (!articulo || (familia != Familia::armaduras && familia != Familia::plantas))
        return lineas;
    for (const QString *linea : {&articulo->desc1, &articulo->desc2}) {
        if (!linea->trimmed().isEmpty())
            lineas.append(*linea);
        // For armour only desc1 counts, so the loop ends after the first line.
        if (familia == Familia::armaduras)
            break;
    }
    return lineas;
}

// The family's sheet at the given places, or, with elegidas, of those lines
// only at their own prices.
FamiliaHoja hazFamilia(const FuenteHoja &fuente, const QList<Lugar> &lugares,
                       const QList<LineaElegida> *elegidas = nullptr)
{
    const Familia familia = fuente.familia;
    FamiliaHoja f;
    f.familia = familia;
    f.titulo = pestanaFamilia(familia);
    for (const EncabezadoColumna &e : encabezadosFamilia(familia))
        f.encabezados << e.texto.trimmed().toString();
    // The families with one price show it wherever they are.
    const QList<Lugar> precios = tienePrecioPorLugar(familia) ? lugares : QList<Lugar>{Lugar::ciudad};
    // One price column results from a family with a single price or from a sheet for a single
    // place; the place then needs no name in the heading.
    if (precios.size() == 1)
        f.encabezadosPrecio << QStringLiteral("Precio");
    else {
        for (Lugar lugar : precios)
            f.encabezadosPrecio << nombreLugar(lugar);
    }

    // One list for each box, with the box number as its index, so that a line can go straight to
    // its list.
    QList<ListaHoja> listas(numeroCajas(familia));
    for (int caja = 0; caja < listas.size(); ++caja)
        listas[caja].paginas = paginasCaja(familia, caja);
    const QList<const TArticulo *> articulos = articulosDeLineas(familia, fuente.lista, fuente.lineas);
    // Must be set before any row is made, because the cells are views into this text. Changing it
    // later would leave them pointing at freed memory.
    f.lineas = fuente.lineas.texto().utf16();
    // A catalogue repeats its prices: each text is written once and shared.
    QHash<double, QString> textos;
    // The texts are stored by price alone, so within a family the text may depend on nothing else,
    // neither the place nor the record. A line without a record gets an empty text.
    const auto texto = [&](const TArticulo *articulo, Lugar lugar) {
        if (!articulo)
            return QString();
        const double precio = (articulo->*campoPrecio(familia, lugar)).value();
        auto hecho = textos.constFind(precio);
        if (hecho == textos.cend())
            hecho = textos.insert(precio, textoPrecioArticulo(articulo, familia, lugar));
        return *hecho;
    };
    const qsizetype cuantas = elegidas ? elegidas->size() : fuente.lineas.size();
    for (qsizetype k = 0; k < cuantas; ++k) {
        const qsizetype i = elegidas ? (*elegidas)[k].linea : k;
        // A chosen line outside the catalogue gets box -1 and is skipped below, before its number
        // is used to index the lines or the records.
        const int caja = i >= 0 && i < fuente.lineas.size() ? fuente.lineas.caja(i) : -1;
        if (caja < 0 || caja >= listas.size())
            continue;
        FilaHoja fila;
        fila.celdas =
            celdasDeLinea(familia, QStringView(f.lineas).sliced(fuente.lineas.inicio(i), fuente.lineas.largo(i)));
        // Chosen lines carry their own price text; the catalogue's price is not consulted for
        // them.
        if (elegidas) {
            fila.precios << (*elegidas)[k].precio;
        } else {
            for (Lugar lugar : precios)
                fila.precios << texto(articulos[i], lugar);
        }
        fila.descripcion = descripcion(familia, articulos[i]);
        listas[caja].filas.append(std::move(fila));
    }
    // Empty boxes can go only now: removing them earlier would shift the indexes by which the
    // lines find their box.
    listas.removeIf([](const ListaHoja &l) { return l.filas.isEmpty(); });
    f.listas = std::move(listas);
    // A family without lines says so in its title. Otherwise the note appears when one price
    // column stands for several places: 1 < 3 gives it, 1 < 1 does not.
    if (f.listas.isEmpty())
        f.titulo = QStringLiteral("%1: ningún artículo").arg(f.titulo);
    else if (precios.size() < lugares.size())
        f.nota = QStringLiteral("El mismo precio en la granja, el pueblo y la ciudad");
    return f;
}

} // namespace

// This order becomes the order of the price columns.
QList<Lugar> todosLosLugares()
{
    return {Lugar::granja, Lugar::pueblo, Lugar::ciudad};
}

QString tituloHoja(const QList<Lugar> &lugares)
{
    // Any number of places other than one, even none, gets the title for all three.
    if (lugares.size() != 1)
        return QStringLiteral("Precios en la granja, el pueblo y la ciudad");
    switch (lugares.first()) {
    case Lugar::granja:
        return QStringLiteral("Precios en la granja");
    case Lugar::pueblo:
        return QStringLiteral("Precios en el pueblo");
    case Lugar::ciudad:
        break;
    }
    return QStringLiteral("Precios en la ciudad");
}

QString tituloLista(const ListaHoja &lista)
{
    return lista.paginas.join(QStringLiteral(" › "));
}

QList<QStringView> celdasDeLinea(Familia familia, QStringView linea)
{
    const std::span<const EncabezadoColumna> encabezados = encabezadosFamilia(familia);
    QList<QStringView> celdas = columnasPorPosicion(familia) ? porPosicion(linea, encabezados)
                                                             : porCampos(linea, qsizetype(encabezados.size()));
    // Pads with empty cells, so that cell n always belongs to heading n.
    while (celdas.size() < qsizetype(encabezados.size()))
        celdas.append(QStringView());
    return celdas;
}

Hoja hazHojaDe(const QList<FuenteHoja> &fuentes, const std::array<QList<LineaElegida>, numeroFamilias> &elegidas,
               const QString &titulo, const QString &carpeta)
{
    Hoja hoja;
    hoja.titulo = titulo;
    hoja.carpeta = carpeta;
    for (Familia familia : familiasEnPestanas) {
        // Indexed by the numeric value of the family, not by its place among the tabs.
        const QList<LineaElegida> &deFamilia = elegidas[std::size_t(familia)];
        const auto fuente = std::find_if(fuentes.begin(), fuentes.end(),
                                         [familia](const FuenteHoja &f) { return f.familia == familia; });
        if (fuente == fuentes.end() || deFamilia.isEmpty())
            continue;
        // The single place only yields the one heading "Precio"; the prices shown are those of the
        // chosen lines.
        hoja.familias.append(hazFamilia(*fuente, {Lugar::ciudad}, &deFamilia));
    }
    return hoja;
}

Hoja hazHoja(const QList<FuenteHoja> &fuentes, const QList<Lugar> &lugares, const QString &carpeta)
{
    Hoja hoja;
    hoja.titulo = tituloHoja(lugares);
    hoja.carpeta = carpeta;
    for (Familia familia : familiasEnPestanas) {
        const auto fuente = std::find_if(fuentes.begin(), fuentes.end(),
                                         [familia](const FuenteHoja &f) { return f.familia == familia; });
        // Only a family that was not given is left out; one given without articles still gets its
        // entry.
        if (fuente == fuentes.end())
            continue;
        hoja.familias.append(hazFamilia(*fuente, lugares));
    }
    return hoja;
}
