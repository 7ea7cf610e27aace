#pragma once

#include <QWidget>

class TForm3;
class TForm4;
class TForm5;
class TForm6;

class Tform2 : public QWidget
{
    Q_OBJECT
public:
    explicit Tform2(QWidget *parent = nullptr);
    ~Tform2() override;

    void conecta(TForm3 &compra, TForm4 &venta, TForm5 &armas, TForm6 &armaduras);
};
