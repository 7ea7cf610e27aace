#include "vendal3.h"

#include "aspecto.h"

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Comprar"));
    fijaAspecto(*this, QSize(594, 385));
}

TForm3::~TForm3() = default;

void TForm3::iniform3(const QString &, const QString &) {}
