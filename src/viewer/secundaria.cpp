/*
 * Gives a secondary window its closing row and its first position, keeping no state between calls.
 */
#include "secundaria.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

QDialogButtonBox *botonCerrar(QWidget &ventana)
{
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Close, &ventana);
    botones->setObjectName(QStringLiteral("botones"));
    QPushButton *cerrar = botones->button(QDialogButtonBox::Close);
    cerrar->setObjectName(QStringLiteral("cerrar"));
    // Qt's own text would depend on the translations loaded.
    cerrar->setText(QStringLiteral("&Cerrar"));
    // Close has the reject role, so its click arrives as rejected.
    QObject::connect(botones, &QDialogButtonBox::rejected, &ventana, &QWidget::close);
    for (const QKeySequence &tecla : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        QObject::connect(new QShortcut(tecla, &ventana), &QShortcut::activated, &ventana, &QWidget::close);
    return botones;
}

void centraSobre(QWidget &ventana, const QWidget &sobre)
{
    // sobre may be a widget inside the window.
    const QWidget &principal = *sobre.window();
    // The frame includes the title bar, and move() places the frame too.
    QRect marco = ventana.frameGeometry();
    marco.moveCenter(principal.frameGeometry().center());
    if (const QScreen *pantalla = principal.screen()) {
        const QRect disponible = pantalla->availableGeometry();
        // Right and bottom come first so that left and top win: a frame 900 wide on an area from 0
        // to 799 goes to -100, then back to 0, keeping its top left corner in view.
        marco.moveRight(qMin(marco.right(), disponible.right()));
        marco.moveBottom(qMin(marco.bottom(), disponible.bottom()));
        marco.moveLeft(qMax(marco.left(), disponible.left()));
        marco.moveTop(qMax(marco.top(), disponible.top()));
    }
    ventana.move(marco.topLeft());
}
