#pragma once

#include "articulo.h"
#include "cargadores.h"
#include "hallazgos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A whole catalogue as one value: what the files of a folder gave, with what
// their loaders mended. The main window holds the last one it showed;
// whatever lists the catalogue (the search, the price sheet, the problems
// window) reads it from there.

// One family as its loader left it.
struct FamiliaCatalogo
{
    ListaArticulos articulos;
    LineasCarga lineas;        // the display lines in file order, each with its box
    QList<Hallazgo> hallazgos; // in the order of their lines and columns
    QString error;             // the loader's error text ("File not found"); empty when read whole
    MotivoLectura motivo;      // why it could not be read whole
    bool leida = false;        // its loader ran
};

// A file of the folder that is no family's, read beside them: its name
// ("tiendas.eng") and its bytes or why it could not be read. Its own parser
// takes it apart; its failure stops no family.
struct OtroFichero
{
    QString nombre;
    LecturaFichero lectura;
};

struct Catalogo
{
    QString carpeta; // as the read was given it: the main window's is absolute
    // The further files asked for, as read with the families, in that order.
    QList<OtroFichero> otros;
    std::array<FamiliaCatalogo, numeroFamilias> familias;
    // The first family read whose file could not be read whole (or which
    // ran out of memory); at start-up, the one that ended the load.
    std::optional<Familia> fallo;

    FamiliaCatalogo &operator[](Familia familia) { return familias[std::size_t(familia)]; }
    const FamiliaCatalogo &operator[](Familia familia) const { return familias[std::size_t(familia)]; }
    bool completo() const { return !fallo; }
    qsizetype articulos() const;
    qsizetype avisos() const;
    // The path of a family's file in the folder.
    QString ruta(Familia familia) const;
};

// The one way a catalogue folder is read, in two steps: its files' bytes
// first (leeCarpeta), then each family taken apart by its loader
// (cargaCarpeta). The start-up, the reload, the checker and the price sheet
// are policies over these two. A file of the folder that is no family's is
// read beside them with leeFichero, which gives its bytes or the reason it
// could not be read, and taken apart by its own parser.

// The bytes of a folder's files as read, before their loaders take them
// apart, or why a file could not be read.
struct LecturaCarpeta
{
    QString carpeta;
    std::array<LecturaFichero, numeroFamilias> ficheros;
    QList<Familia> leidas;        // the families whose files were read or tried, in that order
    std::optional<Familia> fallo; // the first of them whose file could not be read whole
    QList<OtroFichero> otros;     // the further files asked for, each read whatever the families gave

    LecturaFichero &operator[](Familia familia) { return ficheros[std::size_t(familia)]; }
    const LecturaFichero &operator[](Familia familia) const { return ficheros[std::size_t(familia)]; }
};

// Reads the files of the families given from carpeta, one after another in
// that order. hastaElFallo: none is read after the first that cannot be
// read whole; else every one is. Then the further files named in otros,
// every one of them.
LecturaCarpeta leeCarpeta(const QString &carpeta, const QList<Familia> &familias, bool hastaElFallo,
                          const QStringList &otros = {});

// Takes apart what a read gave into catalogo, the families read at once, one
// thread per family when they are large: each gets its articles, lines,
// error and reason, and with hallazgos what its loader mended; the others
// stay as they were. A family's old articles are freed before its new ones
// are made, and its bytes as the loader goes through them. catalogo.fallo
// becomes the first family read, in the read's order, that could not be read
// whole or ran out of memory. The further files' reads move to catalogo.otros.
void cargaCarpeta(Catalogo &catalogo, LecturaCarpeta &lectura, bool hallazgos = true);

// One family's bytes taken apart on this thread, as cargaCarpeta does it.
FamiliaCatalogo cargaFamilia(Familia familia, LecturaFichero &lectura, bool hallazgos = true);

// The start-up: loads the families in ordenDeCarga until a file cannot be
// read; that family keeps what was read before the failure, and the later
// ones stay unread. The further files named in otros are read all the same.
Catalogo cargaCatalogo(const QString &carpeta, const QStringList &otros = {});

// The reload: reads the five files of carpeta whole, to the side, and only
// if all five could be read replaces catalogo's families with them.
// Otherwise catalogo stays as it was and the reason is returned
// (motivoFalloCarpeta(): "falta armas.eng"). Should memory run out on the
// way, the catalogue is left incomplete (fallo) and the reason returned as
// well. The further files named in otros are read with the five and replace
// catalogo.otros together with them.
std::optional<QString> recargaCatalogo(Catalogo &catalogo, const QString &carpeta, const QStringList &otros = {});

// Why the file of a family could not be read, for the status bar:
// "falta armas.eng", "armas.eng es una carpeta", "no existe la carpeta".
QString motivoFallo(Familia familia, const MotivoLectura &motivo);
// Why the files of a read could not all be read: every file that is
// missing, then why each other file cannot be read, in the read's order
// ("falta armas.eng", "faltan cosas.eng y armas.eng", "falta cosas.eng;
// armas.eng es una carpeta", "no existe la carpeta"); empty when all were.
QString motivoFalloCarpeta(const LecturaCarpeta &lectura);

// The findings sorted by line and column, as they are reported.
void ordenaHallazgos(QList<Hallazgo> &hallazgos);
