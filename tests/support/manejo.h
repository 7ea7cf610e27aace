#pragma once

// Driving a window as a user does, for the window tests: its controls found by
// their names, clicked where a user clicks them.

#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>

class QMessageBox;

// The window's control of that name; a test cannot go on without it.
template <class T>
T &control(const QWidget &ventana, const QString &nombre)
{
    T *hijo = ventana.findChild<T *>(nombre);
    if (!hijo)
        qFatal("%s has no control %s", qPrintable(ventana.objectName()), qPrintable(nombre));
    return *hijo;
}
// The same for a name written in ASCII.
template <class T>
T &control(const QWidget &ventana, const char *nombre)
{
    return control<T>(ventana, QString::fromLatin1(nombre));
}

// The error box that the window shows over itself (a message box named
// "error"); nullptr while it shows none.
QMessageBox *cajaError(const QWidget &ventana);
// Closes every message box left open.
void cierraMensajes();

// Keeps out of the test's output what the offscreen platform says of what it
// cannot do ("This plugin does not support propagateSizeHints()", on every
// message box); every other message goes on as before. Call it once, from
// initTestCase().
void callaPlataforma();

QLineEdit &edit(const QWidget &ventana, const QString &nombre);

// The items of a radio group, named GRUPO_0, GRUPO_1 ..., in order.
QList<QRadioButton *> radios(const QWidget &ventana, const QString &grupo);
// The item of the group that is checked, -1 if none.
int elegido(const QWidget &ventana, const QString &grupo);

// Clicks a radio button, a check box or a button where a user does: on its
// indicator (a click right of a short caption misses), or in the middle of a
// push button.
void pulsa(const QWidget &ventana, const QString &nombre);

// Shows the window and makes it the active one, as the window system does for
// a dialog that opens; mnemonics work only in the active window.
bool activa(QWidget &ventana);

// Runs abre, which opens modal windows (a click that runs a dialog's exec() or
// open()), and hands each modal window that comes on top while it runs to
// trata, once; trata may open further modal windows the same way, which are
// then not handed to this one's. A window that trata leaves open is closed.
// Gives how many windows came, once they are all closed; 0 if none came or one
// did not close.
int sobreModales(const std::function<void()> &abre, const std::function<void(QWidget &)> &trata);

// Which files of the sample catalogue a test's folder gets.
enum class Muestra {
    entera,  // all of them, the shops' file too
    familias // the five families' files only
};
// Makes carpeta afresh with a copy of the sample catalogue (FERIVO_CATALOGUE)
// but for sinFichero; false if a file could not be copied.
bool copiaMuestra(const QString &carpeta, Muestra que = Muestra::entera, const QString &sinFichero = {});
