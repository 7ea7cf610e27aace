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
    enum class Accion { Abrir, Ayuda, Version, Error };

    Accion accion = Accion::Abrir;
    QString carpeta; // Abrir: the absolute path of the catalogue folder
    QString texto;   // Ayuda and Version: for stdout; Error: one line for stderr
};

// The catalogue folder of the user's own: $XDG_DATA_HOME/ferivo/catalogo.
QString carpetaUsuario();

// Reads the arguments (the first is the program's name). The folder is the
// argument, or else the current one; --catalogo-usuario asks for the user's
// own catalogue when that folder exists, and otherwise for the sample one
// installed under a data folder ($XDG_DATA_DIRS).
Orden leeOrden(const QStringList &argumentos);

// Reads the command line and gives the chosen folder in carpeta, which the
// main window then reads; the current folder is left as it is. Answers --help
// and --version and reports a wrong command line itself; it then gives the
// exit status.
std::optional<int> preparaCatalogo(int argc, char *argv[], QString &carpeta);
