#include "vendal4.h"

#include "aspecto.h"

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Vender"));
    fijaAspecto(*this, QSize(595, 384));
}

TForm4::~TForm4() = default;

void TForm4::iniform4(const QString &, const QString &) {}
