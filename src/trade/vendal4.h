#pragma once

#include "dialogoregateo.h"

// The sell dialog, Form4: what a character is paid for an article.
class TForm4 : public TDialogoRegateo
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    void iniform4(const QString &articulo, const QString &precio);
};
