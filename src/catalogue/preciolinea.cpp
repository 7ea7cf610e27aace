/*
 * Pairs each display line of a load with its record and picks the price to show for it. Weapons
 * and herbs go through a hash of names, the other families by position, so either way the lists
 * are walked once. The result has one entry per line, and textoPrecioArticulo accepts its null
 * entries.
 */
#include "preciolinea.h"

#include "textos.h"

#include <QHash>

QList<const TArticulo *> articulosDeLineas(Familia familia, const ListaArticulos &lista, const LineasCarga &lineas)
{
    QList<const TArticulo *> articulos;
    articulos.reserve(lineas.size());
    if (familia == Familia::armas || familia == Familia::plantas) {
        QHash<QStringView, const TArticulo *> porNombre;
        porNombre.reserve(lista.size());
        lista.recorre([&](const TArticulo &articulo) {
            // insert would replace an earlier entry, so this test is what keeps the first record
            // of a repeated name.
            if (!porNombre.contains(articulo.nombre))
                porNombre.insert(articulo.nombre, &articulo);
        });
        // value gives nullptr for a key without a record, which keeps the result in step with the
        // lines.
        for (qsizetype i = 0; i < lineas.size(); ++i)
            articulos.append(porNombre.value(claveDeLinea(lineas.linea(i))));
    } else {
        lista.recorre([&](const TArticulo &articulo) {
            if (articulos.size() < lineas.size())
                articulos.append(&articulo);
        });
        // With 3 lines and 2 records the third entry becomes nullptr; with 5 records the last two
        // were already passed over above.
        articulos.resize(lineas.size());
    }
    return articulos;
}

QString nombreLugar(Lugar lugar)
{
    switch (lugar) {
    case Lugar::granja:
        return QStringLiteral("Granja");
    case Lugar::pueblo:
        return QStringLiteral("Pueblo");
    case Lugar::ciudad:
        break;
    }
    return QStringLiteral("Ciudad");
}

Real TArticulo::*campoPrecio(Familia familia, Lugar lugar)
{
    switch (familia) {
    case Familia::accesorios:
    case Familia::transportes:
        switch (lugar) {
        case Lugar::granja:
            return &TArticulo::preciogranja;
        case Lugar::pueblo:
            return &TArticulo::preciopueblo;
        case Lugar::ciudad:
            break;
        }
        return &TArticulo::preciociudad;
    case Familia::armaduras:
        return &TArticulo::preciogranja;
    case Familia::armas:
    case Familia::plantas:
        break;
    }
    return &TArticulo::preciociudad;
}

QString textoPrecioArticulo(const TArticulo *articulo, Familia familia, Lugar lugar)
{
    return articulo ? textoPrecio(articulo->*campoPrecio(familia, lugar)) : QString();
}
