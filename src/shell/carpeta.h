#pragma once

#include "lineaordenes.h" // salidaOrdenErronea

#include <QString>
#include <QStringList>

#include <optional>

// The command line: `ferivo [CARPETA]`, or `ferivo --catalogo-usuario` as the
// menu entry starts it. It is read before the application object exists, so
// that --help, --version and a wrong folder need no display.
struct Orden
{
    // Error: the command line is wrong (an unknown option, a second folder),
    // as only someone typing it makes it. SinCarpeta: it is right, but names
    // no folder to open: the folder does not exist or is a file, or there is
    // no catalogue for the menu entry. Also from the desktop's menu, with no
    // terminal to read stderr.
    enum class Accion { Abrir, Ayuda, Version, Error, SinCarpeta };

    Accion accion = Accion::Abrir;
    QString carpeta; // Abrir: the absolute path of the catalogue folder
    QString texto;   // Ayuda and Version: for stdout; Error, SinCarpeta: one line for stderr, "ferivo: motivo"
    QString motivo;  // Error, SinCarpeta: the reason alone, for a box
};

// The catalogue folder of the user's own: $XDG_DATA_HOME/ferivo/catalogo.
QString carpetaUsuario();

// Reads the arguments (the first is the program's name). The folder is the
// argument, or else the current one; --catalogo-usuario asks for the user's
// own catalogue when that folder exists, and otherwise for the sample one
// installed under a data folder ($XDG_DATA_DIRS).
Orden leeOrden(const QStringList &argumentos);

// The arguments of main(), in the locale's encoding.
Orden leeOrden(int argc, char *argv[]);

// Writes a help or version to stdout and an error to stderr, and gives the exit
// status: 0, or salidaOrdenErronea. None for Abrir.
std::optional<int> respondeOrden(const Orden &orden);

// Writes "ferivo: motivo" on stderr, as the program writes every message there.
void dice(const QString &motivo);
