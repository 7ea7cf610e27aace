#pragma once

#include "articulo.h"
#include "cargadores.h"

#include <QList>

// Which record the main window shows for a display line, and which of its
// prices, for whatever lists a whole catalogue at once (the search, the price
// sheet) without walking a list once per line.

// The three places of the "Lugar" groups, in their order.
enum class Lugar { granja, pueblo, ciudad };

// "Granja", "Pueblo", "Ciudad", as the "Lugar" groups name them.
QString nombreLugar(Lugar lugar);

// The record of each display line of a load, in the order of the lines: by
// position for accessories, transports and armour (line i, record i); by name
// for weapons and herbs, the first record whose name is the line's key, as
// buscanombre finds it. nullptr where there is none. Linear in the lines.
QList<const TArticulo *> articulosDeLineas(Familia familia, const ListaArticulos &lista, const LineasCarga &lineas);

// The price that the window shows of a family's record: accessories and
// transports at the place chosen on their tab, armour its farm price, weapons
// and herbs their city price (the families with one price store it in all three).
Real TArticulo::*campoPrecio(Familia familia, Lugar lugar);

// That price as the window's price field writes it ("0.0300 mo"); empty
// without a record.
QString textoPrecioArticulo(const TArticulo *articulo, Familia familia, Lugar lugar);
