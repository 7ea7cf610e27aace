#pragma once

#include <QDialog>

class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    void iniform4(const QString &articulo, const QString &precio);
};
