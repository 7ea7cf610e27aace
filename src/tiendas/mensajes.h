#pragma once

#include "lectura.h"

#include <QString>

// The shops' findings as the catalogue checker writes findings, for the
// problems window: "tiendas.eng:12:9: aviso: el lugar «aldea» no es granja,
// pueblo ni ciudad; la tienda queda en ciudad (¿quería decir «pueblo»?)".

// What is wrong and what the program does with it.
QString mensajeTienda(const HallazgoTienda &hallazgo);
// The finding's line, the file named by ruta (nombreFicheroTiendas() unless told).
QString lineaHallazgoTienda(const HallazgoTienda &hallazgo, const QString &ruta = nombreFicheroTiendas());
