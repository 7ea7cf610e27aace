/*
 * Finds, clicks and waits for a window's controls, and copies the sample catalogue for a test. The
 * lookups go by object name, so renaming a control breaks them. In sobreModales() a timer acts on
 * modal windows while the call that opened them may still be blocked in an event loop of its own.
 * Such calls can be nested, each handling just the windows that come above the one that was modal
 * when it began.
 */
#include "manejo.h"

#include "cargadores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

QLineEdit &edit(const QWidget &ventana, const QString &nombre)
{
    return control<QLineEdit>(ventana, nombre);
}

QList<QRadioButton *> radios(const QWidget &ventana, const QString &grupo)
{
    QList<QRadioButton *> lista;
    // The size of the list is the next number to look for, so the first gap ends the group.
    while (auto *boton = ventana.findChild<QRadioButton *>(grupo + QLatin1Char('_') + QString::number(lista.size())))
        lista.append(boton);
    return lista;
}

QMessageBox *cajaError(const QWidget &ventana)
{
    return ventana.findChild<QMessageBox *>(QStringLiteral("error"));
}

void cierraMensajes()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *caja = qobject_cast<QMessageBox *>(w))
            caja->close();
    }
}

namespace {

QtMessageHandler manejadorAnterior = nullptr;

void sinAvisosDePlataforma(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (!texto.startsWith(QLatin1String("This plugin does not support")))
        manejadorAnterior(tipo, contexto, texto);
}

} // namespace

void callaPlataforma()
{
    // Installed a second time, the handler would become its own predecessor and call itself
    // without end.
    if (!manejadorAnterior)
        manejadorAnterior = qInstallMessageHandler(sinAvisosDePlataforma);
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

int sobreModales(const std::function<void()> &abre, const std::function<void(QWidget &)> &trata)
{
    QWidget *const debajo = QApplication::activeModalWidget();
    // A dialog may be deleted when it closes; its QPointer then turns null.
    QList<QPointer<QWidget>> vistas;
    bool tratando = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget *arriba = QApplication::activeModalWidget();
        // Keeps trata from being called again while it runs an event loop, and passes over the
        // window underneath and those already handled.
        if (tratando || !arriba || arriba == debajo || !arriba->isVisible() || vistas.contains(arriba))
            return;
        vistas << arriba;
        tratando = true;
        trata(*arriba);
        tratando = false;
        if (vistas.constLast() && vistas.constLast()->isVisible())
            vistas.constLast()->close();
    });
    // Started first, as abre() may return only after the window has closed.
    espera.start();
    abre();
    // abre() may also return at once, as with open(); this wait then keeps the timer running until
    // a window has come and gone, or gives up.
    const bool cerradas = QTest::qWaitFor([&] {
        return !vistas.isEmpty() && std::none_of(vistas.cbegin(), vistas.cend(), [](const QPointer<QWidget> &v) {
            return v && v->isVisible();
        });
    });
    return cerradas ? int(vistas.size()) : 0;
}

bool copiaMuestra(const QString &carpeta, Muestra que, const QString &sinFichero)
{
    QDir(carpeta).removeRecursively();
    if (!QDir().mkpath(carpeta))
        return false;
    const QDir muestra(qEnvironmentVariable("FERIVO_CATALOGUE"));
    QStringList nombres;
    if (que == Muestra::familias) {
        for (Familia familia : todasLasFamilias)
            nombres << nombreFichero(familia);
    } else {
        nombres = muestra.entryList(QDir::Files);
    }
    for (const QString &nombre : std::as_const(nombres)) {
        // QFile::copy() does not overwrite a file, hence the folder emptied above.
        if (nombre != sinFichero && !QFile::copy(muestra.filePath(nombre), QDir(carpeta).filePath(nombre)))
            return false;
    }
    return true;
}
