#pragma once

#include <QDialog>

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    void iniform3(const QString &articulo, const QString &precio);
};
