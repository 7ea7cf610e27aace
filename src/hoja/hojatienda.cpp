/*
 * Builds a shop's price sheet by turning the sources into one catalogue, drawing the shop's rows
 * from it and passing the chosen lines, grouped by family, to hazHojaDe().
 */
#include "hojatienda.h"

#include "surtido.h"

QString lugarHojaTienda(Lugar lugar)
{
    // ciudad breaks out to the final return, which also covers a value outside the enum.
    switch (lugar) {
    case Lugar::granja:
        return QStringLiteral("En la granja");
    case Lugar::pueblo:
        return QStringLiteral("En el pueblo");
    case Lugar::ciudad:
        break;
    }
    return QStringLiteral("En la ciudad");
}

Hoja hazHojaTienda(const QList<FuenteHoja> &fuentes, const QList<Familia> &familias, const Tienda &tienda,
                   quint32 numero, const QString &subtitulo)
{
    QList<FuenteTienda> deTienda;
    for (const FuenteHoja &f : fuentes)
        deTienda.append({f.familia, f.lista, f.lineas});
    const CatalogoTiendas catalogo(deTienda);
    // The rows are settled before familias is looked at, so choosing other families cannot change
    // the stock drawn for a number.
    const QList<FilaTienda> filas = existenciasTienda(tienda, filasTienda(tienda, catalogo), numero);
    std::array<QList<LineaElegida>, numeroFamilias> elegidas;
    for (const FilaTienda &fila : filas) {
        // fila.articulo is an index into this same catalogue's articles.
        const ArticuloTienda &articulo = catalogo.articulos()[fila.articulo];
        if (familias.contains(articulo.familia))
            elegidas[std::size_t(articulo.familia)].append({articulo.linea, textoPrecioFila(fila.precio)});
    }
    Hoja hoja = hazHojaDe(fuentes, elegidas, QStringLiteral("Precios de %1").arg(tienda.nombre), subtitulo);
    // Tested first, because without rows elegidas is empty too and the narrower notice would
    // mislead.
    if (filas.isEmpty())
        hoja.aviso = QStringLiteral("Esta tienda no vende nada");
    else if (hoja.familias.isEmpty())
        hoja.aviso = QStringLiteral("Esta tienda no vende nada de las familias elegidas");
    return hoja;
}
