#pragma once

#include "articulo.h"
#include "cargadores.h"
#include "hallazgos.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// A whole catalogue as one value: what the five files of a folder gave, with
// what their loaders mended. The main window holds the last one it showed;
// whatever lists the catalogue (the search, the price sheet, the problems
// window) reads it from there.

// One family as its loader left it.
struct FamiliaCatalogo
{
    ListaArticulos articulos;
    LineasCarga lineas;        // the display lines in file order, each with its box
    QList<Hallazgo> hallazgos; // in the order of their lines and columns
    QString error;             // the loader's error text ("File not found"); empty when read whole
    bool leida = false;        // its loader ran
};

struct Catalogo
{
    QString carpeta; // absolute
    std::array<FamiliaCatalogo, 5> familias;
    // The family whose file could not be read, which ended the load.
    std::optional<Familia> fallo;

    FamiliaCatalogo &operator[](Familia familia) { return familias[std::size_t(familia)]; }
    const FamiliaCatalogo &operator[](Familia familia) const { return familias[std::size_t(familia)]; }
    bool completo() const { return !fallo; }
    qsizetype articulos() const;
    qsizetype avisos() const;
    // The path of a family's file in the folder.
    QString ruta(Familia familia) const;
};

// The order in which the families are loaded at start-up: the main window
// sets each family's first state as soon as its file is read.
inline constexpr std::array<Familia, 5> ordenDeCarga = {
    Familia::accesorios, Familia::transportes, Familia::armaduras, Familia::plantas, Familia::armas,
};

// Loads the families in ordenDeCarga until a file cannot be read: that family
// keeps what was read before the failure, and the later ones stay unread. The
// files are read one after another, then taken apart at once, one thread per
// family.
Catalogo cargaCatalogo(const QString &carpeta);

// Reads the five files of carpeta whole, to the side, and only if all five
// could be read replaces catalogo's families with them (taken apart at once,
// as above, each family's old articles freed before its new ones are made).
// Otherwise catalogo stays as it was and the reason is returned
// (motivoFalloCarpeta(): "falta armas.eng"). Should memory run out on the
// way, the catalogue is left incomplete (fallo) and the reason returned as
// well.
std::optional<QString> recargaCatalogo(Catalogo &catalogo, const QString &carpeta);

// Why the file of a family could not be read, for the status bar:
// "falta armas.eng", "armas.eng es una carpeta", "no existe la carpeta".
QString motivoFallo(const QString &carpeta, Familia familia, const QString &error);
// Why the five files of carpeta could not all be read, when the read of
// familia's failed with error: every file that is missing, then why each
// other file cannot be read, in ordenDeCarga ("falta armas.eng", "faltan
// cosas.eng y armas.eng", "falta cosas.eng; armas.eng es una carpeta", "no
// existe la carpeta"). recargaCatalogo() gives it.
QString motivoFalloCarpeta(const QString &carpeta, Familia familia, const QString &error);

// The findings sorted by line and column, as they are reported.
void ordenaHallazgos(QList<Hallazgo> &hallazgos);
