#pragma once

#include "vendal2.h"
#include "vendal3.h"
#include "vendal4.h"
#include "vendal5.h"
#include "vendal6.h"

#include <QObject>

#include <functional>
#include <memory>

// The program's five windows, created in this order and living until the end:
// the main window, then the buy, sell, weapon and armour dialogs, hidden.
struct Ventanas
{
    Ventanas();

    Tform2 form2;
    TForm3 Form3;
    TForm4 Form4;
    TForm5 Form5{Form3, Form4};
    TForm6 Form6{Form3, Form4};
};

// The four dialogs as the start-up makes them: after the main window.
struct Dialogos
{
    explicit Dialogos(Tform2 &form2);

    TForm3 Form3;
    TForm4 Form4;
    TForm5 Form5{Form3, Form4};
    TForm6 Form6{Form3, Form4};
};

// Runs a task once, right after a window's first paint has been handed to the
// screen and before the event loop goes on: the start-up shows its main window
// sooner by making what it does not show then. The task runs before any input
// is handled, also if input should come before the first paint.
class TrasPrimerPintado : public QObject
{
public:
    TrasPrimerPintado(QWidget &ventana, std::function<void()> tarea);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ejecuta();

    QWidget &m_ventana;
    std::function<void()> m_tarea;
    bool m_pintada = false;
};
