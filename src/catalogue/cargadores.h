#pragma once

#include "articulo.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// The five catalogue files and how their entries are read.
enum class Familia { accesorios, transportes, armaduras, armas, plantas };

// "cosas.eng", "transpor.eng", "armadura.eng", "armas.eng", "plantas.eng".
QString nombreFichero(Familia familia);

// One display line and the list box it goes to: always 0 for the families with
// one box; for weapons the index of its category (0 "FILO" … 5 "ASTA"), for
// herbs of its category (0 "Aturdimiento" … 13 "Quemaduras", 14 "Intoxicantes"
// … 20 "Respiratorios"); -1 when the category names no box.
struct LineaCatalogo
{
    QString linea;
    int caja = 0;
};

struct ResultadoCarga
{
    QList<LineaCatalogo> lineas;
    QString error; // empty when the file was read whole, else the error's text
};

// Reads entries from the bytes of a catalogue file, appending one article per
// entry to lista and returning the display lines in file order.
ResultadoCarga cargaDatos(Familia familia, QByteArrayView bytes, ListaArticulos &lista);

// Opens and reads the named file. If it cannot be opened the list is left as it
// was and the error text ("File not found", "File access denied", …) returned;
// a failed read keeps what was read before it.
ResultadoCarga cargaFichero(Familia familia, const QString &fileName, ListaArticulos &lista);
