#pragma once

#include "real.h"

#include <QString>
#include <QStringList>

#include <optional>

// The magic item calculator of the "Objetos mágicos" tab.

// "Runa", "Poción", … "De un solo uso": the items of tipomagicos.
QStringList tiposMagicos();

// The state of the tab's choice controls (item indexes, check states).
struct OpcionesMagicas
{
    int tipo = -1;         // tipomagicos
    int nivel = 0;         // nivelmagicos
    int reino = 0;         // reino
    int sumador = 0;       // RadioGroup5
    int multiplicador = 0; // RadioGroup6
    int tipoObjeto = 0;    // RadioGroup7
    int tam = 0;           // Tam
    int veces = 0;         // veces
    bool inteligente = false;
    bool recargar = false;
};

struct ObjetoMagico
{
    Real precio;         // shown with textoPrecioEntero
    QString descripcion; // Descmagicos
};

// nullopt when no type (or an unknown one) is selected: nothing is written then.
std::optional<ObjetoMagico> calculaMagico(const OpcionesMagicas &opciones);

// Which option controls a type shows (the others are hidden); nullopt for no type.
struct ControlesMagicos
{
    bool nivel = false;         // Label231, nivelmagicos
    bool sumador = false;       // RadioGroup5
    bool multiplicador = false; // RadioGroup6
    bool tipoObjeto = false;    // RadioGroup7
    bool inteligente = false;   // Inteligente
    bool veces = false;         // veces, eti_veces
    bool recargar = false;      // Recargar
    bool tam = false;           // Tam
};
std::optional<ControlesMagicos> controlesMagicos(int tipo);
