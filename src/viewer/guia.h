#pragma once

#include <QWidget>

class QTextBrowser;

// "Guía del catálogo": how to write the five catalogue files, the guide that
// is installed beside the program and built into it. Its examples stand in a
// fixed-pitch face on a light background, and the window is as wide as the
// widest of their lines where the screen allows it; where it does not, they
// wrap: it never scrolls sideways. Escape, Ctrl+W and "Cerrar" close it.
class VentanaGuia : public QWidget
{
    Q_OBJECT
public:
    // anchoMaximo: the widest the window may be; by default nine tenths of
    // the screen's width.
    explicit VentanaGuia(QWidget *parent = nullptr, int anchoMaximo = 0);

private:
    QTextBrowser *m_texto;
};
