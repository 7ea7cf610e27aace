#pragma once

#include "dialogoregateo.h"

// The buy dialog, Form3: what a character pays for an article.
class TForm3 : public TDialogoRegateo
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    void iniform3(const QString &articulo, const QString &precio);
};
