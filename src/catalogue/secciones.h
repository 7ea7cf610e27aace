#pragma once

#include "cargadores.h"

#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// Where the main window shows each family: the caption of its tab and, for the
// families with more than one list box, the captions of the pages from that
// tab down to each box. These are the captions the tabs show; the search and
// the price sheet name an article's place with them.

// "Accesorios", "Armas", "Armaduras", "Hierbas", "Transportes".
QString pestanaFamilia(Familia familia);
// The family whose tab bears this caption, exactly as pestanaFamilia() gives
// it; none for any other caption.
std::optional<Familia> familiaDePestana(QStringView pestana);
// The caption of the tab after the families', which prices magic items:
// "Objetos mágicos".
QString pestanaMagicos();

// How many list boxes the family's lines go to: 6 for weapons, 21 for herbs, else 1.
int numeroCajas(Familia familia);

// The captions of the pages that lead from the family's tab to box caja, empty
// for a family with one box: {"Proyectiles"}, {"Antídotos"},
// {"Veneno", "Respiratorio"}. Empty too for a box the family lacks.
QStringList paginasCaja(Familia familia, int caja);

// The pages of the herb tab in order: the fourteen herb pages, then "Veneno",
// which holds the poison notebook.
QStringList paginasHierbas();
// The page of the herb tab that holds the poisons: "Veneno".
QString paginaVeneno();
// How many of the 21 herb boxes stand on pages of their own before the poisons.
inline constexpr int cajasHierbas = 14;
