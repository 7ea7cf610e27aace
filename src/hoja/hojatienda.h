#pragma once

#include "hoja.h"
#include "lectura.h"

#include <QList>
#include <QString>

// A shop's price sheet: what the shop carries, or its stock for a number, at
// its prices, in one price column, under "Precios de NAME".

// "En la granja", "En el pueblo", "En la ciudad": the line under the title of
// a shop's sheet when no subtitle is given.
QString lugarHojaTienda(Lugar lugar);

// The sheet of the shop, its articles drawn from fuentes (every family the
// shop may carry: its stock is drawn from all of them, as the "Tiendas" window
// draws it), of which only the families given are shown. A shop with
// existencias shows its stock for number numero; the others all they carry.
// subtitulo is the line under the title (lugarHojaTienda() for the shop's
// place, a subtitle of the user's, or nothing). A shop that carries nothing
// says so in the sheet's aviso: "Esta tienda no vende nada".
Hoja hazHojaTienda(const QList<FuenteHoja> &fuentes, const QList<Familia> &familias, const Tienda &tienda,
                   quint32 numero, const QString &subtitulo);
