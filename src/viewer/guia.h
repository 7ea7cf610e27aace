#pragma once

#include <QWidget>

// "Guía del catálogo": how to write the five catalogue files, the guide that
// is installed beside the program and built into it.
class VentanaGuia : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaGuia(QWidget *parent = nullptr);
};
