/*
 * Wires the dialogs to the main window and puts off a task until that window has painted. The
 * filter sits on the application, so it sees the events of every object: a Paint inside the window
 * sets m_pintada, and the update or expose event around it then runs the task.
 */
#include "ventanas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <utility>

Ventanas::Ventanas()
{
    form2.conecta(Form3, Form4, Form5, Form6);
}

Dialogos::Dialogos(Tform2 &form2)
{
    form2.conecta(Form3, Form4, Form5, Form6);
}

TrasPrimerPintado::TrasPrimerPintado(QWidget &ventana, std::function<void()> tarea)
    : m_ventana(ventana), m_tarea(std::move(tarea))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool TrasPrimerPintado::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_tarea)
        return false;
    if (event->isInputEvent()) {
        ejecuta();
        return false;
    }
    switch (event->type()) {
    case QEvent::Paint:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &m_ventana)
            m_pintada = true;
        return false;
    case QEvent::UpdateRequest:
    case QEvent::Expose:
        // The window paints, and hands what it painted to the screen, while it
        // handles one of these: the task follows it at once.
        if (watched != &m_ventana && watched != m_ventana.windowHandle())
            return false;
        // Delivered by hand, so that the painting is over when this returns. Returning true
        // afterwards keeps Qt from delivering it twice.
        watched->event(event);
        if (m_pintada)
            ejecuta();
        return true;
    default:
        return false;
    }
}

void TrasPrimerPintado::ejecuta()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // m_tarea is emptied before the call, so events raised by the task cannot start it again.
    std::exchange(m_tarea, {})();
}
