#include "manejo.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

QLineEdit &edit(const QWidget &ventana, const QString &nombre)
{
    return control<QLineEdit>(ventana, nombre);
}

QList<QRadioButton *> radios(const QWidget &ventana, const QString &grupo)
{
    QList<QRadioButton *> lista;
    while (auto *boton = ventana.findChild<QRadioButton *>(grupo + QLatin1Char('_') + QString::number(lista.size())))
        lista.append(boton);
    return lista;
}

int elegido(const QWidget &ventana, const QString &grupo)
{
    const QList<QRadioButton *> lista = radios(ventana, grupo);
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i]->isChecked())
            return i;
    }
    return -1;
}

void pulsa(const QWidget &ventana, const QString &nombre)
{
    auto &boton = control<QAbstractButton>(ventana, nombre);
    const QPoint donde = qobject_cast<QPushButton *>(&boton) ? boton.rect().center() : QPoint(8, boton.height() / 2);
    QTest::mouseClick(&boton, Qt::LeftButton, {}, donde);
}

bool activa(QWidget &ventana)
{
    ventana.show();
    ventana.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &ventana; });
}
