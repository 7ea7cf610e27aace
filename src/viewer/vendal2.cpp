#include "vendal2.h"

#include "aspecto.h"

Tform2::Tform2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("form2"));
    setWindowTitle(QStringLiteral("Visualización de articulos"));
    fijaAspecto(*this, QSize(578, 366));
}

Tform2::~Tform2() = default;

void Tform2::conecta(TForm3 &, TForm4 &, TForm5 &, TForm6 &) {}
