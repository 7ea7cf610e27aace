/*
 * Sets up the sell dialog by handing TDialogoRegateo its sale tables, captions, size and a
 * starting tipomer of 2; iniform4() only passes its two texts on to iniform().
 */
#include "vendal4.h"

#include "regateo.h"

TForm4::TForm4(QWidget *parent)
    : TDialogoRegateo({.tablas = tablasVenta,
                       .nombre = QStringLiteral("Form4"),
                       .titulo = QStringLiteral("Vender"),
                       .tamano = QSize(595, 384),
                       .accion = QStringLiteral("Vender"),
                       .textoAccion = QStringLiteral("&Vender"),
                       .tipomerInicial = 2},
                      parent)
{
}

TForm4::~TForm4() = default;

void TForm4::iniform4(const QString &articulo, const QString &precio)
{
    iniform(articulo, precio);
}
