#pragma once

#include <QString>

// Why a catalogue file could not be read: one value for every program, which
// each says in its own place with the texts below.
struct MotivoLectura
{
    enum class Causa {
        ninguna,    // the file was read whole
        sinCarpeta, // its folder does not exist, or is no folder
        falta,      // the folder holds no file of that name
        esCarpeta,  // a folder stands in the file's place
        sinPermiso, // the file may not be read
        sistema,    // the system failed to open, read or close it, or memory ran out: error says why
    };
    Causa causa = Causa::ninguna;
    int error = 0; // the system error (errno) it came from; 0: none

    bool falla() const { return causa != Causa::ninguna; }
    bool operator==(const MotivoLectura &) const = default;
};

// The reason for the file at ruta, whose open, read or close failed with the
// system error error (errno; 0: it did not fail).
MotivoLectura motivoLectura(const QString &ruta, int error);

// The reason as the checker and the price sheet give it, of "the file":
// "no se encuentra el fichero", "es una carpeta, no un fichero", "no hay
// permiso para leer el fichero", "no se puede leer el fichero (error de
// entrada/salida)", "no existe la carpeta del fichero"; empty for none.
QString textoMotivo(const MotivoLectura &motivo);
// The same naming the file, as the main window's status bar gives it: "falta
// armas.eng", "armas.eng es una carpeta", "no hay permiso para leer
// armas.eng", "no se puede leer armas.eng (no queda memoria)", "no existe la
// carpeta"; empty for none.
QString textoMotivo(const MotivoLectura &motivo, const QString &nombre);
